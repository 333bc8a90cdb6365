// Faults in the middle of e-mail sessions, caused for real: the database
// refusing connections, a converter missing, the attachments folder
// unusable, another server reading the mailbox, a stop request. No message
// is deleted because of a local fault, nothing is stored half, and the next
// session completes the work. An exit asked for just as a job ends (a
// session, a start, a session that restarts the engine) is never lost.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

#include "ScriptedPop3Server.h"
#include "ServerWorld.h"
#include "common/PasswordScramble.h"
#include "db/testing/TestCluster.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/MailboxLock.h"
#include "testing/EnvironmentScope.h"

namespace {

class FaultTest : public ServerWorld {
 protected:
  FaultTest() : ServerWorld(TestCluster::Durability::Durable) {}

  // n resumes of one applicant text, each from an applicant of its own.
  std::vector<TestMessage> Resumes(int count, const std::string& extension = ".txt") {
    std::vector<TestMessage> messages;
    for (int i = 0; i < count; ++i) {
      std::string email = "applicant" + std::to_string(i) + "@example.com";
      std::string text = WithApplicant(ResumeText("01_chronological"), "john.smith@example.com", email);
      TestMessage message;
      message.from = email;
      message.subject = "resume " + std::to_string(i);
      message.date = MessageDate(i);
      message.attachments.push_back({"resume" + extension, extension == ".rtf" ? AsRtf(text) : text});
      messages.push_back(message);
    }
    return messages;
  }

  // The test database refuses new connections and loses the ones it has
  // (all but the test's own), or takes connections again.
  void AllowConnections(bool allow) {
    PgConnectionPtr maintenance = TestCluster(durability_).Connect("postgres");
    const std::string name = world_.Database().name();
    std::string sql = "ALTER DATABASE " + name + " ALLOW_CONNECTIONS " + (allow ? "true" : "false");
    if (!allow)
      sql += "; SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + name + "' AND pid <> " +
             std::to_string(PQbackendPID(world_.Database().Connection()));
    PgResultPtr result(PQexec(maintenance.get(), sql.c_str()));
    ExecStatusType status = PQresultStatus(result.get());
    ASSERT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) << PQerrorMessage(maintenance.get());
  }

  static bool FirstStored(PGconn* connection) {
    PgResultPtr result(PQexec(connection, "SELECT count(*) FROM candidate"));
    return PQntuples(result.get()) == 1 && std::string(PQgetvalue(result.get(), 0, 0)) == "1";
  }

  // Every stored candidate is whole: its skills, employments and file are there.
  void ExpectWholeCandidates() {
    EXPECT_EQ(Scalar("SELECT count(*) FROM candidate c WHERE NOT EXISTS (SELECT 1 FROM candidate_skill s "
                     "WHERE s.candidate_id = c.id) OR NOT EXISTS (SELECT 1 FROM employment e WHERE e.candidate_id = "
                     "c.id) OR NOT EXISTS (SELECT 1 FROM candidate_file f WHERE f.candidate_id = c.id)"),
              "0");
    EXPECT_EQ(Scalar("SELECT count(*) = count(DISTINCT email) FROM candidate"), "t");
  }
};

TEST_F(FaultTest, DatabaseLostInTheMiddleOfASessionDeletesNothingUnstored) {
  const std::string user = User();
  AddProject("Database fault", "jobs@agency.example", user);
  Deliver(user, Resumes(6));
  // The database refuses every connection from the second message's store on
  // (the first, which may still run then, is let end first).
  sink_.SetHook([this, steps = 0](const EngineReport& report) mutable {
    if (report.progress != kMailStep || ++steps != 2) return;
    PgConnectionPtr watcher = TestCluster(durability_).Connect(world_.Database().name());
    for (int tries = 0; tries < 400 && !FirstStored(watcher.get()); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    AllowConnections(false);
  });
  auto engine = StartEngine();
  sink_.SetHook(nullptr);
  AllowConnections(true);
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 5"),
            1)
      << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user).size(), 5u);
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 1);

  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Resume (added: 5, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 6);
  ExpectWholeCandidates();
  Exit(engine);
}

// A deletion the mail server refuses: the message is counted as an error and
// told, and stays; the messages around it are stored and deleted as usual.
TEST_F(FaultTest, ARefusedDeletionIsCountedAndTheSessionGoesOn) {
  std::vector<ScriptedPop3Server::Message> script;
  for (const TestMessage& message : Resumes(3)) script.push_back({message.Text()});
  script[1].deleteRefusal = "-ERR [IN-USE] message locked";
  ScriptedPop3Server server(script);
  const std::string project = Scalar("INSERT INTO project (name, status) VALUES ('Refused deletion', 0) RETURNING id");
  world_.Sql("INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) VALUES (" +
             project + ", 'jobs@agency.example', 'localhost', 'user', '" + ScramblePassword("pass") + "', " +
             std::to_string(PortArg(server.port())) + ")");
  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Resume: 3, NonResume: 0. Internal errors: 1"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Resume (added: 3, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  const auto refused = sink_.LinesWith("-ERR [IN-USE] message locked");
  ASSERT_EQ(refused.size(), 1u) << sink_.Dump();
  EXPECT_NE(refused[0].second.find("The message stays in the mailbox."), std::string::npos) << refused[0].second;
  // Every deletion is asked for, in order, and the session ends with QUIT.
  std::vector<std::string> commands = server.Commands();
  std::vector<std::string> deletions;
  std::copy_if(commands.begin(), commands.end(), std::back_inserter(deletions),
               [](const std::string& command) { return command.rfind("DELE", 0) == 0; });
  EXPECT_EQ(deletions, (std::vector<std::string>{"DELE 1", "DELE 2", "DELE 3"}));
  EXPECT_EQ(commands.back(), "QUIT");
  Exit(engine);
}

TEST_F(FaultTest, MissingConverterKeepsTheMessageUntilItIsBack) {
  const std::string user = User();
  AddProject("Converter fault", "jobs@agency.example", user);
  std::vector<TestMessage> messages = Resumes(2);
  // A Word document our reader leaves to catdoc and antiword: its converters
  // are programs (RTF and HTML are read in process).
  messages[1].attachments[0] = {"resume.doc", CatdocWordDocument(ConverterFixture("resume.doc"))};
  messages[1].from = "jane.sample@example.com";
  TestMessage unreadable;
  unreadable.from = "noise@example.com";
  unreadable.subject = "unreadable document";
  unreadable.date = MessageDate(9);
  unreadable.attachments.push_back({"resume.doc", ConverterFixture("binary.doc")});
  messages.push_back(unreadable);
  Deliver(user, messages);

  // No converter program can be found while the first session runs.
  TemporaryFolder empty;
  auto engine = [&] {
    EnvironmentScope noConverters("PATH", empty.path());
    return StartEngine();
  }();
  EXPECT_EQ(sink_.CountText("Parsing report > Resume: 1, NonResume: 0. Internal errors: 2"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("The message stays in the mailbox."), 2) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), (std::vector<std::string>{"resume 1", "unreadable document"}));

  // With the converters back the resume is stored; the document that no
  // converter reads is a fault of the message: it goes to the inbox whole.
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Parsing report > Resume: 1, NonResume: 1. Internal errors: 1"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0). Added to Inbox: 1."), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  EXPECT_EQ(Column("SELECT email FROM candidate ORDER BY email"),
            (std::vector<std::string>{"applicant0@example.com", "jane.sample@example.com"}));
  Exit(engine);
}

TEST_F(FaultTest, UnusableAttachmentsFolderKeepsTheMessages) {
  const std::string user = User();
  AddProject("Folder fault", "jobs@agency.example", user);
  Deliver(user, Resumes(2));
  std::ofstream(programFolder_ + "/Attachments") << "a file where the folder belongs";
  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("The message stays in the mailbox."), 2) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user).size(), 2u);

  std::filesystem::remove(programFolder_ + "/Attachments");
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Resume (added: 2, updated: 0)"), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

TEST_F(FaultTest, MailboxReadByAnotherServerIsSkipped) {
  const std::string user = User();
  AddProject("Shared mailbox", "jobs@agency.example", user);
  Deliver(user, Resumes(1));
  // The other server names the mailbox's server by its address, the project by its name.
  FlowTestEnvironment::ActAsServer();
  std::optional<CMailboxLock> other = CMailboxLock::TryLock("127.0.0.1", user, dovecot_->pop3Port());
  ASSERT_TRUE(other->Held());
  EXPECT_FALSE(CMailboxLock::TryLock("localhost", user, dovecot_->pop3Port()).Held());
  EXPECT_FALSE(CMailboxLock::TryLock("LOCALHOST", user, dovecot_->pop3Port()).Held());

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("is being read by another server; skipped"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Total received: 0."), 1) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user).size(), 1u);

  other.reset();
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A server's next session may ask for the mailbox right after its last one
// (or another server's) has let it go.
TEST_F(FaultTest, AMailboxLockLetGoIsFreeAtOnce) {
  const std::string user = User();
  FlowTestEnvironment::ActAsServer();
  for (int round = 0; round < 50; ++round) {
    {
      CMailboxLock first = CMailboxLock::TryLock("127.0.0.1", user, dovecot_->pop3Port());
      ASSERT_TRUE(first.Held()) << "round " << round;
    }
    ASSERT_TRUE(CMailboxLock::TryLock("localhost", user, dovecot_->pop3Port()).Held()) << "round " << round;
  }
}

// Only a server takes a mailbox's lock: a client's session (any Manager's)
// that tries to hold one is refused, and the server reads the mailbox.
TEST_F(FaultTest, AClientCannotHoldAMailboxLock) {
  const std::string user = User();
  AddProject("Mailbox a client would hold", "jobs@agency.example", user);
  Deliver(user, Resumes(1));
  FlowTestEnvironment::ActAsClient();
  try {
    CMailboxLock held = CMailboxLock::TryLock("127.0.0.1", user, dovecot_->pop3Port());
    ADD_FAILURE() << "a client took the mailbox's lock: " << held.Held();
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("permission denied for function pg_try_advisory_lock"), std::string::npos)
        << error.what();
  }

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Resume (added: 1, updated: 0)"), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

TEST_F(FaultTest, StopInTheMiddleOfASessionFinishesTheMessageInHand) {
  const std::string user = User();
  AddProject("Stopped session", "jobs@agency.example", user);
  Deliver(user, Resumes(12));
  CServerEngine* running = nullptr;
  sink_.SetHook([&running, steps = 0](const EngineReport& report) mutable {
    if (report.progress == kMailStep && ++steps == 3) running->OnStopServer();
  });
  auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
  running = engine.get();
  engine->SetPeriods(std::chrono::milliseconds(50), std::chrono::hours(1));
  engine->Open();
  ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  sink_.SetHook(nullptr);
  EXPECT_EQ(sink_.Questions(), std::vector<std::string>{"Do you really want to stop active email session?"});
  EXPECT_EQ(sink_.CountText("Engine > Please wait while active connection is closing"), 1);
  EXPECT_EQ(sink_.CountText("Total received: 3. Forbidden: 0. Projected: 3."), 1) << sink_.Dump();
  EXPECT_EQ(engine->State(), engine::kStateStopped);
  EXPECT_EQ(SubjectsLeft(user).size(), 9u);
  // The poll timer ticks no session into the stopped engine.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sink_.CountText("Start E-mail sesion"), 1);

  // Started again, the engine has no stop left pending: its session reads the rest.
  int sessions = sink_.CountProgress(kMailIdle);
  engine->OnStartServer();
  ASSERT_TRUE(sink_.WaitForProgress(kMailIdle, sessions + 1)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Total received: 9."), 1) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// The session's thread ends in the middle of the exit's decision: after the
// exit saw the session running, before it left the stop pending for the
// session's end. The session's end must still carry the exit out.
TEST_F(FaultTest, ExitAskedAsTheSessionEndsReachesTheExitPoint) {
  std::promise<void> asked;
  std::shared_future<void> askedSeen = asked.get_future().share();
  std::once_flag askedOnce;
  const std::string user = User();
  AddProject("Ending session", "jobs@agency.example", user);
  DeliverTexts(user, {});
  auto engine = StartEngine();

  // The session's last line holds its thread until the exit's question is asked.
  const std::string lastLine = "E-mail connector > Disconnecting...";
  sink_.SetHook([askedSeen, lastLine](const EngineReport& report) {
    if (report.text == lastLine) askedSeen.wait_for(std::chrono::seconds(60));
  });
  // While the question waits for its answer the session's thread is free to
  // end, unless the engine makes a job's end wait for the stop's decision.
  sink_.SetQuestionHook([&asked, &askedOnce](const std::string&) {
    std::call_once(askedOnce, [&asked] { asked.set_value(); });
    std::this_thread::sleep_for(std::chrono::seconds(1));
  });
  int sessions = sink_.CountText(lastLine);
  int exits = sink_.CountExitPoints();
  engine->OnReceiveEmails();
  ASSERT_TRUE(sink_.WaitForText(lastLine, sessions + 1)) << sink_.Dump();
  engine->OnExit();
  EXPECT_TRUE(sink_.WaitForExitPoint(exits + 1)) << sink_.Dump();
  sink_.SetHook(nullptr);
  sink_.SetQuestionHook(nullptr);
  EXPECT_EQ(sink_.Questions(), std::vector<std::string>{"Do you really want to stop active email session?"});
  EXPECT_EQ(sink_.CountText("Engine > Please wait while active connection is closing"), 1) << sink_.Dump();
  EXPECT_EQ(engine->State(), engine::kStateStopped);
  engine.reset();
}

// The exit is asked for while the engine starts and is left for the start's
// end; the start ends in the middle of that decision. The started engine
// must still stop and reach the exit point instead of running its session.
TEST_F(FaultTest, ExitAskedAsTheStartEndsReachesTheExitPoint) {
  std::promise<void> deferring;
  std::shared_future<void> deferringSeen = deferring.get_future().share();
  std::once_flag deferringOnce;
  const std::string user = User();
  AddProject("Ending start", "jobs@agency.example", user);
  Deliver(user, Resumes(1));
  auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
  engine->SetPeriods(std::chrono::hours(1), std::chrono::hours(1));

  // The start holds on at its last line until the exit is being left for it.
  sink_.SetHook([this, deferringSeen, &deferring, &deferringOnce](const EngineReport& report) {
    if (report.text == "Engine loader > Loading data for the project: 'Ending start'...") {
      deferringSeen.wait_for(std::chrono::seconds(60));
    } else if (report.text == "Please wait until the server is ready") {
      // On the exiting thread, between its look at the start and the stop it
      // leaves for the start's end: the start may end now, unless the engine
      // makes its end wait for the decision.
      const int starts = sink_.CountText("Server has been started");
      std::call_once(deferringOnce, [&deferring] { deferring.set_value(); });
      if (sink_.WaitForText("Server has been started", starts + 1, std::chrono::seconds(3)))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  int exits = sink_.CountExitPoints();
  engine->Open();
  ASSERT_TRUE(sink_.WaitForText("Engine loader > Loading data for the project: 'Ending start'...")) << sink_.Dump();
  engine->OnExit();
  EXPECT_TRUE(sink_.WaitForExitPoint(exits + 1)) << sink_.Dump();
  sink_.SetHook(nullptr);
  EXPECT_EQ(sink_.CountText("Please wait until the server is ready"), 1) << sink_.Dump();
  EXPECT_EQ(engine->State(), engine::kStateStopped);
  engine.reset();
  // Stopped before its first session: the message waits in the mailbox.
  EXPECT_EQ(sink_.CountText("Start E-mail sesion"), 0) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user).size(), 1u);
}

// The exit is asked for as a session finds the projects changed, just before
// the session asks for the engine's restart. The stop wins: the engine is not
// started again and reaches the exit point.
TEST_F(FaultTest, ExitAskedAsASessionRestartsTheEngineReachesTheExitPoint) {
  const std::string first = User("a");
  AddProject("First", "jobs@agency.example", first);
  DeliverTexts(first, {});
  auto engine = StartEngine();
  AddProject("Second", "second@agency.example", User("b"));
  world_.Sql("UPDATE last_modify SET modified = modified + interval '1 minute' WHERE table_id = 12");

  CServerEngine* running = engine.get();
  sink_.SetHook([running](const EngineReport& report) {
    if (report.text.find("The server will be restarted.") != std::string::npos) running->OnExit();
  });
  int starts = sink_.CountText("Server has been started");
  int exits = sink_.CountExitPoints();
  engine->OnReceiveEmails();
  EXPECT_TRUE(sink_.WaitForExitPoint(exits + 1)) << sink_.Dump();
  sink_.SetHook(nullptr);
  EXPECT_EQ(sink_.CountText("Please wait until the server is stopped"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Server has been started"), starts) << sink_.Dump();
  EXPECT_EQ(engine->State(), engine::kStateStopped);
  engine.reset();
}

// A fatal report while a session runs asks "... and exit?"; answered Yes the
// session still reads every message, then the engine stops. Only with
// windows does the program also reach its exit point; without them the
// engine just stays stopped.
class FatalStopTest : public FaultTest {
 protected:
  void FatalDuringSession(bool withWindows) {
    const std::string user = User();
    AddProject("Fatal", "jobs@agency.example", user);
    Deliver(user, ApplicantResumes(4));
    auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
    engine->SetExitOnConfirmedFatalStop(withWindows);
    engine->SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
    CServerEngine* running = engine.get();
    sink_.SetHook([running, steps = 0](const EngineReport& report) mutable {
      if (report.progress == kMailStep && ++steps == 2) running->OnWorkerReport(engine::Fatal{"Engine > Fatal"});
    });
    engine->Open();
    ASSERT_TRUE(sink_.WaitForText("Engine > Releasing system resources...")) << sink_.Dump();
    if (withWindows)
      ASSERT_TRUE(sink_.WaitForExitPoint(1)) << sink_.Dump();
    else
      ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
    sink_.SetHook(nullptr);
    EXPECT_EQ(sink_.Questions(), std::vector<std::string>{"Do you really want to stop active email session and exit?"});
    EXPECT_EQ(engine->State(), engine::kStateStopped);
    EXPECT_EQ(sink_.CountText("Total received: 4."), 1) << sink_.Dump();
    EXPECT_TRUE(SubjectsLeft(user).empty());
    EXPECT_EQ(sink_.CountExitPoints(), withWindows ? 1 : 0);
    engine.reset();
  }
};

TEST_F(FatalStopTest, WithoutWindowsTheEngineStopsAfterTheSession) { FatalDuringSession(false); }

TEST_F(FatalStopTest, WithWindowsTheProgramAlsoExitsAfterTheSession) { FatalDuringSession(true); }

}  // namespace
