/*
 * Builds the surroundings of the server's session tests and drives an engine through them. The
 * mail servers and their certificate are started once for a suite, while the database world,
 * program folder and event sink belong to one test. A test stores projects, delivers letters,
 * starts an engine, runs sessions and then looks at the database and at what is left in the
 * mailbox. The engine's progress is followed through the sink: StartEngine, RunSession and Exit
 * count its events before they act and then wait for one more.
 */
#include "ServerWorld.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/PasswordScramble.h"
#include "mail/KVmail.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerSettings.h"
#include "testing/LibraryRegistration.h"

// The folder comes first because the others are given its path, and the certificate before the two
// servers that use it. All this has to exist before a test object is built, since the initializer
// of trustedCertificate_ reads certificate_; GoogleTest keeps that order.
void ServerWorld::SetUpTestSuite() {
  serverFolder_ = std::make_unique<TemporaryFolder>("kvmail", TemporaryFolder::Access::OthersMayRead);
  certificate_ = std::make_unique<TestCertificate>(serverFolder_->path());
  dovecot_ = std::make_unique<DovecotServer>(serverFolder_->path(), *certificate_);
  smtp_ = std::make_unique<SmtpSink>(serverFolder_->path(), *certificate_);
}

// Reverse order of the set-up: the servers go before the certificate and the folder they were
// started with.
void ServerWorld::TearDownTestSuite() {
  smtp_.reset();
  dovecot_.reset();
  certificate_.reset();
  serverFolder_.reset();
}

// A failed ASSERT here makes GoogleTest skip the test's body, so no test runs against a mail
// server that did not start.
void ServerWorld::SetUp() {
  ASSERT_TRUE(dovecot_->running()) << dovecot_->Log();
  if (durability_ == TestCluster::Durability::Durable) {
    // A commit the server acknowledged survives a crash of the database server.
    for (const char* setting : {"fsync", "synchronous_commit", "full_page_writes"})
      ASSERT_EQ(world_.Scalar(std::string("SHOW ") + setting), "on") << setting;
  }
  for (const char* library : {KVMAIL_PATH, KVCONVERT_PATH, KVPARSING_PATH}) RegisterLibrary(library);
  programFolder_ = home_.path() + "/server";
  std::filesystem::create_directories(programFolder_);
  // The reference tables and the projects were changed long ago: a change a
  // test makes is later by far than the margin the engine allows.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '1 day'");
  // The sink is shared by the suite, so letters it still holds from an earlier test are taken out
  // and dropped.
  smtp_->Take();
}

// The Dovecot server is shared by the suite, and names taken from the test keep the mailboxes
// apart: "Sends/2" with the suffix "b" gives "sends_2b". The lambda takes an unsigned char because
// tolower is undefined for negative values.
std::string ServerWorld::User(const std::string& suffix) const {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // A case of a table of cases is named "Test/<n>".
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == '/' ? '_' : std::tolower(c); });
  return name + suffix;
}

// The arguments are put into the SQL text as they are, so they must not contain a single quote.
// The password is stored scrambled.
LONG ServerWorld::AddProject(const std::string& name, const std::string& address, const std::string& user, bool ssl) {
  LONG project = std::stol(world_.Scalar("INSERT INTO project (name, status) VALUES ('" + name + "', 0) RETURNING id"));
  SHORT port = PortArg(ssl ? dovecot_->pop3sPort() : dovecot_->pop3Port());
  world_.Sql(
      "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port, ssl) VALUES (" +
      std::to_string(project) + ", '" + address + "', 'localhost', '" + user + "', '" +
      ScramblePassword(DovecotServer::kPassword) + "', " + std::to_string(port) + ", " + (ssl ? "true" : "false") +
      ")");
  return project;
}

void ServerWorld::Deliver(const std::string& user, const std::vector<TestMessage>& messages) {
  std::vector<std::string> texts;
  for (const TestMessage& message : messages) texts.push_back(message.Text());
  DeliverTexts(user, texts);
}

void ServerWorld::DeliverTexts(const std::string& user, const std::vector<std::string>& texts) {
  dovecot_->Deliver(user, texts);
}

// Reads the mailbox through the mail component itself. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value. A failure of another kind than the two named fails
// the test and is listed as kUnreadable.
std::vector<std::string> ServerWorld::SubjectsLeft(const std::string& user) {
  ComPtr<IMailPop> pop;
  EXPECT_EQ(CreateInstance(CLSID_MailPopObj, &pop), S_OK);
  EXPECT_EQ(pop->Connect(Bstr("localhost"), Bstr(user), Bstr(DovecotServer::kPassword), PortArg(dovecot_->pop3Port())),
            S_OK)
      << LastErrorText();
  EXPECT_EQ(pop->GetMsgList(), S_OK);
  SHORT count = 0;
  pop->GetMsgCount(&count);
  std::vector<std::string> subjects;
  for (SHORT i = 0; i < count; ++i) {
    Bstr subject;
    if (pop->Retrieve(i) != S_OK) {
      const MailError kind = LastErrorKind();
      EXPECT_TRUE(kind == MailError::kMessageUnreadable || kind == MailError::kMessageTooLarge);
      subjects.push_back(kind == MailError::kMessageTooLarge ? kTooLarge : kUnreadable);
      continue;
    }
    pop->GetSubject(&subject);
    subjects.push_back(subject.str());
  }
  pop->Close();
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}

void ServerWorld::UseSmtpSink() {
  CServerSettings settings(programFolder_);
  settings.SetSmtpServer("localhost");
  settings.SetSmtpPort(smtp_->startTlsPort());
  settings.SetSmtpLogin(SmtpSink::kUser);
  settings.SetSmtpPassword(SmtpSink::kPassword);
  settings.SetSmtpFrom("Hirobe Agency");
  settings.SetSmtpAddress("server@agency.example");
  settings.SetAutoReplySubject("Your resume");
  WriteProgramFile(CServerSettings::kReplyFile, "Thank you for your resume.");
}

void ServerWorld::WriteProgramFile(const std::string& name, const std::string& text) {
  std::ofstream file(programFolder_ + "/" + name, std::ios::binary);
  file << text;
}

std::unique_ptr<CServerEngine> ServerWorld::StartEngine(const std::function<void(CServerEngine&)>& prepare) {
  auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
  // An hour is far longer than a test, so nothing that waits for this period comes in between the
  // sessions a test asks for.
  engine->SetPeriods(std::chrono::hours(1), std::chrono::milliseconds(300));
  if (prepare) prepare(*engine);
  // Counted before the engine opens, because the first session may end before the wait begins. The
  // sink may also hold sessions of an earlier engine of the same test: after two of them, the wait
  // is for the third.
  int sessions = sink_.CountProgress(kMailIdle);
  engine->Open();
  EXPECT_TRUE(sink_.WaitForText("Server has been started")) << sink_.Dump();
  EXPECT_TRUE(sink_.WaitForProgress(kMailIdle, sessions + 1)) << sink_.Dump();
  return engine;
}

void ServerWorld::RunSession(CServerEngine& engine) {
  int sessions = sink_.CountProgress(kMailIdle);
  engine.OnReceiveEmails();
  EXPECT_TRUE(sink_.WaitForProgress(kMailIdle, sessions + 1)) << sink_.Dump();
}

// The engine is destroyed after the wait for its exit point, and the caller's pointer is left
// null.
void ServerWorld::Exit(std::unique_ptr<CServerEngine>& engine) {
  int exits = sink_.CountExitPoints();
  engine->OnExit();
  EXPECT_TRUE(sink_.WaitForExitPoint(exits + 1)) << sink_.Dump();
  engine.reset();
}
