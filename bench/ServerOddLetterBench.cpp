// What odd letters from outside cost the mail-processing engine: each is read
// from a local POP3 server (Dovecot, or a scripted peer for the faults a real
// server cannot show) in one e-mail session of its own. Each reports the
// peak of the process's resident memory during the session (peak_MiB), how
// far the session raised it (growth_MiB), the bytes the process wrote to
// disk (written_MiB), what was stored (inbox entries and their bytes,
// candidates) and whether the letter stayed in the mailbox; the time is the
// session's. Run one letter a process (--benchmark_filter) for a peak of its own.
//
// Measured on the development machine (8 shared cores, Release, 17 December
// 2026, load average 19 to 28, one run each; the ordinary letter: peak
// 48 MiB, 1.3 s), every letter stayed below 500 MiB and a minute, and was
// stored or kept, except one: a letter of 1,000 small .doc documents, each
// converted (a process or two) and parsed in turn, took 77 s for its 5 MiB;
// 10,000 of them would have held the session for a quarter of an hour.
// Since only the first 10 documents of a message are looked at: 4.9 s.
// A 95 MiB letter peaks at about 470 MiB, and a mailbox of them peaked at
// 800 to 850 MiB (one read ahead, one handled, stores running); since the
// next message is read only once the bytes of those before it are let go,
// 488 MiB for 4 or 8 of them, 487 MiB for 3 job orders of 4 (their
// mailboxes are read one after another).
//
// Second round (same day, load 11 to 21): 10 Word documents whose
// converters run into their time limit (catdoc, then antiword: 60 s a
// document) would hold the session for ten minutes; since the conversions
// of a message's documents may take 30 s in all: 63 s, the other 9 named in
// the log, the message in the Inbox. Handled well: 2 attachments at the 32 MiB
// limit 454 MiB, 17 s; 10 text documents of 7 MiB 481 MiB, 47 s; 10 photos
// of 7 MiB 430 MiB, 11 s (70 MiB written, every file removed); a resume of
// one 4 MiB word (RTF) 83 MiB, 3 s; of 1M lines 84 MiB (text) and 150 MiB
// (RTF), under 5 s; 20k jobs stores 50, every skill of the table 2,668
// rows, 20k phone numbers one; 10k attachments with encoded-word names
// 82 MiB, 3 s; a name of 10k encoded words 51 MiB; 1,000 letters with a
// 700 KiB photo, each from a sender of its own, 64 MiB, 50 s, 684 MiB
// written and every file removed.
//
// Third round (same day, load 4 to 13): since a document's conversion is
// given what is left of its message's 30 s (catdoc and antiword shared 60 s
// before), the 10 slow Word documents take 31 s. A mailbox of 20 letters,
// each with one such document and from a sender of its own, takes 151 s
// (four conversions at once): 1,000 of them would have held the session, and
// the job orders after it, for two hours (four before); a session now reads
// a mailbox for ten minutes and leaves the rest for the next. Handled well,
// each under 130 MiB (a converter's own peak included) and 7 s unless told:
// a letter forwarded 10 deep with 10 documents a level (the letter it
// forwards is one .eml attachment, never looked into: its own 10 documents
// are looked at); an 8 MiB winmail.dat; a .zip of 3 GiB and a .gz of 1 GiB
// (never inflated: no converter takes them); a .docx of one 30 MiB element
// or of 1M tiny ones (refused; in Word mode 39 s and 43 s, the word
// processor's time limit and the probe's start); an HTML resume of 4 MiB of
// nested tables (stored, 80 MiB); a PDF of 10k empty pages or of 1M tiny
// text runs (no text; the helper peaked at 468 MiB under its 512 MiB
// limit); 10k Received lines; CR, LF and NUL in the sender's name and the
// subject (stored as decoded, the NUL as "?"; no reply takes either); the
// same resume in 1,000 letters of one sender (one candidate updated 999
// times, 21 s, 50 MiB).
//
// Fourth round (same day, load 10 to 25), the server taken as a whole:
// whole_peak_MiB is the resident memory of the process and of every process
// below it (the converters), sampled every 10 ms; cpu_s theirs together;
// database_growth_MiB, log_KiB (the lines the log would get) and
// temporary_left (entries left in the temporary folder) beside them. Four
// job orders of 4 letters, each with a PDF that swells its helper to its
// 512 MiB limit, peaked at 1,889 MiB in 25 s: the session's four converters
// each swelled a helper at once, and each helper was kept idle at 450 MiB
// until the session's end. Since a helper that grew past 64 MiB is stopped
// after its document and the converter programs of a process share 1.5 GiB
// of address space (three swell at once): 1,435 MiB, 80 s (each helper swells
// anew; with 1 GiB, two at once, 1,035 to 1,056 MiB). A mailbox whose peer breaks the connection in one letter: the
// deletions sent before the break were lost with the session, and the
// letters before that one came back in every session; now they are sent
// again in the new session. Handled well: 1,000 text letters of 1 MiB from
// as many senders, 120 s, 304 MiB whole, 1,000 MiB of letters in the inbox
// (the database grew 12 MiB: their text compresses; each letter keeps its
// letter, cut at 4 MiB, and its whole message); a mailbox of 100k tiny
// letters, 351 s for the 32,767 a session lists (the rest wait for the
// next), 153 MiB, 27 MiB of database; Dovecot took longer than the 30 s
// read time-out to remove 32,767 messages at QUIT, and the 5,355 it had not
// removed were found duplicates in the next session. The log gets about a
// KiB a letter whatever its oddness (10k attachments, 70k encoded words,
// a header line of 50 MiB: that message is unreadable, kept whole in
// "Corrupted Emails" and in no log line). A peer listing a letter at 0
// bytes: fetched as any; at 2^63 - 1: not fetched (above the 100 MiB
// limit), told once and never fetched again.
//
// Fifth round (same day, load 16 to 24), what runs inside the server's process
// on outside bytes. Fuzzed with ASan and UBSan (convert/fuzz, 4 to 5 minutes
// each, -timeout=10, -rss_limit_mb=2048, seeded from the tests' documents): RTF
// 290k inputs, HTML 166k and 217k, character sets 204k, table text 1.5M: no
// crash, hang, leak or blow-up. The Word 97 reader (in the helper, 475k
// inputs): none of ours; libgsf leaks some 200 bytes on a damaged compound
// file. Crafted documents, read with the 4 MiB text limit (Release, one core),
// each under 1.2 s and 125 MiB: RTF of 1M open groups, 300k nested groups of
// text, 50k nested table levels, 2M cells, 5M \par, 200k fonts, \bin and \uc of
// 999,999,999; HTML of 100k and 1M nested divisions, 20k and 50k nested tables
// with text at each level, 2M cells, a 50 MiB line, tag, attribute, comment or
// script, 1M <pre>, 10M <br>. 20 to 30 MB in Shift_JIS, GB18030, ISO-2022-JP,
// UTF-7 or UTF-16, each under 3.4 s of CPU and 190 MiB (Shift_JIS the slowest).
// The parse of 4 MiB of hostile text (the tests' tables, Release): linear in
// the text, at most 2.9 s of CPU and 125 MiB (4 MiB of month names on one line;
// of one capitalised word repeated, 1.9 s; 100k lines of date ranges, bullets,
// headings, addresses, phone numbers or names, 0.7 to 2.7 s; nothing but
// separators, under 1.7 s). A server killed in a conversion left its
// converters' folders in the temporary folder for ever; since they carry the
// process's id, the next start removes those whose process is gone. QUIT waits
// 10 ms longer for each message deleted in the session: Dovecot took 44 s to
// remove 32,767 at QUIT (1.3 ms each, load 17), 30 s + 328 s are given.
//
// Sixth round (same day, load 10 to 16), the address fields GMime reads while
// it parses a message (From, Sender, Reply-To, To, Cc, Bcc, of the message
// and of each message it encloses). It reads a group inside a group by
// calling itself: "Cc: a:a:a:…" of some 55,000 colons (110 KB) overflowed the
// 8 MiB stack and ended the server, and the letter, still in the mailbox,
// would end it again at every start. As some programs leave a comma of a name
// unquoted, it reads on from each word to the end of the run of words and
// commas, then takes the word alone and begins again: 20,000 "a," took 4.2 s
// of its time, the 340,000 "a, " below would take half an hour, and as long
// again when the recipients are read. Since a field of more than 1,000 colons
// or fields of more than 100,000,000 such steps make the message unreadable
// (kept in "Corrupted Emails"), both are refused at once (Debug build with
// the sanitizers: under 8 s a session, 565 MiB as the ordinary letter's). An
// enclosed message's header, read by GMime, was not always seen as one: a
// folded media type or a part of a multipart/digest (a message by default),
// whose 60 MB of header lines GMime read into 4.9 GiB in 51 s; they now end
// what is read, and count in the part headers' 1 MiB (16 s, 801 MiB in the
// Debug build, its letter of 57 MiB). Held: 50,000 RFC 2231 pieces of a file
// name, in or out of order or all one, 50,000 parameters, 50,000 encoded
// words in a name (each under 0.3 s and 40 MiB in GMime), 160,000 addresses
// in angle brackets (linear, 0.3 s), enclosed messages 200,000 deep.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "DovecotServer.h"
#include "MailTestSupport.h"
#include "ScriptedPop3Server.h"
#include "SessionEndSink.h"
#include "TestCertificate.h"
#include "TestMessages.h"
#include "TestSupport.h"
#include "common/PasswordScramble.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerEngine.h"
#include "server/engine/ServerSettings.h"
#include "testing/EnvironmentScope.h"

namespace {

std::unique_ptr<BenchWorld> g_world;
std::unique_ptr<TemporaryFolder> g_folder;
std::unique_ptr<TestCertificate> g_certificate;
std::unique_ptr<DovecotServer> g_dovecot;
int g_mailbox = 0;

const std::size_t kScale = bench_size::Pick(std::size_t{1}, std::size_t{64});

std::size_t Scaled(std::size_t full) { return std::max<std::size_t>(1, full / kScale); }

std::string Head(const std::string& extra) {
  return "From: \"Applicant\" <applicant@example.com>\r\nTo: jobs@agency.example\r\nSubject: a letter\r\n"
         "Date: Mon, 01 Dec 2025 10:00:00 +0000\r\nMIME-Version: 1.0\r\n" +
         extra;
}

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// A multipart/mixed message of a short letter and the parts given.
std::string Mixed(const std::vector<std::string>& parts, const std::string& extraHead = "",
                  const std::string& boundary = "b") {
  std::string text = Head(extraHead + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n");
  text += "--" + boundary + "\r\nContent-Type: text/plain\r\n\r\nPlease find my resume attached.\r\n";
  for (const std::string& part : parts) text += "--" + boundary + "\r\n" + part;
  return text + "--" + boundary + "--\r\n";
}

std::string Attachment(const std::string& name, const std::string& bytes) {
  return "Content-Type: application/octet-stream; name=\"" + name +
         "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
         "\"\r\n\r\n" + Base64(bytes) + "\r\n";
}

std::string PlainLetter(const std::string& body, const std::string& type = "text/plain; charset=us-ascii",
                        const std::string& encoding = "7bit") {
  return Head("Content-Type: " + type + "\r\nContent-Transfer-Encoding: " + encoding + "\r\n\r\n") + body + "\r\n";
}

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, unsigned long value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

struct Packed {
  std::string bytes;
  unsigned long crc = 0;  // CRC-32 of what was packed
  std::size_t size = 0;   // bytes packed
};

// The head, at least `bytes` of `piece` again and again, and the tail,
// deflated as a zip member holds it.
Packed Deflate(const std::string& head, const std::string& piece, std::size_t bytes, const std::string& tail) {
  z_stream deflater{};
  deflateInit2(&deflater, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Packed packed;
  packed.crc = crc32(0L, Z_NULL, 0);
  auto feed = [&](const std::string& text, int flush) {
    packed.crc = crc32(packed.crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    packed.size += text.size();
    deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    deflater.avail_in = static_cast<uInt>(text.size());
    char out[1 << 16];
    do {
      deflater.next_out = reinterpret_cast<Bytef*>(out);
      deflater.avail_out = sizeof out;
      deflate(&deflater, flush);
      packed.bytes.append(out, sizeof out - deflater.avail_out);
    } while (deflater.avail_out == 0);
  };
  feed(head, Z_NO_FLUSH);
  const std::string chunk = Repeat(piece, (1 << 20) / piece.size());
  for (std::size_t done = 0; done < bytes; done += chunk.size()) feed(chunk, Z_NO_FLUSH);
  feed(tail, Z_FINISH);
  deflateEnd(&deflater);
  return packed;
}

struct ZipMember {
  std::string name;
  std::string head, tail;   // the text around the filler
  std::size_t filler = 0;   // bytes of `piece` again and again between them
  std::string piece = "a";  // what the filler repeats
};

// A .docx whose document part inflates to `bytes`: one paragraph of one run
// of letters, or of `piece` again and again.
std::string ZipBomb(const std::string& memberName, std::size_t bytes, const std::string& piece = "a") {
  std::vector<ZipMember> members = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>",
       "", 0},
      {"_rels/.rels",
       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "officeDocument\" Target=\"word/document.xml\"/></Relationships>",
       "", 0},
      {memberName,
       "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
       "<w:body><w:p><w:r><w:t>",
       "</w:t></w:r></w:p></w:body></w:document>", bytes, piece},
  };
  std::string zip, directory;
  for (const ZipMember& member : members) {
    const Packed packed = Deflate(member.head, member.piece, member.filler, member.tail);
    const unsigned long offset = zip.size();
    auto header = [&](std::string& out, bool central) {
      Put32(out, central ? 0x02014b50 : 0x04034b50);
      if (central) Put16(out, 20);
      Put16(out, 20);
      Put16(out, 0);
      Put16(out, 8);
      Put16(out, 0);
      Put16(out, 0x21);
      Put32(out, packed.crc);
      Put32(out, packed.bytes.size());
      Put32(out, packed.size);
      Put16(out, static_cast<unsigned>(member.name.size()));
      Put16(out, 0);
      if (central) {
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, offset);
      }
      out += member.name;
    };
    header(zip, false);
    zip += packed.bytes;
    header(directory, true);
  }
  const unsigned long directoryOffset = zip.size();
  zip += directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, static_cast<unsigned>(members.size()));
  Put16(zip, static_cast<unsigned>(members.size()));
  Put32(zip, directory.size());
  Put32(zip, directoryOffset);
  Put16(zip, 0);
  return zip;
}

// A PDF of `pages` pages, each drawing the same content stream.
std::string PdfOfPages(std::size_t pages, const std::string& content) {
  uLongf packedSize = compressBound(content.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(content.data()),
            content.size(), 9);
  packed.resize(packedSize);
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed + "\nendstream"};
  std::string kids;
  for (std::size_t i = 0; i < pages; ++i) {
    kids += std::to_string(objects.size() + 1) + " 0 R ";
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
        "/Contents 4 0 R >>");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

// A letter forwarded `depth` times, each level with `documents` text documents.
std::string Forwarded(std::size_t depth, std::size_t documents) {
  std::string inner = PlainLetter("Is the position still open?");
  for (std::size_t level = depth; level > 0; --level) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < documents; ++i)
      parts.push_back(Attachment("note" + std::to_string(level) + "_" + std::to_string(i) + ".txt",
                                 "Thanks for the call on Monday."));
    parts.push_back("Content-Type: message/rfc822\r\n\r\n" + inner);
    inner = Mixed(parts, "", "f" + std::to_string(level));
  }
  return inner;
}

struct Letter {
  std::string name;
  std::function<std::string()> make;
};

std::vector<Letter> Letters() {
  const std::string resume = ResumeText("01_chronological");
  return {
      {"ordinary", [] { return PlainLetter("Is the position still open?"); }},
      {"100k small parts",
       [] { return Mixed(std::vector<std::string>(Scaled(100000), "Content-Type: text/plain\r\n\r\nx\r\n")); }},
      {"10k small attachments",
       [] {
         std::vector<std::string> parts;
         for (std::size_t i = 0; i < Scaled(10000); ++i)
           parts.push_back(Attachment("a" + std::to_string(i) + ".dat", "x"));
         return Mixed(parts);
       }},
      {"multipart 100k deep",
       [] {
         std::string text = Head("");
         for (std::size_t i = 0; i < Scaled(100000); ++i)
           text += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(i) + "\"\r\n\r\n--b" +
                   std::to_string(i) + "\r\n";
         return text + "Content-Type: text/plain\r\n\r\nhello\r\n";
       }},
      {"rfc822 30k deep",
       [] {
         return Head("") + Repeat("Content-Type: message/rfc822\r\n\r\n", Scaled(30000)) +
                "Content-Type: text/plain\r\n\r\nhello\r\n";
       }},
      {"unclosed boundary 50 MiB",
       [] {
         return Head("Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n") +
                "--b\r\nContent-Type: text/plain\r\n\r\n" +
                Repeat(std::string(76, 'w') + "\r\n", Scaled(50 << 20) / 78);
       }},
      {"header line 50 MiB",
       [] { return Head("X-Long: " + std::string(Scaled(50 << 20), 'h') + "\r\n") + "\r\nhi\r\n"; }},
      {"100k headers", [] { return Head(Repeat("X: a\r\n", Scaled(100000))) + "\r\nhello\r\n"; }},
      {"100k recipients", [] { return Head("Cc: " + Repeat("a@b.c,", Scaled(100000)) + "\r\n") + "\r\nhello\r\n"; }},
      {"100k recipients folded",
       [] { return Head("Cc: " + Repeat("a@b.c,\r\n ", Scaled(100000)) + "x@y.z\r\n") + "\r\nhello\r\n"; }},
      {"base64 body 90 MiB one line",
       [] { return PlainLetter(Base64(std::string(Scaled(66 << 20), 'w')), "text/plain", "base64"); }},
      {"base64 resume.txt 40 MiB one line",
       [] { return Mixed({Attachment("resume.txt", std::string(Scaled(30 << 20), 'w'))}); }},
      {"qp one 50 MiB line",
       [] { return PlainLetter(std::string(Scaled(50 << 20), 'q'), "text/plain", "quoted-printable"); }},
      {"qp soft breaks 50 MiB",
       [] { return PlainLetter(Repeat("=\r\n", Scaled(50 << 20) / 3), "text/plain", "quoted-printable"); }},
      {"70k encoded words in subject",
       [] {
         return "From: a@b.c\r\nTo: jobs@agency.example\r\nSubject: " + Repeat("=?utf-8?q?a?= ", Scaled(70000)) +
                "\r\nMIME-Version: 1.0\r\n\r\nhello\r\n";
       }},
      {"70k encoded words in from name",
       [] {
         return "From: " + Repeat("=?utf-8?q?a?= ", Scaled(70000)) +
                " <a@b.c>\r\nTo: jobs@agency.example\r\nSubject: s\r\nMIME-Version: 1.0\r\n\r\nhello\r\n";
       }},
      {"utf-7 body 50 MiB",
       [] { return PlainLetter(Repeat("+AGEAYgBj-", Scaled(50 << 20) / 10), "text/plain; charset=utf-7"); }},
      {"utf-16 body 50 MiB",
       [] { return PlainLetter(Repeat("a", Scaled(50 << 20)), "text/plain; charset=utf-16", "binary"); }},
      {"unknown charset body 50 MiB",
       [] {
         return PlainLetter(Repeat("\xe9\xe8 ", Scaled(50 << 20) / 3), "text/plain; charset=x-unknown-zz", "8bit");
       }},
      {"html letter 100k deep",
       [] { return PlainLetter(Repeat("<div>", Scaled(100000)) + "hello", "text/html; charset=utf-8"); }},
      {"html letter 50 MiB line",
       [] { return PlainLetter(Repeat("<b>ab</b>", Scaled(50 << 20) / 9), "text/html; charset=utf-8"); }},
      {"html attachment 100k deep",
       [] { return Mixed({Attachment("resume.htm", Repeat("<div>", Scaled(100000)) + "x")}); }},
      {"html attachment 20 MiB one line",
       [] { return Mixed({Attachment("resume.htm", Repeat("<i>a</i> <td>", Scaled(20 << 20) / 13))}); }},
      {"rtf 1M groups deep",
       [] { return Mixed({Attachment("resume.rtf", "{\\rtf1 " + Repeat("{", Scaled(1000000)) + "x")}); }},
      {"rtf 1M groups closed",
       [] { return Mixed({Attachment("resume.rtf", "{\\rtf1 " + Repeat("{\\b x}", Scaled(1000000)) + "}")}); }},
      {"zip bomb as resume.doc",
       [] { return Mixed({Attachment("resume.doc", ZipBomb("word/document.xml", Scaled(std::size_t{3} << 30)))}); }},
      {"1000 broken Word 97 .doc attachments",
       [] {
         const std::string broken = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(4088, '\x01');
         std::vector<std::string> parts;
         for (std::size_t i = 0; i < Scaled(1000); ++i)
           parts.push_back(Attachment("resume" + std::to_string(i) + ".doc", broken));
         return Mixed(parts);
       }},
      {"pdf inflating to 256 MiB as resume.doc",
       [] { return Mixed({Attachment("resume.doc", convert_test::InflatingPdf(Scaled(std::size_t{256} << 20)))}); }},
      {"rtf of 1.5M fonts",
       [] {
         std::string fonts;
         for (std::size_t i = 0; i < Scaled(1500000); ++i) fonts += "{\\f" + std::to_string(i) + "\\fcharset204 A;}";
         return Mixed({Attachment("resume.rtf", "{\\rtf1{\\fonttbl" + fonts + "}\\f7 x}")});
       }},
      {"empty resume.doc", [] { return Mixed({Attachment("resume.doc", "")}); }},
      {"empty resume.txt", [] { return Mixed({Attachment("resume.txt", "")}); }},
      {"letter 4 MiB one line of words", [] { return PlainLetter(Repeat("word ", Scaled(4 << 20) / 5)); }},
      {"letter 4 MiB of one-letter lines", [] { return PlainLetter(Repeat("a\r\n", Scaled(4 << 20) / 3)); }},
      {"letter 4 MiB of e-mail addresses",
       [] { return PlainLetter(Repeat("john.smith@example.com ", Scaled(4 << 20) / 23)); }},
      {"letter 4 MiB of periods",
       [] { return PlainLetter(Repeat("01/2001 - 02/2002 Engineer\r\n", Scaled(4 << 20) / 28)); }},
      {"letter 4 MiB of headings",
       [] { return PlainLetter(Repeat("EXPERIENCE\r\nEDUCATION\r\nSKILLS\r\n", Scaled(4 << 20) / 31)); }},
      {"letter 4 MiB of phone numbers", [] { return PlainLetter(Repeat("(555) 123-4567 ", Scaled(4 << 20) / 15)); }},
      {"letter resume repeated to 4 MiB",
       [resume] { return PlainLetter(Repeat(resume + "\r\n", Scaled(4 << 20) / (resume.size() + 2))); }},
      {"resume repeated to 4 MiB as resume.txt",
       [resume] {
         return Mixed({Attachment("resume.txt", Repeat(resume + "\n", Scaled(4 << 20) / (resume.size() + 1)))});
       }},
      {"20 non-resume .txt attachments of 4 MiB",
       [] {
         return Mixed(std::vector<std::string>(std::max<std::size_t>(1, 20 / kScale),
                                               Attachment("notes.txt", Repeat("word ", Scaled(4 << 20) / 5))));
       }},
      {"name with path separators",
       [resume] { return Mixed({Attachment("../../../../tmp/../etc/resume.txt", resume)}); }},
      {"name of 10000 characters", [resume] { return Mixed({Attachment(std::string(10000, 'n') + ".txt", resume)}); }},
      {"2 attachments at the 32 MiB limit as resume.doc",
       [] { return Mixed(std::vector<std::string>(2, Attachment("resume.doc", std::string(Scaled(32 << 20), 'd')))); }},
      {"10 attachments of 7 MiB as notes.txt",
       [] {
         return Mixed(std::vector<std::string>(std::max<std::size_t>(1, 10 / kScale),
                                               Attachment("notes.txt", Repeat("word ", Scaled(7 << 20) / 5))));
       }},
      {"10 photos of 7 MiB",
       [] {
         return Mixed(std::vector<std::string>(std::max<std::size_t>(1, 10 / kScale),
                                               Attachment("photo.jpg", std::string(Scaled(7 << 20), '\xff'))));
       }},
      {"resume.rtf of one 4 MiB word",
       [resume] {
         return Mixed({Attachment("resume.rtf", AsRtf(resume) + "{" + std::string(Scaled(4 << 20), 'w') + "}")});
       }},
      {"resume.txt of 1M lines",
       [resume] { return Mixed({Attachment("resume.txt", resume + Repeat("a\n", Scaled(1000000)))}); }},
      {"resume.rtf of 1M lines",
       [resume] { return Mixed({Attachment("resume.rtf", "{\\rtf1 " + Repeat("a\\par\n", Scaled(1000000)) + "}")}); }},
      {"resume.txt of 20k jobs",
       [resume] {
         std::string jobs;
         for (std::size_t i = 0; i < Scaled(20000); ++i)
           jobs += "0" + std::to_string(1 + i % 9) + "/" + std::to_string(1900 + i % 120) + " - 0" +
                   std::to_string(1 + i % 9) + "/" + std::to_string(1901 + i % 120) + "\nEngineer, Company" +
                   std::to_string(i) + " Inc., Palo Alto, CA\nWrote Java and SQL.\n\n";
         std::string text = resume;
         const std::string heading = "PROFESSIONAL EXPERIENCE\n\n";
         text.insert(text.find(heading) + heading.size(), jobs);
         return Mixed({Attachment("resume.txt", text)});
       }},
      {"resume.txt of every skill and 20k phones",
       [resume] {
         std::string more = g_world->Scalar("SELECT string_agg(name, ', ') FROM master_skill") + "\n";
         for (std::size_t i = 0; i < Scaled(20000); ++i)
           more += "Phone: (650) 5" + std::to_string(10 + i % 90) + "-" + std::to_string(1000 + i % 9000) + "\n";
         return Mixed({Attachment("resume.txt", resume + "\nSKILLS\n" + more)});
       }},
      {"10k attachments with encoded-word names",
       [] {
         std::vector<std::string> parts;
         for (std::size_t i = 0; i < Scaled(10000); ++i)
           parts.push_back(
               Attachment("=?utf-8?B?" + Base64("r\xc3\xa9sum\xc3\xa9" + std::to_string(i) + ".dat") + "?=", "x"));
         return Mixed(parts);
       }},
      {"name of 10k encoded words",
       [resume] {
         return Mixed(
             {"Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment;\r\n filename=\"" +
              Repeat("=?utf-8?q?r=C3=A9?= ", Scaled(10000)) + ".txt\"\r\n\r\n" + Base64(resume) + "\r\n"});
       }},
      {"Slow converters: 10 .doc documents",
       [] {
         return Mixed(
             std::vector<std::string>(10, Attachment("note.doc", CatdocWordDocument(ConverterFixture("resume.doc")))));
       }},
      {"forwarded 10 deep, 10 documents each", [] { return Forwarded(10, 10); }},
      {"winmail.dat (TNEF) of 8 MiB",
       [] {
         return Mixed(
             {"Content-Type: application/ms-tnef; name=\"winmail.dat\"\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"winmail.dat\"\r\n\r\n" +
              Base64(std::string("\x78\x9f\x3e\x22", 4) + std::string(Scaled(8 << 20), '\x01')) + "\r\n"});
       }},
      {"resume.zip inflating to 3 GiB",
       [] { return Mixed({Attachment("resume.zip", ZipBomb("resume.txt", Scaled(std::size_t{3} << 30)))}); }},
      {"resume.txt.gz inflating to 1 GiB",
       [] {
         const Packed packed = Deflate("", "a", Scaled(std::size_t{1} << 30), "");
         std::string gz("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
         gz += packed.bytes;
         Put32(gz, packed.crc);
         Put32(gz, packed.size & 0xFFFFFFFF);
         return Mixed({Attachment("resume.txt.gz", gz)});
       }},
      {"docx of one 30 MiB element as resume.doc",
       [] { return Mixed({Attachment("resume.doc", ZipBomb("word/document.xml", Scaled(30 << 20)))}); }},
      {"docx of 1M tiny elements as resume.doc",
       [] {
         const std::string run = "</w:t></w:r><w:r><w:t>a";
         return Mixed({Attachment("resume.doc", ZipBomb("word/document.xml", Scaled(1000000) * run.size(), run))});
       }},
      {"html resume of 4 MiB nested tables",
       [resume] {
         return Mixed({Attachment("resume.htm", Repeat("<table><tr><td>", Scaled(4 << 20) / 15) + resume)});
       }},
      {"pdf of 10k empty pages as resume.doc",
       [] { return Mixed({Attachment("resume.doc", PdfOfPages(Scaled(10000), ""))}); }},
      {"pdf of 1M tiny text runs as resume.doc",
       [] {
         return Mixed(
             {Attachment("resume.doc", PdfOfPages(1, Repeat("BT /F1 9 Tf 72 700 Td (a) Tj ET\n", Scaled(1000000))))});
       }},
      {"10k Received lines",
       [] {
         return Head(Repeat("Received: from a.example by b.example; Mon, 01 Dec 2025 10:00:00 +0000\r\n",
                            Scaled(10000))) +
                "\r\nhello\r\n";
       }},
      {"CR LF NUL in sender and subject",
       [resume] {
         std::string text = Mixed({Attachment("resume.txt", resume)});
         text.replace(text.find("Subject: a letter"), 17,
                      "Subject: =?utf-8?q?Resume=0D=0ABcc:_victim@example.com=00end?=\r\nX-Raw: bare\rCR");
         text.replace(text.find("\"Applicant\""), 11, "=?utf-8?q?Jane=0D=0ABcc:_x@evil.example=00?=");
         return text;
       }},
      {"name with NUL (rfc2231)",
       [resume] {
         return Mixed(
             {"Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename*=utf-8''re%00sume%2F..%2F.txt\r\n\r\n" +
              Base64(resume) + "\r\n"});
       }},
      {"Cc of 60k groups inside groups",
       [] { return Head("Cc: " + Repeat("a:", Scaled(60000)) + "\r\n") + "\r\nhi\r\n"; }},
      {"To of 340k words and commas",
       [] { return Head("To: jobs@agency.example, " + Repeat("a, ", Scaled(340000)) + "\r\n") + "\r\nhi\r\n"; }},
      {"enclosed message of 60k groups, its type folded",
       [] {
         return Mixed({"Content-Type:\r\n message/rfc822\r\n\r\nFrom: b@example.com\r\nCc: " +
                       Repeat("a:", Scaled(60000)) + "\r\n\r\nhi\r\n"});
       }},
      {"digest of a message of 60 MB of header lines",
       [] {
         return Mixed({"Content-Type: multipart/digest; boundary=\"d\"\r\n\r\n--d\r\n\r\nFrom: b@example.com\r\n" +
                       Repeat("X: a\r\n", Scaled(10000000)) + "\r\nhi\r\n--d--\r\n"});
       }},
  };
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

long long WrittenBytes() {
  std::ifstream io("/proc/self/io");
  std::string line;
  while (std::getline(io, line))
    if (line.rfind("write_bytes:", 0) == 0) return std::stoll(line.substr(12));
  return 0;
}

// The resident memory of this process and of every process below it (the
// converters and what they start), sampled every 10 ms while it lives: the
// whole machine's part in a session.
class WholePeak {
 public:
  WholePeak() : thread_([this] { Sample(); }) {}
  ~WholePeak() { Stop(); }
  // The highest sum seen, in MiB.
  double Stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return static_cast<double>(peakPages_ * sysconf(_SC_PAGESIZE)) / (1 << 20);
  }

 private:
  static long ResidentPages(int pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
  }
  static long WholePages() {
    std::map<int, int> parents;
    if (DIR* proc = opendir("/proc")) {
      while (dirent* entry = readdir(proc)) {
        const int pid = atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2) parents[pid] = parent;
      }
      closedir(proc);
    }
    const int self = getpid();
    long pages = 0;
    for (const auto& [pid, parent] : parents) {
      for (int up = pid; up > 1;) {
        if (up == self) {
          pages += ResidentPages(pid);
          break;
        }
        auto found = parents.find(up);
        if (found == parents.end()) break;
        up = found->second;
      }
    }
    return pages;
  }
  void Sample() {
    while (!done_) {
      peakPages_ = std::max(peakPages_.load(), WholePages());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::atomic<bool> done_{false};
  std::atomic<long> peakPages_{0};
  std::thread thread_;
};

// Entries of the temporary folder whose names begin with "kv".
double TemporaryEntries() {
  const char* root = getenv("TMPDIR");
  double entries = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root && *root ? root : "/tmp", error))
    if (entry.path().filename().string().starts_with("kv")) ++entries;
  return entries;
}

double DatabaseBytes() { return std::stod(g_world->Scalar("SELECT pg_database_size(current_database())")); }

// One job order (project) with a mailbox for each login, the earlier ones gone.
void Projects(const std::vector<std::string>& logins, int port) {
  g_world->Sql("TRUNCATE candidate, inbox CASCADE; DELETE FROM project");
  for (const std::string& login : logins)
    g_world->Sql("WITH p AS (INSERT INTO project (name, status) VALUES ('Bench " + login +
                 "', 0) RETURNING id) "
                 "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) "
                 "SELECT id, 'jobs@agency.example', 'localhost', '" +
                 login + "', '" + ScramblePassword(DovecotServer::kPassword) + "', " + std::to_string(PortArg(port)) +
                 " FROM p");
}

void Project(const std::string& login, int port) { Projects({login}, port); }

// Files left in the folder and the folders below it.
double FilesUnder(const std::string& folder) {
  std::error_code error;
  double files = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file()) ++files;
  return files;
}

void RunSession(benchmark::State& state, const std::string& name, const std::function<std::size_t()>& left) {
  TemporaryFolder home;
  SessionEndSink sink;
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKiB("VmRSS:");
  const long long written = WrittenBytes();
  const double databaseBefore = DatabaseBytes();
  const double temporaryBefore = TemporaryEntries();
  rusage childrenBefore{}, selfBefore{};
  getrusage(RUSAGE_CHILDREN, &childrenBefore);
  getrusage(RUSAGE_SELF, &selfBefore);
  WholePeak whole;
  // The letters for Word mode are converted by the word processor.
  CServerSettings(home.path()).SetUseMSWord(name.starts_with("Word mode") ? 1 : 0);
  // Its Word documents go to converters that run into their time limit.
  std::optional<EnvironmentScope> slowConverters;
  if (name.starts_with("Slow converters"))
    slowConverters.emplace("PATH", g_folder->Join("slow") + ":" + getenv("PATH"));
  state.ResumeTiming();
  {
    CServerEngine engine(home.path(), sink, nullptr);
    engine.SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
    engine.Open();
    sink.WaitForSession();
    engine.OnExit();
    sink.WaitForExit();
  }
  state.PauseTiming();
  state.counters["whole_peak_MiB"] = whole.Stop();
  rusage childrenAfter{}, selfAfter{};
  getrusage(RUSAGE_CHILDREN, &childrenAfter);
  getrusage(RUSAGE_SELF, &selfAfter);
  auto cpu = [](const rusage& after, const rusage& before) {
    return static_cast<double>(after.ru_utime.tv_sec - before.ru_utime.tv_sec + after.ru_stime.tv_sec -
                               before.ru_stime.tv_sec) +
           static_cast<double>(after.ru_utime.tv_usec - before.ru_utime.tv_usec + after.ru_stime.tv_usec -
                               before.ru_stime.tv_usec) /
               1e6;
  };
  state.counters["cpu_s"] = cpu(selfAfter, selfBefore) + cpu(childrenAfter, childrenBefore);
  state.counters["database_growth_MiB"] = (DatabaseBytes() - databaseBefore) / (1 << 20);
  state.counters["temporary_left"] = TemporaryEntries() - temporaryBefore;
  state.counters["log_KiB"] = static_cast<double>(sink.Lines().size()) / 1024;
  state.counters["peak_MiB"] = static_cast<double>(StatusKiB("VmHWM:") / 1024);
  state.counters["growth_MiB"] = static_cast<double>((StatusKiB("VmHWM:") - before) / 1024);
  state.counters["written_MiB"] = static_cast<double>(WrittenBytes() - written) / (1 << 20);
  state.counters["inbox"] = std::stod(g_world->Scalar("SELECT count(*) FROM inbox"));
  state.counters["inbox_MiB"] =
      std::stod(g_world->Scalar("SELECT coalesce(sum(octet_length(letter)), 0) FROM inbox")) / (1 << 20);
  state.counters["candidates"] = std::stod(g_world->Scalar("SELECT count(*) FROM candidate"));
  state.counters["left"] = static_cast<double>(left());
  state.counters["attachment_files"] = FilesUnder(home.Join("Attachments"));
  state.counters["jobs"] = std::stod(g_world->Scalar("SELECT count(*) FROM employment"));
  state.counters["skills"] = std::stod(g_world->Scalar("SELECT count(*) FROM candidate_skill"));
  state.counters["phone_bytes"] =
      std::stod(g_world->Scalar("SELECT coalesce(sum(octet_length(phone)), 0) FROM candidate"));
  std::cerr << "---- " << name << "\n" << sink.Lines();
  state.ResumeTiming();
}

void DovecotSession(benchmark::State& state, const Letter& letter) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string user = "letter" + std::to_string(++g_mailbox);
    std::string text = letter.make();
    state.counters["letter_MiB"] = static_cast<double>(text.size()) / (1 << 20);
    g_dovecot->Deliver(user, {std::move(text)});
    Project(user, g_dovecot->pop3Port());
    RunSession(state, letter.name, [&] { return g_dovecot->StoredCount(user); });
  }
}

// `mailboxes` job orders, each with a mailbox of `count` letters, the i-th
// of the m-th made by `make(m * count + i)`.
void JobOrdersSession(benchmark::State& state, const std::string& name, std::size_t mailboxes, std::size_t count,
                      const std::function<std::string(std::size_t)>& make) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> users;
    for (std::size_t m = 0; m < mailboxes; ++m) {
      users.push_back("letter" + std::to_string(++g_mailbox));
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < count; ++i) texts.push_back(make(m * count + i));
      g_dovecot->Deliver(users.back(), texts);
    }
    Projects(users, g_dovecot->pop3Port());
    RunSession(state, name, [&] {
      std::size_t left = 0;
      for (const std::string& user : users) left += g_dovecot->StoredCount(user);
      return left;
    });
  }
}

// `mailboxes` job orders, each with a mailbox of `count` text letters of
// `bytes` each, every one from a sender of its own (whom the Inbox takes
// one such letter of a day).
void LargeLettersSession(benchmark::State& state, std::size_t count, std::size_t bytes, std::size_t mailboxes) {
  JobOrdersSession(state, std::to_string(mailboxes) + " x " + std::to_string(count) + " large letters", mailboxes,
                   count, [&](std::size_t n) {
                     const std::size_t m = n / count, i = n % count;
                     std::string text = "From: sender" + std::to_string(m) + "." + std::to_string(i) +
                                        "@example.com\r\nTo: jobs@agency.example\r\nSubject: letter " +
                                        std::to_string(i) + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n";
                     return text + Repeat(std::string(76, 'w') + "\r\n", bytes / 78);
                   });
}

// A mailbox of `count` letters, each with a photo of `bytes` and from a
// sender of its own.
void PhotoLettersSession(benchmark::State& state, std::size_t count, std::size_t bytes) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string user = "letter" + std::to_string(++g_mailbox);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
      std::string text = Mixed({Attachment("photo" + std::to_string(i) + ".jpg", std::string(bytes, '\xff'))});
      const std::string sender = "applicant@example.com";
      text.replace(text.find(sender), sender.size(), "applicant" + std::to_string(i) + "@example.com");
      texts.push_back(std::move(text));
    }
    g_dovecot->Deliver(user, texts);
    texts.clear();
    Project(user, g_dovecot->pop3Port());
    RunSession(state, std::to_string(count) + " photo letters", [&] { return g_dovecot->StoredCount(user); });
  }
}

// A mailbox of `count` letters, the n-th made by `make(n)`.
void MailboxSession(benchmark::State& state, const std::string& name, std::size_t count,
                    const std::function<std::string(std::size_t)>& make) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string user = "letter" + std::to_string(++g_mailbox);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) texts.push_back(make(i));
    g_dovecot->Deliver(user, texts);
    texts.clear();
    Project(user, g_dovecot->pop3Port());
    RunSession(state, name, [&] { return g_dovecot->StoredCount(user); });
  }
}

// The letter with its sender's address made the n-th sender's own.
std::string FromSender(std::string text, std::size_t n) {
  const std::string sender = "applicant@example.com";
  return text.replace(text.find(sender), sender.size(), "applicant" + std::to_string(n) + "@example.com");
}

// A scripted peer serving the messages; the session's logins and deletions
// are counted, and the commands it received told.
void ScriptedSession(benchmark::State& state, const std::string& name,
                     const std::vector<ScriptedPop3Server::Message>& messages) {
  for (auto _ : state) {
    state.PauseTiming();
    ScriptedPop3Server server(messages);
    Project("scripted", server.port());
    RunSession(state, name, [] { return std::size_t{0}; });
    const std::vector<std::string> commands = server.Commands();
    state.counters["logins"] = static_cast<double>(
        std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.starts_with("USER"); }));
    state.counters["deletions"] = static_cast<double>(
        std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.starts_with("DELE"); }));
    for (const std::string& command : commands) std::cerr << "  > " << command << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_world = std::make_unique<BenchWorld>(
      std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH, KVCONVERT_PATH, KVMAIL_PATH});
  g_folder = std::make_unique<TemporaryFolder>("kvmail", TemporaryFolder::Access::OthersMayRead);
  g_certificate = std::make_unique<TestCertificate>(g_folder->path());
  g_dovecot = std::make_unique<DovecotServer>(g_folder->path(), *g_certificate);
  setenv("SSL_CERT_FILE", g_certificate->certificate.c_str(), 1);
  // A temporary folder of its own, in which what the converters leave is counted.
  std::filesystem::create_directory(g_folder->Join("tmp"));
  setenv("TMPDIR", g_folder->Join("tmp").c_str(), 1);
  // Word converters that hang on the letters' Word documents until their
  // time limit stops them, and convert the others (the engine's probe).
  std::filesystem::create_directory(g_folder->Join("slow"));
  for (const char* program : {"catdoc", "antiword"}) {
    std::ofstream(g_folder->Join(std::string("slow/") + program))
        << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a; do case $a in *.doc) d=$a;; esac; done\n"
           "tr -d '\\000' < \"$d\" | grep -a -q jane.sample && exec sleep 600\nexec /usr/bin/"
        << program << " \"$@\"\n";
    std::filesystem::permissions(g_folder->Join(std::string("slow/") + program), std::filesystem::perms::owner_all);
  }

  for (const Letter& letter : Letters()) {
    // Its converters take their whole time limit at any size: at the full size only.
    if (bench_size::Small() && letter.name.starts_with("Slow converters")) continue;
    benchmark::RegisterBenchmark(("Odd/" + letter.name).c_str(), DovecotSession, letter)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  // What the word processor makes of the documents that inflate or are made
  // of one huge element or a million tiny ones (at the full size only, as the
  // peer that sends a byte a second: each takes half a minute).
  for (const Letter& letter : bench_size::Small() ? std::vector<Letter>{} : Letters()) {
    if (letter.name.find("zip bomb") == std::string::npos && letter.name.find("rtf") == std::string::npos &&
        letter.name.find("html attachment") == std::string::npos && letter.name.find("docx") == std::string::npos)
      continue;
    Letter word{"Word mode, " + letter.name, letter.make};
    benchmark::RegisterBenchmark(("Odd/" + word.name).c_str(), DovecotSession, word)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  for (std::size_t count : {4, 8})
    benchmark::RegisterBenchmark(("Mailbox/" + std::to_string(count) + " text letters of 95 MiB").c_str(),
                                 LargeLettersSession, count, Scaled(std::size_t{95} << 20), std::size_t{1})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Mailbox/3 job orders of 4 text letters of 95 MiB", LargeLettersSession, std::size_t{4},
                               Scaled(std::size_t{95} << 20), std::size_t{3})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Mailbox/1000 letters with a 700 KiB photo", PhotoLettersSession,
                               Scaled(std::size_t{1000}), std::size_t{700} << 10)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  // Each letter's Word document runs into its converters' time limits.
  if (!bench_size::Small())
    benchmark::RegisterBenchmark(
        "Mailbox/Slow converters: 20 letters with a .doc, each from a sender of its own", MailboxSession,
        "Slow converters: 20 letters", std::size_t{20},
        [](std::size_t n) {
          return FromSender(Mixed({Attachment("note.doc", CatdocWordDocument(ConverterFixture("resume.doc")))}), n);
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Mailbox/the same resume 1000 times from one sender", MailboxSession,
                               "the same resume 1000 times", Scaled(std::size_t{1000}),
                               [resume = ResumeText("01_chronological")](std::size_t n) {
                                 // Letters of their own, not one letter again: each has its Message-ID.
                                 return Mixed({Attachment("resume.txt", resume)},
                                              "Message-ID: <r" + std::to_string(n) + "@example.com>\r\n");
                               })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  const std::string small = PlainLetter("Is the position still open?");
  const ScriptedPop3Server::Message ordinary{small};
  ScriptedPop3Server::Message lie{small};
  lie.listedSize = 99 << 20;
  ScriptedPop3Server::Message slow{small + std::string(1 << 20, 'x')};
  slow.bytesPerSecond = 1;
  benchmark::RegisterBenchmark("Peer/listed 99 MiB, sends 100 bytes", ScriptedSession, "lie",
                               std::vector<ScriptedPop3Server::Message>{lie, ordinary})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (long long size : {0LL, 9223372036854775807LL}) {
    ScriptedPop3Server::Message listed{small};
    listed.listedSize = size;
    benchmark::RegisterBenchmark(("Peer/listed " + std::to_string(size) + " bytes, sends 100").c_str(), ScriptedSession,
                                 "listed", std::vector<ScriptedPop3Server::Message>{listed, ordinary})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  // Letters 1 and 3 come whole, letter 2 is cut in its middle every time.
  ScriptedPop3Server::Message cut{FromSender(Mixed({Attachment("resume.txt", ResumeText("01_chronological"))}), 2)};
  cut.cutAfter = cut.text.size() / 2;
  benchmark::RegisterBenchmark(
      "Peer/closes mid-RETR on the 2nd of 3 letters", ScriptedSession, "cut",
      std::vector<ScriptedPop3Server::Message>{{FromSender(small, 1)}, cut, {FromSender(small, 3)}})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  if (!bench_size::Small())
    benchmark::RegisterBenchmark("Peer/one byte a second", ScriptedSession, "slow",
                                 std::vector<ScriptedPop3Server::Message>{slow, ordinary})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  // The converters' memory taken all at once: 4 job orders whose letters
  // each hold a PDF that swells its helper to its limit.
  benchmark::RegisterBenchmark("Mailbox/4 job orders of 4 letters with a PDF of 1M tiny text runs", JobOrdersSession,
                               "4 job orders of swelling PDFs", std::size_t{4}, std::size_t{4},
                               [pdf = PdfOfPages(1, Repeat("BT /F1 9 Tf 72 700 Td (a) Tj ET\n", Scaled(1000000)))](
                                   std::size_t n) { return FromSender(Mixed({Attachment("resume.doc", pdf)}), n); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  // What the database keeps of letters it takes whole: 1,000 of 1 MiB.
  benchmark::RegisterBenchmark(
      "Mailbox/1000 text letters of 1 MiB, each from a sender of its own", MailboxSession, "1000 letters of 1 MiB",
      Scaled(std::size_t{1000}),
      [](std::size_t n) { return FromSender(PlainLetter(Repeat(std::string(76, 'w') + "\r\n", (1 << 20) / 78)), n); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  // A mailbox of tiny letters by the hundred thousand, each from a sender of its own.
  benchmark::RegisterBenchmark("Mailbox/100k tiny letters", MailboxSession, "100k tiny letters",
                               Scaled(std::size_t{100000}),
                               [](std::size_t n) { return FromSender(PlainLetter("Is the position still open?"), n); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_dovecot.reset();
  g_world.reset();
  return 0;
}
