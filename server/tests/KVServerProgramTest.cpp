// The program KVServer without windows, run as the machine runs it: it
// starts its engine at once, writes its activity lines to standard output
// and its daily log, runs once per user, ends cleanly on SIGTERM, and loses
// no message and stores no candidate twice when it is killed in the middle
// of a session and started again.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ServerWorld.h"
#include "common/PasswordScramble.h"
#include "registry/Registry.h"
#include "server/engine/ServerSettings.h"
#include "testing/ChildProcess.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace {

// KVServer's activity lines are read as it writes them.
ProgramOptions OutputRead() {
  // ReadUntil and ReadToEnd take the program's lines from this captured stream, so a server whose
  // output a test follows is started with these options.
  ProgramOptions options;
  options.output = ProgramOptions::Stream::Capture;
  return options;
}

// Runs the built programs as child processes against the mail and database world of the base
// class. A test adds a project and its mailbox, starts the server, reads its output up to the line
// that tells of disconnecting, and then judges the run by the database, the mailbox, the log and
// the folders below home_. That line is the sign that a session is through; signals sent after it
// meet a server that has started up completely.
class KVServerProgramTest : public ServerWorld {
 protected:
  // Durable is asked of the base because a test here kills the server in mid-session and then
  // counts what the database holds.
  KVServerProgramTest() : ServerWorld(TestCluster::Durability::Durable) {}

  void SetUp() override {
    ServerWorld::SetUp();
    // Must stand before a test starts a program: the log, the attachments and the settings are
    // afterwards looked for in the "server" folder below this path.
    kvHome_ = std::make_unique<EnvironmentScope>("KV_HOME", home_.path());
  }
  void TearDown() override {
    // Ends in the reverse order of SetUp, so the variable is put away before the base takes down
    // what it points to.
    kvHome_.reset();
    ServerWorld::TearDown();
  }
  std::unique_ptr<EnvironmentScope> kvHome_;

  // Message i comes from applicant<i>@example.com and its resume names the same address, so count
  // messages stand for count different candidates. Checks that compare the number of candidates
  // with the number of distinct addresses rest on this.
  std::vector<TestMessage> Resumes(int count) {
    std::vector<TestMessage> messages;
    for (int i = 0; i < count; ++i) {
      std::string email = "applicant" + std::to_string(i) + "@example.com";
      TestMessage message;
      message.from = email;
      message.subject = "resume " + std::to_string(i);
      message.date = MessageDate(i);
      // The sample resume is one text with one address; giving each copy the sender's own address
      // keeps the copies from being taken for the same applicant.
      message.attachments.push_back(
          {"resume.txt", WithApplicant(ResumeText("01_chronological"), "john.smith@example.com", email)});
      messages.push_back(message);
    }
    return messages;
  }

  // Reads the program's output up to the line that holds `text`; all of it.
  static std::string ReadUntil(ChildProcess& program, const std::string& text) {
    std::string output;
    // An empty string from ReadLine is taken as the end of the output. A server that ends early
    // therefore makes this return what came so far, and the caller's check fails with that text in
    // its message.
    for (std::string line = program.ReadLine(); !line.empty(); line = program.ReadLine()) {
      output += line + "\n";
      // Tested after the line is added, so the line that holds the text is part of the result.
      if (line.find(text) != std::string::npos) break;
    }
    return output;
  }

  // Takes up where ReadUntil stopped, so it returns just the lines written since, such as those of
  // the shutdown.
  static std::string ReadToEnd(ChildProcess& program) {
    std::string output;
    for (std::string line = program.ReadLine(); !line.empty(); line = program.ReadLine()) output += line + "\n";
    return output;
  }

  // Joins the files of the log folder, since a run across midnight may leave two daily logs. The
  // iterator promises no order of files, so search the result for text that stands within one
  // line.
  std::string LogText() {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(home_.path() + "/server/Logs"))
      text += ReadFile(entry.path().string());
    return text;
  }
};

TEST_F(KVServerProgramTest, RunsOnceAndEndsCleanlyOnSigterm) {
  const std::string user = User();
  AddProject("Program", "jobs@agency.example", user);
  Deliver(user, Resumes(1));
  ChildProcess server({KVSERVER_PATH}, OutputRead());
  // Reading stops here, so the lines checked next must have been written before the disconnecting
  // line. The server keeps running, which the second copy below needs.
  std::string output = ReadUntil(server, "E-mail connector > Disconnecting...");
  EXPECT_NE(output.find("Engine loader > Server has been started"), std::string::npos) << output;
  EXPECT_NE(output.find("Resume (added: 1, updated: 0)"), std::string::npos) << output;

  // A second copy ends at once, silently.
  EXPECT_EQ(RunProgram({KVSERVER_PATH}).exitCode, 0);

  ASSERT_EQ(kill(server.pid(), SIGTERM), 0);
  // Exit status 0 shows that the program handled the signal and ended by itself; the lines of its
  // shutdown are read from the captured stream afterwards.
  EXPECT_EQ(server.Wait(), 0);
  output = ReadToEnd(server);
  EXPECT_NE(output.find("Engine > Releasing system resources..."), std::string::npos) << output;
  std::string log = LogText();
  EXPECT_NE(log.find("Start Hirobe Qel 3.2 engine , 1"), std::string::npos) << log;
  EXPECT_NE(log.find("Database > Resume (added: 1, updated: 0)"), std::string::npos) << log;
  EXPECT_NE(log.rfind("System shutdown, 1\n"), std::string::npos) << log;
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 1);
}

TEST_F(KVServerProgramTest, KilledInTheMiddleOfASessionLosesNothingAndStoresNothingTwice) {
  const std::string user = User();
  AddProject("Killed", "jobs@agency.example", user);
  // Large enough that a kill soon after the fifth candidate falls within the session; the
  // assertion that stored is below total guards this.
  const int total = 40;
  Deliver(user, Resumes(total));
  int stored = 0;
  {
    ChildProcess server({KVSERVER_PATH}, OutputRead());
    // Bounds the wait when the server stores nothing: the loop ends, the server is still killed,
    // and the check for at least 5 then fails instead of the test hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    // Polls the database, not the output, because the kill has to follow stored candidates while
    // the session is still under way.
    while ((stored = Count("SELECT count(*) FROM candidate")) < 5 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // SIGKILL cannot be caught, so the server has no chance to finish its message, log off from
    // the mailbox or tidy its folders.
    ASSERT_EQ(kill(server.pid(), SIGKILL), 0);
    server.Wait();
    // Counted again once the process is gone, since it may have stored more between the last poll
    // and the kill. The checks below need the final number: with 7 stored, the next run must add
    // 33 and report 7 duplicates.
    stored = Count("SELECT count(*) FROM candidate");
  }
  ASSERT_GE(stored, 5);
  ASSERT_LT(stored, total) << "the session ended before the kill";
  // The session never ended: its deletions never took effect.
  EXPECT_EQ(SubjectsLeft(user).size(), static_cast<std::size_t>(total));

  ChildProcess server({KVSERVER_PATH}, OutputRead());
  std::string output = ReadUntil(server, "E-mail connector > Disconnecting...");
  EXPECT_NE(output.find("Resume (added: " + std::to_string(total - stored) +
                        ", updated: 0). Added to Inbox: 0. Duplicate messages: " + std::to_string(stored) + "."),
            std::string::npos)
      << output;
  ASSERT_EQ(kill(server.pid(), SIGTERM), 0);
  EXPECT_EQ(server.Wait(), 0);
  // This session ended properly, so the deletions of new and duplicate messages alike have taken
  // effect.
  EXPECT_TRUE(SubjectsLeft(user).empty());
  // Gives "40/40": the first number shows that no message was lost, the second that no applicant
  // is there twice.
  EXPECT_EQ(Scalar("SELECT count(*) || '/' || count(DISTINCT email) FROM candidate"),
            std::to_string(total) + "/" + std::to_string(total));
  // Looks for candidates without a file, which a kill between storing the candidate and storing
  // its resume could leave behind.
  EXPECT_EQ(Count("SELECT count(*) FROM candidate c WHERE NOT EXISTS "
                  "(SELECT 1 FROM candidate_file f WHERE f.candidate_id = c.id)"),
            0);
  // Covers the killed session too: what it had unpacked must be gone after the second run.
  EXPECT_TRUE(std::filesystem::is_empty(home_.path() + "/server/Attachments"));
}

TEST_F(KVServerProgramTest, TheConverterFoldersOfAKilledServerGoAtTheNextStart) {
  TemporaryFolder temporary;
  // Set before the server starts, so that the folders it looks through at its start are those made
  // in this test.
  EnvironmentScope tmpdir("TMPDIR", temporary.path());
  const std::string user = User();
  AddProject("Folders", "jobs@agency.example", user);
  // What a server killed in its conversions left: its converters' folders
  // named with its process id, a document inside one.
  std::string killed;
  {
    ChildProcess server({KVSERVER_PATH}, OutputRead());
    ReadUntil(server, "E-mail connector > Disconnecting...");
    killed = std::to_string(server.pid());
    ASSERT_EQ(kill(server.pid(), SIGKILL), 0);
    // A killed child keeps its process id until it is waited for; the folders made below must
    // carry the id of a process that no longer exists.
    server.Wait();
  }
  const std::vector<std::string> left = {"kvconvert-" + killed + "-Ab12Cd", "kvpdftext-" + killed + "-Ab12Cd",
                                         "kvword-" + killed + "-Ab12Cd", "kvword-profile-" + killed + "-Ab12Cd"};
  // The inner folder leaves none of them empty, so a removal that handles just empty folders would
  // fail the test.
  for (const std::string& name : left) ASSERT_TRUE(std::filesystem::create_directories(temporary.Join(name + "/user")));
  std::ofstream(temporary.Join(left[0] + "/resume.doc")) << "a resume";
  // Those of a running process, and what is no converter's, stay.
  const std::string running = "kvconvert-" + std::to_string(::getpid()) + "-Ab12Cd";
  // The test's own process id is certain to be in use while the server starts.
  ASSERT_TRUE(std::filesystem::create_directories(temporary.Join(running)));
  ASSERT_TRUE(std::filesystem::create_directories(temporary.Join("other-" + killed + "-Ab12Cd")));

  ChildProcess server({KVSERVER_PATH}, OutputRead());
  ReadUntil(server, "E-mail connector > Disconnecting...");
  ASSERT_EQ(kill(server.pid(), SIGTERM), 0);
  EXPECT_EQ(server.Wait(), 0);
  // Holds for the second server's own leavings as well: had it left a folder here, the list would
  // be longer.
  EXPECT_EQ(temporary.Entries(), (std::vector<std::string>{running, "other-" + killed + "-Ab12Cd"}));
}

TEST_F(KVServerProgramTest, MailboxPasswordStoresThePasswordsTheServerPresents) {
  const std::string user = User();
  LONG project = AddProject("Typed by hand", "jobs@agency.example", user);
  // A value no scrambling has produced: finding it unchanged after the refused calls shows that
  // they wrote nothing.
  world_.Sql("UPDATE project_mailbox SET pop_password = 'not scrambled' WHERE project_id = " + std::to_string(project));
  const std::string file = home_.path() + "/password";
  { std::ofstream(file) << DovecotServer::kPassword << "\n"; }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  struct Case {
    std::string input;
    int status;
  };
  // The accepted form is a name, a semicolon and "@" with the path of a file that holds the
  // password; each row breaks one part of it.
  const Case refused[] = {
      {"jobs@agency.example;" + std::string(DovecotServer::kPassword), 1},  // a password on the command line
      {"nobody@agency.example;@" + file, 1},                                // no such mailbox
      {"jobs@agency.example", 1},                                           // no password field
  };
  for (const Case& c : refused) EXPECT_EQ(RunProgram({MAILBOXPASSWORD_PATH, c.input}).exitCode, c.status) << c.input;
  EXPECT_EQ(Scalar("SELECT pop_password FROM project_mailbox"), "not scrambled");

  // The name is written in another case than the project's address and still finds the mailbox.
  // The file ends with a line feed, which must not become part of the password, as the next check
  // shows.
  ASSERT_EQ(RunProgram({MAILBOXPASSWORD_PATH, "Jobs@Agency.example;@" + file}).exitCode, 0);
  EXPECT_EQ(Scalar("SELECT pop_password FROM project_mailbox"), ScramblePassword(DovecotServer::kPassword));
  // The name SMTP stands for the server's own mail password, which goes to the settings and not to
  // a mailbox row.
  ASSERT_EQ(RunProgram({MAILBOXPASSWORD_PATH, "SMTP;@" + file}).exitCode, 0);
  EXPECT_EQ(CServerSettings(home_.path() + "/server").GetSmtpPassword(), DovecotServer::kPassword);
  auto key = registry::Key::Open(registry::Root::CurrentUser, "Software\\Zelt Software\\KVServer\\General Settings");
  ASSERT_TRUE(key);
  // The settings class gives the password back in clear, as checked above, while the registry
  // holds it scrambled.
  EXPECT_EQ(key->GetString("SMTP password"), ScramblePassword(DovecotServer::kPassword));

  // The server logs on with it.
  Deliver(user, Resumes(1));
  ChildProcess server({KVSERVER_PATH}, OutputRead());
  std::string output = ReadUntil(server, "E-mail connector > Disconnecting...");
  // A resume can be added just when the log-on worked, so this proves that the stored form is one
  // the server can turn back.
  EXPECT_NE(output.find("Resume (added: 1, updated: 0)"), std::string::npos) << output;
  ASSERT_EQ(kill(server.pid(), SIGTERM), 0);
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
