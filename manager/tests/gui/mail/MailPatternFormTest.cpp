// The e-mail templates form against a test database: templates added, edited
// and removed through the template dialog; the dialog's refusals of a blank
// name and a blank letter; and the form kept to administrators.

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "manager/controls/CommandIds.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/lookup/DlgMailPattern.h"
#include "manager/lookup/MailPatternForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/RecordFormTest.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Drives the e-mail templates form through its own handlers and checks the results both in the
// rows it shows and in the mail_pattern table. WithDialog runs an action, hands the template
// dialog that opens to a callback and returns the texts of the message boxes met on the way, which
// are compared with kQuestion. A test that writes to the table with SQL calls OnRefresh before it
// looks at the rows again. The last tests change the user's role and reach the form through the
// main window.
constexpr const char* kQuestion = "Confirmation: Would you like to remove record?";

// Same layout as the form's date column, month first: 2 January 2020 reads 01.02.2020.
std::string Today() { return QDate::currentDate().toString("MM.dd.yyyy").toStdString(); }

// The balloon as "caption: text". A hidden balloon gives a marker instead, so a failed comparison
// shows that no refusal was on screen.
std::string BalloonOf(const CDlgMailPattern& dialog) {
  if (!dialog.Balloon().IsVisible()) return "<hidden>";
  return dialog.Balloon().Popup()->Caption().toStdString() + ": " + dialog.Balloon().Popup()->Text().toStdString();
}

class MailPatternFormTest : public RecordFormTest<CMailPatternForm> {
 protected:
  MailPatternFormTest() : RecordFormTest({760, 420}) {}

  // Name and date of every row.
  std::vector<std::string> Rows() const {
    // Both columns are joined by one space, as in "Offer 01.02.2020", so a single comparison
    // covers the names, the dates and the row order.
    std::vector<std::string> rows;
    for (int row = 0; row < form_.List()->GetItemCount(); ++row)
      rows.push_back(form_.List()->GetItemText(row, 0) + " " + form_.List()->GetItemText(row, 1));
    return rows;
  }

  std::string SelectedName() const {
    // The mark is negative when no row is selected; the text is then not asked for and the name is
    // empty.
    const int mark = form_.List()->GetSelectionMark();
    return mark < 0 ? "" : form_.List()->GetItemText(mark, 0);
  }

  // Replaces all three fields, so nothing stays from an earlier call. The texts go in untrimmed
  // and OK is not pressed, which leaves blanks for the dialog itself to deal with.
  void Fill(CDlgMailPattern& dialog, const char* name, const char* subject, const char* letter) {
    dialog.NameEdit()->setText(name);
    dialog.SubjectEdit()->setText(subject);
    dialog.LetterEdit()->setPlainText(letter);
  }
};

// One scenario in which every step builds on the rows left by the step before, so the order of the
// blocks matters.
TEST_F(MailPatternFormTest, ATemplateIsAddedEditedAndRemoved) {
  EXPECT_EQ(form_.List()->GetColumnText(0), "Templates");
  EXPECT_EQ(form_.List()->GetColumnText(1), "Date");
  EXPECT_TRUE(Rows().empty());

  // Stored trimmed; listed last with today's date and selected.
  WithDialog<CDlgMailPattern>([this] { form_.OnAdd(); },
                              [this](CDlgMailPattern& dialog) {
                                EXPECT_EQ(dialog.windowTitle(), "E-Mail Templates : Add");
                                EXPECT_EQ(dialog.findChild<QLabel*>("title")->text(),
                                          "Writing pre-made message templates");
                                // Blanks and line breaks surround the texts, but the letter also
                                // has a line break inside, which has to survive the trimming.
                                Fill(dialog, "  Interview invitation ", " Your interview ",
                                     "\nDear candidate,\nwe would like to meet you.\n  ");
                                WindowSnapshots::Save(&dialog, "MailTemplateDialogAdd");
                                PressOk(dialog);
                              });
  // The database compares the date with its own current_date. Joining with || gives null as soon
  // as one part is null, so the full text also shows that no column was left null.
  EXPECT_EQ(Sql("SELECT name || '|' || subject || '|' || pattern || '|' || (pattern_date::date = current_date) "
                "FROM mail_pattern"),
            "Interview invitation|Your interview|Dear candidate,\nwe would like to meet you.|true");
  WithDialog<CDlgMailPattern>([this] { form_.OnAdd(); },
                              [this](CDlgMailPattern& dialog) {
                                Fill(dialog, "Access the portal", "", "Your login is ready.");
                                PressOk(dialog);
                              });
  // The new template stands last although "Access" sorts before "Interview": an added row goes to
  // the end, and name order comes only with the reload below.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Interview invitation " + Today(), "Access the portal " + Today()}));
  EXPECT_EQ(SelectedName(), "Access the portal");
  EXPECT_EQ(Sql("SELECT subject FROM mail_pattern WHERE name = 'Access the portal'"), "");

  // Reloaded in name order with the stored dates; OK alone dates a template today.
  world_.Sql("UPDATE mail_pattern SET pattern_date = '2020-01-02 03:04:05'");
  form_.OnRefresh();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Access the portal 01.02.2020", "Interview invitation 01.02.2020"}));
  EXPECT_EQ(SelectedName(), "Access the portal");
  WindowSnapshots::Save(&form_, "MailTemplatesForm");
  WithDialog<CDlgMailPattern>([this] { form_.OnEdit(); },
                              [](CDlgMailPattern& dialog) {
                                EXPECT_EQ(dialog.windowTitle(), "E-Mail Templates : Edit");
                                EXPECT_EQ(dialog.NameEdit()->text(), "Access the portal");
                                EXPECT_EQ(dialog.SubjectEdit()->text(), "");
                                EXPECT_EQ(dialog.LetterEdit()->toPlainText(), "Your login is ready.");
                                PressOk(dialog);
                              });
  // Only the edited template moves to today's date; the other one keeps 01.02.2020.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Access the portal " + Today(), "Interview invitation 01.02.2020"}));
  form_.List()->SelectRow(1);
  WithDialog<CDlgMailPattern>([this] { form_.OnEdit(); },
                              [this](CDlgMailPattern& dialog) {
                                Fill(dialog, "Second interview", "Once more", "Dear candidate,\nplease come again.");
                                WindowSnapshots::Save(&dialog, "MailTemplateDialogEdit");
                                PressOk(dialog);
                              });
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Access the portal " + Today(), "Second interview " + Today()}));
  // string_agg skips nulls, and a null subject would make the whole joined text null. "Access the
  // portal/" therefore shows that the subject left blank is stored as an empty text.
  EXPECT_EQ(Sql("SELECT string_agg(name || '/' || subject, ',' ORDER BY name) FROM mail_pattern"),
            "Access the portal/,Second interview/Once more");

  // The question is the plain one; No keeps the template, Yes removes it
  // and the next template is selected.
  form_.List()->SelectRow(0);
  // The callback is empty because no template dialog is expected. The last argument is the answer
  // to the question; the call that leaves it out gets the record removed.
  EXPECT_EQ(WithDialog<CDlgMailPattern>([this] { form_.OnDel(); }, {}, QMessageBox::No),
            (std::vector<std::string>{kQuestion}));
  EXPECT_EQ(Sql("SELECT count(*) FROM mail_pattern"), "2");
  EXPECT_EQ(WithDialog<CDlgMailPattern>([this] { form_.OnDel(); }, {}), (std::vector<std::string>{kQuestion}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Second interview " + Today()}));
  EXPECT_EQ(SelectedName(), "Second interview");
  EXPECT_EQ(Sql("SELECT string_agg(name, ',') FROM mail_pattern"), "Second interview");
  // The reload shows that the list agrees with the table and was not merely changed on screen.
  form_.OnRefresh();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Second interview " + Today()}));
}

// A single dialog stays open through both refusals, and the test leaves it without storing
// anything.
TEST_F(MailPatternFormTest, ABlankNameOrLetterIsRefusedAndTheNameTakesAtMost100Characters) {
  WithDialog<CDlgMailPattern>([this] { form_.OnAdd(); },
                              [this](CDlgMailPattern& dialog) {
                                Fill(dialog, "   ", "Subject", "Text");
                                PressOk(dialog);
                                EXPECT_TRUE(dialog.isVisible());
                                EXPECT_EQ(BalloonOf(dialog), "Required field is empty!: You should specify Name field");
                                WindowSnapshots::Save(&dialog, "MailTemplateDialogBlankName");
                                WindowSnapshots::Save(dialog.Balloon().Popup(), "MailTemplateBlankNameBalloon");
                                // The name is valid now, so the refusal can only come from the
                                // letter, where a line break and a tab count as blank too.
                                Fill(dialog, "Offer", "Subject", " \n\t ");
                                PressOk(dialog);
                                EXPECT_TRUE(dialog.isVisible());
                                EXPECT_EQ(BalloonOf(dialog),
                                          "Required field is empty!: You should specify Template Text field");
                                // The field cuts a text set by code as well as one typed in: of
                                // 150 characters 100 remain.
                                dialog.NameEdit()->setText(QString(150, 'n'));
                                EXPECT_EQ(dialog.NameEdit()->text().size(), 100);
                                // OnAdd returns only when its dialog is closed, and OK would be
                                // refused or would store a template.
                                dialog.reject();
                              });
  EXPECT_EQ(Sql("SELECT count(*) FROM mail_pattern"), "0");
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MailPatternFormTest, EditWithNothingSelectedDoesNothingAndRemoveOnlyAsks) {
  world_.Sql("INSERT INTO mail_pattern (name, pattern, pattern_date) VALUES ('Offer', 'Text', '2020-01-02')");
  form_.OnRefresh();
  // The row stays in the list but is no longer selected, which is the state both handlers are
  // tried in.
  form_.List()->clearSelection();
  EXPECT_EQ(WithDialog<CDlgMailPattern>([this] { form_.OnEdit(); },
                                        [](CDlgMailPattern& dialog) {
                                          ADD_FAILURE() << "the dialog opened";
                                          dialog.reject();
                                        }),
            (std::vector<std::string>{}));
  // Here the question is confirmed, yet the record stays, since no row was selected to be removed.
  EXPECT_EQ(WithDialog<CDlgMailPattern>([this] { form_.OnDel(); }, {}), (std::vector<std::string>{kQuestion}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Offer 01.02.2020"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM mail_pattern"), "1");
}

// Managers and recruiters are refused in the form's handlers, the main
// window's command is disabled for them, and the menu offers them nothing
// but Refresh and Close.
TEST_F(MailPatternFormTest, OnlyAnAdministratorUsesTheForm) {
  world_.Sql("INSERT INTO mail_pattern (name, pattern, pattern_date) VALUES ('Offer', 'Text', '2020-01-02')");
  form_.OnRefresh();
  // The role changes only after the list was loaded, so the handlers are refused with a record at
  // hand and not for want of one.
  SetNonPermittedCommands(CLoginInfo::kManager);
  CMainFrame frame(CLoginInfo::kManager);
  const std::vector<std::string> boxes = BoxesOf([&] {
    form_.OnAdd();
    form_.OnEdit();
    form_.OnDel();
    frame.Command(cmd::kMailTemplates)->trigger();
  });
  // Four actions but three refusals: the main window's disabled command adds no message of its
  // own.
  EXPECT_EQ(boxes, (std::vector<std::string>{kRefusal, kRefusal, kRefusal}));
  EXPECT_FALSE(frame.Command(cmd::kMailTemplates)->isEnabled());
  EXPECT_EQ(Sql("SELECT count(*) FROM mail_pattern"), "1");
  // The cast gives null both when no view is active and when the active one is another form.
  EXPECT_EQ(qobject_cast<CMailPatternForm*>(frame.ViewManager().ActiveView()), nullptr);
  // Emitting the list's signal opens the menu without a mouse click; its actions are looked at
  // after that.
  emit form_.List()->customContextMenuRequested(QPoint(5, 5));
  for (QAction* action : form_.ContextMenu()->actions()) {
    if (!action->isSeparator() && !action->text().startsWith("Refresh") && action->text() != "Close") {
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
  }
  form_.ContextMenu()->close();
  form_.OnRefresh();
  // For this role the reload leaves the list empty, although the count above found the record
  // still in the table.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MailPatternFormTest, TheTemplatesCommandShowsTheFormAndItsCommandsReachIt) {
  // Edit opens no dialog without a selected row, so a stored template is needed for the second
  // title.
  world_.Sql("INSERT INTO mail_pattern (name, pattern, pattern_date) VALUES ('Offer', 'Text', '2020-01-02')");
  EXPECT_EQ(TitlesOfFrameAddAndEdit(cmd::kMailTemplates, 1),
            (std::vector<std::string>{"E-Mail Templates : Add", "E-Mail Templates : Edit"}));
}

}  // namespace
