// One e-mail session over a real Dovecot mailbox into a test database: every
// kind of message a project's mailbox receives, the candidates and inbox
// entries made of them, the session's summary lines, the automatic replies
// the SMTP sink receives, and the messages left in the mailbox.

#include <algorithm>
#include <filesystem>
#include <thread>

#include "ServerWorld.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerSettings.h"

namespace {

class EmailSessionTest : public ServerWorld {};

TestMessage Resume(int n, const std::string& from, const std::string& subject, TestAttachment attachment) {
  TestMessage message;
  message.from = from;
  message.subject = subject;
  message.date = MessageDate(n);
  message.attachments.push_back(std::move(attachment));
  return message;
}

TEST_F(EmailSessionTest, OneSessionSortsEveryKindOfMessage) {
  const std::string user = User();
  AddProject("Java developers", "Jobs@Agency.example", user);
  UseSmtpSink();
  CServerSettings settings(programFolder_);
  settings.SetDeleteNonProjectEmails(0);
  WriteProgramFile(CServerSettings::kSenderFile, "*@spam.example\r\n");
  WriteProgramFile(CServerSettings::kKeywordFile, "urgent\r\n");

  TestMessage duplicate = Resume(1, "\"John Smith\" <john.smith@example.com>", "01 text resume",
                                 {"john-smith.txt", ResumeText("01_chronological")});
  duplicate.extraHeaders.push_back("Message-ID: <john-smith-1@example.com>");
  TestMessage letterResume;
  letterResume.from = "rchen@example.net";
  letterResume.subject = "05 resume in the letter";
  letterResume.date = MessageDate(5);
  letterResume.letter = ResumeText("03_mail_body");
  TestMessage plainLetter;
  plainLetter.from = "\"A Reader\" <reader@example.org>";
  plainLetter.subject = "06 a question";
  plainLetter.date = MessageDate(6);
  plainLetter.letter = ResumeText("14_plain_letter");
  TestMessage blacklisted =
      Resume(7, "\"Offers\" <offers@spam.example>", "07 cheap offers", {"offer.txt", ResumeText("02_functional")});
  TestMessage keyword = Resume(8, "\"Wei Zhang\" <wei.zhang@example.com>", "08 URGENT: my resume",
                               {"wei.txt", ResumeText("06_contractor")});
  // The same message again (its Message-ID), under a subject a list changed.
  TestMessage duplicateAgain = duplicate;
  duplicateAgain.subject = "09 the same message again";
  TestMessage nonProject = Resume(10, "\"Peter Ivanov\" <peter.ivanov@example.com>", "10 for another project",
                                  {"peter.txt", ResumeText("11_green_card")});
  nonProject.to = "sales@agency.example";
  TestMessage ccProjected = Resume(12, "\"Ahmed Rahman\" <ahmed.rahman@example.de>", "12 list copy",
                                   {"ahmed.txt", ResumeText("08_international")});
  ccProjected.to = "careers-list@example.de";
  ccProjected.cc = "JOBS@agency.example";
  ccProjected.extraHeaders.push_back("Precedence: bulk");

  DeliverTexts(user, {duplicate.Text(),
                      Resume(2, "\"Mary Johnson\" <mary.johnson@example.org>", "02 html resume",
                             {"mary.htm", AsHtml(ResumeText("02_functional"))})
                          .Text(),
                      Resume(3, "\"Maria Garcia\" <maria.garcia@example.com>", "03 rtf resume",
                             {"maria.rtf", AsRtf(ResumeText("04_last_name_first"))})
                          .Text(),
                      Resume(4, "\"Jane Sample\" <jane.sample@example.com>", "04 word resume",
                             {"jane.doc", ConverterFixture("resume.doc")})
                          .Text(),
                      letterResume.Text(), plainLetter.Text(), blacklisted.Text(), keyword.Text(),
                      duplicateAgain.Text(), nonProject.Text(),
                      "This first line is no header field\r\n\r\nNor is anything else here.\r\n", ccProjected.Text()});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 12. Forbidden: 1. Projected: 9. NonProjected: 1. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Parsing report > Resume: 7, NonResume: 2. Internal errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 6, updated: 0). Added to Inbox: 3. Duplicate messages: 1. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();

  // The candidates with their parsed fields and files.
  EXPECT_EQ(
      Column("SELECT email || ' ' || first_name || ' ' || last_name || ' ' || "
             "coalesce((SELECT file_name FROM candidate_file f WHERE f.candidate_id = c.id), '-') || ' ' || "
             "(attach_text <> '')::text FROM candidate c ORDER BY email"),
      (std::vector<std::string>{
          "ahmed.rahman@example.de Ahmed Rahman ahmed.txt true", "jane.sample@example.com Jane Sample jane.doc true",
          "john.smith@example.com John Smith john-smith.txt true",
          "maria.garcia@example.com Maria Garcia maria.rtf true", "mary.johnson@example.org Mary Johnson mary.htm true",
          "rchen@example.net Robert Chen - false"}));
  EXPECT_EQ(Scalar("SELECT salary FROM candidate WHERE email = 'john.smith@example.com'"), "120000");
  EXPECT_EQ(Scalar("SELECT count(*) FROM candidate c WHERE NOT EXISTS "
                   "(SELECT 1 FROM candidate_skill s WHERE s.candidate_id = c.id)"),
            "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM candidate_skill s JOIN candidate c ON c.id = s.candidate_id "
                   "WHERE c.email = 'john.smith@example.com' AND s.skill IN ('Java', 'SQL Server', 'Linux', 'XML')"),
            "4");
  // Two jobs back to back: no gap between them.
  EXPECT_EQ(Scalar("SELECT count(*) FROM employment e JOIN candidate c ON c.id = e.candidate_id "
                   "WHERE c.email = 'john.smith@example.com'"),
            "2");
  EXPECT_EQ(Scalar("SELECT octet_length(f.file_body) FROM candidate_file f JOIN candidate c ON c.id = f.candidate_id "
                   "WHERE c.email = 'jane.sample@example.com'"),
            std::to_string(ConverterFixture("resume.doc").size()));

  // The inbox entries keep the whole message.
  EXPECT_EQ(Column("SELECT subject || ' ' || (SELECT file_name FROM inbox_file f WHERE f.inbox_id = i.id) "
                   "FROM inbox i ORDER BY subject"),
            (std::vector<std::string>{"06 a question msg.eml", "08 URGENT: my resume msg.eml",
                                      "10 for another project msg.eml"}));
  EXPECT_EQ(Scalar("SELECT position('wei.txt' in convert_from(f.file_body, 'UTF8')) > 0 FROM inbox_file f "
                   "JOIN inbox i ON i.id = f.inbox_id WHERE i.subject LIKE '08%'"),
            "t");

  // Left is the message the settings keep (a non-project one); the one that
  // cannot be read left once kept in "Corrupted Emails".
  EXPECT_EQ(SubjectsLeft(user), (std::vector<std::string>{"10 for another project"}));
  EXPECT_EQ(FilesIn(programFolder_ + "/Corrupted Emails").size(), 1u);

  // One automatic reply per new resume, not for the list copy.
  std::vector<std::string> recipients;
  for (int waited = 0; waited < 300 && recipients.size() < 5; ++waited) {
    for (const SmtpSink::Received& received : smtp_->Take()) {
      EXPECT_NE(received.data.find("Auto-Submitted: auto-replied"), std::string::npos) << received.data;
      EXPECT_NE(received.data.find("Thank you for your resume."), std::string::npos) << received.data;
      recipients.insert(recipients.end(), received.recipients.begin(), received.recipients.end());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::sort(recipients.begin(), recipients.end());
  EXPECT_EQ(recipients,
            (std::vector<std::string>{"jane.sample@example.com", "john.smith@example.com", "maria.garcia@example.com",
                                      "mary.johnson@example.org", "rchen@example.net"}))
      << sink_.Dump();
  Exit(engine);
  EXPECT_TRUE(std::filesystem::is_empty(programFolder_ + "/Attachments"));
}

// A resume sent again updates the candidate of its address, but what a
// recruiter corrected by hand stays: phone (0x8), location with state
// (0x10), experience (0x400) and the skills marked manual (a parsed skill of
// the same name is not stored beside one); the rest comes from the new
// message.
TEST_F(EmailSessionTest, AResumeSentAgainKeepsTheHandCorrections) {
  const std::string user = User();
  AddProject("Java developers", "jobs@agency.example", user);
  const TestAttachment attachment{"resume.txt", ResumeText("01_chronological")};
  Deliver(user, {Resume(1, "john.smith@example.com", "Resume", attachment)});
  auto engine = StartEngine();
  ASSERT_EQ(Count("SELECT count(*) FROM candidate"), 1) << sink_.Dump();
  world_.Sql(
      "UPDATE candidate SET phone = '404-555-9999', location = 'Hand-set town', r_state = 'ZZ', "
      "total_experience = 99, manual = 8 | 16 | 1024, first_name = 'Jon', salary = 1");
  // Skills: one added by hand, and a parsed one whose years were corrected.
  world_.Sql(
      "INSERT INTO candidate_skill (candidate_id, skill, years, manual) SELECT id, 'Hand-set skill', 9, true "
      "FROM candidate; UPDATE candidate_skill SET years = 42, manual = true WHERE skill = 'Linux'");

  Deliver(user, {Resume(2, "john.smith@example.com", "Resume again", attachment)});
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 0, updated: 1)."), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT concat_ws('|', phone, location, r_state, total_experience, manual, first_name, salary, "
                   "resume_subject) FROM candidate"),
            std::vector<std::string>{"404-555-9999|Hand-set town|ZZ|99|1048|John|120000|Resume again"});
  EXPECT_EQ(Column("SELECT skill || ':' || years || ':' || manual FROM candidate_skill "
                   "WHERE manual OR skill = 'Linux' ORDER BY skill"),
            (std::vector<std::string>{"Hand-set skill:9:true", "Linux:42:true"}));
  EXPECT_GT(Count("SELECT count(*) FROM candidate_skill WHERE NOT manual"), 0) << "the parsed skills are stored anew";
  Exit(engine);
}

TEST_F(EmailSessionTest, ChangedProjectsRestartTheEngine) {
  const std::string first = User("a");
  const std::string second = User("b");
  AddProject("First", "jobs@agency.example", first);
  DeliverTexts(first, {});
  auto engine = StartEngine();
  AddProject("Second", "second@agency.example", second);
  // Later than the engine's start by more than the margin of 0.0002 day.
  world_.Sql("UPDATE last_modify SET modified = modified + interval '1 minute' WHERE table_id = 12");
  TestMessage message;
  message.to = "second@agency.example";
  message.letter = ResumeText("03_mail_body");
  message.from = "rchen@example.net";
  Deliver(second, {message});
  int starts = sink_.CountText("Server has been started");
  engine->OnReceiveEmails();
  ASSERT_TRUE(sink_.WaitForText("Server has been started", starts + 1)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > The information on projects has been changed. The server will be restarted."),
            1);
  // The restarted engine runs its first session over both projects.
  ASSERT_TRUE(sink_.WaitForText("Database > Resume (added: 1", 1)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Session for the project: 'Second' has been started"), 1) << sink_.Dump();
  EXPECT_EQ(engine->State(), engine::kStateStarted);
  Exit(engine);
}

// The idle mail bar is the session's end: "Receive E-mails" given the moment
// it shows (here on the reporting thread itself) starts the next session
// instead of finding the last one still running.
TEST_F(EmailSessionTest, ReceiveEmailsAsTheMailBarTurnsIdleStartsASession) {
  const std::string user = User();
  AddProject("Next session", "jobs@agency.example", user);
  DeliverTexts(user, {});
  auto engine = StartEngine();
  CServerEngine* running = engine.get();
  sink_.SetHook([running, once = true](const EngineReport& report) mutable {
    if (report.progress != kMailIdle || !once) return;
    once = false;
    running->OnReceiveEmails();
  });
  int sessions = sink_.CountProgress(kMailIdle);
  engine->OnReceiveEmails();
  EXPECT_TRUE(sink_.WaitForProgress(kMailIdle, sessions + 2)) << sink_.Dump();
  sink_.SetHook(nullptr);
  EXPECT_EQ(sink_.CountText("E-mail session has already been started..."), 0) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Start E-mail sesion"), 3) << sink_.Dump();
  Exit(engine);
}

// The mail bar of a session: it starts with the mailbox's message count as
// its range, steps once a message, ends for the mailbox and for the session,
// then shows its idle text.
TEST_F(EmailSessionTest, MailBarCountsTheMessagesOfTheMailbox) {
  const std::string user = User();
  AddProject("Progress", "jobs@agency.example", user);
  std::vector<TestMessage> letters(3);
  for (int i = 0; i < 3; ++i) {
    letters[i].from = "sender" + std::to_string(i) + "@example.com";
    letters[i].subject = "letter " + std::to_string(i);
    letters[i].date = MessageDate(i);
  }
  Deliver(user, letters);
  auto engine = StartEngine();
  using engine::Bar;
  using engine::BarStep;
  const engine::Progress start{Bar::kMail, BarStep::kStart, 3};
  const engine::Progress end{Bar::kMail, BarStep::kEnd};
  EXPECT_EQ(sink_.ProgressOf(Bar::kMail),
            (std::vector<engine::Progress>{start, kMailStep, kMailStep, kMailStep, end, end, kMailIdle}))
      << sink_.Dump();
  EXPECT_TRUE(sink_.ProgressOf(Bar::kReparse).empty());
  Exit(engine);
}

// "Enable keywords matching" cleared: the keyword list routes nothing to the
// inbox, neither by subject nor by the resume's text.
TEST_F(EmailSessionTest, KeywordMatchingClearedStoresAKeywordMessageAsAResume) {
  const std::string user = User();
  AddProject("Java developers", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetSpamFilterKeywordsEnabled(0);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  WriteProgramFile(CServerSettings::kKeywordFile, "urgent\r\nJava\r\n");
  Deliver(user, {Resume(1, "\"Wei Zhang\" <wei.zhang@example.com>", "URGENT: my resume",
                        {"wei.txt", ResumeText("01_chronological")})});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 0."), 1) << sink_.Dump();
  EXPECT_EQ(Scalar("SELECT count(*) FROM inbox"), "0");
  Exit(engine);
}

// What becomes of a letter from a blacklisted sender, through two sessions:
// the letter comes again for the second (as a mailbox that kept it offers it
// again). The project's messages are kept by the settings: the blacklist's
// choice alone decides.
class BlacklistedLetter : public EmailSessionTest {
 protected:
  void ReceiveTwice(int deleteSpamEmails) {
    const std::string user = User();
    project_ = AddProject("Java developers", "jobs@agency.example", user);
    CServerSettings settings(programFolder_);
    settings.SetDeleteSpamEmails(deleteSpamEmails);
    settings.SetDeleteProjectEmails(0);
    WriteProgramFile(CServerSettings::kSenderFile, "*@spam.example\r\n");
    TestMessage letter =
        Resume(1, "\"Offers\" <offers@spam.example>", "cheap offers", {"offer.txt", ResumeText("02_functional")});
    letter.extraHeaders.push_back("Message-ID: <offer-1@spam.example>");

    Deliver(user, {letter});
    auto engine = StartEngine();
    EXPECT_TRUE(SubjectsLeft(user).empty()) << "after the first session";
    Deliver(user, {letter});
    RunSession(*engine);
    EXPECT_TRUE(SubjectsLeft(user).empty()) << "after the second session";
    Exit(engine);
    EXPECT_EQ(sink_.CountText("Total received: 1. Forbidden: 1. Projected: 0. NonProjected: 0. Corrupted: 0."), 2)
        << sink_.Dump();
    EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 0);
  }

  // The inbox entries that keep the letter whole, under its key.
  int EntriesOfTheLetter() {
    return Count("SELECT count(*) FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id WHERE i.project_id = " +
                 std::to_string(project_) +
                 " AND i.subject = 'cheap offers' AND i.from1 = '\"Offers\" <offers@spam.example>' "
                 "AND i.message_key LIKE '<offer-1@spam.example> sha256:%' AND f.file_name = 'msg.eml' "
                 "AND position('offer.txt' in convert_from(f.file_body, 'UTF8')) > 0");
  }

  LONG project_ = 0;
};

// "Copy spam e-mails to Inbox": stored once as an inbox entry, then it leaves
// the mailbox; fetched again, it is known by its key and leaves again.
TEST_F(BlacklistedLetter, CopiedToTheInboxIsStoredOnceAndLeavesTheMailbox) {
  ReceiveTwice(0);
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 0, updated: 0). Added to Inbox: 1. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 0, updated: 0). Added to Inbox: 0. Duplicate messages: 1. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Count("SELECT count(*) FROM inbox"), 1);
  EXPECT_EQ(EntriesOfTheLetter(), 1);
}

// "Delete spam e-mails automatically": it leaves the mailbox, stored nowhere.
TEST_F(BlacklistedLetter, DeletedIsStoredNowhereAndLeavesTheMailbox) {
  ReceiveTwice(1);
  // The engine's first session and the second one.
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 0, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            2)
      << sink_.Dump();
  EXPECT_EQ(Count("SELECT count(*) FROM inbox"), 0);
}

TEST_F(EmailSessionTest, NoActiveProjectNoSession) {
  world_.Sql("INSERT INTO project (name, status) VALUES ('Closed', 1)");
  auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
  engine->Open();
  ASSERT_TRUE(sink_.WaitForText("No active projects in service. Can't start e-mail session.")) << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("Engine loader > No active projects in service").at(0).first, engine::kLineBlue);
  EXPECT_EQ(engine->State(), engine::kStateStarted);
  Exit(engine);
}

// A new installation: the engine starts while no project is active, then a
// recruiter makes one. Each session reads the active projects as they are
// then stored, so the next session reads the new project's mailbox.
class ProjectMadeWhileTheEngineRuns : public EmailSessionTest {
 protected:
  std::unique_ptr<CServerEngine> StartWithoutProjects() {
    auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
    engine->SetPeriods(std::chrono::hours(1), std::chrono::milliseconds(300));
    engine->Open();
    EXPECT_TRUE(sink_.WaitForText(kNoProject)) << sink_.Dump();
    return engine;
  }
  void MakeProjectWithAResume() {
    AddProject("Made later", "jobs@agency.example", User());
    TestMessage message;
    message.from = "rchen@example.net";
    message.letter = ResumeText("03_mail_body");
    Deliver(User(), {message});
  }
  static constexpr const char* kNoProject = "No active projects in service. Can't start e-mail session.";
  static constexpr const char* kRestart =
      "Database > The information on projects has been changed. The server will be restarted.";
};

// The project's dates in the last-modification table tell the change: the
// engine restarts and its first session reads the mailbox.
TEST_F(ProjectMadeWhileTheEngineRuns, IsReadAfterTheRestartItsDatesAskFor) {
  auto engine = StartWithoutProjects();
  MakeProjectWithAResume();
  engine->OnReceiveEmails();
  ASSERT_TRUE(sink_.WaitForText("Database > Resume (added: 1, updated: 0)")) << sink_.Dump();
  EXPECT_EQ(sink_.CountText(kRestart), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText(kNoProject), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT email FROM candidate"), std::vector<std::string>{"rchen@example.net"});
  EXPECT_TRUE(SubjectsLeft(User()).empty());
  Exit(engine);
}

// A change within the margin of the remembered dates restarts nothing; the
// session still reads the project as stored now.
TEST_F(ProjectMadeWhileTheEngineRuns, IsReadWhenItsDatesShowNoChange) {
  auto engine = StartWithoutProjects();
  const std::vector<std::string> remembered =
      Column("SELECT modified FROM last_modify WHERE table_id IN (0, 12) ORDER BY table_id");
  MakeProjectWithAResume();
  world_.Sql("UPDATE last_modify SET modified = CASE table_id WHEN 0 THEN '" + remembered.at(0) +
             "'::timestamp ELSE '" + remembered.at(1) + "'::timestamp END WHERE table_id IN (0, 12)");
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Session for the project: 'Made later' has been started"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText(kRestart), 0) << sink_.Dump();
  EXPECT_EQ(sink_.CountText(kNoProject), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(User()).empty());
  Exit(engine);
}

TEST_F(EmailSessionTest, AccountWithSslIsReadOverTls) {
  const std::string user = User();
  AddProject("Over TLS", "jobs@agency.example", user, true);
  TestMessage message;
  message.from = "rchen@example.net";
  message.letter = ResumeText("03_mail_body");
  Deliver(user, {message});
  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

TEST_F(EmailSessionTest, UntrustedCertificateLineNamesTheRemedy) {
  const std::string remedy =
      "The certificate of the POP3 server 'localhost' is not trusted: the README's \"A mail server with a "
      "certificate of its own\" says how to trust it";
  const std::string overTls = User("tls");
  const std::string withStartTls = User("starttls");
  AddProject("Over TLS", "jobs@agency.example", overTls, true);
  AddProject("With STARTTLS", "sales@agency.example", withStartTls, false);
  Deliver(overTls, {TestMessage{}});
  Deliver(withStartTls, {TestMessage{}});
  // Only the system's authorities are trusted: the test servers' certificate is not among them.
  std::unique_ptr<CServerEngine> engine;
  {
    EnvironmentScope systemTrustOnly("SSL_CERT_FILE", std::nullopt);
    engine = StartEngine();
  }
  const auto lines = sink_.LinesWith(remedy);
  ASSERT_EQ(lines.size(), 2u) << sink_.Dump();
  for (const auto& [kind, text] : lines) {
    EXPECT_EQ(kind, engine::kLineRed) << text;
    EXPECT_TRUE(text.starts_with("E-mail connector > Source = ")) << text;
    EXPECT_NE(text.substr(0, text.rfind(remedy)).find("certificate"), std::string::npos)
        << "the library's own reason comes first: " << text;
    EXPECT_TRUE(text.ends_with(remedy)) << text;
  }
  EXPECT_EQ(SubjectsLeft(overTls).size(), 1u);
  EXPECT_EQ(SubjectsLeft(withStartTls).size(), 1u);
  Exit(engine);
}

TEST_F(EmailSessionTest, MailboxWhosePasswordIsNotScrambledIsReportedAndSkipped) {
  const std::string broken = User("broken");
  const std::string good = User("good");
  LONG project = AddProject("Typed by hand", "sales@agency.example", broken);
  world_.Sql("UPDATE project_mailbox SET pop_password = 'Dovecot1' WHERE project_id = " + std::to_string(project));
  AddProject("Stored right", "jobs@agency.example", good);
  TestMessage message;
  message.from = "rchen@example.net";
  message.letter = ResumeText("03_mail_body");
  Deliver(broken, {message});
  Deliver(good, {message});

  auto engine = StartEngine();
  const std::string error = "Engine loader > The stored password of the mailbox 'sales@agency.example' (login '" +
                            broken +
                            "' on 'localhost') of the project 'Typed by hand' is not a scrambled password; "
                            "the mailbox is skipped until its password is stored again";
  ASSERT_EQ(sink_.LinesWith(error).size(), 1u) << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith(error).at(0).first, engine::kLineRed);
  EXPECT_EQ(sink_.CountText("Dovecot1"), 0) << sink_.Dump();
  // Never connected with an empty password: its mail waits; the other mailbox is read.
  EXPECT_EQ(sink_.CountText("Connecting to 'localhost'"), 1) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(broken).size(), 1u);
  EXPECT_TRUE(SubjectsLeft(good).empty());
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  Exit(engine);
}

}  // namespace
