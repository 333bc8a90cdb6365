// The planner options over a run of the client: read once the registry is
// prepared, written back at exit even when the run ends at the logon.

#include <gtest/gtest.h>

#include <QPushButton>

#include "common/SettingsNames.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "manager/shell/ManagerApp.h"
#include "registry/Registry.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"

namespace {

const std::string kWorkKey = std::string(settings::kKeySettings) + "\\Options\\Work";

TEST(PlannerOptionsStartTest, ARunEndedAtTheLogonWritesBackTheValuesItRead) {
  FlowTestEnvironment world;
  TemporaryFolder home("kvmanager");
  EnvironmentScope kvHome("KV_HOME", home.path());
  RegisterLibrary(TQDMO_PATH);  // the logon dialog lists the servers
  registry::Key::Create(registry::Root::CurrentUser, kWorkKey).SetDword("HourFirst", 829);

  CManagerApp app;
  {
    ModalScript script([](QWidget& modal) { modal.findChild<QPushButton*>("cancel")->click(); });
    EXPECT_FALSE(app.InitInstance());
  }
  EXPECT_EQ(app.m_plannerOptions.LoadCount, 1);
  EXPECT_DOUBLE_EQ(app.m_plannerOptions.HourFirst, 8.29);
  app.ExitInstance();

  auto work = registry::Key::Open(registry::Root::CurrentUser, kWorkKey);
  ASSERT_TRUE(work);
  EXPECT_EQ(work->GetDword("HourFirst"), 829u);
  EXPECT_EQ(work->GetDword("HourLast"), 1800u);
  auto month =
      registry::Key::Open(registry::Root::CurrentUser, std::string(settings::kKeySettings) + "\\Options\\Month");
  ASSERT_TRUE(month);
  EXPECT_EQ(month->GetDword("CompressWeekend"), 1u);
}

}  // namespace
