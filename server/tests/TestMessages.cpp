/*
 * Builds raw mail and resume documents in memory as byte strings. A message stays a set of fields
 * until its text is asked for; then the letter's line ends become CRLF and attachment bytes pass
 * through base64 into short lines. The document makers return a changed copy of the text they are
 * given, so they can be chained before the result goes into an attachment. The bulk maker does
 * this with one resume, swapping in a different address for each message.
 */
#include "TestMessages.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Packs three bytes into 24 bits and emits four 6-bit indices; a short last group is filled with
// '='. "Hi" gives 0x486900, indices 18, 6 and 36, hence "SGk=". The unsigned casts keep bytes
// above 0x7F from sign-extending over their neighbours.
std::string Base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(value >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[value & 63] : '=';
  }
  return out;
}

namespace {

std::string Base64Lines(const std::string& bytes) {
  const std::string encoded = Base64(bytes);
  std::string out;
  // MIME limits encoded lines to 76 characters. 100 bytes encode to 136 characters, so lines of 76
  // and 60; empty input gives no line.
  for (std::size_t at = 0; at < encoded.size(); at += 76) out += encoded.substr(at, 76) + "\r\n";
  return out;
}

std::string WithCrlf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a bare line feed gains a carriage return, so text already in CRLF passes unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  // The boundary that may follow must start on its own line, so even an empty letter becomes one
  // CRLF.
  if (out.empty() || out.back() != '\n') out += "\r\n";
  return out;
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

std::string TestMessage::Text() const {
  std::string text = "From: " + from + "\r\nTo: " + to + "\r\n";
  if (!cc.empty()) text += "Cc: " + cc + "\r\n";
  text += "Subject: " + subject + "\r\n";
  if (!date.empty()) text += "Date: " + date + "\r\n";
  text += "MIME-Version: 1.0\r\n";
  for (const std::string& header : extraHeaders) text += header + "\r\n";
  if (attachments.empty()) return text + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + WithCrlf(letter);
  // Fixed, so a letter must not hold a line starting with "--" and this text. Attachments cannot
  // clash, as base64 has no '-'. The header quotes it because '=' is not allowed in a bare
  // parameter value.
  const std::string boundary = "=-part-boundary-=";
  text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  text += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + WithCrlf(letter);
  for (const TestAttachment& attachment : attachments) {
    text += "--" + boundary + "\r\nContent-Type: application/octet-stream; name=\"" + attachment.name +
            "\"\r\nContent-Disposition: attachment; filename=\"" + attachment.name +
            "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(attachment.bytes);
  }
  return text + "--" + boundary + "--\r\n";
}

std::string MessageDate(int n) {
  char text[64];
  // Counts from 08:00:00: n = 3661 gives 09:01:01. The day never advances, so n must stay below
  // 57600, where the hour would reach 24.
  std::snprintf(text, sizeof text, "Mon, 01 Dec 2025 %02d:%02d:%02d +0000", 8 + n / 3600, (n / 60) % 60, n % 60);
  return text;
}

std::string ResumeText(const std::string& name) {
  return ReadAll(std::string(PARSING_TEST_DATA) + "/" + name + ".txt");
}

std::string ConverterFixture(const std::string& name) {
  return ReadAll(std::string(KV_CONVERT_TEST_DATA) + "/" + name);
}

std::string CatdocWordDocument(std::string document) {
  // The FIB begins its stream, at a sector's start, with Word's signature.
  for (std::size_t at = 512; at + 4 <= document.size(); at += 512) {
    // Only sector starts are tested, beginning after the 512-byte file header, so the same two
    // bytes elsewhere in a sector are not taken for the signature. The two bytes after it are then
    // overwritten with 0x00C0 in little-endian order.
    if (document.compare(at, 2, "\xEC\xA5") != 0) continue;
    document[at + 2] = '\xC0';
    document[at + 3] = '\0';
    return document;
  }
  throw std::runtime_error("no Word FIB in the document");
}

std::string AsHtml(const std::string& text) {
  std::string html = "<html><head><title>Resume</title></head><body>\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string escaped;
    // Escaping in one pass keeps the '&' of an entity just written from being escaped again.
    for (char c : line) {
      if (c == '<')
        escaped += "&lt;";
      else if (c == '>')
        escaped += "&gt;";
      else if (c == '&')
        escaped += "&amp;";
      else if (c != '\r')
        escaped += c;
    }
    html += "<p>" + escaped + "</p>\n";
  }
  return html + "</body></html>\n";
}

std::string AsRtf(const std::string& text) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    for (char c : line) {
      // Backslash and braces are RTF syntax and need a backslash before them to appear as text.
      if (c == '\\' || c == '{' || c == '}') rtf += '\\';
      if (c != '\r') rtf += c;
    }
    rtf += "\\par\n";
  }
  return rtf + "}\n";
}

std::string WithApplicant(std::string text, const std::string& oldEmail, const std::string& newEmail) {
  // The search resumes behind the inserted address, so a new address that contains the old one is
  // not replaced again.
  for (std::size_t at = text.find(oldEmail); at != std::string::npos; at = text.find(oldEmail, at + newEmail.size()))
    text.replace(at, oldEmail.size(), newEmail);
  return text;
}

std::string ApplicantAddress(int n) { return "applicant" + std::to_string(n) + "@example.com"; }

std::vector<TestMessage> ApplicantResumes(int count) {
  std::vector<TestMessage> messages;
  for (int i = 0; i < count; ++i) {
    const std::string email = ApplicantAddress(i);
    TestMessage message;
    message.from = email;
    message.subject = "resume " + std::to_string(i);
    message.date = MessageDate(i);
    message.attachments.push_back(
        {"resume.txt", WithApplicant(ResumeText("01_chronological"), "john.smith@example.com", email)});
    messages.push_back(message);
  }
  return messages;
}
