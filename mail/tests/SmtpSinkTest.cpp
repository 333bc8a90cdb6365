// MailSmtpObj against a real SMTP server (aiosmtpd) on loopback: AUTH LOGIN
// and PLAIN after STARTTLS, implicit TLS, attachments parsed back, message
// files sent from disk, progress and abort.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "MailTestSupport.h"
#include "SmtpSink.h"
#include "TestCertificate.h"
#include "mail/MimeMessage.h"
#include "testing/EnvironmentScope.h"

namespace {

using kvmail::AddressField;
using kvmail::MimeMessage;

// Records the progress calls; may abort the sending object at a percentage.
class ProgressRecorder : public ComObjectRoot, public IMailProgress {
 public:
  using Interfaces = InterfaceList<IMailProgress>;

  // Ranges and percentages are kept in the order of the calls, so a test can check both their
  // number and their values.
  HRESULT OnProgressRange(LONG top) override {
    ranges.push_back(top);
    return S_OK;
  }
  HRESULT OnProgressPercent(LONG percent) override {
    percents.push_back(percent);
    // This runs inside the sender's own progress call, so the abort arrives in the middle of a
    // transfer. Without a target the call is just recorded.
    if (abortTarget && percent >= abortAt) abortTarget->Abort(1);
    return S_OK;
  }

  std::vector<LONG> ranges;
  std::vector<LONG> percents;
  // A plain pointer that holds no reference: the test keeps the sender alive and clears this when
  // it is done.
  IMailSmtp* abortTarget = nullptr;
  // Above any percentage up to 100, so setting a target alone aborts nothing until a test lowers
  // this.
  LONG abortAt = 101;
};

// Mail lines end in CRLF while the tests' literals use a bare line feed; dropping the CRs makes
// the two comparable.
std::string WithoutCr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// One sink process serves the whole suite, since starting it for each test would be slow. Tests
// therefore share its folder of messages, and each must count on SetUp having emptied it.
class SmtpSinkTest : public MailTest {
 protected:
  static void SetUpTestSuite() {
    // The order matters: the certificate is written into the folder, and the sink needs both.
    // TearDownTestSuite goes the other way round, so the sink is let go while its folder still
    // exists.
    sinkFolder_ = std::make_unique<TemporaryFolder>();
    certificate_ = std::make_unique<TestCertificate>(sinkFolder_->path());
    sink_ = std::make_unique<SmtpSink>(sinkFolder_->path(), *certificate_);
  }
  static void TearDownTestSuite() {
    sink_.reset();
    certificate_.reset();
    sinkFolder_.reset();
  }

  void SetUp() override {
    MailTest::SetUp();
    // Throws away what an earlier test left behind, perhaps by failing before its own Take, so
    // that the counts here are of this test's messages.
    sink_->Take();
  }

  // A new object connected to the STARTTLS port.
  ComPtr<IMailSmtp> Connected(SHORT authentication = 3) {
    // EXPECT rather than ASSERT, as ASSERT can't be used in a function that returns a value. After
    // a failed Connect the caller still gets the object, and its next steps fail as well.
    auto smtp = NewSmtp();
    EXPECT_EQ(smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword),
                            PortArg(sink_->startTlsPort()), authentication),
              S_OK)
        << LastErrorText();
    return smtp;
  }

  // attaches is a list of paths separated by semicolons; empty means no attachments. Callers check
  // the result, since a file may fail to attach.
  HRESULT Create(IMailSmtp& smtp, const std::string& subject, const std::string& toAddress = "john@example.net",
                 const std::string& attaches = "") {
    return smtp.CreateMessage(Bstr("Jane Roe"), Bstr("jane@example.org"), Bstr("John Smith"), Bstr(toAddress),
                              Bstr(subject), Bstr("Dear John,\nplease find my files attached.\n"), Bstr(attaches));
  }

  // Static, so they outlive the single tests. trustedCertificate_ below reads certificate_
  // whenever a fixture object is built, which works because gtest runs SetUpTestSuite before the
  // first one.
  static inline std::unique_ptr<TemporaryFolder> sinkFolder_;
  static inline std::unique_ptr<TestCertificate> certificate_;
  static inline std::unique_ptr<SmtpSink> sink_;
  // The test certificate is trusted while the test runs.
  EnvironmentScope trustedCertificate_{"SSL_CERT_FILE", certificate_->certificate};
};

// Sends the same message once for each login method and compares what the sink stored, parsed
// again, with what went in. The accented subject and file name, the binary data and the dot lines
// are the parts an encoding mistake would damage.
TEST_F(SmtpSinkTest, SendsWithLoginAndPlainAfterStartTlsAndTheMessageParsesBackEqual) {
  std::string binary;
  // 7 and 256 have no common factor, so the first 256 steps give every byte value once, among them
  // NUL, CR and LF. 3000 bytes also span many encoded lines.
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>(i * 7);
  const std::string doc = folder_.path() + "/R\xC3\xA9sum\xC3\xA9 2010.doc";
  const std::string notes = folder_.path() + "/notes.txt";
  WriteFile(doc, binary);
  // A line with a lone dot ends a message in SMTP, so this text would come back cut short if it
  // ever went out unescaped.
  WriteFile(notes, ".starts with a dot\r\n.\r\nand a lone dot line\r\n");

  struct Case {
    SHORT method;
    const char* mechanism;
  };
  // 0: no method named, so libcurl takes the best the server offers.
  for (const Case& c : {Case{2, "LOGIN"}, Case{3, "PLAIN"}, Case{0, "PLAIN"}}) {
    auto smtp = Connected(c.method);
    // The list ends in a semicolon on purpose: the count of 2 below shows that the empty part
    // after it is not taken for a third file.
    ASSERT_EQ(Create(*smtp, "R\xC3\xA9sum\xC3\xA9 for the analyst job", "john@example.net", doc + ";" + notes + ";"),
              S_OK)
        << LastErrorText();
    ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
    EXPECT_EQ(smtp->Disconnect(), S_OK) << LastErrorText();

    auto received = sink_->Take();
    ASSERT_EQ(received.size(), 1u) << c.mechanism;
    EXPECT_EQ(received[0].mechanism, c.mechanism);
    EXPECT_TRUE(received[0].tls);
    EXPECT_EQ(received[0].mailFrom, "jane@example.org");
    EXPECT_EQ(received[0].recipients, std::vector<std::string>{"john@example.net"});

    MimeMessage message = MimeMessage::Parse(received[0].data);
    EXPECT_EQ(message.Subject(), "R\xC3\xA9sum\xC3\xA9 for the analyst job");
    EXPECT_EQ(message.Mailboxes(AddressField::From).at(0).name, "Jane Roe");
    EXPECT_EQ(message.Mailboxes(AddressField::To).at(0).name, "John Smith");
    // The body was given with bare line feeds, so its CRs are taken out before comparing. The
    // attachments below are compared byte for byte, as they must not change at all.
    EXPECT_EQ(WithoutCr(message.Body()), "Dear John,\nplease find my files attached.\n");
    ASSERT_EQ(message.AttachmentCount(), 2u);
    EXPECT_EQ(message.AttachmentName(0), "R\xC3\xA9sum\xC3\xA9 2010.doc");
    EXPECT_EQ(message.AttachmentBytes(0), binary);
    EXPECT_EQ(message.AttachmentName(1), "notes.txt");
    EXPECT_EQ(message.AttachmentBytes(1), ReadFile(notes));
  }
}

// Paths given one by one are taken whole, separators and all.
TEST_F(SmtpSinkTest, AttachmentsAddedOneByOneKeepCommasAndSemicolonsInTheirNames) {
  // In the list that Create takes, the semicolon in this name would be read as the end of a path.
  const std::string odd = folder_.path() + "/a,b;c.pdf";
  const std::string plain = folder_.path() + "/cv.txt";
  WriteFile(odd, "%PDF-1.4 odd name");
  WriteFile(plain, "plain");
  auto smtp = Connected();
  ASSERT_EQ(Create(*smtp, "two files"), S_OK) << LastErrorText();
  ComPtr<IMailAttachments> attachments;
  // Another interface of the same object, so the files join the message that Create has just made.
  ASSERT_EQ(smtp.As(&attachments), S_OK);
  ASSERT_EQ(attachments->AttachFile(Bstr(odd)), S_OK) << LastErrorText();
  ASSERT_EQ(attachments->AttachFile(Bstr(plain)), S_OK) << LastErrorText();
  // The failed attachment must not spoil the message: the send below still succeeds and carries
  // exactly the two good files.
  EXPECT_NE(attachments->AttachFile(Bstr(folder_.path() + "/missing.doc")), S_OK);
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();

  auto received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  MimeMessage message = MimeMessage::Parse(received[0].data);
  ASSERT_EQ(message.AttachmentCount(), 2u);
  EXPECT_EQ(message.AttachmentName(0), "a,b;c.pdf");
  EXPECT_EQ(message.AttachmentBytes(0), "%PDF-1.4 odd name");
  EXPECT_EQ(message.AttachmentName(1), "cv.txt");
}

// A server offering no STARTTLS gets no login: the send fails, nothing
// arrives, and the error says what to change.
TEST_F(SmtpSinkTest, CredentialsAreNeverSentInClear) {
  auto smtp = NewSmtp();
  HRESULT hr = smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword),
                             PortArg(sink_->clearPort()), 3);
  // The refusal may come from Connect or not until the send. Both are accepted, and hr ends up
  // with the result of whichever call came last.
  if (SUCCEEDED(hr)) {
    ASSERT_EQ(Create(*smtp, "in clear"), S_OK);
    hr = smtp->SendMessage();
  }
  EXPECT_NE(hr, S_OK);
  // The refusal says what to change.
  EXPECT_NE(LastErrorText().find("must offer TLS"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(sink_->Take().empty());
}

// A server that takes the connection and never greets: Abort ends the wait
// for its answer, well before the minute's time-out.
TEST_F(SmtpSinkTest, AbortEndsAConnectWaitingForTheServersGreeting) {
  // Nothing ever calls accept on this socket. The kernel still completes the handshake from the
  // listen backlog, so the client connects and then waits for a greeting that doesn't come.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

  auto smtp = NewSmtp();
  const auto start = std::chrono::steady_clock::now();
  // Connect blocks this thread, so Abort has to come from another. The 300 ms give Connect time to
  // reach its wait.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    smtp->Abort(1);
  });
  const HRESULT hr = smtp->Connect(Bstr("127.0.0.1"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword),
                                   PortArg(ntohs(address.sin_port)), 3);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Joined before the checks, because destroying a thread that is still joinable ends the program.
  stopper.join();
  close(listener);
  EXPECT_NE(hr, S_OK);
  EXPECT_NE(LastErrorText().find("aborted"), std::string::npos) << LastErrorText();
  // Far above the 300 ms, to allow for a loaded machine, yet well under the minute, so a wait that
  // ended by time-out would fail here.
  EXPECT_LT(waited, std::chrono::seconds(20));
}

// Port 587 turns STARTTLS on, and it stays on for the object's later
// connections on any port: a server that offers none is refused even where
// no login is sent, which a new object would do in clear.
TEST_F(SmtpSinkTest, Port587TurnsStartTlsOnForTheObjectsLaterConnections) {
  // before587 and after587 are the results of the same Connect call, made before and after the
  // connection to port 587.
  struct Case {
    const char* label;
    SHORT port;
    SHORT method;
    HRESULT before587;
    HRESULT after587;
  };
  // The first row must change from success to failure. The second is the control: a server that
  // offers STARTTLS is accepted both times.
  const Case cases[] = {
      {"no STARTTLS offered, no login", PortArg(sink_->clearPort()), 1, S_OK, E_FAIL},
      {"STARTTLS offered, login", PortArg(sink_->startTlsPort()), 3, S_OK, S_OK},
  };
  for (const Case& c : cases) {
    // A new object for each row, since the setting stays with the object and would carry over from
    // the row before.
    auto smtp = NewSmtp();
    EXPECT_EQ(smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword), c.port, c.method),
              c.before587)
        << c.label << ": " << LastErrorText();
    // Whether anything answers on port 587 of this machine does not matter.
    smtp->Connect(Bstr("127.0.0.1"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword), 587, c.method);
    EXPECT_EQ(smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword), c.port, c.method),
              c.after587)
        << c.label << ": " << LastErrorText();
    // The text is looked at just where a refusal is expected; it must name STARTTLS, so that some
    // other failure doesn't pass for it.
    if (c.after587 == E_FAIL) {
      EXPECT_NE(LastErrorText().find("STARTTLS"), std::string::npos) << c.label << ": " << LastErrorText();
    }
  }
}

// Methods 0 and 6 (and any other beyond 1 to 5) name none: the client takes
// the best the server offers, of LOGIN and PLAIN here PLAIN.
TEST_F(SmtpSinkTest, UnnamedAuthenticationMethodsTakeTheBestTheServerOffers) {
  struct Case {
    SHORT method;
    const char* mechanism;
  };
  // LOGIN is the control: when it is named it is used, so the PLAIN of the other rows comes from
  // the client's choice and not from a sink that takes nothing else.
  for (const Case& c : {Case{0, "PLAIN"}, Case{6, "PLAIN"}, Case{-1, "PLAIN"}, Case{2, "LOGIN"}}) {
    auto smtp = Connected(c.method);
    ASSERT_EQ(Create(*smtp, "method " + std::to_string(c.method)), S_OK) << LastErrorText();
    ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
    auto received = sink_->Take();
    ASSERT_EQ(received.size(), 1u) << c.method;
    EXPECT_EQ(received[0].mechanism, c.mechanism) << c.method;
    EXPECT_TRUE(received[0].tls) << c.method;
  }
}

// On this port TLS starts with the connection itself, without a STARTTLS command, so UseSSL has to
// be called before Connect.
TEST_F(SmtpSinkTest, ImplicitTls) {
  auto smtp = NewSmtp();
  smtp->UseSSL(1);
  ASSERT_EQ(
      smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr(SmtpSink::kPassword), PortArg(sink_->tlsPort()), 2),
      S_OK)
      << LastErrorText();
  ASSERT_EQ(Create(*smtp, "over TLS"), S_OK);
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
  auto received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].tls);
  EXPECT_EQ(MimeMessage::Parse(received[0].data).Subject(), "over TLS");
}

// Follows two stored messages, one the sink accepts and one it refuses, and checks after the sends
// which files are left in the folder.
TEST_F(SmtpSinkTest, MessageFileIsSentFromDiskAndDeletedOnlyWhenSent) {
  const std::string queue = folder_.path() + "/Queue";
  // This object never connects: writing a message to disk needs just the folder. The last argument
  // names the file, so "reply1" becomes reply1.eml.
  auto writer = NewSmtp();
  writer->SetMessagesFolder(Bstr(queue));
  ASSERT_EQ(writer->CreateMessageOnDisk(Bstr("Server"), Bstr("server@agency.example"), Bstr("Applicant"),
                                        Bstr("applicant@example.org"), Bstr("Thank you"), Bstr("Received."), Bstr(""),
                                        Bstr("reply1")),
            S_OK)
      << LastErrorText();
  ASSERT_EQ(writer->CreateMessageOnDisk(Bstr("Server"), Bstr("server@agency.example"), Bstr("Nobody"),
                                        Bstr("nobody@refused.example"), Bstr("Thank you"), Bstr("Received."), Bstr(""),
                                        Bstr("reply2")),
            S_OK);
  EXPECT_EQ(FilesIn(queue), std::vector<std::string>({"reply1.eml", "reply2.eml"}));

  auto sender = Connected();
  // The folder is given with a trailing slash here and without one above. Both must lead to the
  // same files, and the error text below expects a single slash.
  sender->SetMessagesFolder(Bstr(queue + "/"));
  EXPECT_EQ(sender->SendMessageFromDisk(Bstr("reply2")), E_FAIL);
  EXPECT_NE(LastErrorText().find("550"), std::string::npos) << LastErrorText();
  // Sent again so that the error's kind is read from a failure of its own. A second 550, and not
  // the missing-file error, also shows that the first refusal left the file in place.
  EXPECT_EQ(sender->SendMessageFromDisk(Bstr("reply2")), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kRefusedForGood) << "550";
  EXPECT_EQ(sender->SendMessageFromDisk(Bstr("missing")), E_FAIL);
  EXPECT_NE(LastErrorText().find("Can't open file: " + queue + "/missing.eml"), std::string::npos);
  EXPECT_EQ(sender->SendMessageFromDisk(Bstr("missing")), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kOther) << "no such file";
  ASSERT_EQ(sender->SendMessageFromDisk(Bstr("reply1")), S_OK) << LastErrorText();
  // The accepted message's file is gone and the refused one is still there for another try.
  EXPECT_EQ(FilesIn(queue), std::vector<std::string>({"reply2.eml"}));

  auto received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].recipients, std::vector<std::string>{"applicant@example.org"});
  EXPECT_EQ(received[0].mailFrom, "server@agency.example");
  EXPECT_EQ(MimeMessage::Parse(received[0].data).Body(), "Received.\r\n");
}

// In this mode each Create writes a file, so three calls leave three. SendMessage then sends the
// latest, "three", and removes its file, which leaves two.
TEST_F(SmtpSinkTest, SendFromDiskModeWritesEachMessageToItsOwnFile) {
  const std::string queue = folder_.path() + "/Outbox";
  auto smtp = Connected();
  smtp->SetMessagesFolder(Bstr(queue));
  smtp->SendFromDisk(1);
  for (const char* subject : {"one", "two", "three"}) ASSERT_EQ(Create(*smtp, subject), S_OK) << LastErrorText();
  ASSERT_EQ(FilesIn(queue).size(), 3u);
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
  EXPECT_EQ(FilesIn(queue).size(), 2u);
  auto received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(MimeMessage::Parse(received[0].data).Subject(), "three");
}

TEST_F(SmtpSinkTest, ProgressIsReportedAndAbortStopsTheTransfer) {
  const std::string big = folder_.path() + "/big.pdf";
  // Large enough for the transfer to pass through several progress calls; a small message could go
  // out in one step and leave nothing to abort halfway.
  WriteFile(big, std::string(600 * 1024, 'x'));
  auto smtp = Connected();
  ComPtr<ComObject<ProgressRecorder>> recorder = MakeComObject<ProgressRecorder>();
  smtp->SetProgressBar(recorder.Get());
  ASSERT_EQ(Create(*smtp, "with progress", "john@example.net", big), S_OK) << LastErrorText();
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
  EXPECT_EQ(recorder->ranges, std::vector<LONG>{100}) << "the range once per object";
  // Each of the two sends must report 100 exactly once.
  EXPECT_EQ(std::count(recorder->percents.begin(), recorder->percents.end(), 100), 2);
  EXPECT_GT(recorder->percents.size(), 4u);
  EXPECT_EQ(sink_->Take().size(), 2u);

  // Aborted halfway through by the progress sink, on the sending thread.
  recorder->abortTarget = smtp.Get();
  // The abort comes at the first report of 50 or more, while part of the message is still to be
  // sent.
  recorder->abortAt = 50;
  EXPECT_EQ(smtp->SendMessage(), E_FAIL);
  EXPECT_NE(LastErrorText().find("aborted"), std::string::npos) << LastErrorText();
  EXPECT_EQ(smtp->SendMessage(), E_FAIL) << "the flag stays until Abort(0)";
  // Both steps are needed: Abort(0) clears the flag, but a recorder that still had its target
  // would set it again at 50 percent of the next send.
  recorder->abortTarget = nullptr;
  smtp->Abort(0);
  ASSERT_EQ(smtp->SendMessage(), S_OK) << LastErrorText();
  // The earlier messages were taken above, so the one found here is from the last send; neither
  // aborted send left a message in the sink.
  EXPECT_EQ(sink_->Take().size(), 1u);
}

// The two failures show at different points. A wrong password already fails in Connect, which logs
// in, with SMTP's 535 for rejected credentials. Without a login Connect succeeds, and the server's
// 530, authentication required, comes with the send.
TEST_F(SmtpSinkTest, AuthenticationFailuresCarryTheServersReply) {
  auto smtp = NewSmtp();
  EXPECT_EQ(smtp->Connect(Bstr("localhost"), Bstr(SmtpSink::kUser), Bstr("wrong"), PortArg(sink_->startTlsPort()), 3),
            E_FAIL);
  EXPECT_NE(LastErrorText().find("535"), std::string::npos) << LastErrorText();

  // Method 1 ("NONE") logs in with nothing; this server then refuses the mail.
  auto anonymous = Connected(1);
  ASSERT_EQ(Create(*anonymous, "no login"), S_OK);
  EXPECT_EQ(anonymous->SendMessage(), E_FAIL);
  EXPECT_NE(LastErrorText().find("530"), std::string::npos) << LastErrorText();
  EXPECT_TRUE(sink_->Take().empty());
}

}  // namespace
