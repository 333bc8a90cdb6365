// The engine's states and commands where no database is configured: the
// start fails with a fatal line and the engine stops again; commands answer
// as the stopped state says; a fatal error queues an error report.

#include "MailTestSupport.h"
#include "RecordingSink.h"
#include "ScopedRegistry.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerEngine.h"
#include "server/engine/ServerSettings.h"

namespace {

class EngineStateTest : public ::testing::Test {
 protected:
  void Open() {
    engine_ = std::make_unique<CServerEngine>(folder_.path(), sink_, nullptr);
    engine_->Open();
    ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped")) << sink_.Dump();
  }

  TemporaryFolder folder_;
  ScopedRegistry registry_{folder_.path(), {KVMAIL_PATH}};
  RecordingSink sink_;
  std::unique_ptr<CServerEngine> engine_;
};

TEST_F(EngineStateTest, StartWithoutDatabaseSettingsStopsAgain) {
  Open();
  EXPECT_EQ(engine_->State(), engine::kStateStopped);
  std::vector<std::string> expected = {"Hirobe Qel Server v.3.2. Build 1248.", "Initializing engine, please wait...",
                                       "Engine loader > Database settings is not configured",
                                       "Engine > Releasing system resources...", "Engine > Server engine is stopped"};
  EXPECT_EQ(sink_.Texts(), expected);
  EXPECT_EQ(sink_.LinesWith("Database settings is not configured").at(0).first, engine::kLineRed);
}

TEST_F(EngineStateTest, CommandsOfTheStoppedState) {
  Open();
  engine_->OnDbReparse();
  engine_->OnReceiveEmails();
  engine_->OnStopServer();
  EXPECT_EQ(sink_.LinesWith("Server is not started").size(), 2u);
  EXPECT_EQ(sink_.LinesWith("Server is not started").at(0).first, engine::kLineBlue);
  EXPECT_TRUE(sink_.Questions().empty());

  engine_->OnStartServer();
  ASSERT_TRUE(sink_.WaitForText("Engine > Server engine is stopped", 2)) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Initializing engine, please wait..."), 2);

  engine_->OnExit();
  EXPECT_TRUE(sink_.WaitForCode(engine::kEventExitPoint, 1)) << sink_.Dump();
}

TEST_F(EngineStateTest, FatalErrorQueuesAnErrorReport) {
  CServerSettings settings(folder_.path());
  settings.SetErrorReportingEnabled(1);
  settings.SetSendErrorReportTo("admin@agency.example");
  settings.SetEmailErrorReportSubject("Server failure");
  Open();
  ASSERT_TRUE(sink_.WaitForText("SMTP connector > To send error messages via e-mail, please configure SMTP settings"))
      << sink_.Dump();
  std::vector<std::string> queued = FilesIn(folder_.path() + "/Queue");
  ASSERT_EQ(queued.size(), 1u);
  std::string report = ReadFile(folder_.path() + "/Queue/" + queued[0]);
  EXPECT_NE(report.find("Subject: Server failure"), std::string::npos) << report;
  EXPECT_NE(report.find("Engine loader > Database settings is not configured"), std::string::npos) << report;
  EXPECT_NE(report.find("Server shutdown."), std::string::npos) << report;
}

}  // namespace
