// Parsing received messages and building outgoing ones, without a peer.

#include <gtest/gtest.h>

#include <ctime>

#include "MailTestSupport.h"
#include "com/ComError.h"
#include "mail/MimeMessage.h"
#include "mail/OutgoingMessage.h"

namespace {

using kvmail::AddressField;
using kvmail::MimeMessage;

// "MM/DD/YYYY hh:mm:ss" in local time of a UTC moment.
std::string LocalText(int year, int month, int day, int hour, int minute, int second) {
  std::tm utc{};
  utc.tm_year = year - 1900, utc.tm_mon = month - 1, utc.tm_mday = day;
  utc.tm_hour = hour, utc.tm_min = minute, utc.tm_sec = second;
  std::time_t moment = timegm(&utc);
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

MimeMessage ParseFile(const std::string& name) { return MimeMessage::Parse(ReadFile(TestData(name))); }

TEST(MimeMessageTest, PlainMessageInLatin1) {
  MimeMessage message = ParseFile("plain.eml");
  EXPECT_EQ(message.Subject(), "R\xC3\xA9sum\xC3\xA9 for the analyst job");
  auto from = message.Mailboxes(AddressField::From);
  ASSERT_EQ(from.size(), 1u);
  EXPECT_EQ(from[0].name, "Jane Q. Roe");
  EXPECT_EQ(from[0].address, "jane.roe@example.org");
  auto to = message.Mailboxes(AddressField::To);
  ASSERT_EQ(to.size(), 2u);
  EXPECT_EQ(to[0].address, "jobs@agency.example");
  EXPECT_EQ(to[1].name, "");
  EXPECT_EQ(message.DateText(), LocalText(2010, 3, 7, 9, 5, 0));
  EXPECT_EQ(message.Header("Message-Id"), "<plain.1@example.org>");
  EXPECT_EQ(message.Body(), "Dear recruiter,\r\nmy r\xC3\xA9sum\xC3\xA9 is below.\r\n..a line starting with a dot\r\n");
  EXPECT_FALSE(message.BodyIsHtml());
  EXPECT_EQ(message.AttachmentCount(), 0u);
}

TEST(MimeMessageTest, AttachmentsOfSeveralKinds) {
  MimeMessage message = ParseFile("attachments.eml");
  EXPECT_EQ(message.Body(), "Please see the attached files.");
  std::string doc;
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 256; ++b) doc += static_cast<char>(b);
  }
  struct Expected {
    std::string name;
    std::string bytes;
  };
  const Expected expected[] = {
      {"resume.doc", doc},
      {"r\xC3\xA9sum\xC3\xA9.txt", "R\xC3\xA9sum\xC3\xA9 in UTF-8, quoted-printable."},
      {"Lebenslauf M\xC3\xBCller.pdf", "%PDF-1.4 fake pdf body\n"},
      {"../../etc/passwd", "root:x:0:0\n"},
      {"C:\\Users\\x\\cv.rtf", "{\\rtf1 cv}"},
      {"resume.doc", std::string("second resume with the same name\0\x01", 34)},
      {"attachment.eml", ""},
  };
  ASSERT_EQ(message.AttachmentCount(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(message.AttachmentName(i), expected[i].name) << i;
    if (!expected[i].bytes.empty()) {
      EXPECT_EQ(message.AttachmentBytes(i), expected[i].bytes) << i;
    }
    EXPECT_EQ(message.DecodedSize(i), static_cast<std::int64_t>(message.AttachmentBytes(i).size())) << i;
    // The bound known without decoding: the enclosed message is written anew, so it has none.
    if (expected[i].name == "attachment.eml")
      EXPECT_EQ(message.MostDecodedBytes(i), -1);
    else
      EXPECT_GE(message.MostDecodedBytes(i), message.DecodedSize(i)) << i;
  }
  MimeMessage forwarded = MimeMessage::Parse(message.AttachmentBytes(6));
  EXPECT_EQ(forwarded.Subject(), "forwarded");
}

TEST(MimeMessageTest, HeaderShapes) {
  struct Case {
    const char* label;
    std::string text;
    std::size_t toCount;
    bool dated;
    bool html;
  };
  const Case cases[] = {
      {"group", "To: Team: a@example.org, B <b@example.org>;\r\nDate: bad date\r\n\r\nbody", 2, false, false},
      {"no headers", "\r\njust a body", 0, false, false},
      {"html only", "Content-Type: text/html\r\nDate: Mon, 8 Mar 2010 10:00:00 +0100\r\n\r\n<p>x", 0, true, true},
      {"alternative prefers plain",
       "Content-Type: multipart/alternative; boundary=b\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\n<p>h\r\n"
       "--b\r\nContent-Type: text/plain\r\n\r\np\r\n--b--\r\n",
       0, false, false},
  };
  for (const Case& c : cases) {
    MimeMessage message = MimeMessage::Parse(c.text);
    EXPECT_EQ(message.Mailboxes(AddressField::To).size(), c.toCount) << c.label;
    EXPECT_EQ(message.DateText().has_value(), c.dated) << c.label;
    EXPECT_EQ(message.BodyIsHtml(), c.html) << c.label;
  }
}

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The letter is decoded up to 4 MiB (4,194,304 bytes) of UTF-8 and cut there
// at a character boundary, however its bytes grow when decoded.
TEST(MimeMessageTest, TheLetterIsCutAt4MiB) {
  constexpr std::size_t kLimit = 4194304;
  const std::string head = "From: a@example.org\r\nMIME-Version: 1.0\r\n";
  struct Case {
    const char* label;
    std::string text;
    std::size_t bytes;  // of the letter
    bool cut;
    bool html;
  };
  const Case cases[] = {
      {"4 MiB of text", head + "Content-Type: text/plain\r\n\r\n" + std::string(kLimit, 'a'), kLimit, false, false},
      {"one byte more", head + "Content-Type: text/plain\r\n\r\n" + std::string(kLimit + 1, 'a'), kLimit, true, false},
      // 4,194,305 bytes of text: "a" and 2,097,152 "é"; the last "é" would
      // take bytes 4,194,304 and 4,194,305, so 4,194,303 stay.
      {"a character across the bound",
       head + "Content-Type: text/plain; charset=utf-8\r\n\r\na" + Repeat("\xC3\xA9", 2097152), kLimit - 1, true,
       false},
      // 5 MiB in base64.
      {"base64",
       head + "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           Repeat("YWFh\r\n", 5 * 1024 * 1024 / 3),
       kLimit, true, false},
      // 2 MiB of 0x80, the euro sign in Windows-1252, three bytes in UTF-8:
      // 1,398,101 whole signs fit (4,194,303 bytes).
      {"windows-1252 html",
       head + "Content-Type: text/html; charset=windows-1252\r\n\r\n" + std::string(2 * 1024 * 1024, '\x80'),
       kLimit - 1, true, true},
  };
  for (const Case& c : cases) {
    MimeMessage message = MimeMessage::Parse(c.text);
    EXPECT_EQ(message.Body().size(), c.bytes) << c.label;
    EXPECT_EQ(message.BodyCut(), c.cut) << c.label;
    EXPECT_EQ(message.BodyIsHtml(), c.html) << c.label;
  }
  const MimeMessage euros = MimeMessage::Parse(cases[4].text);
  EXPECT_EQ(euros.Body().substr(0, 6), "\xE2\x82\xAC\xE2\x82\xAC");
}

// A letter and the given parts in a multipart/mixed of boundary "B".
std::string Multipart(const std::string& parts) {
  return "From: a@example.org\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
         "--B\r\nContent-Type: text/plain\r\n\r\nhello\r\n" +
         parts + "--B--\r\n";
}

std::string Part(const std::string& name, const std::string& headers = "",
                 const std::string& type = "application/octet-stream") {
  return "--B\r\nContent-Type: " + type + "\r\nContent-Disposition: attachment; filename=\"" + name + "\"\r\n" +
         headers + "\r\n" + name + "\r\n";
}

std::string Parts(int count) {
  std::string parts;
  for (int i = 1; i <= count; ++i) parts += Part(std::to_string(i) + ".dat");
  return parts;
}

// GMime makes objects of a kilobyte or more for each part and header field:
// a message is read up to its 10,000th part, counted by the lines that begin
// with "--", and while its parts' header sections (of enclosed messages too)
// stay within 1 MiB (1,048,576 bytes) together. Each header line
// "X-Field: value\r\n" below takes 16 bytes.
TEST(MimeMessageTest, PartsAreReadUpToTheirBounds) {
  const std::string field = "X-Field: value\r\n";
  // 9,600 bytes, and about 100 of the part's own: 100 parts take about 971,000.
  const std::string smallHeaders = Repeat(field, 600);
  const std::string largeHeader = Repeat(field, 1048576 / 16 + 1);  // 1,048,592 bytes
  struct Case {
    const char* label;
    std::string text;
    std::size_t attachments;
    bool cut;
  };
  const Case cases[] = {
      // The letter, 9,998 attachments and the end: 10,000 boundary lines.
      {"9,998 attachments", Multipart(Parts(9998)), 9998, false},
      // The end boundary is the 10,001st line: nothing follows it, but it is counted.
      {"9,999 attachments", Multipart(Parts(9999)), 9999, true},
      // Read up to the line before the 10,001st boundary line: the letter and 9,999 attachments.
      {"50,000 attachments", Multipart(Parts(50000)), 9999, true},
      {"headers of 100 parts within 1 MiB", Multipart([&] {
         std::string parts;
         for (int i = 1; i <= 100; ++i) parts += Part(std::to_string(i) + ".dat", smallHeaders);
         return parts;
       }()),
       100, false},
      {"a part header above 1 MiB", Multipart(Part("first.doc") + Part("huge.doc", largeHeader) + Part("after.doc")), 1,
       true},
      {"an enclosed message's header above 1 MiB",
       Multipart(Part("first.doc") + "--B\r\nContent-Type: message/rfc822\r\n\r\n" + largeHeader +
                 "Subject: inner\r\n\r\ninner body\r\n" + Part("after.doc")),
       1, true},
      // GMime read 60 MB of such header lines into 4.9 GiB.
      {"an enclosed message's header above 1 MiB, its media type folded",
       Multipart(Part("first.doc") + "--B\r\nContent-Type:\r\n message/rfc822\r\n\r\n" + largeHeader +
                 "Subject: inner\r\n\r\ninner body\r\n" + Part("after.doc")),
       1, true},
      {"a digest's part (a message) with a header above 1 MiB",
       "From: a@example.org\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
       "--B\r\nContent-Type: text/plain\r\n\r\nhello\r\n" +
           Part("first.doc") + "--B\r\nContent-Type: multipart/digest; boundary=\"D\"\r\n\r\n--D\r\n\r\n" +
           largeHeader + "Subject: inner\r\n\r\ninner body\r\n--D--\r\n" + Part("after.doc") + "--B--\r\n",
       1, true},
  };
  for (const Case& c : cases) {
    MimeMessage message = MimeMessage::Parse(c.text);
    EXPECT_EQ(message.AttachmentCount(), c.attachments) << c.label;
    EXPECT_EQ(message.PartsCut(), c.cut) << c.label;
    EXPECT_EQ(message.Body(), "hello") << c.label;
    EXPECT_EQ(message.Raw(), c.text) << c.label << ": the text stays whole";
  }
}

// GMime reads the address fields of a message and of the messages it
// encloses while it parses it. A group inside a group costs it a level of
// its stack (60,000 of them ended the process), a word before a comma
// without an address a pass to the end of what could still be one name
// (10,000 of them took a second, the 350,000 of "a, " a header section
// holds would take most of an hour). A field may hold 1,000 colons, and
// the fields of a message cost 100,000,000 steps: a word before a comma
// costs the length of its run of words and commas (up to a character of
// "<>@:;[]"), of the whole field where it holds a quote, a parenthesis or a
// backslash. Beyond: the message's own header section makes it unreadable,
// an enclosed message's ends what is read at the boundary line of its part.
TEST(MimeMessageTest, AddressFieldsAreReadWithinTheirBounds) {
  const std::string head = "From: a@example.org\r\nMIME-Version: 1.0\r\n";
  const std::string nested = Repeat("a:", 60000);
  // 10,000 "a, ": 9,999 commas in a run of 30,000 bytes: 300,000,000 steps.
  const std::string words = Repeat("a, ", 10000);
  // 50,000 addresses: runs of " a" and of "example.org, a", 1,400,000 steps.
  const std::string addresses = Repeat("a@example.org, ", 50000);
  // 1,000 quoted names with a comma: 2,000 commas in a field of about 30,000 bytes, 60,000,000 steps.
  const std::string quoted = Repeat("\"Smith, Jo\" <jo@example.org>, ", 1000);
  auto enclosing = [](const std::string& partHead, const std::string& enclosed) {
    return Multipart(Part("first.doc") + "--B\r\n" + partHead + "\r\nFrom: b@example.org\r\n" + enclosed +
                     "\r\n\r\ninner body\r\n" + Part("after.doc"));
  };
  struct Case {
    const char* label;
    std::string text;
    bool readable;
    std::size_t attachments;
    MimeMessage::Cut cut;
    std::size_t to;  // mailboxes of the message's To field
  };
  const Case cases[] = {
      {"60,000 groups in Cc", head + "Cc: " + nested + "\r\n\r\nbody", false, 0, MimeMessage::Cut::None, 0},
      {"60,000 groups in From", "From: " + nested + "\r\n\r\nbody", false, 0, MimeMessage::Cut::None, 0},
      {"folded", head + "Bcc: " + Repeat("a:\r\n ", 1001) + "\r\n\r\nbody", false, 0, MimeMessage::Cut::None, 0},
      {"1,000 colons", head + "To: " + Repeat("a:", 1000) + "x@example.org\r\n\r\nbody", true, 0,
       MimeMessage::Cut::None, 1},
      {"1,001 colons", head + "to : " + Repeat("a:", 1001) + "\r\n\r\nbody", false, 0, MimeMessage::Cut::None, 0},
      {"10,000 words and commas in To", head + "To: " + words + "\r\n\r\nbody", false, 0, MimeMessage::Cut::None, 0},
      {"5,000 in To and in Reply-To",
       head + "To: " + Repeat("a, ", 5000) + "\r\nReply-To: " + Repeat("a, ", 5000) + "\r\n\r\nbody", false, 0,
       MimeMessage::Cut::None, 0},
      {"50,000 addresses", head + "To: " + addresses + "x@example.org\r\n\r\nbody", true, 0, MimeMessage::Cut::None,
       50001},
      {"1,000 quoted names", head + "To: " + quoted + "x@example.org\r\n\r\nbody", true, 0, MimeMessage::Cut::None,
       1001},
      {"other fields are not addresses", head + "Subject: " + nested + "\r\nResent-To: " + words + "\r\n\r\nbody", true,
       0, MimeMessage::Cut::None, 0},
      {"an enclosed message's groups", enclosing("Content-Type: message/rfc822\r\n", "Cc: " + nested), true, 1,
       MimeMessage::Cut::AddressField, 0},
      {"an enclosed message's words", enclosing("Content-Type: Message/RFC822\r\n", "To: " + words), true, 1,
       MimeMessage::Cut::AddressField, 0},
      {"a folded media type", enclosing("Content-Type:\r\n (forwarded) message/rfc822\r\n", "Cc: " + nested), true, 1,
       MimeMessage::Cut::AddressField, 0},
      {"an enclosed message's fields within the bounds",
       enclosing("Content-Type: message/rfc822\r\n", "To: " + Repeat("a:", 1000)), true, 3, MimeMessage::Cut::None, 0},
      {"a text part is no message", enclosing("Content-Type: text/plain\r\n", "Cc: " + nested), true, 2,
       MimeMessage::Cut::None, 0},
      // A part of a digest that names no type is a message.
      {"a digest's part",
       "From: a@example.org\r\nMIME-Version: 1.0\r\nContent-Type: multipart/digest; boundary=\"B\"\r\n\r\n"
       "--B\r\n\r\nFrom: b@example.org\r\nCc: " +
           nested + "\r\n\r\nbody\r\n--B--\r\n",
       true, 0, MimeMessage::Cut::AddressField, 0},
  };
  for (const Case& c : cases) {
    try {
      MimeMessage message = MimeMessage::Parse(c.text);
      EXPECT_TRUE(c.readable) << c.label;
      EXPECT_EQ(message.AttachmentCount(), c.attachments) << c.label;
      EXPECT_EQ(message.PartsCutBy(), c.cut) << c.label;
      EXPECT_EQ(message.Mailboxes(AddressField::To).size(), c.to) << c.label;
    } catch (const TextError& error) {
      EXPECT_FALSE(c.readable) << c.label << ": " << error.what();
      EXPECT_EQ(static_cast<MailError>(error.Kind()), MailError::kMessageUnreadable) << c.label;
    }
  }
}

TEST(OutgoingMessageTest, LetterInTheChosenCharsetOrUtf8) {
  struct Case {
    const char* charset;
    const char* letter;
    const char* sentCharset;
  };
  const Case cases[] = {
      {"iso-8859-1",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "iso-8859-1"},
      {"iso-8859-1", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "utf-8"},
      {"no-such-charset",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "utf-8"},
      {"bad\r\ncharset", "plain", "utf-8"},
  };
  for (const Case& c : cases) {
    kvmail::OutgoingMessage outgoing(c.charset);
    outgoing.SetSender("S\xC3\xA9nder", "s@example.org");
    outgoing.AddRecipient("R", "r@example.org");
    outgoing.SetSubject("Sub\xC3\xA9ject");
    outgoing.SetLetter(c.letter);
    kvmail::WireMessage wire = outgoing.ToWire();
    EXPECT_EQ(wire.sender, "s@example.org");
    EXPECT_EQ(wire.recipients, std::vector<std::string>{"r@example.org"});
    EXPECT_NE(wire.data.find(std::string("charset=") + c.sentCharset), std::string::npos) << c.charset;
    MimeMessage back = MimeMessage::Parse(wire.data);
    // A letter that travels as 7-bit text gets the line end a MIME part ends with.
    std::string body = back.Body();
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    EXPECT_EQ(body, c.letter) << c.charset;
    EXPECT_EQ(back.Subject(), "Sub\xC3\xA9ject");
    EXPECT_EQ(back.Mailboxes(AddressField::From).at(0).name, "S\xC3\xA9nder");
  }
}

}  // namespace
