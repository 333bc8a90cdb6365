// The clients form against a test database: clients added, renamed and
// removed through the client dialog as an administrator would; the dialog's
// refusal of a blank name; Edit and Remove doing nothing without a
// selection; and the form kept to administrators and managers.

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "manager/controls/CommandIds.h"
#include "manager/controls/LoginInfo.h"
#include "manager/lookup/ClientInfoPanel.h"
#include "manager/lookup/DlgClient.h"
#include "manager/lookup/FormClients.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/RecordFormTest.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/LinkButton.h"

namespace {

// Drives one clients form, form_, by calling its handlers directly and answering the dialogs they
// open from a callback that runs while the handler is still waiting. After a step the tests
// compare up to three things that must agree: the rows of the list, the panel beside it and the
// client table read with SQL. Rows written behind the form's back with world_.Sql show up in the
// list only once the form reads the table again, so tests that prepare data this way call
// OnRefresh before they select anything.
class ClientsFormTest : public RecordFormTest<CFormClients> {
 protected:
  ClientsFormTest() : RecordFormTest({760, 560}) {}

  // Keeps the order of the rows, so a comparison with Items() checks the sorting as well as the
  // names.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < form_.List()->count(); ++i) items.push_back(form_.List()->item(i)->text().toStdString());
    return items;
  }

  // The name must match exactly one row in full. The ASSERT leaves only this helper: the calling
  // test goes on with whatever was selected before.
  void Select(const char* name) {
    const auto found = form_.List()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    form_.List()->setCurrentItem(found.front());
  }

  std::string Panel(const char* line) const { return form_.Panel()->Value(line).toStdString(); }

  // The boxes WithDialog returns are dropped here, so a refused save shows up only in the caller's
  // later checks of the list or the table.
  void AddClient(const char* name, const char* additional) {
    WithDialog<CDlgClient>([this] { form_.OnAdd(); },
                           [&](CDlgClient& dialog) {
                             dialog.NameEdit()->setText(name);
                             dialog.AdditionalEdit()->setPlainText(additional);
                             PressOk(dialog);
                           });
  }
};

TEST_F(ClientsFormTest, AClientIsAddedRenamedAndRemoved) {
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(form_.EditLink()->isEnabled());
  EXPECT_TRUE(form_.NewLink()->isEnabled());
  EXPECT_EQ(form_.NewLink()->text(), "Create a new client ...");
  EXPECT_EQ(form_.EditLink()->text(), "Edit a client ...");

  // Blanks around the name and the information are not stored.
  WithDialog<CDlgClient>([this] { form_.OnAdd(); },
                         [](CDlgClient& dialog) {
                           EXPECT_EQ(dialog.windowTitle(), "Client : Add");
                           EXPECT_EQ(dialog.findChild<QLabel*>("title")->text(),
                                     "Your clients - recruiting employers - and potential clients ");
                           dialog.NameEdit()->setText("  Acme Corp ");
                           dialog.AdditionalEdit()->setPlainText("\n  Buys widgets by the ton.\nPays late.  \n");
                           WindowSnapshots::Save(&dialog, "ClientDialogAdd");
                           PressOk(dialog);
                         });
  // Only the ends are trimmed: the line break between the two sentences stays, while the one
  // before "Buys" goes.
  EXPECT_EQ(Sql("SELECT name || '|' || additional FROM client"), "Acme Corp|Buys widgets by the ton.\nPays late.");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp"}));
  EXPECT_EQ(Panel("name"), "Acme Corp");
  EXPECT_TRUE(form_.EditLink()->isEnabled());
  AddClient("Globex", "");
  AddClient("Initech", "Software; three floors.");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp", "Globex", "Initech"}));
  // A client just added becomes the current one, so the panel follows the last of the three.
  EXPECT_EQ(Panel("name"), "Initech");

  // Reloaded: the dates are the database's; a rename dates the client now.
  world_.Sql("UPDATE client SET modified = '2020-01-02 03:04:05'");
  form_.OnRefresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp", "Globex", "Initech"}));
  // The reload does not keep Initech current; the panel is back at the first row.
  EXPECT_EQ(Panel("name"), "Acme Corp");
  EXPECT_EQ(Panel("date"), "Thursday, January 02, 2020 - 03:04:05");
  WindowSnapshots::Save(&form_, "ClientsForm");
  Select("Globex");
  WithDialog<CDlgClient>([this] { form_.OnEdit(); },
                         [](CDlgClient& dialog) {
                           EXPECT_EQ(dialog.windowTitle(), "Client : Edit");
                           EXPECT_EQ(dialog.NameEdit()->text(), "Globex");
                           // The trailing blank checks that an edit trims the name as an add does.
                           dialog.NameEdit()->setText("Globex International ");
                           dialog.AdditionalEdit()->setPlainText("Parent of Globex.");
                           WindowSnapshots::Save(&dialog, "ClientDialogEdit");
                           PressOk(dialog);
                         });
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp", "Globex International", "Initech"}));
  EXPECT_EQ(Panel("name"), "Globex International");
  // The moment of saving is not known beforehand, so only the shape of the date and the current
  // year are compared.
  EXPECT_TRUE(
      QRegularExpression(QString("^\\w+day, \\w+ \\d\\d, %1 - \\d\\d:\\d\\d:\\d\\d$").arg(QDate::currentDate().year()))
          .match(form_.Panel()->Value("date"))
          .hasMatch())
      << Panel("date");
  // Every row was dated 2020 above, so a date after 2021 can only come from this edit. Joined to
  // text, the comparison reads "true".
  EXPECT_EQ(
      Sql("SELECT additional || '|' || (modified > '2021-01-01') FROM client WHERE name = 'Globex International'"),
      "Parent of Globex.|true");
  // The other two clients keep their 2020 date: the edit touched one row only.
  EXPECT_EQ(Sql("SELECT count(*) FROM client WHERE modified < '2021-01-01'"), "2");

  // The question names the client; No keeps it, Yes removes it.
  const std::string question = "Confirmation: Are you sure you want to remove 'Initech' Client?";
  Select("Initech");
  // No client dialog is expected, hence the empty callback; the last argument is the button
  // pressed in the question.
  EXPECT_EQ(WithDialog<CDlgClient>([this] { form_.OnDel(); }, {}, QMessageBox::No),
            (std::vector<std::string>{question}));
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "3");
  EXPECT_EQ(WithDialog<CDlgClient>([this] { form_.OnDel(); }, {}), (std::vector<std::string>{question}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp", "Globex International"}));
  EXPECT_EQ(Sql("SELECT string_agg(name, ',' ORDER BY name) FROM client"), "Acme Corp,Globex International");
  // The list already lacked Initech before this; reading the table again must give the same rows.
  form_.OnRefresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp", "Globex International"}));
}

// Another user changes the client while its dialog is open: the rename is
// refused in so many words, Yes reloads the list, and the stored client is
// the other user's; one deleted meanwhile is not stored again.
TEST_F(ClientsFormTest, AClientChangedOrDeletedByAnotherUserIsNotOverwritten) {
  AddClient("Acme", "Ours");
  AddClient("Globex", "");
  // Renames a client to "Renamed" while its row is updated from outside, and returns the texts of
  // the boxes shown.
  const auto rename = [this](const char* name) {
    Select(name);
    return WithDialog<CDlgClient>(
        [this] { form_.OnEdit(); },
        [&](CDlgClient& dialog) {
          // Has to run inside the callback: the form has opened its copy of the client by now, and
          // OK is not yet pressed. Run earlier, the update would be part of the copy and there
          // would be no conflict.
          world_.Sql(std::string("UPDATE client SET additional = 'Theirs' WHERE name = '") + name + "'");
          dialog.NameEdit()->setText("Renamed");
          PressOk(dialog);
        });
  };
  EXPECT_EQ(rename("Acme"),
            (std::vector<std::string>{"Hirobe 3.4: The client was changed by another user since you opened it.\n"
                                      "Your changes were not saved. Load the record again?"}));
  // "Globex|" also shows that empty information is stored as empty text: with NULL the joined
  // value would be NULL, and string_agg would skip the client.
  EXPECT_EQ(Sql("SELECT string_agg(name || '|' || additional, ',' ORDER BY name) FROM client"), "Acme|Theirs,Globex|");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme", "Globex"}));
  // Read again, the copy is current: the rename is stored.
  EXPECT_EQ(rename("Acme"), std::vector<std::string>{});
  // The second call runs the same UPDATE, but it writes 'Theirs' over 'Theirs'. The stored content
  // still equals the copy read after the first refusal, so this does not count as a change by
  // another user.
  EXPECT_EQ(Sql("SELECT count(*) FROM client WHERE name = 'Renamed'"), "1");

  Select("Globex");
  EXPECT_EQ(WithDialog<CDlgClient>([this] { form_.OnEdit(); },
                                   [&](CDlgClient& dialog) {
                                     world_.Sql("DELETE FROM client WHERE name = 'Globex'");
                                     dialog.NameEdit()->setText("Globex again");
                                     PressOk(dialog);
                                   }),
            (std::vector<std::string>{"Hirobe 3.4: The client was deleted by another user."}));
  EXPECT_EQ(Sql("SELECT string_agg(name, ',' ORDER BY name) FROM client"), "Renamed");
  // The deleted client has left the list without a call to OnRefresh from the test.
  EXPECT_EQ(Items(), (std::vector<std::string>{"Renamed"}));
}

// Removing a client a project names is not refused: the project keeps no client.
TEST_F(ClientsFormTest, RemovingTheLastClientLeavesItsProjectWithoutOneAndTheEditLinkOff) {
  world_.Sql("INSERT INTO client (name) VALUES ('Umbrella')");
  // Takes the id from the client table, which holds Umbrella alone, so exactly one project is
  // made.
  world_.Sql("INSERT INTO project (name, client_id) SELECT 'Night shift', id FROM client");
  form_.OnRefresh();
  Select("Umbrella");
  // With the confirmation switched off the removal asks nothing, which is why the next line
  // expects no boxes.
  CProfileOptions().SetConfirmRemove(0);
  EXPECT_TRUE(WithDialog<CDlgClient>([this] { form_.OnDel(); }, {}).empty());
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(form_.EditLink()->isEnabled());
  EXPECT_EQ(Panel("name"), "");
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "0");
  // coalesce lets a NULL client_id and a 0 both read as "0"; either means no client.
  EXPECT_EQ(Sql("SELECT coalesce(client_id, 0) FROM project WHERE name = 'Night shift'"), "0");
  // Emitted by hand in place of a right click. The menu stays open after the emit returns, so its
  // actions can be read below, and it is closed at the end.
  emit form_.List()->customContextMenuRequested(QPoint(5, 5));
  for (QAction* action : form_.ContextMenu()->actions()) {
    if (action->text().startsWith("Edit") || action->text().startsWith("Remove")) {
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
  }
  form_.ContextMenu()->close();
}

TEST_F(ClientsFormTest, ABlankNameIsRefusedAndTheNameTakesAtMost150Characters) {
  WithDialog<CDlgClient>([this] { form_.OnAdd(); },
                         [](CDlgClient& dialog) {
                           dialog.NameEdit()->setText(" \t  ");
                           dialog.AdditionalEdit()->setPlainText("Nobody");
                           PressOk(dialog);
                           EXPECT_TRUE(dialog.isVisible());
                           // An ASSERT, because the lines below use the balloon's popup.
                           ASSERT_TRUE(dialog.Balloon().IsVisible());
                           EXPECT_EQ(dialog.Balloon().Popup()->Caption().toStdString(), "Required field is empty!");
                           EXPECT_EQ(dialog.Balloon().Popup()->Text().toStdString(), "You should specify Name field");
                           WindowSnapshots::Save(&dialog, "ClientDialogBlankName");
                           WindowSnapshots::Save(dialog.Balloon().Popup(), "ClientBlankNameBalloon");
                           // The field cuts the text itself: of 200 characters set, 150 remain,
                           // before OK is pressed.
                           dialog.NameEdit()->setText(QString(200, 'x'));
                           EXPECT_EQ(dialog.NameEdit()->text().size(), 150);
                           // The refused dialog is still open, and OnAdd returns only when it
                           // closes.
                           dialog.reject();
                         });
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "0");
  EXPECT_TRUE(Items().empty());
}

TEST_F(ClientsFormTest, EditAndRemoveWithNothingSelectedDoNothing) {
  world_.Sql("INSERT INTO client (name) VALUES ('Acme Corp')");
  form_.OnRefresh();
  form_.List()->clearSelection();
  // Needed besides clearSelection, which deselects the rows but leaves the current item as it was.
  form_.List()->setCurrentItem(nullptr);
  // Any window that opens fails the test; it is closed all the same, so that the handler can
  // return.
  ModalScript script([](QWidget& modal) {
    ADD_FAILURE() << "opened " << modal.metaObject()->className();
    modal.close();
  });
  form_.OnEdit();
  form_.OnDel();
  EXPECT_TRUE(script.Boxes().empty());
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "1");
}

// A client made on a project page is listed the next time the page opens.
TEST_F(ClientsFormTest, TheRefreshListsClientsMadeElsewhereAndClearsTheFlag) {
  // Set by hand, as a change made outside this form would leave it.
  g_bClientsChanged = true;
  world_.Sql("INSERT INTO client (name) VALUES ('Made on a project page')");
  form_.OnRefresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Made on a project page"}));
  EXPECT_FALSE(g_bClientsChanged);
}

// Managers run the projects and so keep their clients; recruiters are refused
// in the form's handlers, and the main window's command is disabled for them.
TEST_F(ClientsFormTest, AdministratorsAndManagersUseTheFormRecruitersAreRefused) {
  world_.Sql("INSERT INTO client (name) VALUES ('Acme Corp')");
  SetNonPermittedCommands(CLoginInfo::kManager);
  form_.OnRefresh();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Acme Corp"}));
  AddClient("Globex", "");
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "2");

  SetNonPermittedCommands(CLoginInfo::kRecruiter);
  CMainFrame frame(CLoginInfo::kRecruiter);
  // Selected from the rows loaded under the manager's rights. A refresh as a recruiter empties the
  // list, so it comes only at the end.
  Select("Acme Corp");
  const std::vector<std::string> boxes = BoxesOf([&] {
    form_.OnAdd();
    form_.OnEdit();
    form_.OnDel();
    frame.Command(cmd::kClients)->trigger();
  });
  // Four attempts but three refusals: each handler shows one, while triggering a disabled action
  // does nothing and opens no box.
  EXPECT_EQ(boxes, (std::vector<std::string>{kRefusal, kRefusal, kRefusal}));
  EXPECT_FALSE(frame.Command(cmd::kClients)->isEnabled());
  EXPECT_EQ(qobject_cast<CFormClients*>(frame.ViewManager().ActiveView()), nullptr);
  EXPECT_EQ(Sql("SELECT count(*) FROM client"), "2");
  form_.OnRefresh();
  EXPECT_TRUE(Items().empty());
}

TEST_F(ClientsFormTest, TheClientsCommandShowsTheFormAndItsCommandsReachIt) {
  // Gives Edit a client to open; on an empty list there would be none.
  world_.Sql("INSERT INTO client (name) VALUES ('Acme Corp')");
  EXPECT_EQ(TitlesOfFrameAddAndEdit(cmd::kClients, 1), (std::vector<std::string>{"Client : Add", "Client : Edit"}));
}

}  // namespace
