// Messages read ahead of the one handled, their attachments converted
// meanwhile: whatever order the conversions end in, the session handles,
// logs, counts and deletes message after message as the mailbox holds them,
// converts nothing the handling would not look at, and a stop leaves every
// message it did not handle in the mailbox. Stores run a few at once, but
// those of one applicant or one message keep the mailbox's order; a large
// message is read only once the stores before it have let their bytes go.
// The Word converter (catdoc, which the Word resumes here are left to) is
// held by a stand-in that runs the real catdoc only once the
// conversions a document waits for have ended: a session that converted one
// attachment at a time would wait for ever (the stand-in gives up after 20
// seconds and fails).

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "ScriptedPop3Server.h"
#include "ServerWorld.h"
#include "common/PasswordScramble.h"
#include "flow/testing/CandidateStoreHold.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerSettings.h"
#include "testing/TemporaryFolder.h"

namespace {

// A "catdoc" and an "antiword" first on PATH. Each document is named by the
// first applicant address it holds ("other" without one); the stand-in notes
// every document catdoc is given, fails the ones it is told to (antiword as
// well), and holds the others until the documents they wait for are
// converted.
class HeldWordConverter {
 public:
  HeldWordConverter() {
    std::filesystem::create_directory(bin_);
    for (const char* program : {"catdoc", "antiword"}) {
      const std::string script = bin_ + "/" + program;
      std::ofstream(script)
          << "#!/bin/sh\n"
             "PATH=/usr/bin:/bin\n"
             "folder='"
          << folder_.path()
          << "'\n"
             "program="
          << program
          << "\n"
             "for argument; do case $argument in *.doc) document=$argument;; esac; done\n"
             "who=$(tr -d '\\000' < \"$document\" | grep -a -o -m 1 'applicant[0-9]*@example\\.com' | "
             "head -n 1)\n"
             "[ -n \"$who\" ] || who=other\n"
             "[ $program = catdoc ] && echo \"$who\" >> \"$folder/given\"\n"
             "[ -e \"$folder/fail-$who\" ] && exit 1\n"
             "[ $program = catdoc ] || exec /usr/bin/$program \"$@\"\n"
             "for waited in $(cat \"$folder/hold-$who\" 2>/dev/null); do\n"
             "  tries=0\n"
             "  while [ ! -e \"$folder/done-$waited\" ]; do\n"
             "    tries=$((tries + 1))\n"
             "    [ $tries -gt 400 ] && exit 2\n"
             "    sleep 0.05\n"
             "  done\n"
             "done\n"
             "/usr/bin/catdoc \"$@\" || exit $?\n"
             "touch \"$folder/done-$who\"\n";
      ::chmod(script.c_str(), 0700);
    }
  }

  // The document of `who` is converted only after that of `waited`.
  void Hold(const std::string& who, const std::string& waited) {
    std::ofstream(folder_.Join("hold-" + who), std::ios::app) << waited << "\n";
  }
  void Fail(const std::string& who) { std::ofstream(folder_.Join("fail-" + who)); }
  // What the documents held for `name` wait for has happened.
  void Release(const std::string& name) { std::ofstream(folder_.Join("done-" + name)); }
  // Whose documents it was given, sorted.
  std::vector<std::string> Given() const {
    std::ifstream file(folder_.Join("given"));
    std::vector<std::string> given;
    for (std::string line; std::getline(file, line);) given.push_back(line);
    std::sort(given.begin(), given.end());
    return given;
  }
  std::string Path() const { return bin_ + ":" + std::getenv("PATH"); }

 private:
  TemporaryFolder folder_;
  std::string bin_ = folder_.path() + "/bin";
};

// The address of applicant n, as long as the one of the Word resume it
// replaces there.
std::string Applicant(int n) {
  char address[32];
  std::snprintf(address, sizeof address, "applicant%02d@example.com", n);
  return address;
}

// ASCII text in UTF-16, as Word writes the text of the resume.
std::string AsUtf16(const std::string& text) {
  std::string units;
  for (char c : text) units += {c, '\0'};
  return units;
}

// The Word resume of the converter's tests with the address of its own,
// numbered as a pre-release of Word 97 numbered its format (0xC0): our own
// Word reader leaves such a document to catdoc, which the stand-in holds.
std::string WordResume(const std::string& address) {
  std::string document = ConverterFixture("resume.doc");
  const std::string own = AsUtf16("jane.sample@example.com");
  document.replace(document.find(own), own.size(), AsUtf16(address));
  return CatdocWordDocument(std::move(document));
}

// A resume of applicant n, from that applicant, attached as "resume<extension>".
TestMessage ResumeOf(int n, const std::string& extension) {
  const std::string text = WithApplicant(ResumeText("01_chronological"), "john.smith@example.com", Applicant(n));
  TestMessage message;
  message.from = Applicant(n);
  message.subject = "resume " + std::to_string(n);
  message.date = MessageDate(n);
  message.attachments.push_back({"resume" + extension, extension == ".doc" ? WordResume(Applicant(n)) : text});
  return message;
}

class ReadAheadTest : public ServerWorld {
 protected:
  // The mail bar's steps and the lines of failures, in the order the engine gave them.
  void RecordTranscript() {
    sink_.SetHook([this](const EngineReport& report) {
      std::lock_guard lock(transcriptMutex_);
      if (report.progress == kMailStep) transcript_.push_back("step");
      if (report.text.find("Source = ") != std::string::npos) transcript_.push_back(report.text);
    });
  }
  std::vector<std::string> Transcript() {
    std::lock_guard lock(transcriptMutex_);
    return transcript_;
  }
  // Whether `query` answers 1 within 20 seconds, asked every 50 ms on a connection of its own.
  bool BecomesTrue(const std::string& query) {
    PgConnectionPtr watcher = world_.Database().ConnectAs("");
    for (int tries = 0; tries < 400; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      PgResultPtr answer(PQexec(watcher.get(), query.c_str()));
      if (PQntuples(answer.get()) == 1 && std::string(PQgetvalue(answer.get(), 0, 0)) == "1") return true;
    }
    return false;
  }

  HeldWordConverter converter_;
  std::mutex transcriptMutex_;
  std::vector<std::string> transcript_;
};

TEST_F(ReadAheadTest, ConversionsEndingInAnyOrderLeaveTheMailboxOrderOfEverything) {
  const std::string user = User();
  AddProject("Read ahead", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetDeleteNonProjectEmails(0);
  WriteProgramFile(CServerSettings::kSenderFile, "*@spam.example\r\n");
  WriteProgramFile(CServerSettings::kKeywordFile, "urgent\r\n");

  std::vector<TestMessage> messages = {ResumeOf(0, ".doc"), ResumeOf(1, ".txt"), ResumeOf(2, ".doc"),
                                       ResumeOf(3, ".doc"), ResumeOf(4, ".doc"), ResumeOf(5, ".doc"),
                                       ResumeOf(6, ".doc"), ResumeOf(7, ".doc"), ResumeOf(8, ".doc")};
  messages[4].from = "offers@spam.example";
  messages[6].to = "sales@agency.example";
  // A second resume after the first one: never looked at.
  messages[7].attachments.push_back(ResumeOf(70, ".doc").attachments[0]);
  messages[8].subject = "urgent: resume 8";
  Deliver(user, messages);
  // The later documents are converted first; one is unreadable to the converter.
  converter_.Hold(Applicant(0), Applicant(3));
  converter_.Hold(Applicant(3), Applicant(5));
  converter_.Fail(Applicant(2));

  RecordTranscript();
  auto engine = [&] {
    EnvironmentScope heldConverter("PATH", converter_.Path());
    return StartEngine();
  }();
  sink_.SetHook(nullptr);

  EXPECT_EQ(sink_.CountText("Total received: 9. Forbidden: 1. Projected: 7. NonProjected: 1. Corrupted: 0."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Parsing report > Resume: 5, NonResume: 2. Internal errors: 1"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 5, updated: 0). Added to Inbox: 3. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  // The conversion failure is told in its message's turn: after the steps of
  // the two messages before it.
  EXPECT_EQ(Transcript(),
            (std::vector<std::string>{"step", "step",
                                      "E-mail connector > Source = KVConvert.Convert.1. [FAILED TextExtractor method]",
                                      "step", "step", "step", "step", "step", "step", "step"}));
  // Stores run a few at once: they may end in any order.
  EXPECT_EQ(Column("SELECT email FROM candidate ORDER BY email"),
            (std::vector<std::string>{Applicant(0), Applicant(1), Applicant(3), Applicant(5), Applicant(7)}));
  EXPECT_EQ(Column("SELECT subject FROM inbox ORDER BY subject"),
            (std::vector<std::string>{"resume 2", "resume 6", "urgent: resume 8"}));
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{"resume 6"});
  // Nothing of the spam, the other project's mail, the inbox-only mail or the
  // second resume reached the converter; the probe did, after the failure.
  EXPECT_EQ(converter_.Given(),
            (std::vector<std::string>{Applicant(0), Applicant(2), Applicant(3), Applicant(5), Applicant(7), "other"}));
  EXPECT_TRUE(std::filesystem::is_empty(programFolder_ + "/Attachments"));
  Exit(engine);
}

TEST_F(ReadAheadTest, StopWhileLaterMessagesConvertLeavesEveryUnhandledMessage) {
  const std::string user = User();
  AddProject("Stopped read ahead", "jobs@agency.example", user);
  std::vector<TestMessage> messages;
  for (int n = 0; n < 8; ++n) messages.push_back(ResumeOf(n, ".doc"));
  Deliver(user, messages);
  converter_.Hold(Applicant(0), Applicant(1));
  // Read ahead and still converting when the stop comes.
  converter_.Hold(Applicant(4), "stop");

  CServerEngine* running = nullptr;
  sink_.SetHook([this, &running, steps = 0](const EngineReport& report) mutable {
    if (report.progress != kMailStep || ++steps != 2) return;
    running->OnStopServer();
    converter_.Release("stop");
  });
  EnvironmentScope heldConverter("PATH", converter_.Path());
  auto engine = std::make_unique<CServerEngine>(programFolder_, sink_, nullptr);
  running = engine.get();
  engine->SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
  engine->Open();
  ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  sink_.SetHook(nullptr);
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 2."), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Resume (added: 2, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT email FROM candidate ORDER BY email"),
            (std::vector<std::string>{Applicant(0), Applicant(1)}));
  EXPECT_EQ(SubjectsLeft(user),
            (std::vector<std::string>{"resume 2", "resume 3", "resume 4", "resume 5", "resume 6", "resume 7"}));

  // Started again, the session reads the rest, each message once.
  int sessions = sink_.CountProgress(kMailIdle);
  engine->OnStartServer();
  ASSERT_TRUE(sink_.WaitForProgress(kMailIdle, sessions + 1)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Total received: 6."), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT email FROM candidate ORDER BY email"),
            (std::vector<std::string>{Applicant(0), Applicant(1), Applicant(2), Applicant(3), Applicant(4),
                                      Applicant(5), Applicant(6), Applicant(7)}));
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// The first applicant's stores are held in the database until another
// applicant's store, begun after the first, has ended: the first applicant's next
// resume and the same first message sent again wait for it, so that the
// candidate keeps the later resume and the copy is a duplicate.
TEST_F(ReadAheadTest, StoresOfOneApplicantOrOneMessageKeepTheMailboxOrder) {
  const std::string user = User();
  AddProject("Stores at once", "jobs@agency.example", user);
  const TestMessage first = ResumeOf(0, ".txt");
  TestMessage later = ResumeOf(0, ".txt");
  later.subject = "resume 0 again";
  later.date = MessageDate(10);
  Deliver(user, {first, ResumeOf(2, ".txt"), later, first});
  CandidateStoreHold hold(world_, Applicant(0));
  auto release = std::async(std::launch::async, [&] {
    const bool stored = BecomesTrue("SELECT count(*) FROM candidate WHERE email = '" + Applicant(2) +
                                    "' AND NOT EXISTS (SELECT 1 FROM candidate WHERE email = '" + Applicant(0) + "')");
    // A later store of the first applicant, begun too early, would wait on the lock as well.
    for (int tries = 0; tries < 40 && hold.Waiting() != 2; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hold.Release();
    return stored;
  });
  auto engine = StartEngine();
  EXPECT_TRUE(release.get()) << "the other applicant's store waited for the held one";
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 2, updated: 1). Added to Inbox: 0. Duplicate messages: 1. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT resume_subject FROM candidate WHERE email = '" + Applicant(0) + "'"),
            std::vector<std::string>{"resume 0 again"});
  EXPECT_EQ(Column("SELECT email FROM candidate ORDER BY email"),
            (std::vector<std::string>{Applicant(0), Applicant(2)}));
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A held store keeps its own worker only: the stores of the next applicants
// begin on the other workers as each ends, more of them than there are
// workers, and are counted after it.
TEST_F(ReadAheadTest, AHeldStoreLeavesTheOtherWorkersToTheLaterStores) {
  const std::string user = User();
  AddProject("Stores past a held one", "jobs@agency.example", user);
  std::vector<TestMessage> messages;
  for (int n = 0; n < 5; ++n) messages.push_back(ResumeOf(n, ".txt"));
  Deliver(user, messages);
  CandidateStoreHold hold(world_, Applicant(0));
  auto release = std::async(std::launch::async, [&] {
    const bool stored = BecomesTrue("SELECT (count(*) = 4)::int FROM candidate");
    hold.Release();
    return stored;
  });
  auto engine = StartEngine();
  EXPECT_TRUE(release.get()) << "the later applicants' stores waited for the held one";
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 5, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// While the session waits for a store, the reader reads on, as far as the
// bytes of the messages waiting allow, not a fixed few: twenty letters of one
// applicant, whose stores keep the mailbox's order, the first one's held in
// the database; the session waits for it with the second letter, and every
// later one is read meanwhile (nine were, before the reading was bound by
// bytes).
TEST_F(ReadAheadTest, TheMailboxIsReadOnWhileTheSessionWaitsForAStore) {
  constexpr int kLetters = 20;
  std::vector<ScriptedPop3Server::Message> mailbox;
  for (int n = 0; n < kLetters; ++n) {
    TestMessage letter = ResumeOf(0, ".txt");
    letter.subject = "resume 0 #" + std::to_string(n);
    letter.date = MessageDate(n);
    mailbox.push_back({letter.Text()});
  }
  ScriptedPop3Server server(mailbox);
  const std::string project = Scalar("INSERT INTO project (name, status) VALUES ('Read on', 0) RETURNING id");
  world_.Sql("INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) VALUES (" +
             project + ", 'jobs@agency.example', 'localhost', 'user', '" + ScramblePassword("pass") + "', " +
             std::to_string(PortArg(server.port())) + ")");
  CandidateStoreHold hold(world_, Applicant(0));
  const std::string last = "RETR " + std::to_string(kLetters);
  auto readWhileHeld = std::async(std::launch::async, [&] {
    auto lastRead = [&] {
      const std::vector<std::string> commands = server.Commands();
      return std::count(commands.begin(), commands.end(), last) > 0;
    };
    for (int tries = 0; tries < 400 && hold.Waiting() == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int tries = 0; tries < 200 && !lastRead(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool read = lastRead();
    hold.Release();
    return read;
  });
  auto engine = StartEngine();
  EXPECT_TRUE(readWhileHeld.get()) << "the last letter was not read while the first one's store was held";
  EXPECT_EQ(sink_.CountText("Transaction Errors: 0"), 1) << sink_.Dump();
  Exit(engine);
}

// A message's bytes are held until its store has ended, and the next message
// is read only while those held are fewer than 32 MiB: a mailbox of large
// messages holds one at a time, as a mailbox of one would, where four of
// 95 MiB took twice the memory of one. The first applicant's resume comes
// with a photo of 24 MiB (32 MiB as it travels), its store held in the
// database: the mail server is not asked for the next message meanwhile.
TEST_F(ReadAheadTest, ALargeMessageIsHeldAloneUntilItsStoreHasEnded) {
  TestMessage large = ResumeOf(0, ".txt");
  large.attachments.push_back({"photo.jpg", std::string(std::size_t{24} << 20, '\xff')});
  ScriptedPop3Server server({{large.Text()}, {ResumeOf(1, ".txt").Text()}});
  const std::string project = Scalar("INSERT INTO project (name, status) VALUES ('Large', 0) RETURNING id");
  world_.Sql("INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) VALUES (" +
             project + ", 'jobs@agency.example', 'localhost', 'user', '" + ScramblePassword("pass") + "', " +
             std::to_string(PortArg(server.port())) + ")");
  CandidateStoreHold hold(world_, Applicant(0));
  auto readWhileHeld = std::async(std::launch::async, [&] {
    auto retrieved = [&server] {
      const std::vector<std::string> commands = server.Commands();
      return static_cast<int>(std::count(commands.begin(), commands.end(), "RETR 2"));
    };
    // Once the store waits for the hold, the reader has had seconds to read on.
    for (int tries = 0; tries < 400 && hold.Waiting() == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int tries = 0; tries < 60 && retrieved() == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int read = retrieved();
    hold.Release();
    return read;
  });
  auto engine = StartEngine();
  EXPECT_EQ(readWhileHeld.get(), 0) << "the second message was read while the first one's store was held";
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 2, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  std::vector<std::string> commands = server.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "RETR 2"), 1);
  Exit(engine);
}

}  // namespace
