// The queue sender against a real SMTP sink: queued mail is sent and its
// file removed; a message the server refuses for good (5xx) is moved aside
// and holds back nothing; a temporary failure leaves the queue as it is.

#include <filesystem>

#include "ServerWorld.h"
#include "mail/KVmail.h"
#include "registry/Registry.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/MailQueue.h"
#include "server/engine/QueueSender.h"
#include "server/engine/ServerSettings.h"

namespace {

// Queues mail as files, runs the sender over them and then looks in three places: the lines in
// sink_, the files left in the queue folders, and what the SMTP sink received. One context_ serves
// every run within a test, and its counters remember that a notice was given, so a repeated run
// stands for a later tick of the same engine start. Without UseSmtpSink a test runs with SMTP not
// configured. Settings changed between two runs take effect in the next one, although the context
// stays the same.
class QueueSenderTest : public ServerWorld {
 protected:
  void SetUp() override {
    ServerWorld::SetUp();
    // The sender reports only lines; each goes to the sink as the engine would pass it on.
    context_ = std::make_unique<CEngineContext>(EngineFolders::Under(programFolder_),
                                                [this](const engine::WorkerReport& report) {
                                                  // A report of another kind gives null here and is
                                                  // dropped, so these tests see lines only.
                                                  if (auto* line = std::get_if<engine::Line>(&report))
                                                    sink_.OnLine(ActivityLine{line->kind, line->text, line->text});
                                                });
  }

  // `name` becomes the file's name, "1" giving "1.eml", and `autoReply` decides which kind of mail
  // the missing-settings notice speaks of. A failed ASSERT leaves only this helper; the test
  // calling it goes on.
  void Queue(const std::string& to, const std::string& name, bool autoReply = false) {
    ComPtr<IMailSmtp> smtp;
    ASSERT_EQ(CreateInstance(CLSID_MailSmtpObj, &smtp), S_OK);
    CMailQueue queue(context_->Folders().queue, context_->Folders().failedQueue);
    queue.Enqueue(*smtp.Get(), OutgoingMail{"Agency", "server@agency.example", to, to, "Hello " + to, "Text."}, name,
                  autoReply);
  }

  // The leading :: reaches the free function; without it the method would call itself without end.
  std::vector<std::string> FilesIn(const std::string& folder) { return ::FilesIn(folder); }

  std::unique_ptr<CEngineContext> context_;
};

// The refused message stands between two good ones, so the test shows that the sender goes on
// after a refusal.
TEST_F(QueueSenderTest, RefusedMessageIsMovedAsideAndTheRestIsSent) {
  UseSmtpSink();
  Queue("first@example.org", "1");
  Queue("nobody@refused.example", "2");
  Queue("third@example.org", "3");
  CQueueSender(*context_).Run();

  std::vector<std::string> recipients;
  for (const SmtpSink::Received& received : smtp_->Take()) recipients.push_back(received.recipients.at(0));
  // Sorted so that the check does not depend on the order in which the messages reached the sink.
  std::sort(recipients.begin(), recipients.end());
  EXPECT_EQ(recipients, (std::vector<std::string>{"first@example.org", "third@example.org"})) << sink_.Dump();
  EXPECT_TRUE(FilesIn(context_->Folders().queue).empty()) << sink_.Dump();
  EXPECT_EQ(FilesIn(context_->Folders().failedQueue), std::vector<std::string>{"2.eml"});
  // The count covers the whole queue as found, including the message that is then refused.
  EXPECT_EQ(sink_.CountText("SMTP connector > 3 message(s) in queue"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("The server refused the message '2' for good"), 1) << sink_.Dump();
  // Exactly one disconnect for the run: the refusal in the middle must not add another.
  EXPECT_EQ(sink_.CountText("SMTP connector > Disconnecting..."), 1) << sink_.Dump();
}

TEST_F(QueueSenderTest, TemporaryFailuresLeaveTheQueueAsItIs) {
  Queue("first@example.org", "1");
  // Not configured: a notice, nothing sent.
  CQueueSender(*context_).Run();
  EXPECT_EQ(sink_.CountText("SMTP connector > To send error messages via e-mail, please configure SMTP settings"), 1)
      << sink_.Dump();
  // A server that does not answer.
  UseSmtpSink();
  // Has to follow UseSmtpSink, whose port it replaces with one where nothing listens.
  CServerSettings(programFolder_).SetSmtpPort(FreePort());
  CQueueSender(*context_).Run();
  EXPECT_EQ(sink_.LinesWith("Source = KVmail.MailSmtp").size(), 1u) << sink_.Dump();
  EXPECT_EQ(FilesIn(context_->Folders().queue), std::vector<std::string>{"1.eml"});
  // The sink is running all the while, so an empty result shows that the mail was tried at the
  // other port.
  EXPECT_TRUE(smtp_->Take().empty());
}

TEST_F(QueueSenderTest, WithoutSmtpSettingsTheNoticeSaysWhatWaits) {
  struct Case {
    int replies;
    int reports;
    const char* notice;
  };
  // The totals 2, 1 and 3 differ on purpose: sink_ keeps the lines of all rounds, and the check
  // for exactly one "N message(s) in queue" line would fail if two cases had the same total.
  const Case cases[] = {
      {2, 0, "SMTP connector > To send automatic replies via e-mail, please configure SMTP settings"},
      {0, 1, "SMTP connector > To send error messages via e-mail, please configure SMTP settings"},
      {1, 2,
       "SMTP connector > To send automatic replies and error messages via e-mail, please configure SMTP settings"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    // Nothing is sent in this test, so the files of the round before are still there and would
    // change both the count and the wording of the notice.
    std::filesystem::remove_all(context_->Folders().queue);
    for (int i = 0; i < c.replies; ++i) Queue("applicant@example.org", "reply" + std::to_string(i), true);
    for (int i = 0; i < c.reports; ++i) Queue("admin@agency.example", "report" + std::to_string(i));
    // Left set by the round before, the flag would keep this round's notice from being given.
    context_->Counters().smtpNoticeGiven = false;  // as each engine start does
    CQueueSender(*context_).Run();
    ++run;
    EXPECT_EQ(sink_.CountText(c.notice), 1) << sink_.Dump();
    EXPECT_EQ(sink_.CountText("SMTP connector > " + std::to_string(c.replies + c.reports) + " message(s) in queue"), 1)
        << sink_.Dump();
    // Counted over all rounds so far, so a second notice of any wording in one round would show.
    EXPECT_EQ(sink_.CountText("please configure SMTP settings"), run) << sink_.Dump();
  }
}

TEST_F(QueueSenderTest, WithoutSmtpSettingsTheNoticeComesOncePerEngineStart) {
  Queue("applicant@example.org", "reply", true);
  for (int tick = 0; tick < 3; ++tick) CQueueSender(*context_).Run();
  // Compares everything that was logged: the second and third ticks must add neither a notice nor
  // another count of the queue.
  EXPECT_EQ(sink_.Texts(),
            (std::vector<std::string>{
                "SMTP connector > 1 message(s) in queue",
                "SMTP connector > To send automatic replies via e-mail, please configure SMTP settings"}));
  EXPECT_EQ(FilesIn(context_->Folders().queue), std::vector<std::string>{"reply.eml"});

  // Once configured, the mail goes.
  UseSmtpSink();
  // The flag from the earlier notice is still set here; it silences the notice but must not hold
  // back the mail.
  CQueueSender(*context_).Run();
  EXPECT_TRUE(FilesIn(context_->Folders().queue).empty()) << sink_.Dump();
  EXPECT_EQ(smtp_->Take().size(), 1u);
}

TEST_F(QueueSenderTest, AStoredSmtpPasswordThatIsNotScrambledKeepsTheMailQueued) {
  UseSmtpSink();
  // Written straight into the registry as plain text, after UseSmtpSink, so that the rest of the
  // SMTP settings is usable and only the password keeps the mail back.
  registry::Key::Create(registry::Root::CurrentUser, "Software\\Zelt Software\\KVServer\\General Settings")
      .SetString("SMTP password", "typed by hand");
  Queue("applicant@example.org", "reply", true);
  for (int tick = 0; tick < 3; ++tick) CQueueSender(*context_).Run();
  EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{
                               "SMTP connector > 1 message(s) in queue",
                               "SMTP connector > The stored \"SMTP password\" is not a scrambled password; the mail "
                               "waits in the queue until the password is stored again"}));
  // Of the two lines only the one about the password is red, and three ticks give it once.
  EXPECT_EQ(sink_.CountLines(engine::kLineRed), 1);
  EXPECT_EQ(FilesIn(context_->Folders().queue), std::vector<std::string>{"reply.eml"});
  EXPECT_TRUE(smtp_->Take().empty());
}

// A stored "SMTP port" that is no port is never cut to 16 bits (which would
// reach the sink's own port here): the mail waits, and the log says why once.
TEST_F(QueueSenderTest, AStoredPortOutsideThePortRangeKeepsTheMailQueued) {
  UseSmtpSink();
  const int sink = smtp_->startTlsPort();
  // Queued once for both rounds, since the mail has to survive the first one untouched.
  Queue("applicant@example.org", "reply", true);
  // Both values keep the sink's low 16 bits. With a sink at 2525 they are 68061 and -63011, and
  // either one cut to 16 bits is 2525 again, so a cut port would deliver the mail and fail the
  // test.
  for (const int stored : {sink + 65536, sink - 65536}) {
    SCOPED_TRACE(stored);
    // The lines of the first round stay in sink_; only those from this position on belong to the
    // current one.
    const std::size_t before = sink_.Texts().size();
    context_->Counters().smtpNoticeGiven = false;  // as each engine start does
    CServerSettings(programFolder_).SetSmtpPort(stored);
    for (int tick = 0; tick < 2; ++tick) CQueueSender(*context_).Run();
    const std::vector<std::string> texts = sink_.Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()),
              (std::vector<std::string>{"SMTP connector > 1 message(s) in queue",
                                        "SMTP connector > The stored \"SMTP port\" " + std::to_string(stored) +
                                            " is not a port from 1 to 65535; the mail waits in the queue until the "
                                            "port is stored again"}));
    EXPECT_EQ(FilesIn(context_->Folders().queue), std::vector<std::string>{"reply.eml"});
    EXPECT_TRUE(smtp_->Take().empty());
  }
  // One red line for each of the two stored ports, though each was tried in two ticks.
  EXPECT_EQ(sink_.CountLines(engine::kLineRed), 2);
}

// SMTP is not configured here either, so an empty queue must also suppress the notice about
// missing settings.
TEST_F(QueueSenderTest, EmptyQueueSaysNothing) {
  CQueueSender(*context_).Run();
  EXPECT_TRUE(sink_.Texts().empty()) << sink_.Dump();
}

}  // namespace
