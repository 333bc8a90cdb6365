// The users form against a test database, driven as an administrator would:
// a user made through the wizard, edited without touching the password (it
// still logs on), deactivated (refused at logon); the last administrator
// kept by the sheet's locks and by the database; no deleting oneself; and
// the form refused to anybody but an administrator.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "ChildWidgets.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/WizardDialog.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/users/MasterUserDlg.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserInfoPanel.h"
#include "manager/users/UserMailFields.h"
#include "manager/users/UserSheet.h"
#include "manager/users/UsersForm.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

constexpr const char* kNinaPassword = "Nina's secret";

void Fill(QWidget& window, const char* name, const char* text) { Child<QLineEdit>(window, name)->setText(text); }

class UsersFormTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    ASSERT_FALSE(CreateSharedCollections().has_value());
    form_.resize(760, 560);
    form_.show();
    form_.OnRefresh();
  }
  void TearDown() override { ReleaseSharedCollections(); }

  // Whether the logon accepts the login and password now.
  // Whether the login and password log on. A logon makes the process act
  // for its user: the test's administrator logs on again afterwards.
  static bool LogsOn(const char* login, const char* password, std::string* error = nullptr) {
    CLoginInfo probe;
    std::string refusal;
    const bool accepted = probe.Init(Bstr(login), Bstr(password), refusal);
    if (error) *error = refusal;
    FlowTestEnvironment::LogOnKnownAdministratorAgain();
    return accepted;
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < form_.List()->count(); ++i) rows.push_back(form_.List()->item(i)->text().toStdString());
    return rows;
  }

  void Select(const char* fullName) {
    const auto found = form_.List()->findItems(fullName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << fullName;
    form_.List()->setCurrentItem(found.front());
  }

  // Runs the action while `answer` handles the sheet it opens; boxes get their first button.
  std::vector<std::string> WithSheet(const std::function<void()>& action,
                                     const std::function<void(CUserSheet&)>& answer) {
    ModalScript script([&](QWidget& modal) {
      if (auto* sheet = qobject_cast<CUserSheet*>(&modal)) return answer(*sheet);
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
      modal.close();
    });
    action();
    return script.Boxes();
  }

  // Nina, a recruiter made through the wizard by the tests that need her.
  void MakeNina(const std::function<void(CMasterUserDlg&)>& alsoCheck = {}) {
    ModalScript script([&](QWidget& modal) {
      auto* wizard = qobject_cast<CMasterUserDlg*>(&modal);
      if (!wizard) {
        modal.close();
        return;
      }
      if (alsoCheck) alsoCheck(*wizard);
      Fill(*wizard, "firstName", "Nina");
      Fill(*wizard, "lastName", "Novak");
      Fill(*wizard, "login", "nina");
      Fill(*wizard, "password", kNinaPassword);
      Fill(*wizard, "repeatPassword", kNinaPassword);
      wizard->GetButton(CWizardDialog::kIdNext)->click();
      Fill(*wizard, "emailAddress", "nina@agency.example");
      wizard->GetButton(CWizardDialog::kIdFinish)->click();
    });
    form_.RunSheet();
  }

  std::string Sql(const std::string& query) { return world_.Scalar(query); }

  CUsersForm form_;
};

TEST_F(UsersFormTest, AUserIsMadeEditedWithoutHerPasswordAndDeactivated) {
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Terry Tester"}));
  // Step 1: two levels only, Recruiter first chosen; Next waits for a
  // complete account with a password long enough and repeated.
  MakeNina([](CMasterUserDlg& wizard) {
    QPushButton* next = wizard.GetButton(CWizardDialog::kIdNext);
    auto* level = Child<QComboBox>(wizard, "accessLevel");
    EXPECT_EQ(wizard.windowTitle(), "General Setup - Step 1 of 2");
    EXPECT_EQ(level->count(), 2);
    EXPECT_EQ(level->itemText(0), "Manager");
    EXPECT_EQ(level->currentText(), "Recruiter");
    EXPECT_TRUE(Child<QCheckBox>(wizard, "active")->isChecked());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(wizard.GetButton(CWizardDialog::kIdFinish)->isVisible());
    Fill(wizard, "firstName", "Nina");
    Fill(wizard, "login", "nina");
    EXPECT_FALSE(next->isEnabled());  // empty passwords are no password
    Fill(wizard, "password", "short");
    Fill(wizard, "repeatPassword", "short");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(Child<QLabel>(wizard, "hint")->text(), "The password must have at least 8 characters.");
    Fill(wizard, "password", "Nina's secret ");
    Fill(wizard, "repeatPassword", kNinaPassword);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(Child<QLabel>(wizard, "hint")->text(), "Password and repeat password must have the same values");
    Fill(wizard, "lastName", "Novak");
    Fill(wizard, "password", kNinaPassword);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(Child<QLabel>(wizard, "hint")->text(), "");
    WindowSnapshots::Save(&wizard, "UserWizardStep1");
    next->click();
    // Step 2: Finish instead of Next; the SSL box sets the port.
    EXPECT_EQ(wizard.windowTitle(), "E-Mail - Step 2 of 2");
    EXPECT_TRUE(wizard.GetButton(CWizardDialog::kIdFinish)->isVisible());
    EXPECT_FALSE(wizard.GetButton(CWizardDialog::kIdNext)->isVisible());
    auto* port = Child<QSpinBox>(wizard, "port");
    EXPECT_EQ(port->value(), 25);
    Child<QCheckBox>(wizard, "ssl")->click();
    EXPECT_EQ(port->value(), 465);
    Fill(wizard, "server", "smtp.agency.example");
    WindowSnapshots::Save(&wizard, "UserWizardStep2");
    wizard.GetButton(CWizardDialog::kIdBack)->click();
  });
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Terry Tester", "Nina Novak"}));
  EXPECT_EQ(form_.List()->currentItem()->text(), "Nina Novak");
  EXPECT_EQ(Sql("SELECT concat_ws('|', access_level, active, email, smtp_server, smtp_port, ssl) FROM app_user "
                "WHERE login = 'nina'"),
            "2|t|nina@agency.example|smtp.agency.example|465|t");
  EXPECT_TRUE(LogsOn("nina", kNinaPassword));
  const std::string hash = Sql("SELECT password_hash FROM app_user WHERE login = 'nina'");

  // Edited: the password boxes start empty and, left so, keep the password.
  Select("Nina Novak");
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              EXPECT_EQ(sheet.windowTitle(), "Nina Novak - Properties");
              EXPECT_EQ(Child<QLineEdit>(sheet, "password")->text(), "");
              EXPECT_EQ(Child<QLineEdit>(sheet, "smtpPassword")->text(), "");
              EXPECT_FALSE(Child<QLabel>(sheet, "lockNote")->isVisible());
              auto* level = Child<QComboBox>(sheet, "accessLevel");
              EXPECT_EQ(level->count(), 2);
              EXPECT_TRUE(level->isEnabled());
              Fill(sheet, "lastName", "Nowak");
              level->setCurrentIndex(level->findText("Manager"));
              WindowSnapshots::Save(&sheet, "UserSheetAccount");
              sheet.SetActivePage(CUserSheet::kMailPage);
              EXPECT_EQ(Child<QSpinBox>(sheet, "port")->value(), 465);
              WindowSnapshots::Save(&sheet, "UserSheetMail");
              sheet.accept();
            });
  EXPECT_EQ(form_.List()->currentItem()->text(), "Nina Nowak");
  EXPECT_EQ(Sql("SELECT concat_ws('|', last_name, access_level, active, smtp_port) FROM app_user WHERE login = 'nina'"),
            "Nowak|1|t|465");
  EXPECT_EQ(Sql("SELECT password_hash FROM app_user WHERE login = 'nina'"), hash);
  EXPECT_TRUE(LogsOn("nina", kNinaPassword));
  WindowSnapshots::Save(&form_, "UsersList");

  // Deactivated: the logon refuses her.
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              Child<QCheckBox>(sheet, "active")->setChecked(false);
              sheet.accept();
            });
  EXPECT_EQ(Sql("SELECT active FROM app_user WHERE login = 'nina'"), "f");
  std::string refusal;
  EXPECT_FALSE(LogsOn("nina", kNinaPassword, &refusal));
  EXPECT_EQ(refusal, "Access to application for user: nina is denied");
  EXPECT_EQ(Sql("SELECT password_hash FROM app_user WHERE login = 'nina'"), hash);
}

// Enter presses the wizard's shown button: Next on the account step, once
// it is enabled, and Finish on the mail step, which stores the user.
TEST_F(UsersFormTest, EnterGoesOnThroughTheWizard) {
  QString afterIncompleteEnter;
  QString afterCompleteEnter;
  ModalScript script(
      [&](QWidget& modal) {
        auto* wizard = qobject_cast<CMasterUserDlg*>(&modal);
        if (!wizard) return modal.close(), void();
        Fill(*wizard, "firstName", "Olga");
        QTest::keyClick(Child<QLineEdit>(*wizard, "firstName"), Qt::Key_Return);
        afterIncompleteEnter = wizard->windowTitle();
        Fill(*wizard, "lastName", "Orlova");
        Fill(*wizard, "login", "olga");
        Fill(*wizard, "password", kNinaPassword);
        Fill(*wizard, "repeatPassword", kNinaPassword);
        QTest::keyClick(Child<QLineEdit>(*wizard, "repeatPassword"), Qt::Key_Return);
        afterCompleteEnter = wizard->windowTitle();
        if (afterCompleteEnter != "E-Mail - Step 2 of 2") return wizard->reject();
        Fill(*wizard, "emailAddress", "olga@agency.example");
        QTest::keyClick(Child<QLineEdit>(*wizard, "emailAddress"), Qt::Key_Enter);
      },
      20000);
  form_.RunSheet();
  EXPECT_EQ(afterIncompleteEnter, "General Setup - Step 1 of 2");
  EXPECT_EQ(afterCompleteEnter, "E-Mail - Step 2 of 2");
  EXPECT_EQ(Sql("SELECT email FROM app_user WHERE login = 'olga'"), "olga@agency.example");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Terry Tester", "Olga Orlova"}));
}

TEST_F(UsersFormTest, ANewPasswordTypedInTheSheetReplacesTheOldOne) {
  MakeNina();
  Select("Nina Novak");
  std::vector<std::string> boxes;
  WithSheet([&] { form_.OnProperty(); },
            [&](CUserSheet& sheet) {
              Fill(sheet, "password", "new secret");
              Fill(sheet, "repeatPassword", "new secreT");
              {
                // The box opens while the sheet's own answer runs: a script of its own answers it.
                ModalScript inner([](QWidget& modal) {
                  if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
                  modal.close();
                });
                sheet.accept();
                boxes = inner.Boxes();
              }
              EXPECT_TRUE(sheet.isVisible());
              Fill(sheet, "repeatPassword", "new secret");
              sheet.accept();
            });
  EXPECT_EQ(boxes, (std::vector<std::string>{"Hirobe 3.4: Password and repeat password must have the same values"}));
  EXPECT_FALSE(LogsOn("nina", kNinaPassword));
  EXPECT_TRUE(LogsOn("nina", "new secret"));

  // Removed after the question, answered No first, then Yes.
  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    ModalScript script([answer](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) return box->button(answer)->click();
      modal.close();
    });
    form_.OnDel();
    EXPECT_EQ(script.Boxes(),
              (std::vector<std::string>{"Confirmation: Are you sure you want to remove 'Nina Novak' User?"}));
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Terry Tester"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM app_user WHERE login = 'nina'"), "0");
  EXPECT_EQ(form_.Panel()->Value("login").toStdString(), "tester");
}

// An SMTP port is typed digit by digit, saved and shown again as typed, up
// to the highest port.
TEST_F(UsersFormTest, EverySmtpPortIsSavedAsTyped) {
  MakeNina();
  Select("Nina Novak");
  for (const char* typed : {"11995", "65535", "32768", "587"}) {
    WithSheet([&] { form_.OnProperty(); },
              [&](CUserSheet& sheet) {
                sheet.SetActivePage(CUserSheet::kMailPage);
                auto* port = Child<QSpinBox>(sheet, "port");
                port->selectAll();
                QTest::keyClicks(port, typed);
                EXPECT_EQ(port->text(), typed);
                if (std::string(typed) == "65535") WindowSnapshots::Save(&sheet, "UserSheetHighPort");
                sheet.accept();
              });
    WithSheet([&] { form_.OnProperty(); },
              [&](CUserSheet& sheet) {
                sheet.SetActivePage(CUserSheet::kMailPage);
                EXPECT_EQ(Child<QSpinBox>(sheet, "port")->text(), typed);
                sheet.reject();
              });
  }
}

TEST_F(UsersFormTest, TheLastAdministratorIsKeptAndNobodyDeletesThemself) {
  // Deleting oneself is refused before any question.
  Select("Terry Tester");
  {
    ModalScript refusal([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
      modal.close();
    });
    form_.OnDel();
    EXPECT_EQ(refusal.Boxes(), (std::vector<std::string>{"Hirobe 3.4: You cannot delete your own user account."}));
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Terry Tester"}));

  // The only active administrator's sheet locks the level and the active box.
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              auto* level = Child<QComboBox>(sheet, "accessLevel");
              EXPECT_EQ(level->currentText(), "Administrator");
              EXPECT_FALSE(level->isEnabled());
              EXPECT_FALSE(Child<QCheckBox>(sheet, "active")->isEnabled());
              EXPECT_TRUE(Child<QLabel>(sheet, "lockNote")->isVisible());
              WindowSnapshots::Save(&sheet, "UserSheetLastAdministrator");
              sheet.reject();
            });

  // With a second active administrator the sheet lets Ada be lowered; when
  // the tester has meanwhile been deactivated elsewhere, the database refuses:
  // he acts for nobody any more (the list's reload after the failure too).
  world_.Sql(
      "INSERT INTO app_user (login, first_name, last_name, access_level, active) VALUES "
      "('ada', 'Ada', 'Admin', 0, true)");
  form_.OnRefresh();
  world_.Sql("UPDATE app_user SET active = false WHERE login = 'tester'");
  Select("Ada Admin");
  const auto boxes = WithSheet([&] { form_.OnProperty(); },
                               [](CUserSheet& sheet) {
                                 auto* level = Child<QComboBox>(sheet, "accessLevel");
                                 EXPECT_TRUE(level->isEnabled());
                                 level->setCurrentIndex(level->findText("Manager"));
                                 sheet.accept();
                               });
  const std::string refused =
      "Hirobe 3.4: Code = 80004005. Source = NLFlow.Users.1.\r\nDescription = Source = PostgreSQL. Description = You "
      "are not logged on.";
  EXPECT_EQ(boxes, (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(Sql("SELECT access_level FROM app_user WHERE login = 'ada'"), "0");
}

// On one's own account the mail page names its three fields as required, but
// only a mail page that was shown is checked.
TEST_F(UsersFormTest, OnesOwnMailAccountMustBeCompleteOnceItsPageWasShown) {
  Select("Terry Tester");
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              Fill(sheet, "middleName", "T");
              sheet.accept();  // the mail page was never shown: nothing checked there
            });
  EXPECT_EQ(Sql("SELECT middle_name FROM app_user WHERE login = 'tester'"), "T");
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              sheet.SetActivePage(CUserSheet::kMailPage);
              EXPECT_TRUE(Child<QLabel>(*sheet.MailPage(), "requiredNote")->isVisible());
              sheet.SetActivePage(CUserSheet::kAccountPage);
              Fill(sheet, "emailAddress", "terry@agency.example");
              Fill(sheet, "accountName", "terry ");
              sheet.accept();  // the server is missing
              EXPECT_TRUE(sheet.isVisible());
              EXPECT_EQ(sheet.ActivePage(), CUserSheet::kMailPage);
              Fill(sheet, "server", "smtp.agency.example");
              sheet.accept();
            });
  EXPECT_EQ(Sql("SELECT concat_ws('|', email, smtp_login, smtp_server) FROM app_user WHERE login = 'tester'"),
            "terry@agency.example|terry|smtp.agency.example");
  EXPECT_EQ(gc_user.GetSmtpServer(), "smtp.agency.example");
  EXPECT_EQ(gc_user.GetMiddleName(), "T");
}

// The mail page says, beside the account fields, that a login needs a server
// offering TLS and what to choose without it.
TEST_F(UsersFormTest, TheMailPageSaysALoginNeedsAServerOfferingTls) {
  Select("Terry Tester");
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              sheet.SetActivePage(CUserSheet::kMailPage);
              auto* note = Child<QLabel>(*sheet.MailPage(), "tlsNote");
              EXPECT_TRUE(note->isVisible());
              const QString text = note->text();
              EXPECT_TRUE(text.contains("needs a mail server that offers TLS")) << text.toStdString();
              EXPECT_TRUE(text.contains("authentication method NONE")) << text.toStdString();
              WindowSnapshots::Save(&sheet, "UserSheetMailTlsNote");
              sheet.reject();
            });
}

// The balloon of a refused field belongs to its page: picking the other page
// on the navigation bar takes it away.
TEST_F(UsersFormTest, ABalloonGoesWhenTheBarShowsAnotherPage) {
  Select("Terry Tester");
  WithSheet([&] { form_.OnProperty(); },
            [](CUserSheet& sheet) {
              sheet.SetActivePage(CUserSheet::kMailPage);
              sheet.accept();  // one's own mail account is still empty
              EXPECT_EQ(sheet.ActivePage(), CUserSheet::kMailPage);
              EXPECT_TRUE(sheet.MailPage()->Balloon().IsVisible());
              Child<QListWidget>(sheet, "navigation")->setCurrentRow(CUserSheet::kAccountPage);
              EXPECT_EQ(sheet.ActivePage(), CUserSheet::kAccountPage);
              EXPECT_FALSE(sheet.MailPage()->Balloon().IsVisible());
              sheet.reject();
            });
}

TEST_F(UsersFormTest, OnlyAnAdministratorUsesTheForm) {
  world_.Sql(
      "INSERT INTO app_user (login, first_name, password_hash, access_level, active) VALUES "
      "('manny', 'Manny', crypt('Manny secret 1', gen_salt('bf', 4)), 1, true)");
  std::string error;
  ASSERT_TRUE(gc_user.Init(Bstr("manny"), Bstr("Manny secret 1"), error)) << error;
  Select("Terry Tester");
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
    ADD_FAILURE() << "opened " << modal.metaObject()->className();
    modal.close();
  });
  form_.RunSheet();
  form_.OnProperty();
  form_.OnDel();
  const std::string refused = "Hirobe 3.4: Only an administrator can manage users.";
  EXPECT_EQ(script.Boxes(), (std::vector<std::string>{refused, refused, refused}));
  EXPECT_EQ(Sql("SELECT count(*) FROM app_user"), "2");
  form_.OnRefresh();
  EXPECT_EQ(Rows(), (std::vector<std::string>{}));
}

// The main window's "Users" command shows the form with the users, and the
// window's Add, Edit, Remove and Refresh commands reach it.
TEST_F(UsersFormTest, TheUsersCommandShowsTheFormAndItsCommandsReachIt) {
  gc_user.SetFirstName(kFirstName);
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.Command(cmd::kUsers)->trigger();
  auto* form = qobject_cast<CUsersForm*>(frame.ViewManager().ActiveView());
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->List()->count(), 1);
  EXPECT_EQ(form->List()->item(0)->text(), "Terry Tester");
  world_.Sql("INSERT INTO app_user (login, first_name, last_name, access_level) VALUES ('rita', 'Rita', 'Reed', 2)");
  frame.Command(cmd::kRefresh)->trigger();
  EXPECT_EQ(form->List()->count(), 2);
  std::vector<std::string> opened;
  {
    ModalScript script([&](QWidget& modal) {
      opened.push_back(modal.metaObject()->className());
      modal.close();
    });
    frame.Command(cmd::kAdd)->trigger();
    frame.Command(cmd::kEdit)->trigger();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"CMasterUserDlg", "CUserSheet"}));
}

}  // namespace
