// The projects page against a test database and a real Dovecot: a project
// made through the new-project wizard (a new client, an owner, two
// recruiters and a POP3 mailbox over SSL) is read by the server's next
// session, which makes a candidate of that project from a resume sent to
// the mailbox; the sheet's Cancel leaves the stored project as it was; the
// page refuses its commands to a recruiter.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "ServerWorld.h"
#include "common/PasswordScramble.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/lookup/DlgClient.h"
#include "manager/projects/MasterProjectDlg.h"
#include "manager/projects/Pop3AccountDlg.h"
#include "manager/projects/Project1.h"
#include "manager/projects/Project2.h"
#include "manager/projects/Project3.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/projects/ProjectForm.h"
#include "manager/projects/ProjectInfoPanel.h"
#include "manager/projects/ProjectSheet.h"
#include "manager/projects/ProjectWebAdDlg.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/LinkButton.h"

namespace {

class ProjectPagesTest : public ServerWorld {
 protected:
  static constexpr const char* kPassword = "Admin's secret 1";

  void SetUp() override {
    ServerWorld::SetUp();
    admin_ = SaveUser("admin", "Ada", "Admin", 0);
    manager_ = SaveUser("mary", "Mary", "Manager", 1);
    recruiters_ = {AddUser("ann", "Ann", "Lee", 2), AddUser("bob", "Bob", "Ray", 2), AddUser("cid", "Cid", "Fox", 2)};
    LogOn("admin");
    ASSERT_EQ(CreateInstance(CLSID_ProjectsObj, &g_pIProjects), S_OK);
    form_.resize(760, 520);
    form_.show();
  }

  void TearDown() override { g_pIProjects.Reset(); }

  // A user with a password.
  LONG SaveUser(const std::string& login, const std::string& first, const std::string& last, SHORT level) {
    return std::stol(
        Scalar("INSERT INTO app_user (login, password_hash, first_name, last_name, access_level) "
               "VALUES ('" +
               login + "', kv_password_hash($$" + kPassword + "$$), '" + first + "', '" + last + "', " +
               std::to_string(level) + ") RETURNING id"));
  }

  LONG AddUser(const std::string& login, const std::string& first, const std::string& last, int level) {
    return std::stol(Scalar("INSERT INTO app_user (login, first_name, last_name, access_level) VALUES ('" + login +
                            "', '" + first + "', '" + last + "', " + std::to_string(level) + ") RETURNING id"));
  }

  void LogOn(const std::string& login) {
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(login), Bstr(kPassword), error)) << error;
  }

  // Selects the row whose first column reads `text`.
  static void SelectRowNamed(CRecordListCtrl& list, const std::string& text) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == text) return list.SelectRow(row);
    ADD_FAILURE() << "no row " << text;
  }

  // The stored project as one line: name, client, owner, status, recruiters, mailboxes.
  std::string Stored(LONG id) {
    const std::string project = std::to_string(id);
    return Scalar(
        "SELECT p.name || '|' || coalesce(c.name, '-') || '|' || coalesce(u.login, '-') || '|' || p.status "
        "|| '|' || p.post_text || '|' || "
        "coalesce((SELECT string_agg(a.login, ',' ORDER BY a.login) FROM project_user l JOIN app_user a "
        "ON a.id = l.user_id WHERE l.project_id = p.id), '') || '|' || "
        "coalesce((SELECT string_agg(m.email || ' ' || m.pop_port || ' ' || m.ssl, ',' ORDER BY m.id) "
        "FROM project_mailbox m WHERE m.project_id = p.id), '') "
        "FROM project p LEFT JOIN client c ON c.id = p.client_id LEFT JOIN app_user u ON u.id = p.owner_id "
        "WHERE p.id = " +
        project);
  }

  // Drives the new-project wizard through its four steps and finishes it.
  void RunWizard(QWidget& modal, const std::string& mailUser) {
    auto& frame = dynamic_cast<CMasterProjectDlg&>(modal);
    // The dialogs the steps open are answered by a script of their own, as
    // this one waits inside the wizard.
    ModalScript nested([this](QWidget& window) { Answer(window); });
    auto* general = frame.findChild<CProject1*>();
    ASSERT_TRUE(general);
    EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdNext)->isEnabled());
    EXPECT_EQ(frame.windowTitle(), "New project - Step 1 of 4");
    general->NameEdit()->setText("Java developers");
    EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdNext)->isEnabled());
    general->ClientList()->setCurrentIndex(1);  // "Create new client": answered in the client dialog
    general->OnSelchangeComboClient();
    EXPECT_EQ(general->ClientList()->currentText(), "Globex");
    WindowSnapshots::Save(&frame, "ProjectWizardStep1");
    frame.GetButton(CWizardDialog::kIdNext)->click();

    auto* owners = frame.findChild<CProject2*>();
    ASSERT_TRUE(owners);
    EXPECT_EQ(frame.windowTitle(), "Users - Step 2 of 4");
    EXPECT_TRUE(owners->OwnerList()->isEnabled());
    EXPECT_EQ(owners->OwnerList()->currentText(), "admin (Administartor),  Admin Ada");
    owners->OwnerList()->setCurrentIndex(owners->OwnerList()->findData(static_cast<int>(manager_)));
    for (const char* name : {"Ann Lee", "Bob Ray", "Cid Fox"}) {
      SelectRowNamed(*owners->Available(), name);
      owners->OnAdd();
    }
    // Cid is taken back before Finish: no link is stored for him.
    SelectRowNamed(*owners->Assigned(), "Cid Fox");
    owners->OnRemove();
    EXPECT_EQ(owners->Assigned()->GetItemCount(), 2);
    EXPECT_EQ(owners->Available()->GetItemCount(), 1);
    WindowSnapshots::Save(&frame, "ProjectWizardStep2");
    frame.GetButton(CWizardDialog::kIdNext)->click();

    auto* mailboxes = frame.findChild<CProject3*>();
    ASSERT_TRUE(mailboxes);
    EXPECT_EQ(frame.windowTitle(), "E-Mails - Step 3 of 4");
    mailUser_ = mailUser;
    mailboxes->Action(CProject3::kAdd);
    EXPECT_EQ(mailboxes->List()->GetItemCount(), 1);
    WindowSnapshots::Save(&frame, "ProjectWizardStep3");
    frame.GetButton(CWizardDialog::kIdNext)->click();

    auto* webAd = frame.findChild<CProjectWebAdDlg*>();
    ASSERT_TRUE(webAd);
    EXPECT_EQ(frame.windowTitle(), "Web Ad - Step 4 of 4");
    EXPECT_TRUE(frame.GetButton(CWizardDialog::kIdFinish)->isVisible());
    EXPECT_FALSE(frame.GetButton(CWizardDialog::kIdNext)->isVisible());
    webAd->PostTextEdit()->setPlainText("Senior Java developers wanted");
    WindowSnapshots::Save(&frame, "ProjectWizardStep4");
    frame.GetButton(CWizardDialog::kIdFinish)->click();
  }

  // The account dialog of step 3: a mailbox on Dovecot over implicit TLS.
  void FillMailbox(CPop3AccountDlg& dialog) {
    dialog.findChild<QLineEdit*>("email")->setText("Jobs@Agency.example");
    dialog.findChild<QLineEdit*>("server")->setText("localhost");
    dialog.findChild<QLineEdit*>("accountName")->setText(QString::fromStdString(mailUser_));
    dialog.findChild<QLineEdit*>("password")->setText(DovecotServer::kPassword);
    dialog.findChild<QCheckBox*>("ssl")->click();
    EXPECT_EQ(dialog.findChild<QSpinBox*>("port")->value(), 995);
    WindowSnapshots::Save(&dialog, "ProjectMailboxDialog");
    dialog.findChild<QPushButton*>("ok")->click();
  }

  // Answers every window the wizard opens.
  void Answer(QWidget& modal) {
    if (auto* client = qobject_cast<CDlgClient*>(&modal)) {
      client->NameEdit()->setText("Globex");
      WindowSnapshots::Save(client, "ProjectClientDialog");
      client->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    } else if (auto* account = qobject_cast<CPop3AccountDlg*>(&modal)) {
      FillMailbox(*account);
    } else if (qobject_cast<CMasterProjectDlg*>(&modal)) {
      RunWizard(modal, wizardUser_);
    } else {
      ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
      modal.close();
    }
  }

  LONG admin_ = 0;
  LONG manager_ = 0;
  std::vector<LONG> recruiters_;
  std::string mailUser_;
  std::string wizardUser_;
  CProjectForm form_;
};

TEST_F(ProjectPagesTest, AProjectMadeInTheWizardIsReadByTheServersNextSession) {
  wizardUser_ = "projectwizard";
  form_.OnRefresh();
  EXPECT_EQ(form_.List()->count(), 0);
  EXPECT_FALSE(form_.EditLink()->isEnabled());
  {
    ModalScript script([this](QWidget& modal) { Answer(modal); });
    ASSERT_TRUE(form_.OnWizard());
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front();
  }
  ASSERT_EQ(form_.List()->count(), 1);
  EXPECT_TRUE(form_.EditLink()->isEnabled());
  EXPECT_EQ(form_.InfoPanel()->Value("client"), "Globex");
  WindowSnapshots::Save(&form_, "ProjectList");

  const LONG project = std::stol(Scalar("SELECT id FROM project"));
  EXPECT_EQ(Stored(project),
            "Java developers|Globex|mary|0|Senior Java developers wanted|ann,bob|Jobs@Agency.example 995 true");
  EXPECT_EQ(Scalar("SELECT pop_password FROM project_mailbox"), ScramblePassword(DovecotServer::kPassword));
  // The test's Dovecot cannot listen on 995: its implicit-TLS port is put in
  // place of 995.
  world_.Sql("UPDATE project_mailbox SET pop_port = " + std::to_string(PortArg(dovecot_->pop3sPort())));

  // The server's next session reads the new mailbox over TLS.
  Deliver(wizardUser_, {[] {
            TestMessage resume;
            resume.from = "\"John Smith\" <john.smith@example.com>";
            resume.to = "jobs@agency.example";
            resume.subject = "My resume";
            resume.date = MessageDate(1);
            resume.attachments.push_back({"john-smith.txt", ResumeText("01_chronological")});
            return resume;
          }()});
  auto engine = StartEngine();
  Exit(engine);
  EXPECT_EQ(Scalar("SELECT string_agg(project_id::text, ',') FROM candidate"), std::to_string(project)) << sink_.Dump();
}

// Every change made in the sheet goes with its Cancel: the general data,
// the recruiters and the mailboxes; the next store writes none of them.
TEST_F(ProjectPagesTest, TheSheetsCancelLeavesTheStoredProjectAsItWas) {
  const LONG project = AddProject("Kept", "kept@agency.example", User());
  world_.Sql("UPDATE project SET owner_id = " + std::to_string(manager_) + " WHERE id = " + std::to_string(project));
  world_.Sql("INSERT INTO project_user (project_id, user_id) VALUES (" + std::to_string(project) + ", " +
             std::to_string(recruiters_[0]) + ")");
  world_.Sql("UPDATE project_mailbox SET ssl = true, pop_port = 995");
  const std::string before = Stored(project);
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->count(), 1);

  {
    ModalScript script([&](QWidget& modal) {
      auto* sheet = qobject_cast<CProjectSheet*>(&modal);
      if (!sheet) return modal.close(), void();
      EXPECT_EQ(sheet->windowTitle(), "Project Properties - Kept");
      sheet->General().NameEdit()->setText("Changed");
      sheet->General().StatusList()->setCurrentIndex(1);
      WindowSnapshots::Save(sheet, "ProjectSheetGeneral");
      sheet->SetActivePage(1);
      SelectRowNamed(*sheet->Owners().Assigned(), "Ann Lee");
      sheet->Owners().OnRemove();
      // Ann is active: moved back she reads "Active", not "Stopped".
      SelectRowNamed(*sheet->Owners().Available(), "Ann Lee");
      const CRecordListCtrl& available = *sheet->Owners().Available();
      EXPECT_EQ(available.GetItemText(available.GetSelectionMark(), 1), "Active");
      SelectRowNamed(*sheet->Owners().Available(), "Bob Ray");
      sheet->Owners().OnAdd();
      EXPECT_FALSE(sheet->Owners().OwnerList()->currentText().isEmpty());
      WindowSnapshots::Save(sheet, "ProjectSheetOwners");
      sheet->SetActivePage(2);
      sheet->Mailboxes().List()->SelectRow(0);
      // The stored SSL flag and port come back into the account dialog.
      bool sslShown = false;
      {
        ModalScript nested([&](QWidget& window) {
          if (auto* account = qobject_cast<CPop3AccountDlg*>(&window)) {
            sslShown = account->findChild<QCheckBox*>("ssl")->isChecked() &&
                       account->findChild<QSpinBox*>("port")->value() == 995;
            WindowSnapshots::Save(account, "ProjectSheetMailboxDialog");
          }
          window.close();
        });
        sheet->Mailboxes().Action(CProject3::kEdit);
      }
      EXPECT_TRUE(sslShown);
      sheet->Mailboxes().OnDel();
      WindowSnapshots::Save(sheet, "ProjectSheetEmails");
      sheet->SetActivePage(3);
      sheet->WebAd().PostTextEdit()->setPlainText("changed text");
      WindowSnapshots::Save(sheet, "ProjectSheetWebAd");
      sheet->reject();
    });
    form_.OnProperty();
  }
  EXPECT_EQ(Stored(project), before);
  EXPECT_EQ(form_.List()->item(0)->text(), "Kept");

  // A later confirmed store writes only what that sheet changed.
  {
    ModalScript script([&](QWidget& modal) {
      auto* sheet = qobject_cast<CProjectSheet*>(&modal);
      if (!sheet) return modal.close(), void();
      // A name of blanks keeps the sheet open on its first page.
      sheet->SetActivePage(3);
      sheet->General().NameEdit()->setText("   ");
      sheet->OnOk();
      EXPECT_TRUE(sheet->isVisible());
      EXPECT_EQ(sheet->ActivePage(), 0);
      sheet->General().NameEdit()->setText("  Renamed ");
      sheet->OnOk();
    });
    form_.OnProperty();
  }
  std::string renamed = before;
  renamed.replace(0, 4, "Renamed");
  EXPECT_EQ(Stored(project), renamed);
  EXPECT_EQ(form_.List()->item(0)->text(), "Renamed");
}

// A mailbox port above 32767 (kept in 16 bits) comes back into the account
// dialog as the port it is, and one typed there is stored whole.
TEST_F(ProjectPagesTest, AMailboxPortAbove32767IsShownAndStoredWhole) {
  const LONG project = AddProject("Ports", "ports@agency.example", User());
  world_.Sql("UPDATE project_mailbox SET pop_port = -25536");  // port 40000
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->count(), 1);
  int shown = -1;
  {
    ModalScript script([&](QWidget& modal) {
      auto* sheet = qobject_cast<CProjectSheet*>(&modal);
      if (!sheet) return modal.close(), void();
      sheet->SetActivePage(2);
      sheet->Mailboxes().List()->SelectRow(0);
      {
        ModalScript nested([&](QWidget& window) {
          auto* account = qobject_cast<CPop3AccountDlg*>(&window);
          if (!account) return window.close(), void();
          auto* port = account->findChild<QSpinBox*>("port");
          shown = port->value();
          port->selectAll();
          QTest::keyClicks(port, "65535");
          account->findChild<QPushButton*>("ok")->click();
        });
        sheet->Mailboxes().Action(CProject3::kEdit);
      }
      sheet->OnOk();
    });
    form_.OnProperty();
  }
  EXPECT_EQ(shown, 40000);
  EXPECT_EQ(Stored(project), "Ports|-|-|0|||ports@agency.example -1 false");
}

// A manager makes a project with the wizard; it is his and he sees it.
TEST_F(ProjectPagesTest, AManagerMakesAProjectWithTheWizard) {
  LogOn("mary");
  ModalScript script([](QWidget& modal) {
    auto* frame = qobject_cast<CMasterProjectDlg*>(&modal);
    if (!frame) {
      ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
      return modal.close(), void();
    }
    frame->findChild<CProject1*>()->NameEdit()->setText("Mary's project");
    for (int step = 1; step < 4; ++step) frame->GetButton(CWizardDialog::kIdNext)->click();
    frame->GetButton(CWizardDialog::kIdFinish)->click();
  });
  ASSERT_TRUE(form_.OnWizard());
  EXPECT_EQ(Stored(std::stol(Scalar("SELECT id FROM project"))), "Mary's project|-|mary|0|||");
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->count(), 1);
  EXPECT_EQ(form_.List()->item(0)->text(), "Mary's project");
}

// Remove asks with the project's name: No keeps everything; Yes deletes the
// project with its links, takes its row away and raises the projects-changed
// flag; once the last is gone the list is empty and "Edit a project ..."
// disabled.
TEST_F(ProjectPagesTest, RemoveAsksWithTheNameAndDeletesTheProjectOnlyOnYes) {
  const LONG alpha = AddProject("Alpha", "alpha@agency.example", User());
  const LONG beta = AddProject("Beta", "beta@agency.example", User("2"));
  world_.Sql("INSERT INTO project_user (project_id, user_id) VALUES (" + std::to_string(alpha) + ", " +
             std::to_string(recruiters_[0]) + ")");
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->count(), 2);
  auto* editLink = form_.findChild<QWidget*>("editLink");
  ASSERT_NE(editLink, nullptr);
  form_.List()->setCurrentItem(form_.List()->findItems("Alpha", Qt::MatchExactly).value(0));
  g_bProjectsChanged = false;

  bool yes = false;
  ModalScript script([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) return ADD_FAILURE() << modal.metaObject()->className(), modal.close(), void();
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  });
  form_.OnDel();
  EXPECT_EQ(script.Boxes(),
            std::vector<std::string>{"Confirmation: Are you sure you want to remove the 'Alpha' Project?"});
  EXPECT_EQ(Count("SELECT count(*) FROM project"), 2);
  EXPECT_EQ(form_.List()->count(), 2);
  EXPECT_FALSE(g_bProjectsChanged);

  yes = true;
  form_.OnDel();
  EXPECT_EQ(Count("SELECT count(*) FROM project WHERE id = " + std::to_string(alpha)), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM project_user WHERE project_id = " + std::to_string(alpha)), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM project_mailbox WHERE project_id = " + std::to_string(alpha)), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM project WHERE id = " + std::to_string(beta)), 1);
  ASSERT_EQ(form_.List()->count(), 1);
  EXPECT_EQ(form_.List()->item(0)->text(), "Beta");
  EXPECT_TRUE(g_bProjectsChanged);
  EXPECT_TRUE(editLink->isEnabled());

  form_.List()->setCurrentRow(0);
  form_.OnDel();
  EXPECT_EQ(script.Boxes().size(), 3u);
  EXPECT_EQ(Count("SELECT count(*) FROM project"), 0);
  EXPECT_EQ(form_.List()->count(), 0);
  EXPECT_FALSE(editLink->isEnabled());
  WindowSnapshots::Save(&form_, "ProjectsAllRemoved");
}

TEST_F(ProjectPagesTest, ARecruiterIsRefusedTheCommandsAndSeesOnlyHisProjects) {
  const LONG own = AddProject("Linked", "linked@agency.example", User());
  AddProject("Other", "other@agency.example", User("2"));
  const LONG recruiter = SaveUser("rita", "Rita", "Roe", 2);
  world_.Sql("INSERT INTO project_user (project_id, user_id) VALUES (" + std::to_string(own) + ", " +
             std::to_string(recruiter) + ")");
  LogOn("rita");
  form_.OnRefresh();
  ASSERT_EQ(form_.List()->count(), 1);
  EXPECT_EQ(form_.List()->item(0)->text(), "Linked");
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) return box->accept();
    ADD_FAILURE() << "a window opened for a recruiter: " << modal.metaObject()->className();
    modal.close();
  });
  EXPECT_FALSE(form_.OnWizard());
  form_.OnProperty();
  form_.OnDel();
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 3; }, 10000));
  for (const std::string& box : script.Boxes()) EXPECT_EQ(box, ": Your access level does not permit this command.");
  EXPECT_EQ(Count("SELECT count(*) FROM project"), 2);
}

}  // namespace

namespace {

// The wizard opens with the focus in the name box: what the user types at
// once becomes the project's name.
TEST_F(ProjectPagesTest, TheWizardOpensWithTheFocusInTheName) {
  bool focused = false;
  QString typed;
  ModalScript script([&](QWidget& modal) {
    auto* frame = qobject_cast<CMasterProjectDlg*>(&modal);
    if (!frame) return modal.close(), void();
    auto* general = frame->findChild<CProject1*>();
    focused = frame->focusWidget() == general->NameEdit();
    if (QWidget* focus = frame->focusWidget()) QTest::keyClicks(focus, "Typed at once");
    typed = general->NameEdit()->text();
    general->NameEdit()->clear();
    frame->GetButton(CWizardDialog::kIdClose)->click();
  });
  EXPECT_FALSE(form_.OnWizard());
  EXPECT_TRUE(focused);
  EXPECT_EQ(typed, "Typed at once");
}

// Close asks first once a name was typed; No keeps the wizard open with
// what was entered, and with the name cleared again it closes at once.
TEST_F(ProjectPagesTest, ClosingTheWizardAsksOnlyOnceANameWasTyped) {
  std::vector<std::string> questions;
  bool keptOpen = false;
  ModalScript script([&](QWidget& modal) {
    auto* frame = qobject_cast<CMasterProjectDlg*>(&modal);
    if (!frame) return modal.close(), void();
    auto* general = frame->findChild<CProject1*>();
    ModalScript nested([&](QWidget& box) {
      if (auto* question = qobject_cast<QMessageBox*>(&box)) {
        questions.push_back(question->windowTitle().toStdString() + ": " + question->text().toStdString());
        ModalScript::Click(*question, "&No");
      }
    });
    general->NameEdit()->setText(" ");
    frame->GetButton(CWizardDialog::kIdClose)->click();
    keptOpen = frame->isVisible() && general->NameEdit()->text() == " ";
    general->NameEdit()->clear();
    frame->GetButton(CWizardDialog::kIdClose)->click();
  });
  EXPECT_FALSE(form_.OnWizard());
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(questions, (std::vector<std::string>{"Confirmation: The new Project has not been created yet.\n\nAre you "
                                                 "sure you want to exit the wizard?"}));
  EXPECT_EQ(Count("SELECT count(*) FROM project") + Count("SELECT count(*) FROM client"), 0);
}

}  // namespace
