// The client's start against a test database: the logon dialog and its
// connection test, the logon loop with its refusals, the start-up load behind
// the splash, one running copy, the log's last line at exit, and a logon the
// database ends while the client runs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <future>
#include <sstream>

#include "ado/Recordset.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "enginedb/NLEngineDb.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/ErrorReportDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/SharedCollections.h"
#include "manager/search/PageOther.h"
#include "manager/search/SearchWarmUp.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/InstanceGuard.h"
#include "manager/shell/LoginDlg.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ManagerApp.h"
#include "manager/shell/PageCommon.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/SecurityDlg.h"
#include "manager/shell/SetupSheet.h"
#include "manager/shell/SplashDlg.h"
#include "manager/shell/StartupLoad.h"
#include "manager/shell/ViewManager.h"
#include "registry/Registry.h"
#include "sharedgui/ComponentVersions.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/RefusedRegistryFile.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Every line the client's logs hold.
std::string ClientLogText() {
  std::string text;
  QDir folder(QString::fromStdString(CManagerApp::LogFolder()));
  for (const QString& name : folder.entryList({"*.log"}, QDir::Files)) {
    std::ifstream file(folder.filePath(name).toStdString());
    std::stringstream lines;
    lines << file.rdbuf();
    text += lines.str();
  }
  return text;
}

class LogonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLibrary(TQDMO_PATH);
    AddUser("ann", "Secret 1", 2, true);
    AddUser("bob", "pw", 1, false);
    AddUser("root", "Adm1n", 0, true);
  }

  void AddUser(const std::string& login, const std::string& password, int level, bool active) {
    world_.Sql("INSERT INTO app_user (login, password_hash, first_name, last_name, access_level, active) VALUES ('" +
               login + "', kv_password_hash('" + password + "'), 'First " + login + "', 'Last', " +
               std::to_string(level) + ", " + (active ? "true" : "false") + ")");
  }

  std::string LogText() const { return ClientLogText(); }

  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  // A handler that logs on with this login and password and confirms every box.
  static ModalScript::Handler LogOnAs(std::string login, std::string password, int* dialogs) {
    return [login, password, dialogs](QWidget& modal) {
      if (auto* dialog = qobject_cast<CLoginDlg*>(&modal)) {
        ++*dialogs;
        dialog->findChild<QLineEdit*>("login")->setText(QString::fromStdString(login));
        dialog->findChild<QLineEdit*>("password")->setText(QString::fromStdString(password));
        dialog->findChild<QPushButton*>("ok")->click();
      } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        ModalScript::Click(*box);
      } else if (auto* other = qobject_cast<QDialog*>(&modal)) {
        other->accept();  // the error dialogs of the client
      }
    };
  }

  // Confirms every message box and leaves other windows alone.
  static void ConfirmBoxes(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box);
  }

  FlowTestEnvironment world_{FlowTestEnvironment::Logon::Nobody};  // Manager logs on itself
  TemporaryFolder home_{"kvmanager"};
  EnvironmentScope kvHome_{"KV_HOME", home_.path()};
};

TEST_F(LogonTest, ThreeRefusedLogonsEndTheStartAfterTheThirdBox) {
  // Refused alike: a wrong password, and the right password of an inactive user.
  for (const char* login : {"ann", "bob"}) {
    SCOPED_TRACE(login);
    int dialogs = 0;
    CManagerApp app;
    {
      ModalScript script(LogOnAs(login, std::string(login) == "ann" ? "wrong" : "pw", &dialogs));
      EXPECT_FALSE(app.InitInstance());
      const std::string denied = std::string("Access denied: Access to application for user: ") + login + " is denied";
      EXPECT_EQ(script.Boxes(), std::vector<std::string>(3, denied));
    }
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(app.MainFrame(), nullptr);
    app.ExitInstance();
    const std::string log = LogText();
    EXPECT_EQ(Count(log, std::string("Access to application for user: ") + login + " is denied, 0"), 3) << log;
    EXPECT_TRUE(EndsWith(log, ", System shutdown, 1\n")) << log;
  }
}

// Testers' report: a registry file the settings store refused was taken for
// missing settings, and the start went on to boxes saying "Reinstall
// application". Now it ends before the logon, with what is wrong with the
// file shown and logged.
TEST(ManagerStartTest, ARefusedRegistryFileEndsTheStartWithWhatIsWrongWithIt) {
  TemporaryFolder home("kvmanager");
  EnvironmentScope kvHome("KV_HOME", home.path());
  RegistryScope registry;
  for (const RefusedRegistryFile& file : RefusedRegistryFiles(registry.path())) {
    SCOPED_TRACE(file.label);
    file.make();
    std::vector<std::string> errors;
    int otherWindows = 0;
    CManagerApp app;
    {
      ModalScript script([&](QWidget& modal) {
        if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&modal))
          errors.push_back(dialog->GetText());
        else
          ++otherWindows;  // the logon dialog, a message box
        modal.close();
      });
      EXPECT_FALSE(app.InitInstance());
    }
    app.ExitInstance();
    EXPECT_EQ(errors, std::vector<std::string>{file.problem});
    EXPECT_EQ(otherWindows, 0);
    const std::string log = ClientLogText();
    EXPECT_NE(log.find(", " + file.problem + ", 0\n"), std::string::npos) << log;
  }
}

// A log file that cannot be opened (its folder's name taken by a file) ends
// the start with its box, before the logon is asked for.
TEST_F(LogonTest, ALogFileThatCannotBeOpenedEndsTheStart) {
  std::string blocked = CManagerApp::LogFolder();
  while (!blocked.empty() && blocked.back() == '/') blocked.pop_back();
  QDir().mkpath(QFileInfo(QString::fromStdString(blocked)).path());
  std::ofstream(blocked) << "not a folder";
  CManagerApp app;
  {
    ModalScript script(ConfirmBoxes);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe: Can't open the Log file"});
    EXPECT_EQ(script.Answered(), 1) << "no logon dialog";
  }
  app.ExitInstance();
}

TEST_F(LogonTest, CancelEndsTheStartAtOnce) {
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script([&dialogs](QWidget& modal) {
      ++dialogs;
      modal.findChild<QPushButton*>("cancel")->click();
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(script.Boxes().empty());
  }
  EXPECT_EQ(dialogs, 1);
  app.ExitInstance();
  EXPECT_EQ(Count(LogText(), "is denied"), 0);
}

TEST_F(LogonTest, AGoodLogonReachesTheFrameWithTheUserAndTheTablesLoaded) {
  world_.Sql("INSERT INTO client (name) VALUES ('Acme')");
  int dialogs = 0;
  CManagerApp app;
  {
    // The first attempt is refused, the second succeeds.
    ModalScript script(
        [&dialogs](QWidget& modal) { LogOnAs("ann", dialogs == 0 ? "wrong" : "Secret 1", &dialogs)(modal); });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(script.Boxes().size(), 1u);
  }
  EXPECT_EQ(dialogs, 2);
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_FALSE(app.MainFrame()->IsLoading());
  EXPECT_EQ(gc_user.GetLogin(), "ann");
  EXPECT_EQ(gc_user.GetAccessLevel(), CLoginInfo::kRecruiter);
  EXPECT_EQ(std::to_string(gc_user.GetUserId()), world_.Scalar("SELECT id FROM app_user WHERE login = 'ann'"));
  EXPECT_EQ(gc_user.GetFirstName(), "First ann");
  LONG clients = 0, users = 0;
  g_pIClients->get_Count(&clients);
  g_pIUsers->get_Count(&users);
  EXPECT_EQ(clients, 1);
  EXPECT_EQ(users, 3);
  // The logon remembered the user (first run: remember on).
  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_EQ(std::string(store.GetString(settings::kCurrentUser)), "ann");
  EXPECT_EQ(store.GetDword(settings::kFirst), 1u);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM logon_session"), "1");

  // The logon's token is of no use once Manager has ended.
  app.ExitInstance();
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM logon_session"), "0");
  EXPECT_EQ(g_pIFirstNames.Get(), nullptr);
  EXPECT_EQ(g_pICandidateStatuss.Get(), nullptr);
  const std::string log = LogText();
  EXPECT_NE(log.find("Start Hirobe engine - Version 3.41. Last build on 04/01/11 , 1"), std::string::npos) << log;
  EXPECT_TRUE(EndsWith(log, ", System shutdown, 1\n")) << log;
}

// Testers' report: with "Search form by default" the client opened on a
// search form whose Status and Project boxes were empty, and a search from it
// left out every candidate that carries a status. The form's lists are filled
// once the start-up load has ended.
TEST_F(LogonTest, AStartOnTheSearchFormOffersItsListsAndFindsCandidatesWithAStatus) {
  world_.Sql(
      "INSERT INTO project (name, status) VALUES ('Harbour Project', 0);"
      "INSERT INTO candidate_status (status_name) VALUES ('Interviewed');"
      "INSERT INTO candidate (id, first_name, last_name) VALUES (501, 'Nora', 'Free');"
      "INSERT INTO candidate (id, first_name, last_name, status)"
      "  SELECT 502, 'Stan', 'Seen', id FROM candidate_status WHERE status_name = 'Interviewed'");
  CRegistrySettings(settings::kKeyOptions).SetDword(1, settings::kSearchFormByDefault);
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(LogOnAs("root", "Adm1n", &dialogs));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(script.Boxes().empty());
  }
  EXPECT_EQ(g_nCurrentPage, 18);
  auto* form = qobject_cast<CUdfForm*>(app.MainFrame()->ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(form);
  auto items = [](const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    return texts;
  };
  const QComboBox& status = *form->OtherPage().findChild<QComboBox*>("Status");
  const QComboBox& project = *form->OtherPage().findChild<QComboBox*>("Project");
  EXPECT_TRUE(items(status).contains("Interviewed")) << items(status).join(", ").toStdString();
  EXPECT_EQ(status.currentText(), "Not required");
  EXPECT_EQ(items(project), (QStringList{"Any projects", "Harbour Project"}));
  WindowSnapshots::Save(app.MainFrame(), "SearchFormAtStart");

  QSignalSpy finished(form, &CUdfForm::SearchFinished);
  ASSERT_TRUE(form->Search(0));
  ASSERT_TRUE(finished.wait(20000));
  std::vector<LONG> found = form->Results().Ids();
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<LONG>{501, 502}));
  app.ExitInstance();
}

// Testers' report: a client left open overnight answered every search,
// load and save with "You are not logged on." until it was restarted: the
// database had ended its logon. Now the logon dialog asks the user for her
// password again (her name filled in and fixed, the server the one in use)
// and the search runs with the criteria typed before it; a cancel leaves
// the search failed with the usual error, and the next search asks again.
TEST_F(LogonTest, ALogonEndedUnderTheRunningFrameIsAskedForAgainAndTheSearchRuns) {
  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name) VALUES (501, 'Nora', 'Free');"
      "INSERT INTO candidate (id, first_name, last_name) VALUES (502, 'Stan', 'Seen')");
  CRegistrySettings(settings::kKeyOptions).SetDword(1, settings::kSearchFormByDefault);
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(LogOnAs("ann", "Secret 1", &dialogs));
    ASSERT_TRUE(app.InitInstance());
  }
  // The night comes after the start's background work.
  ASSERT_TRUE(WaitUntil([] { return !CSearchWarmUp::Running(); }, 20000));
  auto* form = qobject_cast<CUdfForm*>(app.MainFrame()->ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(form);
  form->OtherPage().findChild<QLineEdit*>("LastName")->setText("Seen");
  const std::string ended = world_.Scalar("SELECT encode(token_hash, 'hex') FROM logon_session");
  // As the database sees a logon nobody used all night.
  world_.Sql("UPDATE logon_session SET last_used = clock_timestamp() - interval '13 hours'");

  struct Step {
    const char* answer;  // the button pressed in the logon dialog
    std::vector<LONG> found;
    bool refused;  // the search failed with the refusal
  };
  const Step steps[] = {{"cancel", {}, true}, {"ok", {502}, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.answer);
    std::vector<std::string> asked;  // what each dialog offered: name, whether fixed, connection settings
    std::vector<std::string> boxes;
    {
      ModalScript script([&](QWidget& modal) {
        if (auto* dialog = qobject_cast<CLoginDlg*>(&modal)) {
          ++dialogs;
          auto* login = dialog->findChild<QLineEdit*>("login");
          asked.push_back(login->text().toStdString() + (login->isReadOnly() ? " fixed" : " open") +
                          (dialog->findChild<QPushButton*>("advanced")->isVisible() ? " advanced" : ""));
          dialog->findChild<QLineEdit*>("password")->setText("Secret 1");
          WindowSnapshots::Save(dialog, "LoginDlg-ended");
          dialog->findChild<QPushButton*>(step.answer)->click();
        } else {
          ConfirmBoxes(modal);
        }
      });
      ASSERT_TRUE(form->Search(0));
      ASSERT_TRUE(WaitUntil([&] { return !form->IsBusy(); }, 20000));
      boxes = script.Boxes();
    }
    EXPECT_EQ(asked, std::vector<std::string>{"ann fixed"});
    ASSERT_EQ(boxes.size(), step.refused ? 1u : 0u);
    if (step.refused) {
      EXPECT_NE(boxes[0].find("Description = You are not logged on."), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(form->Results().Ids(), step.found);
    EXPECT_EQ(form->OtherPage().findChild<QLineEdit*>("LastName")->text(), "Seen");
  }
  EXPECT_EQ(dialogs, 3);  // the start's, the cancelled one, the one answered
  // The ended logon was replaced with a new one of the same user.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM logon_session"), "1");
  EXPECT_NE(world_.Scalar("SELECT encode(token_hash, 'hex') FROM logon_session"), ended);
  EXPECT_EQ(world_.Scalar("SELECT u.login FROM logon_session s JOIN app_user u ON u.id = s.user_id"), "ann");
  EXPECT_EQ(gc_user.GetLogin(), "ann");
  app.ExitInstance();
}

// Testers' report: a recruiter's first search of the day waited up to a
// second where the same search took a few hundredths afterwards: it ran on a
// database process that had never run the search, and paid for compiling the
// procedures and loading their dictionaries. Once the start has ended, every
// session the client keeps has run the search page's calls.
TEST_F(LogonTest, AfterTheStartEverySessionOfThePoolHasRunTheSearch) {
  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name) VALUES (501, 'Nora', 'Free');"
      "INSERT INTO candidate (id, first_name, last_name) VALUES (502, 'Stan', 'Seen')");
  // What the session it runs on has compiled of the PL/pgSQL procedures.
  world_.Sql(
      "CREATE FUNCTION msp_SCompiledHere() RETURNS TABLE (compiled text) LANGUAGE sql SECURITY DEFINER AS $$"
      "  SELECT coalesce(string_agg(ident, ';' ORDER BY ident), '') FROM pg_backend_memory_contexts"
      "   WHERE name = 'PL/pgSQL function' $$;"
      "GRANT EXECUTE ON FUNCTION msp_SCompiledHere() TO kv_client");
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(LogOnAs("ann", "Secret 1", &dialogs));
    ASSERT_TRUE(app.InitInstance());
  }
  ASSERT_TRUE(WaitUntil([] { return !CSearchWarmUp::Running(); }, 20000));

  // Every session of the client's pool at once, each in its own data object.
  const int sessions = std::stoi(world_.Scalar(
      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND usename = 'kv_client'"));
  EXPECT_GE(sessions, 2);
  std::vector<ComPtr<IBase>> bases(static_cast<std::size_t>(sessions));
  for (auto& base : bases) {
    ASSERT_EQ(CreateInstance(CLSID_BaseObj, &base), S_OK);
    ComPtr<ado::IRecordset> rows;
    ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_SCompiledHere"), nullptr, nullptr, rows.GetAddressOf()),
              S_OK);
    Variant compiled;
    ASSERT_EQ(rows->GetFieldValue(Bstr("compiled"), &compiled), S_OK);
    const std::string text = compiled.bstrVal().str();
    EXPECT_NE(text.find("msp_dcandidateskillstemp()"), std::string::npos) << text;
    EXPECT_NE(text.find("msp_icandidateskillstemp("), std::string::npos) << text;
    EXPECT_NE(text.find("kv_found_candidate_ids("), std::string::npos) << text;
  }
  // No session was opened for the questions: they went to the pool's.
  EXPECT_EQ(world_.Scalar(
                "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND usename = 'kv_client'"),
            std::to_string(sessions));
  bases.clear();
  app.ExitInstance();
}

// The warm-up runs in the background: a call of it that the database
// refuses for an ended logon ends it, and does not bring up the logon dialog
// (which the user would see without having done anything).
TEST_F(LogonTest, AWarmUpRefusedForAnEndedLogonAsksNobody) {
  world_.Sql(
      "DO $$ DECLARE f regprocedure := 'msp_SCandidateIds'::regproc; BEGIN"
      "  EXECUTE format('ALTER FUNCTION %s RENAME TO msp_SCandidateIds_away', f);"
      "  EXECUTE format('CREATE FUNCTION msp_SCandidateIds(%s) RETURNS TABLE (ids text) LANGUAGE plpgsql AS "
      "    $b$ BEGIN RAISE EXCEPTION ''You are not logged on.'' USING ERRCODE = ''insufficient_privilege''; END $b$',"
      "    pg_get_function_identity_arguments(f));"
      "  GRANT EXECUTE ON FUNCTION msp_SCandidateIds TO kv_client;"
      "END $$");
  int dialogs = 0;
  CManagerApp app;
  {
    // The start's dialog logs on; one asked later is cancelled.
    ModalScript script([&dialogs](QWidget& modal) {
      auto* dialog = qobject_cast<CLoginDlg*>(&modal);
      if (dialog && dialogs > 0) {
        ++dialogs;
        dialog->findChild<QPushButton*>("cancel")->click();
      } else {
        LogOnAs("ann", "Secret 1", &dialogs)(modal);
      }
    });
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(WaitUntil([] { return !CSearchWarmUp::Running(); }, 20000));
    EXPECT_TRUE(script.Boxes().empty());
  }
  EXPECT_EQ(dialogs, 1);  // the start's
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM logon_session"), "1");
  app.ExitInstance();
}

// What the balloon of a dialog shows ("caption\ntext"); "closed" once the
// dialog has ended with OK.
std::string DialogAnswer(const QDialog& dialog, const CBalloonTip& balloon) {
  if (dialog.result() == QDialog::Accepted) return "closed";
  if (!balloon.IsVisible() || !balloon.Popup()) return "no balloon";
  return (balloon.Popup()->Caption() + "\n" + balloon.Popup()->Text()).toStdString();
}

// Testers' report: the setup's password dialog compared the typed current
// password with one the client never holds, so the real one was refused and
// an empty one let any new password through. A recruiter now changes her
// password with the current one, which the database checks; the next start
// logs on only with the new one.
TEST_F(LogonTest, ARecruiterChangesHerPasswordInTheSetupAndLogsOnWithTheNewOne) {
  struct Step {
    const char* current;
    const char* next;
    const char* confirmation;
    std::string answer;
  };
  const std::string correct = "Please correct the following issue:\n";
  const std::vector<Step> steps = {
      {"", "Secret 22", "Secret 22", "Required field is empty!\nYou should specify Current Password field"},
      {"Secret 1", "", "", correct + "The password must have at least 8 characters."},
      {"Secret 1", "Secret7", "Secret7", correct + "The password must have at least 8 characters."},
      {"Secret 1", "Secret 22", "Secret 2", correct + "The New Password and Confirm Password do not match."},
      {"secret 1", "Secret 22", "Secret 22", correct + "You entered wrong value of Current Password."},
      {"Secret 1", "Secret 22", "Secret 22", "closed"},
  };
  const std::string hash = "SELECT password_hash FROM app_user WHERE login = 'ann'";
  std::vector<std::string> answers;
  std::string hashes;  // before each step
  {
    int dialogs = 0;
    CManagerApp app;
    {
      ModalScript script(LogOnAs("ann", "Secret 1", &dialogs));
      ASSERT_TRUE(app.InitInstance());
    }
    CSetupSheet* shownSheet = nullptr;
    ModalScript script([&](QWidget& modal) {
      if (auto* sheet = qobject_cast<CSetupSheet*>(&modal)) {
        // Pressed once this handler has returned, so that the script sees the dialog it opens.
        shownSheet = sheet;
        QPushButton* change = sheet->CommonPage()->findChild<QPushButton*>("changePassword");
        ModalScript::Later(change, [change] { change->click(); });
      } else if (auto* dialog = qobject_cast<CSecurityDlg*>(&modal)) {
        EXPECT_EQ(dialog->windowTitle(), "Security");
        EXPECT_EQ(dialog->findChild<QLabel*>("title")->text(), "Change your account password");
        for (const Step& step : steps) {
          hashes += world_.Scalar(hash) + "|";
          dialog->findChild<QLineEdit*>("currentPassword")->setText(step.current);
          dialog->findChild<QLineEdit*>("newPassword")->setText(step.next);
          dialog->findChild<QLineEdit*>("confirmPassword")->setText(step.confirmation);
          if (step.answer == "closed") WindowSnapshots::Save(dialog, "SecurityDlg");
          dialog->findChild<QPushButton*>("ok")->click();
          answers.push_back(DialogAnswer(*dialog, dialog->Balloon()));
          if (step.answer.find("wrong value") != std::string::npos) WindowSnapshots::Save(dialog, "SecurityDlg-wrong");
        }
        // The sheet's OK, once the dialog has closed.
        if (shownSheet)
          ModalScript::Later(
              shownSheet, [shownSheet] { shownSheet->accept(); }, 50);
      } else {
        ConfirmBoxes(modal);
      }
    });
    app.MainFrame()->Command(cmd::kSetup)->trigger();
    EXPECT_TRUE(script.Boxes().empty());
    app.ExitInstance();
  }
  std::vector<std::string> expected;
  for (const Step& step : steps) expected.push_back(step.answer);
  EXPECT_EQ(answers, expected);
  // Nothing was stored before the last step.
  const std::string first = hashes.substr(0, hashes.find('|') + 1);
  std::string same;
  for (std::size_t i = 0; i < steps.size(); ++i) same += first;
  EXPECT_EQ(hashes, same);
  EXPECT_NE(world_.Scalar(hash) + "|", first);

  // The password remembered at the first logon was changed with it: the
  // next start offers the new one, which logs on at once.
  {
    int dialogs = 0;
    CManagerApp app;
    ModalScript script([&dialogs](QWidget& modal) {
      if (auto* dialog = qobject_cast<CLoginDlg*>(&modal)) {
        ++dialogs;
        EXPECT_EQ(dialog->findChild<QLineEdit*>("login")->text(), "ann");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("password")->text(), "Secret 22");
        dialog->findChild<QPushButton*>("ok")->click();
      } else {
        ConfirmBoxes(modal);
      }
    });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(dialogs, 1);
    app.ExitInstance();
  }

  // The next start refuses the old password and takes the new one.
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(
        [&dialogs](QWidget& modal) { LogOnAs("ann", dialogs == 0 ? "Secret 1" : "Secret 22", &dialogs)(modal); });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Access denied: Access to application for user: ann is denied"});
  }
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(gc_user.GetLogin(), "ann");
  app.ExitInstance();
}

TEST_F(LogonTest, AFailingUserCheckEndsTheStartWithoutAnotherAttempt) {
  world_.Sql("ALTER PROCEDURE msp_SUserLogon(text, text) RENAME TO msp_SUserLogon_away");
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(LogOnAs("ann", "Secret 1", &dialogs));
    EXPECT_FALSE(app.InitInstance());
    for (const auto& box : script.Boxes()) EXPECT_EQ(box.find("Access denied"), std::string::npos) << box;
  }
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(app.MainFrame(), nullptr);
  app.ExitInstance();
}

TEST_F(LogonTest, ACollectionAfterTheFirstThatCannotBeCreatedEndsTheStartWithOneLogLine) {
  registry::DeleteTree(registry::Root::ClassesRoot,
                       "CLSID\\{F3A7D025-4377-4C4C-A297-230A5576138C}");  // MailPatternsObj
  int dialogs = 0;
  CManagerApp app;
  {
    ModalScript script(LogOnAs("root", "Adm1n", &dialogs));
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(script.Boxes().empty());
  }
  app.ExitInstance();
  EXPECT_EQ(Count(LogText(),
                  ", Failed function CreateInstance(__uuidof(MailPatternsObj)). Reinstall application. File: Manager, "
                  "line 410., 0\n"),
            1)
      << LogText();
}

// The database engine library gone: OK says which call failed, and the
// dialog stays open for another try, nothing remembered.
TEST_F(LogonTest, WithoutTheEngineLibraryOkSaysSoAndKeepsTheDialogOpen) {
  // BaseObj's library is not where the registry says; put back at the end.
  registry::Key server = registry::Key::Create(registry::Root::ClassesRoot,
                                               "CLSID\\{9F174308-7032-422D-9777-7BF408E79894}\\InprocServer32");
  const std::string installed = server.GetString("").value_or("");
  server.SetString("", home_.Join("gone/libNLEngineDb.so"));
  CLoginDlg dialog;
  dialog.open();
  dialog.findChild<QLineEdit*>("login")->setText("ann");
  dialog.findChild<QLineEdit*>("password")->setText("Secret 1");
  std::vector<std::string> errors;
  std::vector<std::string> otherWindows;
  ModalScript script([&](QWidget& modal) {
    if (qobject_cast<CLoginDlg*>(&modal)) return;  // the dialog under test
    if (auto* shown = qobject_cast<CErrorMessageDlg*>(&modal))
      errors.push_back(shown->GetText());
    else
      otherWindows.push_back(modal.metaObject()->className());
    modal.close();
  });
  dialog.findChild<QPushButton*>("ok")->click();
  const bool answered = WaitUntil([&] { return !errors.empty() && !dialog.IsBusy(); });
  server.SetString("", installed);
  ASSERT_TRUE(answered);
  EXPECT_EQ(errors, std::vector<std::string>{"Failed function m_pIBase.CreateInstance()."});
  EXPECT_EQ(otherWindows, std::vector<std::string>{});
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("login")->isEnabled());
  EXPECT_TRUE(dialog.findChild<QPushButton*>("ok")->isEnabled());
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("remember")->isVisible());
  const auto key = registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase);
  EXPECT_FALSE(key.GetDword(settings::kFirst).has_value());
  EXPECT_FALSE(key.GetString(settings::kCurrentUser).has_value());
  dialog.reject();
}

TEST_F(LogonTest, CancelStillKeepsTheChangedConnectionSettingsButNoLogon) {
  CLoginDlg dialog;
  dialog.open();
  dialog.findChild<QPushButton*>("advanced")->click();
  dialog.findChild<QLineEdit*>("database")->setText("other_db");
  dialog.findChild<QLineEdit*>("login")->setText("ann");
  dialog.findChild<QPushButton*>("cancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  const auto key = registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase);
  EXPECT_EQ(key.GetString(settings::kDatabase), "other_db");
  EXPECT_FALSE(key.GetString(settings::kCurrentUser).has_value());
  EXPECT_FALSE(key.GetDword(settings::kFirst).has_value());
}

TEST_F(LogonTest, TheCurrentUserIsLoadedOnlyForAnActiveUserWithTheRightPassword) {
  world_.Sql(
      "UPDATE app_user SET middle_name = 'M', email = 'ann@agency.example', pop_login = 'ann.pop', pop_server = "
      "'pop.example', pop_port = 995, smtp_login = 'ann.smtp', smtp_server = 'smtp.example', smtp_port = 587, "
      "auth_type = 2 WHERE login = 'ann'");
  CLoginInfo user;
  EXPECT_EQ(user.GetUserId(), -1);
  EXPECT_EQ(user.GetAccessLevel(), 0);
  struct Case {
    const char* login;
    const char* password;
  };
  for (const Case& refused :
       {Case{"nobody", "x"}, Case{"ann", "secret 1"}, Case{"bob", "pw"}, Case{"Ann", "Secret 1"}}) {
    std::string error;
    EXPECT_FALSE(user.Init(Bstr(refused.login), Bstr(refused.password), error));
    EXPECT_EQ(error, std::string("Access to application for user: ") + refused.login + " is denied");
    EXPECT_EQ(user.GetLogin(), refused.login);
    EXPECT_EQ(user.GetUserId(), -1);
  }
  std::string error;
  ASSERT_TRUE(user.Init(Bstr("ann"), Bstr("Secret 1"), error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(std::to_string(user.GetUserId()), world_.Scalar("SELECT id FROM app_user WHERE login = 'ann'"));
  EXPECT_EQ(user.GetAccessLevel(), CLoginInfo::kRecruiter);
  EXPECT_EQ(user.GetLogin(), "ann");
  EXPECT_EQ(user.GetFirstName(), "First ann");
  EXPECT_EQ(user.GetLastName(), "Last");
  EXPECT_EQ(user.GetMiddleName(), "M");
  EXPECT_EQ(user.GetEmailAddress(), "ann@agency.example");
  EXPECT_EQ(user.GetPopLogin(), "ann.pop");
  EXPECT_EQ(user.GetPopServer(), "pop.example");
  EXPECT_EQ(user.GetPopPort(), 995);
  EXPECT_EQ(user.GetSmtpLogin(), "ann.smtp");
  EXPECT_EQ(user.GetSmtpServer(), "smtp.example");
  EXPECT_EQ(user.GetSmtpPort(), 587);
  EXPECT_EQ(user.GetAuthType(), 2);
}

// A command only administrators may use: for an administrator it stays as
// it was, enabled or not; a manager and a recruiter find it disabled.
TEST_F(LogonTest, AnAdministratorsCommandIsDisabledForEveryoneElse) {
  AddUser("mia", "Secret 2", 1, true);
  struct Case {
    const char* login;
    const char* password;
    bool enabledBefore;
    bool enabledAfter;
  };
  const Case cases[] = {
      {"root", "Adm1n", true, true},     {"root", "Adm1n", false, false},  {"mia", "Secret 2", true, false},
      {"mia", "Secret 2", false, false}, {"ann", "Secret 1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.login) + (c.enabledBefore ? " enabled" : " disabled"));
    CLoginInfo user;
    std::string error;
    ASSERT_TRUE(user.Init(Bstr(c.login), Bstr(c.password), error)) << error;
    QAction command("Users");
    command.setEnabled(c.enabledBefore);
    user.UpdateAdminCmdUI(command);
    EXPECT_EQ(command.isEnabled(), c.enabledAfter);
  }
}

// Testers' report: the first logon put the cursor in Name although the name
// was filled in, so a password typed at once went into Name, where the
// refusal showed it. Typing starts in the password once a name is there.
TEST_F(LogonTest, TypingStartsInThePasswordWhenTheNameIsFilledIn) {
  struct Case {
    const char* label;
    DWORD first;
    DWORD remember;
    const char* focused;
  };
  const Case cases[] = {
      {"first run, admin proposed", 0, 0, "password"},
      {"name and password remembered", 1, 1, "password"},
      {"nothing remembered", 1, 0, "login"},
  };
  for (const Case& c : cases) {
    CRegistrySettings store(settings::kKeyDatabase);
    store.SetDword(c.first, settings::kFirst);
    store.SetDword(c.remember, settings::kRemember);
    store.SetString("ann", settings::kCurrentUser);
    store.SetCurrentPwd(Bstr("Secret 1"));
    CLoginDlg dialog;
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.focusWidget()) << c.label;
    EXPECT_EQ(dialog.focusWidget()->objectName(), c.focused) << c.label;
    const QString name = dialog.findChild<QLineEdit*>("login")->text();
    if (std::string(c.focused) == "password") {
      QTest::keyClicks(dialog.focusWidget(), "typed");
      EXPECT_EQ(dialog.findChild<QLineEdit*>("login")->text(), name) << c.label;
      EXPECT_TRUE(dialog.findChild<QLineEdit*>("password")->text().endsWith("typed")) << c.label;
    }
  }
}

TEST_F(LogonTest, TheDialogOpensWithItsCaptionAndTheFirstRunProposal) {
  CLoginDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Hirobe 3.4 - Logon");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("login")->text(), "admin");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("password")->text(), "");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("password")->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("remember")->isChecked());
  QApplication::processEvents();
  WindowSnapshots::Save(&dialog, "LoginDlg");
  auto* advanced = dialog.findChild<QPushButton*>("advanced");
  auto* part = dialog.findChild<QWidget*>("advancedPart");
  EXPECT_FALSE(part->isVisible());
  EXPECT_EQ(advanced->text(), "Advanced >>");
  advanced->click();
  EXPECT_TRUE(part->isVisible());
  EXPECT_EQ(advanced->text(), "<< Hide");
  // The server the settings name is offered.
  EXPECT_EQ(dialog.findChild<QComboBox*>("server")->currentText().toStdString(),
            world_.Database().host() + "," + world_.Database().port());
  QApplication::processEvents();
  WindowSnapshots::Save(&dialog, "LoginDlg-advanced");

  // "System (peer) only" bars the SQL login and password.
  auto* sqlLogin = dialog.findChild<QLineEdit*>("sqlLogin");
  EXPECT_TRUE(sqlLogin->isEnabled());
  dialog.findChild<QAbstractButton*>("windowsOnly")->click();
  EXPECT_FALSE(sqlLogin->isEnabled());
  dialog.findChild<QAbstractButton*>("sqlAndWindows")->click();
  EXPECT_TRUE(sqlLogin->isEnabled());
  advanced->click();
  EXPECT_FALSE(part->isVisible());
  EXPECT_EQ(advanced->text(), "Advanced >>");
}

// Testers' report: the connection settings spoke of SQL Server and Windows,
// which this system does not use. They name the database server and the
// system's (peer) authentication.
TEST_F(LogonTest, TheConnectionSettingsNameWhatThisSystemUses) {
  CLoginDlg dialog;
  dialog.show();
  dialog.findChild<QPushButton*>("advanced")->click();
  EXPECT_EQ(dialog.findChild<QAbstractButton*>("sqlAndWindows")->text(), "Database login and system (peer)");
  EXPECT_EQ(dialog.findChild<QAbstractButton*>("windowsOnly")->text(), "System (peer) only");
  EXPECT_EQ(dialog.findChild<QGroupBox*>("advancedPart")->title(), "Connection to the database server");
  EXPECT_EQ(dialog.findChild<QWidget*>("refreshServers")->toolTip(), "Refresh database servers");
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Database server:")) << texts.join('|').toStdString();
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    texts << widget->toolTip();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) texts << group->title();
  }
  for (const QString& text : texts)
    EXPECT_FALSE(text.contains("SQL Server") || text.contains("Windows") || text.contains("MS ")) << text.toStdString();
  QApplication::processEvents();
  WindowSnapshots::Save(&dialog, "LoginDlg-connection-texts");
}

TEST_F(LogonTest, RefreshListsTheKnownServersAndKeepsTheStoredOneSelected) {
  TemporaryFolder services{"kvservices"};
  {
    std::ofstream file(services.Join("user.conf"));
    file << "[agency]\nhost=db.agency.example\nport=5433\ndbname=hirobe\n";
  }
  EnvironmentScope userFile{"PGSERVICEFILE", services.Join("user.conf")};
  EnvironmentScope systemFolder{"PGSYSCONFDIR", services.Join("none")};
  CLoginDlg dialog;
  dialog.show();
  auto* server = dialog.findChild<QComboBox*>("server");
  const QString stored = server->currentText();
  dialog.findChild<QAbstractButton*>("refreshServers")->click();
  EXPECT_GE(server->findText("db.agency.example,5433"), 0);
  EXPECT_EQ(server->currentText(), stored);
}

// A listing that fails with neither a COM error nor a raised text is
// logged with the system's last error number and shown in the error report
// dialog; the stored server stays selected.
TEST_F(LogonTest, AListingThatFailsUnexpectedlyIsLoggedAndReported) {
  CLoginDlg dialog;
  dialog.show();
  auto* server = dialog.findChild<QComboBox*>("server");
  const QString stored = server->currentText();
  RegisterLibrary(THROWING_SQLSERVERS_PATH);
  LogFileOptions options;
  options.flavour = LogFlavour::Client;
  options.version = kClientVersion;
  CLogFile log("Hirobe", CManagerApp::LogFolder(), options);
  ASSERT_TRUE(log.Open());
  g_pLogFile = &log;
  std::vector<std::string> reports;
  ModalScript script([&reports](QWidget& modal) {
    if (auto* report = qobject_cast<CErrorReportDlg*>(&modal))
      reports.push_back(report->windowTitle().toStdString() + ": " + report->GetErrorText());
    modal.close();
  });
  dialog.findChild<QAbstractButton*>("refreshServers")->click();
  g_pLogFile = nullptr;
  log.Close();

  const std::string text = "error dmolistservers unhandled exception (5)";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].substr(0, reports[0].find("\r\n")), "Bug Report: Hirobe: " + text);
  EXPECT_EQ(Count(LogText(), text + ", 0\n"), 1) << LogText();
  EXPECT_EQ(server->count(), 1);
  EXPECT_EQ(server->currentText(), stored);
}

TEST_F(LogonTest, WithoutRememberTheLogonLeavesNoPasswordInTheRegistry) {
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetDword(1, settings::kFirst);
  store.SetDword(1, settings::kRemember);
  store.SetString("ann", settings::kCurrentUser);
  store.SetCurrentPwd(Bstr("Secret 1"));
  store.SetDword(7, settings::kTimeout);

  CLoginDlg dialog;
  EXPECT_EQ(dialog.findChild<QLineEdit*>("login")->text(), "ann");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("password")->text(), "Secret 1");
  dialog.findChild<QCheckBox*>("remember")->setChecked(false);
  dialog.open();
  dialog.findChild<QPushButton*>("ok")->click();
  // While the server is asked: the countdown from the time-out, the inputs barred.
  EXPECT_TRUE(dialog.IsBusy());
  EXPECT_EQ(dialog.findChild<QLabel*>("waitText")->text(), "Waiting for server response (7 sec)");
  WindowSnapshots::Save(&dialog, "LoginDlg-waiting");
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("remember")->isVisible());
  EXPECT_FALSE(dialog.findChild<QPushButton*>("cancel")->isEnabled());
  dialog.reject();  // refused while busy
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetLogin(), "ann");
  EXPECT_EQ(dialog.GetPassword(), "Secret 1");

  const auto key = registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase);
  EXPECT_FALSE(key.GetString(settings::kCurrentPwd).has_value());
  EXPECT_FALSE(key.GetString(settings::kCurrentUser).has_value());
  EXPECT_EQ(key.GetDword(settings::kRemember), 0u);
  // The next opening proposes nobody.
  CLoginDlg next;
  EXPECT_EQ(next.findChild<QLineEdit*>("login")->text(), "");
  EXPECT_FALSE(next.findChild<QCheckBox*>("remember")->isChecked());
}

TEST_F(LogonTest, CheckConnectionReportsSuccessOrTheFailureAndKeepsTheDialogOpen) {
  struct Case {
    const char* database;  // empty: the test database
    std::string box;
  };
  const Case cases[] = {
      {"", "Connection: Success! Connection to the database server succeeded."},
      {"no_such_database", "Error: "},
  };
  for (const auto& c : cases) {
    CLoginDlg dialog;
    dialog.open();
    dialog.findChild<QPushButton*>("advanced")->click();
    if (*c.database) dialog.findChild<QLineEdit*>("database")->setText(c.database);
    ModalScript script(ConfirmBoxes);
    auto* check = dialog.findChild<QPushButton*>("checkConnection");
    check->click();
    EXPECT_EQ(check->text(), "Waiting for connection");
    EXPECT_EQ(dialog.findChild<QLabel*>("waitText")->text(), "Elapsed time: 0 sec");
    ASSERT_TRUE(WaitUntil([&] { return !script.Boxes().empty() && !dialog.IsBusy(); }));
    EXPECT_EQ(script.Boxes().front().substr(0, c.box.size()), c.box);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(check->text(), "Check connection");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("ok")->isEnabled());
    dialog.reject();
  }
}

TEST_F(LogonTest, AFailedLogonTestShowsTheErrorAndLetsTheUserTryAgain) {
  CRegistrySettings(settings::kKeyDatabase).SetString("no_such_database", settings::kDatabase);
  CLoginDlg dialog;
  dialog.open();
  ModalScript script(ConfirmBoxes);
  dialog.findChild<QPushButton*>("ok")->click();
  ASSERT_TRUE(WaitUntil([&] { return !script.Boxes().empty() && !dialog.IsBusy(); }));
  EXPECT_EQ(script.Boxes().front().rfind("Error: ", 0), 0u);
  EXPECT_NE(script.Boxes().front().find("no_such_database"), std::string::npos) << script.Boxes().front();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("remember")->isVisible());
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("login")->isEnabled());
  EXPECT_FALSE(registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase)
                   .GetDword(settings::kFirst)
                   .has_value());
  dialog.reject();
}

class StartupLoadTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr("root"), Bstr("Adm1n"), error)) << error;
    ASSERT_FALSE(CreateSharedCollections().has_value());
  }
  void TearDown() override { ReleaseSharedCollections(); }
};

TEST_F(StartupLoadTest, TheSplashNamesTheTablesInTheirOrder) {
  CSplashDlg splash;
  std::vector<std::string> shown;
  QObject::connect(&splash, &CSplashDlg::TableTextShown, [&](const QString& name) {
    shown.push_back(name.toStdString());
    if (name == "First Names") WindowSnapshots::Save(&splash);
  });
  splash.show();
  QString error;
  EXPECT_TRUE(splash.RunLoad(error)) << error.toStdString();
  const std::vector<std::string> expected = {
      "Candidate Status", "Clients",          "Users",
      "Project Manager",  "States",           "First Names",
      "Countries",        "Education Levels", "Education Subjects",
      "Industries",       "E-Mail Templates",
  };
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(splash.StatusText(), "Loading table: E-Mail Templates ......");
  LONG users = 0;
  g_pIUsers->get_Count(&users);
  EXPECT_EQ(users, 3);
}

TEST_F(StartupLoadTest, AFailedStepEndsTheLoadWithTheNamesShownSoFar) {
  // The first six tables are named before they load, the last five after:
  // a failure while countries load still shows "First Names" before it.
  struct Case {
    const char* procedure;
    std::vector<std::string> shownBeforeTheError;
  };
  const Case cases[] = {
      {"msp_SClient", {"Candidate Status", "Clients"}},
      {"msp_SCountry", {"Candidate Status", "Clients", "Users", "Project Manager", "States", "First Names"}},
      {"msp_SMailPattern",
       {"Candidate Status", "Clients", "Users", "Project Manager", "States", "First Names", "Countries",
        "Education Levels", "Education Subjects", "Industries"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    world_.Sql(std::string("ALTER FUNCTION ") + c.procedure + "() RENAME TO kv_away");
    CSplashDlg splash;
    std::vector<std::string> shown;
    QObject::connect(&splash, &CSplashDlg::TableTextShown,
                     [&shown](const QString& name) { shown.push_back(name.toStdString()); });
    QString error;
    EXPECT_FALSE(splash.RunLoad(error));
    world_.Sql(std::string("ALTER FUNCTION kv_away() RENAME TO ") + c.procedure);
    ASSERT_EQ(shown.size(), c.shownBeforeTheError.size() + 1);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end() - 1), c.shownBeforeTheError);
    EXPECT_EQ(shown.back(), error.toStdString());
    EXPECT_EQ(splash.StatusText(), "Loading table: " + error + " ......");
  }
}

// A collection that was never made fails without a description of its own:
// the load ends there with the general text, shown and logged once.
TEST_F(StartupLoadTest, AMissingCollectionEndsTheLoadWithTheTablesErrorText) {
  TemporaryFolder logs("kvlogs");
  CLogFile log("Manager", logs.path());
  ASSERT_TRUE(log.Open());
  CLogFile* before = g_pLogFile;
  g_pLogFile = &log;
  g_pIUsers.Reset();
  CSplashDlg splash;
  std::vector<std::string> shown;
  QObject::connect(&splash, &CSplashDlg::TableTextShown,
                   [&shown](const QString& name) { shown.push_back(name.toStdString()); });
  QString error;
  EXPECT_FALSE(splash.RunLoad(error));
  g_pLogFile = before;
  EXPECT_EQ(error, "LoadService tables error.");
  EXPECT_EQ(shown, (std::vector<std::string>{"Candidate Status", "Clients", "Users", "LoadService tables error."}));
  EXPECT_EQ(splash.StatusText(), "Loading table: LoadService tables error. ......");
  std::ifstream file(log.GetFilePath());
  std::stringstream lines;
  lines << file.rdbuf();
  EXPECT_EQ(Count(lines.str(), ", LoadService tables error., 0\n"), 1) << lines.str();
  LONG projects = -1;
  g_pIProjects->get_Count(&projects);
  EXPECT_EQ(projects, 0) << "the tables after the failed one stay empty";
}

TEST_F(StartupLoadTest, AFailedLoadIsShownAndOffersRetryOrExit) {
  // The clients cannot be read until the procedure is back.
  world_.Sql("ALTER FUNCTION msp_SClient() RENAME TO msp_SClient_away");
  for (bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "retry" : "exit");
    CMainFrame frame;
    frame.show();
    std::vector<std::string> texts;
    ModalScript script([&](QWidget& modal) {
      auto* found = qobject_cast<QMessageBox*>(&modal);
      ASSERT_NE(found, nullptr);
      auto& box = *found;
      texts.push_back(box.text().toStdString());
      if (retry) {
        world_.Sql("ALTER FUNCTION msp_SClient_away() RENAME TO msp_SClient");
        ModalScript::Click(box, "Retry");
      } else {
        ModalScript::Click(box, "Exit");
      }
    });
    frame.RunStartupLoad();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("msp_sclient() does not exist"), std::string::npos) << texts[0];
    EXPECT_EQ(CStartupLoad::Abandoned(), !retry);
    LONG clients = -1;
    g_pIClients->get_Count(&clients);
    EXPECT_EQ(clients, 0);
    LONG users = -1;
    g_pIUsers->get_Count(&users);
    EXPECT_EQ(users, retry ? 3 : 0) << "the tables after the failed one";
  }
}

TEST(InstanceGuardTest, ALaterCopyBringsTheFirstForwardOnceItHasAWindow) {
  TemporaryFolder folder("kvinstance");
  const QString path = QString::fromStdString(folder.path());
  CInstanceGuard first(path);
  ASSERT_TRUE(first.Acquire());
  int activations = 0;
  QObject::connect(&first, &CInstanceGuard::Activated, [&activations] { ++activations; });

  // Another copy asks from its own thread while this one keeps answering.
  const auto startAnother = [&path] {
    auto answer = std::async(std::launch::async, [&path] { return CInstanceGuard(path).Acquire(); });
    EXPECT_TRUE(WaitUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return answer.get();
  };

  // Still in its logon: nobody answers, and the later copy ends all the same.
  EXPECT_FALSE(startAnother());
  QApplication::processEvents();
  EXPECT_EQ(activations, 0);

  QWidget window;
  window.showMinimized();
  first.SetWindow(&window);
  EXPECT_FALSE(startAnother());
  EXPECT_TRUE(WaitUntil([&] { return activations == 1; }, 5000));
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

TEST(InstanceGuardTest, TheLockOfACopyThatEndedIsFreeAgain) {
  TemporaryFolder folder("kvinstance");
  const QString path = QString::fromStdString(folder.path());
  {
    CInstanceGuard first(path);
    ASSERT_TRUE(first.Acquire());
  }
  CInstanceGuard next(path);
  EXPECT_TRUE(next.Acquire());
}

}  // namespace
