// MailPopObj against a real Dovecot POP3 server on loopback: listing,
// retrieval, attachments saved, deletion at QUIT only, TLS.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>

#include "DovecotServer.h"
#include "MailTestSupport.h"
#include "TestCertificate.h"
#include "testing/EnvironmentScope.h"

namespace {

// Drives a mail object over real POP3 sessions with one Dovecot server that the whole suite
// shares. Tests stay apart because each has its own mailbox, named after it. A test first delivers
// its messages, then opens a session that takes the server's list, and from then on addresses
// messages by zero-based index into that list. Retrieve makes one message current, and the getters
// and ParseResult work on it. Deletions are kept by the server only when the session ends with
// QUIT, so several tests open a second session to see what remains.
class Pop3DovecotTest : public MailTest {
 protected:
  static void SetUpTestSuite() {
    // The order matters: the certificate is made in the folder, and the server is given both the
    // folder and the certificate.
    serverFolder_ = std::make_unique<TemporaryFolder>("kvmail", TemporaryFolder::Access::OthersMayRead);
    certificate_ = std::make_unique<TestCertificate>(serverFolder_->path());
    server_ = std::make_unique<DovecotServer>(serverFolder_->path(), *certificate_);
  }
  static void TearDownTestSuite() {
    // Reverse of the set-up, so the server goes before the certificate and folder it was built on.
    server_.reset();
    certificate_.reset();
    serverFolder_.reset();
  }

  void SetUp() override {
    MailTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that did not start.
    ASSERT_TRUE(server_->running());
    // One mailbox per test, named after it (Dovecot takes user names in lower case).
    user_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The cast to unsigned char in the lambda's parameter is needed because tolower is undefined
    // for negative char values. Test names that differ only in case would end up sharing a
    // mailbox.
    std::transform(user_.begin(), user_.end(), user_.begin(), [](unsigned char c) { return std::tolower(c); });
  }

  // A new object logged in to this test's mailbox over plain POP3 (STARTTLS).
  ComPtr<IMailPop> Session() {
    auto pop = NewPop();
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failed connection the test therefore goes on with an
    // object that is not logged in.
    EXPECT_EQ(
        pop->Connect(Bstr("localhost"), Bstr(user_), Bstr(DovecotServer::kPassword), PortArg(server_->pop3Port())),
        S_OK)
        << LastErrorText() << "\n"
        << server_->Log();
    // The list is taken here, so messages must be delivered before Session() is called; the tests
    // count and index by this list.
    EXPECT_EQ(pop->GetMsgList(), S_OK) << LastErrorText();
    return pop;
  }

  // Fetches the message first, which replaces the current one: a getter called afterwards reads
  // this message, not the one retrieved earlier.
  static std::string Subject(IMailPop& pop, SHORT index) {
    Bstr subject;
    EXPECT_EQ(pop.Retrieve(index), S_OK) << LastErrorText();
    pop.GetSubject(&subject);
    return subject.str();
  }

  // Puts the position into subject and body: Numbered(3) gives m0, m1 and m2. After deletions the
  // subject then tells which of the original messages an index reaches.
  static std::vector<std::string> Numbered(int count) {
    std::vector<std::string> messages;
    for (int i = 0; i < count; ++i) {
      messages.push_back("From: a@example.org\r\nSubject: m" + std::to_string(i) + "\r\n\r\nbody " + std::to_string(i) +
                         "\r\n");
    }
    return messages;
  }

  static inline std::unique_ptr<TemporaryFolder> serverFolder_;
  // Must exist before a fixture is constructed, because trustedCertificate_ dereferences it in its
  // initialiser. gtest keeps this order by running SetUpTestSuite before it creates the first
  // fixture.
  static inline std::unique_ptr<TestCertificate> certificate_;
  static inline std::unique_ptr<DovecotServer> server_;
  // The test certificate is trusted while the test runs.
  EnvironmentScope trustedCertificate_{"SSL_CERT_FILE", certificate_->certificate};
  std::string user_;
};

TEST_F(Pop3DovecotTest, ListsAndRetrievesMessages) {
  const std::vector<std::string> files = {ReadFile(TestData("plain.eml")), ReadFile(TestData("html-only.eml")),
                                          ReadFile(TestData("attachments.eml"))};
  // The order of delivery is the order of the list, so files[i] is expected at index i below.
  server_->Deliver(user_, files);
  auto pop = Session();
  SHORT count = 0;
  ASSERT_EQ(pop->GetMsgCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  LONG size = 0;
  ASSERT_EQ(pop->GetMsgsSize(&size), S_OK);
  // The sum matches to the byte only if the test files already end their lines with CRLF, since
  // POP3 counts and sends lines that way.
  EXPECT_EQ(size, static_cast<LONG>(files[0].size() + files[1].size() + files[2].size()));
  pop->HtmlConvert(1);

  // Here to is the first recipient only, while countTo counts them all; letterStart is a prefix,
  // not the whole letter.
  struct Expected {
    const char* subject;
    const char* rawFrom;
    const char* from;
    const char* to;
    LONG countTo;
    const char* letterStart;
    SHORT attachments;
  };
  // Expected texts are decoded UTF-8, in which the bytes C3 A9 are one accented e.
  const Expected expected[] = {
      {"R\xC3\xA9sum\xC3\xA9 for the analyst job", "\"Jane Q. Roe\" <jane.roe@example.org>", "jane.roe@example.org",
       "jobs@agency.example", 2, "Dear recruiter,\r\nmy r\xC3\xA9sum\xC3\xA9", 0},
      {"HTML only", "sender@example.org", "sender@example.org", "jobs@agency.example", 1, "\r\nHello Worlda&amp;b\r\nc",
       0},
      {"Attachments of several kinds", "\"Applicant\" <applicant@example.org>", "applicant@example.org",
       "jobs@agency.example", 1, "Please see the attached files.", 7},
  };
  for (SHORT i = 0; i < 3; ++i) {
    const Expected& e = expected[i];
    ASSERT_EQ(pop->Retrieve(i), S_OK) << LastErrorText();
    Bstr text;
    pop->GetSubject(&text);
    EXPECT_EQ(text.str(), e.subject) << i;
    pop->GetRawFrom(&text);
    EXPECT_EQ(text.str(), e.rawFrom) << i;
    pop->GetFrom(&text);
    EXPECT_EQ(text.str(), e.from) << i;
    pop->GetTo(&text);
    EXPECT_EQ(text.str(), e.to) << i;
    LONG countTo = 0;
    pop->GetCountTo(&countTo);
    EXPECT_EQ(countTo, e.countTo) << i;
    pop->GetLetter(&text);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.str().rfind(e.letterStart, 0), 0u) << i << ": " << text.str();
    // Starts at -1 so that a getter that leaves the value untouched cannot pass for a count of 0.
    SHORT attachments = -1;
    pop->GetAttachCount(&attachments);
    EXPECT_EQ(attachments, e.attachments) << i;
    pop->GetRawMessage(&text);
    EXPECT_EQ(text.str(), files[static_cast<std::size_t>(i)]) << i;
  }
  Bstr second;
  // The loop left the third message current, and index 1 asks for its second recipient. The first
  // message, fetched again below, has two.
  pop->GetToByIndex(1, &second);
  EXPECT_EQ(second.str(), "") << "the third message has one recipient only";
  ASSERT_EQ(pop->Retrieve(0), S_OK);
  pop->GetToByIndex(1, &second);
  EXPECT_EQ(second.str(), "second@agency.example");
  Bstr date;
  pop->GetDate(&date);
  EXPECT_EQ(date.size(), 19u);
  // Three messages have the indices 0 to 2, so 3 is the first one past the end. Neither this
  // failure nor that of Delete(-1) ends the session, since Close still succeeds.
  EXPECT_EQ(pop->Retrieve(3), E_FAIL);
  EXPECT_EQ(LastErrorText(), "Can't read mail. Index out of range.");
  EXPECT_EQ(pop->Delete(-1), E_FAIL);
  EXPECT_EQ(LastErrorText(), "Can't delete message. Index out of range.");
  Bstr subject;
  pop->GetSubject(&subject);
  EXPECT_EQ(subject.str(), "") << "a failed Retrieve leaves no fetched message";
  EXPECT_EQ(pop->Close(), S_OK) << LastErrorText();
}

TEST_F(Pop3DovecotTest, SavesAttachmentsUnderSafeUniqueNamesInsideTheFolder) {
  server_->Deliver(user_, {ReadFile(TestData("attachments.eml"))});
  auto pop = Session();
  const std::string folder = folder_.path() + "/Attachments";
  pop->SetAttachDir(Bstr(folder));
  ASSERT_EQ(pop->Retrieve(0), S_OK) << LastErrorText();
  Bstr name;
  // Until ParseResult has saved the attachments, this gives a bare file name; afterwards it gives
  // the full path.
  pop->GetAttachName(3, &name);
  EXPECT_EQ(name.str(), "passwd") << "before saving, the safe name";
  ASSERT_EQ(pop->ParseResult(), S_OK) << LastErrorText();

  struct Expected {
    const char* original;
    const char* saved;
  };
  // In the order of the parts. Everything up to the last slash or backslash is dropped from the
  // saved name, and the second resume.doc gets a number before its extension, while the original
  // names stay as sent.
  const Expected expected[] = {
      {"resume.doc", "resume.doc"},
      {"r\xC3\xA9sum\xC3\xA9.txt", "r\xC3\xA9sum\xC3\xA9.txt"},
      {"Lebenslauf M\xC3\xBC"
       "ller.pdf",
       "Lebenslauf M\xC3\xBC"
       "ller.pdf"},
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\x\\cv.rtf", "cv.rtf"},
      {"resume.doc", "resume (1).doc"},
      {"attachment.eml", "attachment.eml"},
  };
  std::vector<std::string> savedNames;
  for (SHORT i = 0; i < 7; ++i) {
    Bstr original, saved;
    pop->GetAttachOriginalName(i, &original);
    pop->GetAttachName(i, &saved);
    EXPECT_EQ(original.str(), expected[i].original) << i;
    EXPECT_EQ(saved.str(), folder + "/" + expected[i].saved) << i;
    savedNames.push_back(expected[i].saved);
  }
  // Comparing the whole sorted list also catches a file too many, such as one left under a second
  // name.
  std::sort(savedNames.begin(), savedNames.end());
  EXPECT_EQ(FilesIn(folder), savedNames);
  EXPECT_EQ(ReadFile(folder + "/passwd"), "root:x:0:0\n");
  EXPECT_EQ(ReadFile(folder + "/cv.rtf"), "{\\rtf1 cv}");
  EXPECT_EQ(ReadFile(folder + "/resume.doc").size(), 1024u);
  // The length is given because the content holds a zero byte, at which a plain literal would be
  // cut: 32 characters of text and two bytes make 34.
  EXPECT_EQ(ReadFile(folder + "/resume (1).doc"), std::string("second resume with the same name\0\x01", 34));
  EXPECT_NE(ReadFile(folder + "/attachment.eml").find("Subject: forwarded"), std::string::npos);
  // Folder and files are open to their owner alone, 0700 and 0600; masking with all permission
  // bits makes the comparison exact.
  EXPECT_EQ((std::filesystem::status(folder).permissions() & std::filesystem::perms::all),
            std::filesystem::perms(0700));
  EXPECT_EQ((std::filesystem::status(folder + "/passwd").permissions() & std::filesystem::perms::all),
            std::filesystem::perms(0600));
  Bstr beyond;
  // An index past the last attachment is no error here: the call succeeds and hands out a null
  // string.
  EXPECT_EQ(pop->GetAttachName(7, &beyond), S_OK);
  EXPECT_TRUE(beyond.IsNull());
}

TEST_F(Pop3DovecotTest, AMessageOfMoreThanAThousandAttachmentsOfOneNameIsSavedWhole) {
  // 1,001 parts named "cv.doc", then one whose name a right-to-left override
  // would show as "cvexe.doc".
  constexpr int kSameName = 1001;
  std::string message =
      "From: applicant@example.org\r\nTo: jobs@agency.example\r\nSubject: many\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n";
  // Appends one part to message, which it captures by reference, so the calls must come between
  // the header above and the closing delimiter below.
  auto part = [&](const std::string& disposition, const std::string& body) {
    message += "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; " + disposition +
               "\r\n\r\n" + body + "\r\n";
  };
  // Numbered bodies tie each saved file to its part, so a file overwritten or saved under
  // another's number is noticed.
  for (int i = 0; i < kSameName; ++i) part("filename=\"cv.doc\"", "part " + std::to_string(i));
  // %E2%80%AE is the UTF-8 form of the override character U+202E. The saved name is expected
  // without it, as cvcod.exe, which shows the true extension.
  part("filename*=UTF-8''cv%E2%80%AEcod.exe", "pretends to be a document");
  message += "--B--\r\n";
  server_->Deliver(user_, {message});

  auto pop = Session();
  const std::string folder = folder_.path() + "/Attachments";
  pop->SetAttachDir(Bstr(folder));
  ASSERT_EQ(pop->Retrieve(0), S_OK) << LastErrorText();
  SHORT count = 0;
  pop->GetAttachCount(&count);
  ASSERT_EQ(count, kSameName + 1);
  ASSERT_EQ(pop->ParseResult(), S_OK) << LastErrorText();
  for (SHORT i = 0; i < kSameName; ++i) {
    Bstr saved;
    pop->GetAttachName(i, &saved);
    // The first file keeps its name and the later ones count from 1: i = 1 gives "cv (1).doc" and
    // i = 1000 gives "cv (1000).doc".
    const std::string expected = folder + (i == 0 ? "/cv.doc" : "/cv (" + std::to_string(i) + ").doc");
    ASSERT_EQ(saved.str(), expected);
    ASSERT_EQ(ReadFile(expected), "part " + std::to_string(i));
  }
  Bstr disguised;
  pop->GetAttachName(kSameName, &disguised);
  EXPECT_EQ(disguised.str(), folder + "/cvcod.exe");
  EXPECT_EQ(ReadFile(folder + "/cvcod.exe"), "pretends to be a document");
  EXPECT_EQ(FilesIn(folder).size(), static_cast<std::size_t>(kSameName + 1));
  EXPECT_EQ(pop->Close(), S_OK) << LastErrorText();
}

TEST_F(Pop3DovecotTest, DeletionTakesEffectOnlyAtQuit) {
  server_->Deliver(user_, Numbered(4));
  auto pop = Session();
  ASSERT_EQ(pop->Delete(2), S_OK) << LastErrorText();
  // Indices are those of the list: the fourth message is still index 3.
  EXPECT_EQ(Subject(*pop, 3), "m3");
  EXPECT_EQ(server_->StoredCount(user_), 4u) << "nothing is removed before QUIT";
  ASSERT_EQ(pop->Close(), S_OK) << LastErrorText();
  EXPECT_EQ(server_->StoredCount(user_), 3u);

  // A new session takes a new list, in which the remaining messages close up: m3 moves from index
  // 3 to index 2.
  auto after = Session();
  SHORT count = 0;
  after->GetMsgCount(&count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(Subject(*after, 0), "m0");
  EXPECT_EQ(Subject(*after, 1), "m1");
  EXPECT_EQ(Subject(*after, 2), "m3");
}

// A message the server lists as larger than 100 MiB (104,857,600 bytes) is
// not fetched; the session goes on, and the deletion before it holds at QUIT.
TEST_F(Pop3DovecotTest, AMessageAboveTheLimitIsNotFetchedAndTheSessionGoesOn) {
  std::vector<std::string> messages = Numbered(3);
  std::string big = "From: a@example.org\r\nSubject: big\r\n\r\n";
  const std::string line = std::string(98, 'x') + "\r\n";
  while (big.size() + line.size() <= 104857601) big += line;
  // Fills up to one byte over the limit. The header is 37 bytes and 1,048,575 lines of 100 bytes
  // follow, which leaves 64: 62 letters and the line end. A header length that left fewer than 2
  // bytes would make the unsigned count wrap round.
  big += std::string(104857601 - big.size() - 2, 'y') + "\r\n";
  ASSERT_EQ(big.size(), 104857601u);
  messages[1] = big;
  server_->Deliver(user_, messages);

  auto pop = Session();
  ASSERT_EQ(pop->Delete(0), S_OK) << LastErrorText();
  EXPECT_EQ(pop->Retrieve(1), E_FAIL);
  EXPECT_EQ(LastErrorText(),
            "The message is 104857601 bytes, more than the limit of 104857600 bytes; it was not fetched.");
  // Refused again in the same way; the kind is read from this second failure.
  EXPECT_EQ(pop->Retrieve(1), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kMessageTooLarge);
  Bstr uidl;
  ASSERT_EQ(pop->GetMsgUidl(1, &uidl), S_OK) << LastErrorText();
  EXPECT_EQ(Subject(*pop, 2), "m2");
  ASSERT_EQ(pop->Close(), S_OK) << LastErrorText();
  // Only the message deleted before the refusal is gone; the large one stays on the server.
  EXPECT_EQ(server_->StoredCount(user_), 2u);

  // The message keeps its UIDL in the next session.
  auto after = Session();
  Bstr first;
  // With m0 removed, the large message has moved from index 1 to 0, and its UIDL identifies it
  // across sessions.
  ASSERT_EQ(after->GetMsgUidl(0, &first), S_OK) << LastErrorText();
  EXPECT_EQ(first.str(), uidl.str());
  EXPECT_EQ(Subject(*after, 1), "m2");
  EXPECT_EQ(after->GetMsgUidl(2, &first), E_FAIL);
  EXPECT_EQ(LastErrorText(), "Can't read mail. Index out of range.");
}

TEST_F(Pop3DovecotTest, RefusedCommandEndsTheSessionAndTheNextOneLogsInAgain) {
  server_->Deliver(user_, Numbered(3));
  auto pop = Session();
  ASSERT_EQ(pop->Delete(0), S_OK) << LastErrorText();
  // The server refuses a deleted message; that session ends with QUIT.
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  const std::string refused = LastErrorText();
  EXPECT_NE(refused.find("-ERR"), std::string::npos) << refused;
  EXPECT_EQ(server_->StoredCount(user_), 2u);
  // The list keeps its indices: the new session finds the others by UIDL.
  EXPECT_EQ(Subject(*pop, 2), "m2");
  EXPECT_EQ(Subject(*pop, 1), "m1");
  // The index stays in the list although the message is gone. This time the failure names the
  // missing UIDL, where the first one carried the server's -ERR.
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  const std::string gone = LastErrorText();
  EXPECT_EQ(gone.rfind("Can't read mail. The message with UIDL ", 0), 0u) << gone;
  EXPECT_NE(gone.find(" is no longer on the server."), std::string::npos) << gone;
  EXPECT_EQ(pop->Close(), S_OK) << LastErrorText();
}

TEST_F(Pop3DovecotTest, SessionDroppedBeforeQuitDeletesNothing) {
  server_->Deliver(user_, Numbered(2));
  {
    // The inner scope releases the object at its closing brace, so the connection ends without
    // QUIT and the server discards both deletion marks.
    auto pop = Session();
    ASSERT_EQ(pop->Delete(0), S_OK) << LastErrorText();
    ASSERT_EQ(pop->Delete(1), S_OK) << LastErrorText();
  }  // released without Close
  auto after = Session();
  SHORT count = 0;
  after->GetMsgCount(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(server_->StoredCount(user_), 2u);
}

TEST_F(Pop3DovecotTest, Pop3sWithTheTestCertificate) {
  server_->Deliver(user_, Numbered(1));
  // Session() does not fit here: TLS from the first byte has to be chosen before Connect, and it
  // has a port of its own.
  auto pop = NewPop();
  pop->UseSSL(1);
  ASSERT_EQ(pop->Connect(Bstr("localhost"), Bstr(user_), Bstr(DovecotServer::kPassword), PortArg(server_->pop3sPort())),
            S_OK)
      << LastErrorText();
  ASSERT_EQ(pop->GetMsgList(), S_OK);
  EXPECT_EQ(Subject(*pop, 0), "m0");
  EXPECT_EQ(pop->Close(), S_OK);
}

TEST_F(Pop3DovecotTest, PlainPortSwitchesToTlsBeforeLogin) {
  server_->Deliver(user_, Numbered(1));
  auto pop = Session();
  EXPECT_EQ(pop->Close(), S_OK);
  std::string log = server_->Log();
  // The user name is this test's own, so logins of other tests in the shared log do not match.
  std::size_t login = log.find("Login: user=<" + user_ + ">");
  ASSERT_NE(login, std::string::npos) << log;
  // Cut to the one line, so that a TLS mark on another login cannot satisfy the check.
  std::string line = log.substr(login, log.find('\n', login) - login);
  EXPECT_NE(line.find(", TLS"), std::string::npos) << line;
}

TEST_F(Pop3DovecotTest, CertificatesAndHostNamesAreChecked) {
  struct Case {
    const char* label;
    const char* host;
    bool implicitTls;
    bool trusted;
  };
  const Case cases[] = {
      {"POP3S, name not in the certificate", "127.0.0.1", true, true},
      {"STARTTLS, name not in the certificate", "127.0.0.1", false, true},
      {"POP3S, certificate not trusted", "localhost", true, false},
      {"STARTTLS, certificate not trusted", "localhost", false, false},
  };
  for (const Case& c : cases) {
    // Lives for one iteration: it overrides the fixture's SSL_CERT_FILE for the untrusted cases
    // and stays empty for the others. It is set before the object is created and connects.
    std::optional<EnvironmentScope> untrusted;
    if (!c.trusted) untrusted.emplace("SSL_CERT_FILE", std::nullopt);
    auto pop = NewPop();
    pop->UseSSL(c.implicitTls ? 1 : 0);
    int port = c.implicitTls ? server_->pop3sPort() : server_->pop3Port();
    EXPECT_EQ(pop->Connect(Bstr(c.host), Bstr(user_), Bstr(DovecotServer::kPassword), PortArg(port)), E_FAIL)
        << c.label;
    // Text and kind are both read from this one object, so they describe the same failure. A wrong
    // host name and an untrusted certificate are expected to give the same kind.
    ComError error(E_FAIL);
    EXPECT_NE(error.Description().find("certificate"), std::string::npos) << c.label << ": " << error.Description();
    EXPECT_EQ(static_cast<MailError>(error.Kind()), MailError::kCertificateNotTrusted) << c.label;
  }
}

TEST_F(Pop3DovecotTest, WrongPasswordFailsWithTheServersReply) {
  auto pop = NewPop();
  // Connects directly because Session() would report the refused login as a test failure.
  EXPECT_EQ(pop->Connect(Bstr("localhost"), Bstr(user_), Bstr("wrong"), PortArg(server_->pop3Port())), E_FAIL);
  EXPECT_NE(LastErrorText().find("-ERR"), std::string::npos) << LastErrorText();
  // After the failed login the object counts as not connected, so this fails with the object's own
  // message instead of a server reply.
  EXPECT_EQ(pop->GetMsgList(), E_FAIL);
  EXPECT_EQ(LastErrorText(), "Not connected to a POP3 server.");
}

}  // namespace
