// The engine's states and commands where no database is configured: the
// start fails with a fatal line and the engine stops again; commands answer
// as the stopped state says; a fatal error queues an error report.

#include "MailTestSupport.h"
#include "RecordingSink.h"
#include "common/LogFile.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerEngine.h"
#include "server/engine/ServerSettings.h"
#include "testing/LibraryRegistration.h"
#include "testing/RefusedRegistryFile.h"
#include "testing/RegistryScope.h"

namespace {

// Runs the real engine against a recording sink and a temporary folder, and judges it by the
// lines, colours, questions and exit points the sink collects. No test stores database settings,
// so each start runs to its failure and back to stopped, and a test waits for the stopped line
// before it looks at results. Settings are stored before the engine that should read them is
// opened. Tests that loop over cases build a sink and an engine for each pass, while the others
// share the fixture's.
class EngineStateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLibrary(KVMAIL_PATH); }

  void Open() {
    engine_ = std::make_unique<CServerEngine>(folder_.path(), sink_, nullptr);
    engine_->Open();
    ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  }

  TemporaryFolder folder_;
  RegistryScope registry_;
  RecordingSink sink_;
  // Declared last, so it is destroyed first, while the sink, registry scope and folder it was
  // started with still exist.
  std::unique_ptr<CServerEngine> engine_;
};

TEST_F(EngineStateTest, StartWithoutDatabaseSettingsStopsAgain) {
  Open();
  EXPECT_EQ(engine_->State(), engine::kStateStopped);
  std::vector<std::string> expected = {"Hirobe Qel Server v.3.2. Build 1248.", "Initializing engine, please wait...",
                                       "Engine loader > Database settings is not configured",
                                       "Engine > Releasing system resources...", "Engine > Server engine is stopped"};
  // The whole list is compared, so an extra, missing or reordered line fails the test. The stopped
  // line comes last, which is why waiting for it in Open is enough.
  EXPECT_EQ(sink_.Texts(), expected);
  EXPECT_EQ(sink_.LinesWith("Database settings is not configured").at(0).first, engine::kLineRed);
}

// Testers' report: a registry file the settings store refused was reported
// as settings that were never configured. Each refusal is said as what it
// is, with the file's path, in the window and in the log.
TEST_F(EngineStateTest, ARefusedRegistryFileIsReportedAsWhatItIs) {
  for (const RefusedRegistryFile& file : RefusedRegistryFiles(registry_.path())) {
    SCOPED_TRACE(file.label);
    file.make();
    // A sink of its own for each pass: the check below wants exactly one line naming the registry
    // path, and lines of earlier passes would add to it.
    RecordingSink sink;
    const std::string logFolder = folder_.path() + "/" + file.label;
    {
      // The inner scope ends both objects before the log file is read. The engine, declared
      // second, goes first, so the log outlives its user.
      CLogFile log("KVServer", logFolder);
      CServerEngine engine(folder_.path(), sink, &log);
      engine.Open();
      ASSERT_TRUE(sink.WaitForText("Engine > Server engine is stopped")) << sink.Dump();
    }
    const std::string line = "Engine loader > " + file.problem;
    EXPECT_EQ(sink.LinesWith(registry_.path()), (std::vector<std::pair<int, std::string>>{{engine::kLineRed, line}}));
    EXPECT_TRUE(sink.LinesWith("Database settings is not configured").empty()) << sink.Dump();
    const std::vector<std::string> logs = FilesIn(logFolder);
    ASSERT_EQ(logs.size(), 1u);
    const std::string logText = ReadFile(logFolder + "/" + logs[0]);
    // The separators around the text make the message a complete field of the log line, not a part
    // of a longer one.
    EXPECT_NE(logText.find(", " + line + ", 0\n"), std::string::npos) << logText;
  }
}

TEST_F(EngineStateTest, ServerTimeoutOutOfRangeIsClampedWithALine) {
  struct Case {
    int stored;
    const char* line;  // nullptr: no line
  };
  // Both sides of each bound are tried: 1 and 10080 (7 * 24 * 60, a week) pass silently, while 0
  // becomes 1 and 10081 becomes 10080.
  const Case cases[] = {
      {0, "Engine > \"Server timeout\" 0 is out of range (1 to 10080 minutes); 1 is used"},
      {-30, "Engine > \"Server timeout\" -30 is out of range (1 to 10080 minutes); 1 is used"},
      {10081, "Engine > \"Server timeout\" 10081 is out of range (1 to 10080 minutes); 10080 is used"},
      {2147483647, "Engine > \"Server timeout\" 2147483647 is out of range (1 to 10080 minutes); 10080 is used"},
      {1, nullptr},
      {10080, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CServerSettings(folder_.path()).SetServerTimeout(c.stored);
    RecordingSink sink;
    CServerEngine engine(folder_.path(), sink, nullptr);
    engine.Open();
    ASSERT_TRUE(sink.WaitForText("Engine > Server engine is stopped")) << sink.Dump();
    std::vector<std::pair<int, std::string>> lines = sink.LinesWith("Server timeout");
    if (!c.line) {
      EXPECT_TRUE(lines.empty()) << sink.Dump();
    } else {
      ASSERT_EQ(lines.size(), 1u) << sink.Dump();
      // The cast makes make_pair yield a pair of int and string, the element type of the recorded
      // lines.
      EXPECT_EQ(lines[0], std::make_pair(static_cast<int>(engine::kLineBlue), std::string(c.line)));
    }
  }
}

TEST_F(EngineStateTest, CommandsOfTheStoppedState) {
  Open();
  engine_->OnDbReparse();
  engine_->OnReceiveEmails();
  engine_->OnStopServer();
  // Three commands give two such lines in total. Nothing waits here, so the answers must be
  // recorded by the time the commands return.
  EXPECT_EQ(sink_.LinesWith("Server is not started").size(), 2u);
  EXPECT_EQ(sink_.LinesWith("Server is not started").at(0).first, engine::kLineBlue);
  EXPECT_TRUE(sink_.Questions().empty());

  engine_->OnStartServer();
  // The count is 2 because the sink still holds the stopped line from Open.
  ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped", 2)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Initializing engine, please wait..."), 2);

  engine_->OnExit();
  EXPECT_TRUE(sink_.WaitForExitPoint(1)) << sink_.Dump();
}

TEST_F(EngineStateTest, FatalErrorQueuesAnErrorReport) {
  CServerSettings settings(folder_.path());
  settings.SetErrorReportingEnabled(1);
  settings.SetSendErrorReportTo("admin@agency.example");
  settings.SetEmailErrorReportSubject("Server failure");
  Open();
  // Open waits only for the stopped line, so this further wait comes before the queue folder is
  // read.
  ASSERT_TRUE(sink_.WaitForText("SMTP connector > To send error messages via e-mail, please configure SMTP settings"))
      << sink_.Dump();
  std::vector<std::string> queued = FilesIn(folder_.path() + "/Queue");
  ASSERT_EQ(queued.size(), 1u);
  std::string report = ReadFile(folder_.path() + "/Queue/" + queued[0]);
  EXPECT_NE(report.find("Subject: Server failure"), std::string::npos) << report;
  EXPECT_NE(report.find("Engine loader > Database settings is not configured"), std::string::npos) << report;
  EXPECT_NE(report.find("Server shutdown."), std::string::npos) << report;
}

TEST_F(EngineStateTest, EachStartSaysAgainThatMailWaitsForSmtpSettings) {
  CServerSettings settings(folder_.path());
  settings.SetErrorReportingEnabled(1);
  settings.SetSendErrorReportTo("admin@agency.example");
  const std::string notice = "SMTP connector > To send error messages via e-mail, please configure SMTP settings";
  Open();
  ASSERT_TRUE(sink_.WaitForText(notice)) << sink_.Dump();
  engine_->OnStartServer();
  ASSERT_TRUE(sink_.WaitForText(notice, 2)) << sink_.Dump();
  // Each failed start queues one report and nothing is sent without SMTP settings, so the first
  // start leaves 1 and the second makes it 2. This line therefore appears once, though the notice
  // appears twice.
  EXPECT_EQ(sink_.CountText("SMTP connector > 2 message(s) in queue"), 1) << sink_.Dump();
  EXPECT_EQ(FilesIn(folder_.path() + "/Queue").size(), 2u);
}

}  // namespace
