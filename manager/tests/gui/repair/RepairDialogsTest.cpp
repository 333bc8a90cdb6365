// The repair form's pick and edit dialogs against a test database: the
// location and job-title dialogs open on the given pair and return the chosen
// one; the education history dialog returns the selected passage; the skill
// dialog refuses an empty name and another skill's name of the candidate;
// the skills pane routes its actions and keeps Enter and Escape to itself.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "com/CollectionItem.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/repair/DlgEduHistory.h"
#include "manager/repair/DlgLocation.h"
#include "manager/repair/DlgSkill.h"
#include "manager/repair/DlgSkills.h"
#include "manager/repair/DlgState.h"
#include "manager/tests/KnownCandidates.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/HighlightRichEdit.h"

namespace {

using Texts = std::vector<std::string>;

// Gathers one column from the top row down, so a single comparison with the expected texts checks
// the number of rows and their order as well as the texts. An empty list gives an empty vector.
Texts ColumnTexts(const CRecordListCtrl& list, int column = 0) {
  Texts texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
  return texts;
}

// Reads the first column of the row that holds the selection mark. A negative mark means no such
// row and gives an empty text, so a list with nothing marked fails the comparison instead of being
// read at row -1.
std::string MarkedText(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  return mark < 0 ? "" : list.GetItemText(mark, 0);
}

// Finds the first row whose first column equals the text exactly. A missing text is recorded as a
// non-fatal failure, so the test runs on and the caller goes on with -1.
int RowOf(const CRecordListCtrl& list, const std::string& text) {
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (list.GetItemText(row, 0) == text) return row;
  ADD_FAILURE() << "no row " << text;
  return -1;
}

// Sends a real mouse click to the middle of the row's first cell. visualRect() gives viewport
// coordinates and item views take their mouse events on the viewport, so the click goes there and
// not to the list itself. The tests show the dialog first, so that the rows have been laid out.
void ClickRow(CRecordListCtrl& list, const std::string& text) {
  const QRect cell = list.visualRect(list.model()->index(RowOf(list, text), 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}

// Finds the button by its object name, which must exist because the result is used unchecked.
// click() runs the connected slots before it returns, so the dialog's result can be read on the
// next line; on a disabled button it does nothing.
void Press(QWidget& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

class RepairDialogsTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    // CASCADE also empties the tables that refer to these three, which lets the rows below use
    // fixed ids without colliding. PostgreSQL reports each cascaded table as a notice, and the
    // message level keeps those out of the output.
    world_.Sql("SET client_min_messages TO warning; TRUNCATE state, industry, master_skill CASCADE");
    // The ids do not follow the alphabet, so the expected order Texas, Ohio, Maine tells id order
    // from name order. Maine gets no locations below and serves as the state with an empty right
    // list.
    world_.Sql(
        "INSERT INTO state (id, full_name, short_name) VALUES (1, 'Texas', 'TX'), (2, 'Ohio', 'OH'), "
        "(3, 'Maine', 'ME')");
    // Dallas exists in both Texas and Ohio, so a test can see whether a location's name is carried
    // over when the state changes. Columbus belongs to Ohio alone and is the wrong location for
    // Texas.
    world_.Sql(
        "INSERT INTO location (id, state_id, name) VALUES (11, 1, 'Austin'), (12, 1, 'Dallas'), "
        "(13, 1, 'Houston'), (21, 2, 'Columbus'), (22, 2, 'Dallas')");
    // Here the ids run against the alphabet: the job title dialog is expected to list Banking
    // before Software, which is name order.
    world_.Sql("INSERT INTO industry (id, name) VALUES (1, 'Software'), (2, 'Banking')");
    // Within each industry the first title by id is the last by name. Java Developer is expected
    // before Go Developer and Teller before Analyst, so sorting the titles by name would break the
    // tests.
    world_.Sql(
        "INSERT INTO master_skill (id, industry_id, name) VALUES (101, 1, 'Java Developer'), "
        "(102, 1, 'Go Developer'), (201, 2, 'Teller'), (202, 2, 'Analyst')");
  }
};

// ---- Location and job title ----

TEST_F(RepairDialogsTest, LocationDialogOpensOnTheGivenPairElseOnTheFirstOfEach) {
  struct Case {
    const char* state;
    const char* location;
    const char* shownState;
    Texts locations;
    const char* shownLocation;
    const char* header;
  };
  // OH/Columbus is found as given. In TX/Columbus the state is found but has no Columbus, so its
  // first location, Austin, is marked. ZZ matches no state and falls back to the first state and
  // its first location. The lower-case tx still finds Texas, so the short name is matched without
  // regard to case.
  const Case cases[] = {
      {"OH", "Columbus", "Ohio", {"Columbus", "Dallas"}, "Columbus", "Locations (Ohio State)"},
      {"TX", "Dallas", "Texas", {"Austin", "Dallas", "Houston"}, "Dallas", "Locations (Texas State)"},
      {"TX", "Columbus", "Texas", {"Austin", "Dallas", "Houston"}, "Austin", "Locations (Texas State)"},
      {"ZZ", "Nowhere", "Texas", {"Austin", "Dallas", "Houston"}, "Austin", "Locations (Texas State)"},
      {"tx", "Dallas", "Texas", {"Austin", "Dallas", "Houston"}, "Dallas", "Locations (Texas State)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.location);
    CDlgLocation dialog(c.state, c.location);
    dialog.show();
    EXPECT_EQ(ColumnTexts(*dialog.LeftList()), (Texts{"Texas", "Ohio", "Maine"}));
    EXPECT_EQ(ColumnTexts(*dialog.LeftList(), 1), (Texts{"TX", "OH", "ME"}));
    EXPECT_EQ(MarkedText(*dialog.LeftList()), c.shownState);
    EXPECT_EQ(ColumnTexts(*dialog.RightList()), c.locations);
    EXPECT_EQ(MarkedText(*dialog.RightList()), c.shownLocation);
    EXPECT_EQ(dialog.RightList()->GetColumnText(0), c.header);
    WindowSnapshots::Save(&dialog, "DlgLocation");
    // OK is pressed with neither list touched, so the pair read below is the one that opening the
    // dialog settled on.
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The expected short name is looked up from the shown state and not taken from the case,
    // because ZZ and tx are both expected to come back as TX.
    const std::string shortName = dialog.LeftList()->GetItemText(RowOf(*dialog.LeftList(), c.shownState), 1);
    EXPECT_EQ(dialog.GetState().toStdString(), shortName);
    EXPECT_EQ(dialog.GetLocation().toStdString(), c.shownLocation);
  }
}

TEST_F(RepairDialogsTest, LocationDialogReturnsTheChosenPair) {
  // Another state chosen: the location named like the old one, else the
  // state's first; a state without locations keeps the old location.
  struct Case {
    const char* state;
    const char* location;  // clicked on the right, or "" to leave it
    const char* expectedState;
    const char* expectedLocation;
  };
  // Each case starts from Texas and Dallas. Clicking Ohio refills the right list and marks Ohio's
  // own Dallas; clicking Columbus after that overrides it. Texas is already shown, so that case
  // tests a change of location alone. Maine gives ME together with the old Dallas, a pair that has
  // no row in the location table.
  const Case cases[] = {
      {"Ohio", "", "OH", "Dallas"},
      {"Ohio", "Columbus", "OH", "Columbus"},
      {"Texas", "Houston", "TX", "Houston"},
      {"Maine", "", "ME", "Dallas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.location);
    CDlgLocation dialog("TX", "Dallas");
    dialog.show();
    ClickRow(*dialog.LeftList(), c.state);
    // The state has to be clicked first, since that click fills the right list in which the
    // location is then looked up.
    if (*c.location) ClickRow(*dialog.RightList(), c.location);
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetState().toStdString(), c.expectedState);
    EXPECT_EQ(dialog.GetLocation().toStdString(), c.expectedLocation);
  }
}

TEST_F(RepairDialogsTest, LocationDialogCancelChangesNothingAndTheShownStateIsNotRefilled) {
  CDlgLocation dialog("TX", "Dallas");
  dialog.show();
  ClickRow(*dialog.RightList(), "Houston");
  ClickRow(*dialog.LeftList(), "Texas");  // already shown: Houston stays chosen
  EXPECT_EQ(MarkedText(*dialog.RightList()), "Houston");
  // No mouse event is sent here, so the refill checked next shows that the right list follows the
  // left list's selection and not clicks on it.
  dialog.LeftList()->SelectRow(RowOf(*dialog.LeftList(), "Ohio"));  // selected by keys or code
  EXPECT_EQ(ColumnTexts(*dialog.RightList()), (Texts{"Columbus", "Dallas"}));
  Press(dialog, "cancel");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Ohio is selected at this point, yet the getters must still give the pair passed to the
  // constructor: selections count once OK takes them over.
  EXPECT_EQ(dialog.GetState().toStdString(), "TX");
  EXPECT_EQ(dialog.GetLocation().toStdString(), "Dallas");
}

TEST_F(RepairDialogsTest, JobTitleDialogOpensOnTheGivenPairAndReturnsTheChosenOne) {
  struct Case {
    const char* industry;
    const char* jobTitle;
    const char* clickIndustry;  // "" leaves the lists as opened
    const char* clickTitle;
    const char* shownIndustry;
    Texts titles;
    const char* header;
    const char* expectedIndustry;
    const char* expectedTitle;
  };
  // Mining is unknown, so the dialog opens on Banking, the first industry by name, and on Teller,
  // its first title by id. In the third case Software has no Analyst, so the click on it marks
  // Java Developer, its first title. The last case changes the title and keeps the industry.
  const Case cases[] = {
      {"Software",
       "Go Developer",
       "",
       "",
       "Software",
       {"Java Developer", "Go Developer"},
       "Job Title (Software Industry)",
       "Software",
       "Go Developer"},
      {"Mining",
       "Miner",
       "",
       "",
       "Banking",
       {"Teller", "Analyst"},
       "Job Title (Banking Industry)",
       "Banking",
       "Teller"},
      {"Banking",
       "Analyst",
       "Software",
       "",
       "Software",
       {"Java Developer", "Go Developer"},
       "Job Title (Software Industry)",
       "Software",
       "Java Developer"},
      {"Banking",
       "Teller",
       "",
       "Analyst",
       "Banking",
       {"Teller", "Analyst"},
       "Job Title (Banking Industry)",
       "Banking",
       "Analyst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.industry) + "/" + c.jobTitle);
    CDlgState dialog(c.industry, c.jobTitle);
    dialog.show();
    EXPECT_EQ(ColumnTexts(*dialog.LeftList()), (Texts{"Banking", "Software"}));
    // The industry comes before the title, as its click replaces the titles that the next line
    // searches.
    if (*c.clickIndustry) ClickRow(*dialog.LeftList(), c.clickIndustry);
    if (*c.clickTitle) ClickRow(*dialog.RightList(), c.clickTitle);
    EXPECT_EQ(MarkedText(*dialog.LeftList()), c.shownIndustry);
    EXPECT_EQ(ColumnTexts(*dialog.RightList()), c.titles);
    EXPECT_EQ(dialog.RightList()->GetColumnText(0), c.header);
    WindowSnapshots::Save(&dialog, "DlgState");
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetIndustry().toStdString(), c.expectedIndustry);
    EXPECT_EQ(dialog.GetJobTitle().toStdString(), c.expectedTitle);
  }
}

TEST_F(RepairDialogsTest, JobTitleDialogCancelChangesNothing) {
  CDlgState dialog("Software", "Go Developer");
  dialog.show();
  ClickRow(*dialog.LeftList(), "Banking");
  ClickRow(*dialog.RightList(), "Analyst");
  Press(dialog, "cancel");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.GetIndustry().toStdString(), "Software");
  EXPECT_EQ(dialog.GetJobTitle().toStdString(), "Go Developer");
}

// ---- Education history ----

const QString kResume =
    "Ann Smith\n"
    "Education: BSc Physics, MIT 1999\n"
    "Experience: Acme 2000-2010\n"
    "Skills: Java\n";
// Offsets count from 0 in the whole text: "Ann Smith" and its line break take 10 characters and
// "Education: " takes 11, so the passage begins at 21. It is 21 characters long, which puts the
// end, one past its last character, at 42.
constexpr long kPassageBegin = 21;  // "BSc Physics, MIT 1999"
constexpr long kPassageEnd = 42;

// Moves the anchor to begin and then the position to end. Equal values give a bare cursor with no
// selection, which the balloon test relies on. The cursor is separate from the view's own, so
// nothing is selected in the view until setTextCursor().
void Select(CHighlightRichEdit& view, int begin, int end) {
  QTextCursor cursor(view.document());
  cursor.setPosition(begin);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  view.setTextCursor(cursor);
}

// QTextCursor::charFormat() describes the character before the cursor, hence the + 1: to read the
// character at 21 the cursor stands at 22.
QColor BackAt(CHighlightRichEdit& view, int position) {
  QTextCursor cursor(view.document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().background().color();
}

TEST_F(RepairDialogsTest, EduHistoryDialogMarksThePassageAndReturnsTheSelectedOne) {
  // Ties the two constants to the text, so that an edit of kResume stops the test here and not at
  // a puzzling colour or offset further down.
  ASSERT_EQ(kResume.mid(kPassageBegin, kPassageEnd - kPassageBegin), "BSc Physics, MIT 1999");
  CDlgEduHistory dialog(kPassageBegin, kPassageEnd, kResume);
  dialog.show();
  CHighlightRichEdit& view = *dialog.ResumeView();
  EXPECT_EQ(view.toPlainText(), kResume);
  EXPECT_EQ(BackAt(view, kPassageBegin), QColor(255, 246, 49));
  // The candidate's name lies outside the passage; this catches a dialog that marks the whole
  // text.
  EXPECT_NE(BackAt(view, 0), QColor(255, 246, 49));
  EXPECT_EQ(dialog.findChild<QPushButton*>("clearSelection")->text().toStdString(), "Clear Selection");
  WindowSnapshots::Save(&dialog, "DlgEduHistory");

  // The line break after the passage is at 42, so the next line begins at 43, and its 26
  // characters end at 69.
  Select(view, 43, 69);  // "Experience: Acme 2000-2010"
  Press(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetBeginOffset(), 43);
  EXPECT_EQ(dialog.GetEndOffset(), 69);
}

TEST_F(RepairDialogsTest, EduHistoryDialogWithoutSelectionShowsTheBalloonAndStaysOpen) {
  CDlgEduHistory dialog(kPassageBegin, kPassageEnd, kResume);
  dialog.show();
  Select(*dialog.ResumeView(), 5, 5);
  Press(dialog, "ok");
  EXPECT_TRUE(dialog.isVisible());
  // A fatal check, because the lines below use the balloon's popup.
  ASSERT_TRUE(dialog.Balloon().IsVisible());
  EXPECT_EQ(dialog.Balloon().Popup()->Caption().toStdString(), "Hirobe 3.4");
  EXPECT_EQ(dialog.Balloon().Popup()->Text().toStdString(),
            "To change Education History select text with mouse and click OK button");
  WindowSnapshots::Save(&dialog, "DlgEduHistory-balloon");
  WindowSnapshots::Save(dialog.Balloon().Popup(), "DlgEduHistory-balloon-popup");
  Press(dialog, "cancel");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The refused OK must leave no trace: after Cancel the offsets are still the ones the dialog was
  // opened with.
  EXPECT_EQ(dialog.GetBeginOffset(), kPassageBegin);
  EXPECT_EQ(dialog.GetEndOffset(), kPassageEnd);
}

TEST_F(RepairDialogsTest, EduHistoryClearSelectionTakesTheMarksOffAndOkTakesTheWholeText) {
  CDlgEduHistory dialog(kPassageBegin, kPassageEnd, kResume);
  dialog.show();
  Press(dialog, "clearSelection");
  // Both offsets drop to 0 as soon as the button is pressed, before OK. OK then turns this empty
  // range into the whole text, from 0 to 83, with the last line break counted.
  EXPECT_EQ(dialog.GetBeginOffset(), 0);
  EXPECT_EQ(dialog.GetEndOffset(), 0);
  EXPECT_NE(BackAt(*dialog.ResumeView(), kPassageBegin), QColor(255, 246, 49));
  Press(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetBeginOffset(), 0);
  EXPECT_EQ(dialog.GetEndOffset(), kResume.size());
}

// ---- Skill edit dialog ----

class SkillDialogTest : public RepairDialogsTest {
 protected:
  void SetUp() override {
    RepairDialogsTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    // Ann Smith (101) has TestJava; a second skill to collide with.
    world_.Sql(
        "INSERT INTO candidate_skill (candidate_id, skill, years, used, last_year) "
        "VALUES (101, 'TestSql', 1.5, 3, 2020)");
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use skills_
    // without checking it. Init() follows the insert above so that the collection holds TestSql
    // too.
    ASSERT_TRUE(SUCCEEDED(CreateInstance(CLSID_CandidateSkillsObj, &skills_)));
    ASSERT_TRUE(SUCCEEDED(skills_->Init(101)));
  }

  // Looks the id up by name, since the insert above leaves it to the database. A missing skill
  // gives -2 and not -1, because -1 is what the tests pass to the dialog for a skill being added.
  LONG IdOf(const std::string& name) {
    LONG count = 0;
    skills_->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*skills_, i);
      Bstr text;
      skill->get_Skill(&text);
      LONG id = -1;
      skill->get_Id(&id);
      if (text.str() == name) return id;
    }
    ADD_FAILURE() << "no skill " << name;
    return -2;
  }

  ComPtr<ICandidateSkills> skills_;
};

TEST_F(SkillDialogTest, OpensWithTheGivenValuesAsTexts) {
  CDlgSkill adding("Skill : Add", skills_.Get(), -1, "", 0, 0, 0);
  adding.show();
  EXPECT_EQ(adding.windowTitle().toStdString(), "Skill : Add");
  EXPECT_EQ(adding.SkillEdit()->text().toStdString(), "");
  EXPECT_EQ(adding.YearsEdit()->text().toStdString(), "0.00");
  EXPECT_EQ(adding.UsedEdit()->text().toStdString(), "0");
  EXPECT_EQ(adding.LastYearEdit()->text().toStdString(), "0");
  EXPECT_EQ(adding.findChild<QWidget*>("skillLabel")->property("text").toString().toStdString(), "Skill *:");
  EXPECT_EQ(adding.findChild<QWidget*>("requiredNote")->property("text").toString().toStdString(),
            "* Fields marked with an blue color are required.");
  WindowSnapshots::Save(&adding, "DlgSkill-add");

  // The last three numbers are years, last year and times used, in that order, which differs from
  // the order of the columns in the skills pane. Three different values make a swap show up in the
  // boxes.
  CDlgSkill editing("Skill : Edit", skills_.Get(), IdOf("TestJava"), "TestJava", 5, 2025, 12);
  editing.show();
  EXPECT_EQ(editing.SkillEdit()->text().toStdString(), "TestJava");
  EXPECT_EQ(editing.YearsEdit()->text().toStdString(), "5.00");
  EXPECT_EQ(editing.UsedEdit()->text().toStdString(), "12");
  EXPECT_EQ(editing.LastYearEdit()->text().toStdString(), "2025");
  WindowSnapshots::Save(&editing, "DlgSkill-edit");
}

TEST_F(SkillDialogTest, OkRefusesAnEmptyNameAndAnotherSkillsName) {
  struct Case {
    const char* edited;  // the edited skill's name, "" when adding
    const char* typed;
    bool accepted;
    const char* box;  // the box shown, "" for none
  };
  // An added TestJava collides with the stored one, while testjava passes, so names are compared
  // with regard to case. TestJava edited under its own name is accepted because a skill does not
  // collide with itself; the same name typed for TestSql does. An empty name is refused without a
  // box.
  const Case cases[] = {
      {"", "", false, ""},
      {"", "TestJava", false, "Hirobe 3.4: Skill for TestJava exists in database"},
      {"", "testjava", true, ""},
      {"", "TestGo", true, ""},
      {"TestJava", "TestJava", true, ""},
      {"TestSql", "TestJava", false, "Hirobe 3.4: Skill for TestJava exists in database"},
      {"TestSql", "TestSql", true, ""},
      {"TestSql", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edited) + " -> " + c.typed);
    const LONG id = *c.edited ? IdOf(c.edited) : -1;
    CDlgSkill dialog(*c.edited ? "Skill : Edit" : "Skill : Add", skills_.Get(), id, c.edited, 1, 2020, 1);
    dialog.show();
    dialog.SkillEdit()->setText(c.typed);
    // The script must exist before OK is pressed, because a modal box would hold up the click
    // until something answers it. Any other modal window is reported and closed, so that the test
    // does not hang on it.
    ModalScript script([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box);
      ADD_FAILURE() << "opened " << modal.metaObject()->className();
      modal.close();
    });
    Press(dialog, "ok");
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    // A dialog that has not been closed also has the result Rejected, so visibility is what tells
    // a refusal that keeps it open from one that closes it.
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    EXPECT_EQ(script.Boxes(), *c.box ? Texts{c.box} : Texts{});
    const bool empty = std::string(c.typed).empty();
    // The two refusals are told apart: the balloon belongs to the empty name, and a name already
    // taken shows the box and no balloon.
    EXPECT_EQ(dialog.Balloon().IsVisible(), empty);
    if (empty) {
      EXPECT_EQ(dialog.Balloon().Popup()->Caption().toStdString(), "Required field is empty!");
      EXPECT_EQ(dialog.Balloon().Popup()->Text().toStdString(), "You should specify Skill field");
      WindowSnapshots::Save(&dialog, "DlgSkill-required");
      WindowSnapshots::Save(dialog.Balloon().Popup(), "DlgSkill-required-popup");
    }
    if (c.accepted) {
      EXPECT_EQ(dialog.Skill().toStdString(), c.typed);
    }
  }
}

TEST_F(SkillDialogTest, NumberBoxesTakeWhatTheirMasksAllowAndOkReturnsTheTexts) {
  CDlgSkill dialog("Skill : Add", skills_.Get(), -1, "", 0, 0, 0);
  dialog.show();
  QTest::keyClicks(dialog.SkillEdit(), "TestRust");
  // The boxes open with 0.00, 0 and 0, and the keys typed below would be added to those texts.
  for (QLineEdit* box : {dialog.YearsEdit(), dialog.UsedEdit(), dialog.LastYearEdit()}) box->clear();
  // The x is dropped but the second point is let through, which leaves 2.5.1. The mask filters
  // characters and does not check that they form a number.
  QTest::keyClicks(dialog.YearsEdit(), "2.5x.1");
  // The letter is dropped, and the 3 no longer fits after two digits, which leaves 12.
  QTest::keyClicks(dialog.UsedEdit(), "1a23");
  // The dash is dropped and the box is full after four digits, so the last 5 is lost and 2025
  // remains.
  QTest::keyClicks(dialog.LastYearEdit(), "20-255");
  Press(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Skill().toStdString(), "TestRust");
  EXPECT_EQ(dialog.YearsText().toStdString(), "2.5.1");
  EXPECT_EQ(dialog.UsedText().toStdString(), "12");
  EXPECT_EQ(dialog.LastYearText().toStdString(), "2025");
}

// ---- Skills pane ----

TEST(SkillsPaneTest, ShowsTitleToolBarColumnsAndMenu) {
  QWidget form;
  form.resize(460, 320);
  // The form owns the pane as its parent and deletes it. There is no layout, so the pane's size is
  // set by hand, and the list geometry checked below depends on it.
  auto* pane = new CDlgSkills(&form);
  pane->setGeometry(0, 0, 460, 320);
  form.show();
  EXPECT_EQ(pane->findChild<QWidget*>("title")->property("text").toString().toStdString(), "List of available skills");
  Texts columns;
  for (int i = 0; i < pane->SkillList()->GetColumnCount(); ++i) columns.push_back(pane->SkillList()->GetColumnText(i));
  EXPECT_EQ(columns, (Texts{"Skill", "YY.MM", "Used", "Last Year"}));
  EXPECT_FALSE(pane->SkillList()->m_bSortable);
  EXPECT_TRUE(pane->SkillList()->m_bColorRows);
  Texts tools;
  for (QAction* action : pane->findChild<QToolBar*>()->actions()) tools.push_back(action->text().toStdString());
  EXPECT_EQ(tools, (Texts{"Add", "Edit", "Remove"}));
  EXPECT_EQ(pane->AddAction()->toolTip().toStdString(), "Add a new record");
  EXPECT_EQ(pane->EditAction()->toolTip().toStdString(), "Edit selected record");
  EXPECT_EQ(pane->RemoveAction()->toolTip().toStdString(), "Remove selected record");
  Texts menu;
  for (QAction* action : pane->ContextMenu()->actions()) menu.push_back(action->text().toStdString());
  // The empty text is the separator before Refresh, which is on the menu but not on the tool bar.
  EXPECT_EQ(menu, (Texts{"Add", "Edit", "Remove", "", "Refresh"}));
  EXPECT_EQ(pane->RefreshAction()->shortcut().toString().toStdString(), "Shift+F5");
  // The list starts 90 pixels down and is 230 high, so it reaches the bottom of the 320 pixel
  // pane; it is 2 pixels narrower than the pane's 460.
  EXPECT_EQ(pane->SkillList()->geometry(), QRect(0, 90, 458, 230));

  pane->SkillList()->AddRow(RowTextAmountShort2{false, "Java", 5.06, 3, 2025, 0});
  pane->SkillList()->AddRow(RowTextAmountShort2{false, "SQL", 2, 1, 2020, CSkillListCtrl::kSearchedSkill});
  WindowSnapshots::Save(&form, "DlgSkills");
}

TEST(SkillsPaneTest, RoutesActionsAndDoubleClicksAndSwallowsEnterAndEscape) {
  QDialog form;  // a dialog above the pane would close on Enter or Escape
  form.resize(460, 320);
  auto* pane = new CDlgSkills(&form);
  pane->setGeometry(0, 0, 460, 320);
  pane->SkillList()->AddRow(RowTextAmountShort2{false, "Java", 5.06, 3, 2025, 0});
  form.show();
  QSignalSpy activated(pane, &CDlgSkills::SkillActivated);
  QSignalSpy added(pane->AddAction(), &QAction::triggered);
  // Taken after show(), when the list has its final layout.
  const QRect cell = pane->SkillList()->visualRect(pane->SkillList()->model()->index(0, 0));
  QTest::mouseClick(pane->SkillList()->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(pane->SkillList()->viewport(), Qt::LeftButton, {}, cell.center());
  // The count covers the click and the double click together, so 1 also shows that a plain click
  // does not activate the skill.
  EXPECT_EQ(activated.count(), 1);
  // Clicks the tool bar's own button and does not trigger the action directly, so the link from
  // button to action is tested as well.
  qobject_cast<QToolButton*>(pane->findChild<QToolBar*>()->widgetForAction(pane->AddAction()))->click();
  EXPECT_EQ(added.count(), 1);
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    // A key press that the list and the pane leave unaccepted travels up to the parent dialog,
    // where Escape would reject it.
    QTest::keyClick(pane->SkillList(), static_cast<Qt::Key>(key));
    EXPECT_TRUE(form.isVisible()) << key;
    // Rejected is 0 as well, so this line catches an accepted form, and the visibility check above
    // catches one closed by Escape.
    EXPECT_EQ(form.result(), 0) << key;
  }
}

}  // namespace
