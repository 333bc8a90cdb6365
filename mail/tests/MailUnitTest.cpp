// KVmail without a peer: registration, the fixed failure texts, the getters
// of a new object, message files, header checks, names of saved attachments
// and the HTML-to-text rules.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "MailTestSupport.h"
#include "mail/AttachmentFolder.h"
#include "mail/HtmlToPlainText.h"
#include "mail/MessageFile.h"
#include "mail/MimeMessage.h"
#include "testing/EnvironmentScope.h"

namespace {

// Drives the mail objects through their interfaces, and the helper classes behind message files,
// attachment names and HTML text directly, with local files in place of a server. The
// MailLibraryTest cases create an SMTP or POP object, call it, and read a failure's text back
// through LastErrorText(). Where a message is written, MessageOnDisk sends the arguments through
// the SMTP object into folder_ and parses the resulting out.eml, so writer and parser are checked
// against each other. The tests declared with plain TEST use no fixture; those on disk make their
// own TemporaryFolder, and the table-driven ones compare given input with exact output.
class MailLibraryTest : public MailTest {
 protected:
  // Writes a message file with the SMTP object and parses it back.
  kvmail::MimeMessage MessageOnDisk(IMailSmtp& smtp, const std::string& letter, const std::string& attaches = "") {
    // The folder has to be set first, because CreateMessageOnDisk takes only the file's stem
    // ("out") and no folder. The checks here are EXPECT and not ASSERT since gtest's ASSERT macros
    // return without a value, which a function returning a MimeMessage cannot do.
    EXPECT_EQ(smtp.SetMessagesFolder(Bstr(folder_.path())), S_OK);
    // The arguments run: sender name and address, recipient name and address, subject, letter,
    // attachment list, file stem. They are all strings, so a swapped pair would compile and show
    // up only in the parsed message.
    EXPECT_EQ(
        smtp.CreateMessageOnDisk(Bstr("Jane Roe"), Bstr("jane@example.org"), Bstr("John"), Bstr("john@example.net"),
                                 Bstr("Subject"), Bstr(letter), Bstr(attaches), Bstr("out")),
        S_OK)
        << LastErrorText();
    return kvmail::MimeMessage::Parse(ReadFile(folder_.path() + "/out.eml"));
  }
};

TEST_F(MailLibraryTest, ProgIdsNameTheClassesTheirClsidsName) {
  // The three objects are made in three ways: by a ProgID without a version, by one ending in
  // ".1", and by a CLSID.
  ComPtr<IMailSmtp> byProgId;
  ASSERT_EQ(CreateInstance("KVmail.MailSmtp", &byProgId), S_OK);
  ComPtr<IMailPop> pop;
  ASSERT_EQ(CreateInstance("KVmail.MailPop.1", &pop), S_OK);
  ComPtr<IVersionInfo> version;
  ASSERT_EQ(CreateInstance(CLSID_VersionInfoObj, &version), S_OK);
  Bstr first, second;
  version->GetVersion(&first);
  version->GetVersion(&second);
  EXPECT_EQ(first.str(), "Version 1.1 Beta. Last build on 04/08/10");
  EXPECT_EQ(first.str(), second.str());

  // S_FALSE is itself a success code, so the answers are compared exactly; a test for mere success
  // would not tell a supported interface from an unsupported one.
  auto popErrors = pop.As<ISupportErrorInfo>();
  ASSERT_TRUE(popErrors);
  EXPECT_EQ(popErrors->InterfaceSupportsErrorInfo(IMailPop::iid), S_OK);
  EXPECT_EQ(popErrors->InterfaceSupportsErrorInfo(IMailSmtp::iid), S_FALSE);
  EXPECT_EQ(byProgId.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IMailSmtp::iid), S_OK);
}

TEST_F(MailLibraryTest, NewPopObjectFailsWithItsFixedTextsAndHandsOutEmptyGetters) {
  auto pop = NewPop();
  struct Case {
    const char* label;
    std::function<HRESULT()> call;
    const char* text;
  };
  // The calls are kept as lambdas so that none runs while the table is built. Each runs in the
  // loop below, directly before its error text is read.
  const Case cases[] = {
      {"Retrieve before GetMsgList", [&] { return pop->Retrieve(0); }, "Can't read mail. Uidls is empty."},
      {"Delete before GetMsgList", [&] { return pop->Delete(0); }, "Can't delete message. Uidls is empty."},
      {"ParseResult without a message", [&] { return pop->ParseResult(); },
       "Can't save attachments. No message has been retrieved."},
      {"GetMsgList unconnected", [&] { return pop->GetMsgList(); }, "Not connected to a POP3 server."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), E_FAIL) << c.label;
    EXPECT_EQ(LastErrorText(), c.text) << c.label;
  }
  // Starts at a value the method must replace: -1 shows that the count is written even though the
  // call fails.
  SHORT count = 5;
  EXPECT_EQ(pop->GetMsgCount(&count), E_FAIL);
  EXPECT_EQ(count, -1);

  Bstr text;
  // The raw sender of a new object is a single blank, unlike the getters in the next loop, which
  // give an empty string.
  pop->GetRawFrom(&text);
  EXPECT_EQ(text.str(), " ");
  // The getters share one signature, so pointers to members can walk through them. The text still
  // holds the blank from GetRawFrom, which the first getter must overwrite.
  for (auto getter : {&IMailPop::GetFrom, &IMailPop::GetTo, &IMailPop::GetDate, &IMailPop::GetSubject,
                      &IMailPop::GetLetter, &IMailPop::GetRawMessage, &IMailPop::GetID, &IMailPop::GetRawTo}) {
    EXPECT_EQ(((*pop).*getter)(&text), S_OK);
    EXPECT_EQ(text.str(), "");
  }
  SHORT attachments = 9;
  pop->GetAttachCount(&attachments);
  EXPECT_EQ(attachments, 0);
  // With no attachments, index 0 is already out of range; that yields S_OK and an empty name, not
  // an error.
  EXPECT_EQ(pop->GetAttachName(0, &text), S_OK);
  EXPECT_EQ(text.str(), "");
  // Closing an object that never connected succeeds.
  EXPECT_EQ(pop->Close(), S_OK);
}

TEST_F(MailLibraryTest, MessageFilesBuiltFromTheArguments) {
  auto smtp = NewSmtp();
  struct Case {
    SHORT priority;
    const char* priorityHeader;
  };
  // One object goes through all the priorities, so the order matters: 6 follows 3, and a 3 left
  // over from the round before would show in the header. 0 and 6 must leave X-Priority empty,
  // while 1 and 3 appear as written.
  for (const Case& c : {Case{0, ""}, Case{3, "3"}, Case{6, ""}, Case{1, "1"}}) {
    smtp->SetPriority(c.priority);
    EXPECT_EQ(MessageOnDisk(*smtp, "text").Header("X-Priority"), c.priorityHeader) << c.priority;
  }
  // One blank; the line end after it is the message's own.
  EXPECT_EQ(MessageOnDisk(*smtp, "").Body(), " \r\n");
  smtp->SetMailer(Bstr("KVServer mailer"));
  kvmail::MimeMessage message = MessageOnDisk(*smtp, "Dear John");
  EXPECT_EQ(message.Header("X-Mailer"), "KVServer mailer");
  EXPECT_EQ(message.Subject(), "Subject");
  // at() throws on an empty list, which gtest reports as a failure, where operator[] would be
  // undefined.
  EXPECT_EQ(message.Mailboxes(kvmail::AddressField::From).at(0).name, "Jane Roe");
  EXPECT_EQ(message.Mailboxes(kvmail::AddressField::To).at(0).address, "john@example.net");
  EXPECT_EQ(message.Body(), "Dear John\r\n");
  // Six messages were written under the stem "out" by now: four priorities, the empty letter and
  // this one. A single file remains, so CreateMessageOnDisk replaces a file of the same name.
  EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>({"out.eml"}));
}

TEST_F(MailLibraryTest, AttachmentListIsSplitAtCommasAndSemicolons) {
  WriteFile(folder_.path() + "/a.doc", "first");
  WriteFile(folder_.path() + "/b.rtf", "second");
  auto smtp = NewSmtp();
  // The client's dialog ends its list with ";", which leaves an empty last entry.
  const std::string list = " " + folder_.path() + "/a.doc , " + folder_.path() + "/b.rtf;";
  // The list splits into three entries: a.doc and b.rtf with the blanks around them trimmed, and
  // the empty one after ";", which is skipped. That leaves the two attachments expected below.
  kvmail::MimeMessage message = MessageOnDisk(*smtp, "see attached", list);
  ASSERT_EQ(message.AttachmentCount(), 2u);
  EXPECT_EQ(message.AttachmentName(0), "a.doc");
  EXPECT_EQ(message.AttachmentBytes(0), "first");
  EXPECT_EQ(message.AttachmentName(1), "b.rtf");
  EXPECT_EQ(message.AttachmentBytes(1), "second");

  // An attachment that can't be opened fails the whole call, and the listing at the end shows that
  // no bad.eml was left behind; out.eml is from the message before.
  EXPECT_EQ(smtp->CreateMessageOnDisk(Bstr("J"), Bstr("j@example.org"), Bstr("K"), Bstr("k@example.org"), Bstr("s"),
                                      Bstr("l"), Bstr(folder_.path() + "/missing.doc"), Bstr("bad")),
            E_FAIL);
  EXPECT_NE(LastErrorText().find("Can't open file: " + folder_.path() + "/missing.doc"), std::string::npos);
  EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>({"a.doc", "b.rtf", "out.eml"}));
}

TEST_F(MailLibraryTest, HeaderTextsWithLineBreaksAreRefused) {
  auto smtp = NewSmtp();
  smtp->SetMessagesFolder(Bstr(folder_.path()));
  struct Case {
    const char* label;
    const char* from;
    const char* fromAddress;
    const char* to;
    const char* toAddress;
    const char* subject;
  };
  // Each row spoils one argument and keeps the others valid, so a row that is accepted points at
  // the argument that went unchecked. A line break would end the header line and begin another
  // one; a lone LF counts as much as CR LF, and so does a break at the very end. The bracket row
  // has no line break: "> <" would close the address and open a second one.
  const Case cases[] = {
      {"subject", "J", "j@example.org", "K", "k@example.org", "Hello\r\nBcc: victim@example.net"},
      {"subject LF", "J", "j@example.org", "K", "k@example.org", "Hello\nX-Injected: 1"},
      {"recipient name", "J", "j@example.org", "K\r\nBcc: v@example.net", "k@example.org", "s"},
      {"recipient address", "J", "j@example.org", "K", "k@example.org\r\nRCPT TO:<v@example.net>", "s"},
      {"recipient address with brackets", "J", "j@example.org", "K", "k@example.org> <v@example.net", "s"},
      {"sender name", "J\nBcc: v@example.net", "j@example.org", "K", "k@example.org", "s"},
      {"sender address", "J", "j@example.org\r\n", "K", "k@example.org", "s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(smtp->CreateMessageOnDisk(Bstr(c.from), Bstr(c.fromAddress), Bstr(c.to), Bstr(c.toAddress),
                                        Bstr(c.subject), Bstr("letter"), Bstr(""), Bstr("refused")),
              E_FAIL)
        << c.label;
  }
  // The mailer text reaches the header through its own setter, not through the arguments. The
  // arguments of the next call are valid, so its failure can only come from the mailer.
  smtp->SetMailer(Bstr("mailer\r\nX-Evil: 1"));
  EXPECT_EQ(smtp->CreateMessageOnDisk(Bstr("J"), Bstr("j@example.org"), Bstr("K"), Bstr("k@example.org"), Bstr("s"),
                                      Bstr("l"), Bstr(""), Bstr("refused")),
            E_FAIL);
  EXPECT_NE(LastErrorText().find("line break"), std::string::npos);
  // None of the refused calls may leave even a partial "refused" file.
  EXPECT_TRUE(FilesIn(folder_.path()).empty());
  // Nothing is left to send after a refused message.
  EXPECT_EQ(smtp->SendMessage(), S_OK);
}

TEST_F(MailLibraryTest, MessagesFolderGetsItsSlash) {
  auto smtp = NewSmtp();
  // The path is given without a closing slash. Joined as it stands, the file would be
  // "queueone.eml" beside the folder. The test doesn't create "queue" itself either.
  smtp->SetMessagesFolder(Bstr(folder_.path() + "/queue"));
  ASSERT_EQ(smtp->CreateMessageOnDisk(Bstr("J"), Bstr("j@example.org"), Bstr("K"), Bstr("k@example.org"), Bstr("s"),
                                      Bstr("l"), Bstr(""), Bstr("one")),
            S_OK)
      << LastErrorText();
  EXPECT_EQ(FilesIn(folder_.path() + "/queue"), std::vector<std::string>({"one.eml"}));
}

TEST_F(MailLibraryTest, EmptyMessagesFolderMeansTheProgramsDataFolder) {
  {
    // KV_HOME points at the test's folder while the message is written, so the fallback folder
    // lands where the test can look.
    EnvironmentScope home("KV_HOME", folder_.path());
    auto smtp = NewSmtp();
    smtp->SetMessagesFolder(Bstr(""));
    EXPECT_EQ(smtp->CreateMessageOnDisk(Bstr("J"), Bstr("j@example.org"), Bstr("K"), Bstr("k@example.org"), Bstr("s"),
                                        Bstr("l"), Bstr(""), Bstr("queued")),
              S_OK)
        << LastErrorText();
  }
  // The data folder is the subfolder "mail_unit_test" of KV_HOME, not KV_HOME itself.
  EXPECT_EQ(FilesIn(folder_.path() + "/mail_unit_test"), std::vector<std::string>({"queued.eml"}));
}

TEST(MessageFileTest, SameStemGivesSecondFileItsOwnName) {
  TemporaryFolder folder;
  // The closing slash belongs to the argument: the expected paths are this text followed directly
  // by the file name.
  const std::string queue = folder.path() + "/";
  std::string first = kvmail::MessageFile::WriteUnique(queue, "12252010143005", "first");
  std::string second = kvmail::MessageFile::WriteUnique(queue, "12252010143005", "second");
  EXPECT_EQ(first, queue + "12252010143005.eml");
  EXPECT_EQ(second, queue + "12252010143005_1.eml");
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
  // WriteReplacing takes the complete file name with its extension, whereas WriteUnique takes a
  // stem and adds ".eml", or "_1.eml" if that name is taken.
  kvmail::MessageFile::WriteReplacing(queue, "12252010143005.eml", "replaced");
  EXPECT_EQ(ReadFile(first), "replaced");
  // No temporary file is left behind.
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>({"12252010143005.eml", "12252010143005_1.eml"}));
}

TEST(AttachmentNameTest, OutsideNamesBecomeSafeBaseNames) {
  struct Case {
    std::string given;
    std::string safe;
  };
  const Case cases[] = {
      {"resume.doc", "resume.doc"},
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\x\\cv.rtf", "cv.rtf"},
      {"/etc/cron.d/job", "job"},
      {"..", "attachment"},
      {".bashrc", "bashrc"},
      {"", "attachment"},
      {"  name with blanks .doc  ", "name with blanks .doc"},
      {"bad\r\nname?.doc", "bad__name_.doc"},
      {"a:b|c*d\"e<f>.txt", "a_b_c_d_e_f_.txt"},
      {"r\xC3\xA9sum\xC3\xA9.doc", "r\xC3\xA9sum\xC3\xA9.doc"},
      {"broken\xFF\xFEutf8.doc", "broken__utf8.doc"},
      {std::string(300, 'x') + ".doc", std::string(146, 'x') + ".doc"},
      {std::string(200, '\xC3') + "", std::string(150, '_')},
      // Bidirectional controls go: U+202E would show "cv\u202Ecod.exe" as "cvexe.doc".
      {"cv\u202Ecod.exe", "cvcod.exe"},
      {"\u061C\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069cv.doc", "cv.doc"},
      {"r\u00E9sum\u00E9\u2067.pdf\u2069", "r\u00E9sum\u00E9.pdf"},
      {"\u202E\u2066", "attachment"},
      {" \u200F.profile", "profile"},
      // So do the other characters that show nothing: zero width space, joiners,
      // word joiner, byte order mark, soft hyphen, Hangul fillers, the blank
      // Braille pattern, a variation selector, a tag.
      {"c\u200Bv\u200C.\u200Dd\u2060o\uFEFFc", "cv.doc"},
      {"re\u00ADsume\u115F\u1160\u3164\uFFA0\uFE0F\U000E0041.pdf", "resume.pdf"},
      {"cv\u2800\u2800.doc", "cv.doc"},
      {"\u2800", "attachment"},
      {"\u2801cv.doc", "\u2801cv.doc"},
      {"\u200B\uFEFF", "attachment"},
      // Their neighbours are ordinary characters (or reserved ones) and stay.
      {"a\u200Ab\u2029c\u202Fd\u2010e.txt", "a\u200Ab_c\u202Fd\u2010e.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvmail::AttachmentFolder::SafeName(c.given), c.safe) << c.given;
}

TEST(AttachmentNameTest, SameNameTwiceGetsANumber) {
  TemporaryFolder folder;
  kvmail::AttachmentFolder attachments(folder.path() + "/attach");
  EXPECT_EQ(attachments.Create("cv.doc").path, folder.path() + "/attach/cv.doc");
  // The given name is reduced to "cv.doc" before the clash is looked for. The number goes in front
  // of the extension, or at the end when there is none, as with README.
  EXPECT_EQ(attachments.Create("x/cv.doc").path, folder.path() + "/attach/cv (1).doc");
  EXPECT_EQ(attachments.Create("README").path, folder.path() + "/attach/README");
  EXPECT_EQ(attachments.Create("README").path, folder.path() + "/attach/README (1)");
}

TEST(AttachmentNameTest, NamesOfOneAttachmentNeverRunOut) {
  TemporaryFolder folder;
  const std::string attach = folder.path() + "/attach";
  // The folder already holds "cv.doc", "cv (1).doc" ... "cv (999).doc", and a
  // symbolic link where "cv (1500).doc" would go.
  kvmail::AttachmentFolder(attach).Create("cv.doc");
  for (int number = 1; number < 1000; ++number)
    WriteFile(attach + "/cv (" + std::to_string(number) + ").doc", "earlier " + std::to_string(number));
  WriteFile(folder.path() + "/outside", "not to be touched");
  ASSERT_EQ(::symlink((folder.path() + "/outside").c_str(), (attach + "/cv (1500).doc").c_str()), 0);

  // A fresh object, so the taken names must be found in the folder and not in what an earlier
  // object remembered.
  kvmail::AttachmentFolder attachments(attach);
  std::vector<std::string> expected = FilesIn(attach);
  // Numbering goes on at 1000 and steps over 1500, because the symbolic link counts as a taken
  // name and must not be followed. The loop creates 1,001 files.
  for (int number = 1000; number <= 2001; ++number) {
    if (number == 1500) continue;
    const std::string name = "cv (" + std::to_string(number) + ").doc";
    kvmail::AttachmentFolder::NewFile file = attachments.Create("cv.doc");
    ASSERT_EQ(file.path, attach + "/" + name);
    ASSERT_TRUE(file.fd);
    expected.push_back(name);
  }
  // The names were added by number, but as text "cv (1000).doc" sorts before "cv (2).doc", so they
  // are sorted for the comparison with FilesIn.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(attach), expected);
  // 1,001 entries before the loop (cv.doc, 999 numbered files and the link) and 1,001 new ones.
  EXPECT_EQ(expected.size(), 2002u);
  EXPECT_EQ(ReadFile(attach + "/cv (999).doc"), "earlier 999");
  EXPECT_EQ(ReadFile(folder.path() + "/outside"), "not to be touched");
}

TEST(HtmlToPlainTextTest, TagsEntitiesAndLineBreaks) {
  struct Case {
    const char* html;
    const char* text;
  };
  // An opening <p> starts a line but its end tag adds nothing; a table cell adds one blank.
  // &nbsp;, &lt; and &gt; are decoded in any case of letters, but only with their semicolon, and
  // &amp; stays as written. A decoded "<tag>" is text and is not read as markup again. Line ends
  // of the source vanish without a blank, and a tag that is never closed takes the rest of the
  // text with it.
  const Case cases[] = {
      {"<P>Hello&nbsp;<b>World</b></P>", "\r\nHello World"},
      {"a&amp;b<br>c", "a&amp;b\r\nc"},
      {"<DIV>x</div><dd>y<td>z<TD>w", "\r\nx\r\ny z w"},
      {"<pre>code</pre><param>", "\r\ncode\r\n"},
      {"line\r\nbreaks\ndropped", "linebreaksdropped"},
      {"&LT;tag&Gt; &NBSP; &nbsp &lt", "<tag>   &nbsp &lt"},
      {"<b", ""},
      {"x<", "x"},
      {"<>y", "y"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kvmail::HtmlToPlainText(c.html), c.text) << c.html;
}

// A letter written from a web theme drew an icon between a period and its
// length: "Dec, 2018<span><i class="icon-clock"></i>5 years" read
// "Dec, 20185 years" and the period was lost. Inline tags inside a word still
// keep it whole.
TEST(HtmlToPlainTextTest, AnImageOrAnEmptyIconStandsBetweenTexts) {
  struct Case {
    const char* html;
    const char* text;
  };
  // Only an <i> directly followed by its end tag gives a blank; one around text, as in
  // "<i>It</i>alic", gives none. The last row guards the matching of tag names: <input>, <iframe>
  // and <imgx> merely begin like <i> or <img>, and a lone </i> or <i> is no empty pair.
  const Case cases[] = {
      {"<span>Jan, 2013 - Dec, 2018</span><span><i class=\"icon-clock mr-5\"></i>5 years</span>",
       "Jan, 2013 - Dec, 2018 5 years"},
      {"Phone<IMG SRC=\"phone.png\">555-0123", "Phone 555-0123"},
      {"<b>W</b>ord <i>It</i>alic <I>x</I>y", "Word Italic xy"},
      {"a<input>b<iframe></i>c<imgx>d<i>", "abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvmail::HtmlToPlainText(c.html), c.text) << c.html;
}

// A resume written in a mail's HTML lists its skills and jobs as list items,
// headings and table rows: each starts a line (a heading ends one too), as a
// reader sees it, where "<li>Java</li><li>SQL</li>" read "JavaSQL". A row's
// header cells stand apart like its other cells.
TEST(HtmlToPlainTextTest, ListItemsHeadingsAndRowsStartLines) {
  struct Case {
    const char* html;
    const char* text;
  };
  // A row gives the line end and each cell its blank, hence "\r\n Skill Years". The end tag of a
  // list item adds nothing, so items are not set apart by empty lines. In the last row <link>,
  // <h7>, <hr>, <thead> and <track> only resemble the tags that count and write nothing.
  const Case cases[] = {
      {"<ul><LI>Java</li><li class=\"x\">SQL</li></ul>", "\r\nJava\r\nSQL"},
      {"<h1>Jane Doe</h1>Nurse<H3>Experience</h3>", "\r\nJane Doe\r\nNurse\r\nExperience\r\n"},
      {"<table><tr><th>Skill</th><th>Years</th></tr><TR><td>C++<td>12</table>", "\r\n Skill Years\r\n C++ 12"},
      {"<link><h7>x<hr>y<thead><track>z", "xyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvmail::HtmlToPlainText(c.html), c.text) << c.html;
}

// The text is cut at its bound, never inside a character; markup that
// writes nothing after the bound is no cut.
TEST(HtmlToPlainTextTest, TextCutAtItsBound) {
  struct Case {
    const char* html;
    std::size_t maxBytes;
    const char* text;
    bool cut;
  };
  // The bound counts the bytes written, not those of the HTML: "a&nbsp;b" with 2 gives "a ", as
  // the entity is one blank. A line end counts as two bytes and may be split, so "ab<p>cd" with 3
  // keeps only the "\r".
  const Case cases[] = {
      {"abcd", 4, "abcd", false},
      {"abcde", 4, "abcd", true},
      {"abcd<b></b>\r\n", 4, "abcd", false},
      {"ab<p>cd", 3, "ab\r", true},
      // "é" is two bytes: the second would end at byte 4, the third at 6.
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 5, "\xC3\xA9\xC3\xA9", true},
      {"a&nbsp;b", 2, "a ", true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the function must set the flag in both
    // cases, also when nothing is cut.
    bool cut = !c.cut;
    EXPECT_EQ(kvmail::HtmlToPlainText(c.html, c.maxBytes, &cut), c.text) << c.html;
    EXPECT_EQ(cut, c.cut) << c.html;
  }
}

}  // namespace
