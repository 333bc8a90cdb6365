// The other criteria page, the web page and saved searches on a test
// database with the known candidates and two projects: each criterion of the
// other page finds its candidates; a search is saved, reopened as a copy,
// saved over and removed; the open list shows the searches of every project.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

#include "../KnownCandidates.h"
#include "../KnownCriteria.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/search/DlgUdf.h"
#include "manager/search/PageEdu.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageLocations.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/search/PageWeb.h"
#include "manager/search/SearchActionsPanel.h"
#include "manager/search/UdfForm.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/CheckTreeCtrl.h"

namespace {

using Ids = std::vector<LONG>;

// The fixture runs one real search form against a seeded test database, and its tests check both
// ends of each action: what the controls show and what the sof table holds. Helpers reach controls
// by object name, by page type or through the form's accessors. Searches finish asynchronously, so
// SearchIds waits for the end signal. Save and open bring up modal windows, so SaveAs and Open
// install a ModalScript before they call the form. A typical test fills the pages, saves, clears
// the form, reopens the search and compares.
class SavedSearchTest : public LoggedOnTest {
 protected:
  // The form is a member, so it is constructed before any of these rows exist. The rows therefore
  // go in first, then the logged-on user is set up, and the form is refreshed last. The candidates
  // need the current user's id because some of them are recruited by that user.
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    world_.Sql(kKnownLookups);
    world_.Sql(kKnownSkills);
    world_.Sql(
        "INSERT INTO client (id, name) VALUES (7, 'Acme');"
        "INSERT INTO project (id, name, status, client_id, post_text, site_list) VALUES "
        "(1, 'Alpha', 0, 7, 'Java developer wanted', 'jobs.example.com'), (2, 'Beta', 0, NULL, '', '');");
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    // The projects were inserted by plain SQL, which raises no change flag, so it is raised by
    // hand before OnRefresh.
    g_bProjectsChanged = true;
    form_.resize(820, 560);
    form_.show();
    form_.OnRefresh();
    // The global borrows the fixture's own balloon and does not own it, so TearDown has to clear
    // it before the member is destroyed.
    g_pBalloonTip = &balloon_;
  }

  // The global is cleared before the base class tears down, so nothing that runs later can reach
  // the balloon through a pointer about to dangle.
  void TearDown() override {
    g_pBalloonTip = nullptr;
    LoggedOnTest::TearDown();
  }

  // Returns the found ids in ascending order, so expectations do not depend on the order of the
  // results. A search that does not start, or does not end within 20 seconds, gives {-1}, which no
  // expected set contains; an empty list therefore means a search that ran and found nobody.
  Ids SearchIds() {
    // The spy is connected before the search starts, so an early end signal is not missed.
    QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
    if (!form_.Search(0) || !finished.wait(20000)) return {-1};
    Ids ids = form_.Results().Ids();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Looks the control up on the other criteria page by object name and type. Both must match: a
  // combo box asked for as a line edit is not found.
  template <class T>
  T& Control(const char* name) {
    T* control = Other().findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(control) << name;
    return *control;
  }
  QLineEdit& Edit(const char* name) { return Control<QLineEdit>(name); }
  QComboBox& Combo(const char* name) { return Control<QComboBox>(name); }
  // Selects by the exact, case-sensitive item text. The assertion leaves only this helper, so a
  // missing text is recorded as a failure while the calling test goes on. Setting the index in
  // code does not emit activated; where a page must react to that signal, use Pick.
  static void Choose(QComboBox& combo, const char* text) {
    const int index = combo.findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    combo.setCurrentIndex(index);
  }
  // The project choice rebuilds the recruiters, as the user's choice does.
  void ChooseProject(const char* name) {
    Choose(Combo("Project"), name);
    // Setting the index in code sends no activated signal, so the recruiter list is rebuilt by an
    // explicit call.
    Other().FillRecruiter();
  }
  CPageOther& Other() { return form_.OtherPage(); }

  // The column text is pasted into the SELECT, so it may be any SQL expression: the tests pass
  // joined columns and count(*) too. The name goes between quotes unescaped, so it must not
  // contain an apostrophe.
  std::string Stored(const std::string& column, const std::string& name) {
    return world_.Scalar("SELECT " + column + " FROM sof WHERE name = '" + name + "'");
  }
  std::string SofCount() { return world_.Scalar("SELECT count(*) FROM sof"); }

  // Saves through the form, naming the search `title` in the save dialog and
  // answering a rewrite question with `rewrite`.
  std::vector<std::string> SaveAs(const std::string& title, QMessageBox::StandardButton rewrite = QMessageBox::Yes) {
    // One script serves both kinds of window a save can bring up: the save dialog, and a message
    // box that its OK may raise on top. The returned list holds the message boxes but not the
    // dialog, so an empty list means that no question was asked.
    ModalScript script([&](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        // A box without the requested button yields null here; it is rejected instead, so its
        // modal loop still ends.
        if (QAbstractButton* answer = box->button(rewrite))
          answer->click();
        else
          box->reject();
      } else if (auto* dialog = qobject_cast<CDlgUdf*>(&modal)) {
        dialog->TitleEdit().setText(QString::fromStdString(title));
        // Later, so that a question the OK asks is answered by this script.
        ModalScript::Later(dialog, [dialog] {
          dialog->OkButton().click();
          // If OK left the dialog open, for instance after a refused rewrite, it is rejected here;
          // otherwise the save call would go on waiting for it.
          if (dialog->isVisible()) dialog->reject();
        });
      } else {
        // An unknown window fails the test but is also closed, so the run does not hang in its
        // modal loop.
        ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
        modal.close();
      }
    });
    form_.OnSaveSof();
    return script.Boxes();
  }

  // Opens the saved search named `name` through the form.
  void Open(const std::string& name) {
    ModalScript script([&](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgUdf*>(&modal);
      ASSERT_TRUE(dialog);
      // The comparison is exact, so names that differ only in case are told apart. If no row
      // matches, the dialog's own initial selection stays and OK acts on that.
      for (int row = 0; row < dialog->List().GetItemCount(); ++row)
        if (dialog->List().GetItemText(row, 0) == name) dialog->List().SelectRow(row);
      dialog->OkButton().click();
    });
    form_.OnOpen();
  }

  // Picks the item as the user does, so the page hears of the choice.
  static void Pick(QComboBox& combo, const char* text) {
    Choose(combo, text);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand after the index is set.
    emit combo.activated(combo.currentIndex());
  }

  template <class Page>
  Page& PageOf() {
    // Finds the page by its type rather than by its tab position, so reordering the tabs does not
    // break the tests.
    for (int i = 0; i < form_.Tabs().count(); ++i)
      if (auto* page = qobject_cast<Page*>(form_.Tabs().widget(i))) return *page;
    throw std::logic_error("no such page");
  }

  // Ann Smith (101) alone meets each page's values.
  void FillEveryPage() {
    Edit("FirstName").setText("Ann");
    ChooseProject("Alpha");

    CPageSkills& skills = form_.SkillsPage();
    form_.Tabs().setCurrentWidget(&skills);  // loads its lists
    Pick(skills.IndustryCombo(), "TestIndustry");
    // Has to precede the click on Add: entry 3 becomes the "years >=3.00" part of the skill
    // condition.
    skills.YearsCombo().setCurrentIndex(3);
    for (int row = 0; row < skills.MasterList().GetItemCount(); ++row)
      if (skills.MasterList().GetItemText(row, 0) == "TestJava") skills.MasterList().SelectRow(row);
    skills.findChild<QPushButton*>(QStringLiteral("Add"))->click();

    // Cities are the second level of the tree. Only the child is toggled and its parent is left
    // alone, which is why the state part reads empty after filling: "|Los Angeles; ; ".
    CCheckTreeCtrl& tree = PageOf<CPageLocations>().Tree();
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
        if (tree.topLevelItem(i)->child(j)->text(0) == "Los Angeles")
          CCheckTreeCtrl::ToggleCheck(tree.topLevelItem(i)->child(j));

    // The experience page took the skills page's industry; the titles are
    // those of another one.
    CPageExp& exp = PageOf<CPageExp>();
    // The industry is picked before the title, because the titles offered belong to the chosen
    // industry.
    Pick(exp.IndustryCombo(), "TestIT");
    Pick(exp.TitleCombo(), "Developer");
    Pick(exp.ExperienceCombo(), "5");
    Pick(exp.ConditionCombo(CPageExp::kExperienceCondition), "More or Equal");
    Pick(exp.TenureCombo(), "2");
    Pick(exp.ConditionCombo(CPageExp::kTenureCondition), "More or Equal");
    Pick(exp.SalaryCombo(), "80000");
    Pick(exp.ConditionCombo(CPageExp::kSalaryCondition), "Less or Equal");
    exp.SetInternational(CPageExp::kUsOnly);

    CPageEdu& edu = PageOf<CPageEdu>();
    Pick(edu.LevelCombo(), "Master");
    for (int row = 0; row < edu.SubjectList().GetItemCount(); ++row)
      if (edu.SubjectList().GetItemText(row, 0) == "Physics") {
        // The toggle works on the selected row, so the row is selected first.
        edu.SubjectList().SelectRow(row);
        edu.SubjectList().ToggleSelectedCheck();
      }
    edu.SetInternational(CPageEdu::kUsOnly);
  }

  // What the pages show of the values FillEveryPage sets, page by page.
  std::vector<std::string> EveryPageShows() {
    const CPageSkills& skills = form_.SkillsPage();
    const CPageLocations& locations = PageOf<CPageLocations>();
    const CPageExp& exp = PageOf<CPageExp>();
    const CPageEdu& edu = PageOf<CPageEdu>();
    auto text = [](const QComboBox& combo) { return combo.currentText().toStdString(); };
    // The positions matter: the test compares this list with a literal one item by item and
    // replaces item 4, the locations, by its index. A value added here needs its counterpart there
    // at the same place.
    return {Edit("FirstName").text().toStdString(),
            std::to_string(Other().GetProjectId()),
            text(skills.IndustryCombo()),
            skills.GetSkillsCondition(),
            locations.GetStates() + "|" + locations.GetLocations(),
            exp.GetTitle(),
            text(exp.ExperienceCombo()) + " " + text(exp.ConditionCombo(CPageExp::kExperienceCondition)),
            text(exp.TenureCombo()) + " " + text(exp.ConditionCombo(CPageExp::kTenureCondition)),
            text(exp.SalaryCombo()) + " " + text(exp.ConditionCombo(CPageExp::kSalaryCondition)),
            std::to_string(exp.GetInternational()),
            edu.GetEduLevel(),
            edu.GetEduSubjectNames(),
            std::to_string(edu.GetInternational())};
  }

  // Declared before the form, so it is destroyed after it and outlives the form's own destruction.
  CBalloonTip balloon_;
  CUdfForm form_;
};

// Expected sets from the known candidates: Ann Smith (101, Alpha, the
// user's), Anna Smithers (102, Beta, free), Bob Jones (103, Alpha, the
// user's, blacklisted), Carl O'Neil (104, Beta, free).
TEST_F(SavedSearchTest, EachCriterionOfTheOtherPageFindsItsCandidates) {
  struct Case {
    const char* what;
    std::function<void()> choose;
    Ids expected;
  };
  // This has to equal the text the recruiter list shows for the user, first name, a space, then
  // last name, as in "Terry Tester".
  const std::string user = std::string(kFirstName) + " " + kLastName;
  const Case cases[] = {
      {"nothing", [] {}, {101, 102, 103, 104}},
      {"first name begins", [&] { Edit("FirstName").setText("Ann"); }, {101, 102}},
      {"first name exact",
       [&] {
         // By default a name matches by its beginning, so "Ann" also finds Anna (102). Exact
         // leaves 101 alone.
         Edit("FirstName").setText("Ann");
         Choose(Combo("FirstNameAccuracy"), "Exact");
       },
       {101}},
      {"last name contains",
       [&] {
         // "ith" stands inside Smith and Smithers but begins neither. The next case enters the
         // same text with the default accuracy and finds nobody, so the pair shows that the
         // accuracy is applied.
         Edit("LastName").setText("ith");
         Choose(Combo("LastNameAccuracy"), "Contains");
       },
       {101, 102}},
      {"last name begins, nothing", [&] { Edit("LastName").setText("ith"); }, {}},
      {"project", [&] { ChooseProject("Alpha"); }, {101, 103}},
      {"in blacklist only", [&] { Choose(Combo("BlackList"), "In blacklist only"); }, {103}},
      {"not in blacklist only", [&] { Choose(Combo("BlackList"), "Not in blacklist only"); }, {101, 102, 104}},
      {"free candidate", [&] { Choose(Combo("Recruiter"), "Free candidate"); }, {102, 104}},
      {"the user's",
       [&] {
         // An earlier case chose Alpha, whose recruiter list lacks the user. Without this rebuild,
         // the next Choose would not find the name.
         ChooseProject("Any projects");  // a reset leaves the recruiters of the last project
         Choose(Combo("Recruiter"), user.c_str());
       },
       {101, 103}},
      {"project and name",
       [&] {
         // Beta alone gives 102 and 104, and the name alone gives 104; the case checks that
         // setting both still finds Carl.
         ChooseProject("Beta");
         Edit("FirstName").setText("Carl");
       },
       {104}},
  };
  for (const Case& c : cases) {
    // Each case starts from a cleared form, so the criteria of one case do not narrow the next.
    form_.OnClear();
    c.choose();
    EXPECT_EQ(SearchIds(), c.expected) << c.what;
  }
}

TEST_F(SavedSearchTest, TheListsOfThePage) {
  auto texts = [](QComboBox& combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
    return list;
  };
  EXPECT_EQ(texts(Combo("Period")),
            (QStringList{"Not required", "Day", "3 days", "Week", "Month", "3 months", "6 months", "Year"}));
  // The order is part of what is saved, not just of what is seen: "Exact" is stored as accuracy 1,
  // its index here. Moving an entry would change the meaning of saved searches.
  EXPECT_EQ(texts(Combo("FirstNameAccuracy")), (QStringList{"Begins with...", "Exact", "Contains"}));
  // The index is stored here too: "Not in blacklist only" is saved as 2.
  EXPECT_EQ(texts(Combo("BlackList")), (QStringList{"n/a", "In blacklist only", "Not in blacklist only"}));
  EXPECT_EQ(texts(Combo("Project")), (QStringList{"Any projects", "Alpha", "Beta"}));
  // Any project offers every user; Alpha has no owner nor linked users.
  EXPECT_EQ(texts(Combo("Recruiter")), (QStringList{"Not required", "Free candidate", "Terry Tester"}));
  ChooseProject("Alpha");
  EXPECT_EQ(texts(Combo("Recruiter")), (QStringList{"Not required", "Free candidate"}));
  EXPECT_EQ(Other().GetProjectId(), 1);
  Choose(Combo("Period"), "Month");
  // The period is read as a number of days, not as a list index: Month gives 31, Week gives 7 and
  // "Not required" gives 0.
  EXPECT_EQ(Other().GetPeriod(), 31);
  EXPECT_EQ(Edit("FirstName").maxLength(), 30);
  EXPECT_EQ(Edit("KeyWord4").maxLength(), 50);
}

TEST_F(SavedSearchTest, ResetClearsThePage) {
  Edit("FirstName").setText("Ann");
  Edit("KeyWord3").setText("java");
  Edit("JobTitle").setText("Developer");
  ChooseProject("Beta");
  Choose(Combo("BlackList"), "In blacklist only");
  Choose(Combo("Period"), "Week");
  Choose(Combo("JobTitleAccuracy"), "Contains");
  form_.OnClear();
  EXPECT_TRUE(Edit("FirstName").text().isEmpty());
  EXPECT_TRUE(Edit("KeyWord3").text().isEmpty());
  EXPECT_TRUE(Edit("JobTitle").text().isEmpty());
  // -1 stands for any project. The recruiter uses -1 for "Not required" as well, because 0 already
  // means a free candidate.
  EXPECT_EQ(Other().GetProjectId(), -1);
  EXPECT_EQ(Combo("BlackList").currentIndex(), 0);
  EXPECT_EQ(Other().GetPeriod(), 0);
  EXPECT_EQ(Other().GetJobTitleAccuracy(), 0);
  EXPECT_EQ(Other().GetRecruiter(), -1);
}

TEST_F(SavedSearchTest, TheSearchButtonRunsTheFormsSearch) {
  Edit("FirstName").setText("Bob");
  QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
  Other().ActionsPanel().Button(CSearchActionsPanel::kSearch)->click();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(form_.Results().Ids(), (Ids{103}));
}

// Saved, reopened into a cleared form, edited without saving (the stored
// search stays), saved over after the rewrite question, then removed.
TEST_F(SavedSearchTest, ASavedSearchIsSavedReopenedAsACopyAndRemoved) {
  Edit("FirstName").setText("Ann");
  Choose(Combo("FirstNameAccuracy"), "Exact");
  Edit("KeyWord2").setText("java");
  ChooseProject("Alpha");
  Choose(Combo("Recruiter"), "Free candidate");
  Choose(Combo("Period"), "Week");
  Choose(Combo("BlackList"), "Not in blacklist only");
  WindowSnapshots::Save(&form_, "SearchFormOtherPage");
  // The blanks around the title are trimmed before it is stored. No box appears, because no search
  // has this name yet.
  EXPECT_TRUE(SaveAs("  Ann in Alpha ").empty());
  EXPECT_EQ(form_.SofName(), "Ann in Alpha");
  EXPECT_EQ(SofCount(), "1");
  // Read in order: first name Ann, accuracy 1 (Exact), second keyword java, project 1 (Alpha),
  // recruiter 0 (free candidate), 7 days (Week) and blacklist entry 2.
  EXPECT_EQ(Stored("first_name || '|' || fn_accuracy || '|' || key_word2 || '|' || project_id || '|' || recruter || "
                   "'|' || last_result || '|' || blacklist",
                   "Ann in Alpha"),
            "Ann|1|java|1|0|7|2");

  // Cleared first, so that every value checked below must come from the stored search and not from
  // what was typed before.
  form_.OnClear();
  Open("Ann in Alpha");
  EXPECT_EQ(Edit("FirstName").text(), "Ann");
  EXPECT_EQ(Other().GetFirstNameAccuracy(), 1);
  EXPECT_EQ(Edit("KeyWord2").text(), "java");
  EXPECT_EQ(Other().GetProjectId(), 1);
  EXPECT_EQ(Other().GetRecruiter(), 0);
  EXPECT_EQ(Other().GetPeriod(), 7);
  EXPECT_EQ(Combo("BlackList").currentIndex(), 2);
  EXPECT_EQ(form_.WebPage().GetCurrentProjectID(), 1);
  EXPECT_EQ(SearchIds(), Ids{});  // Ann is recruited by the user, not free

  // The edit stays in the form; the stored row keeps "Ann" until a save is confirmed.
  Edit("FirstName").setText("Anna");
  EXPECT_EQ(Stored("first_name", "Ann in Alpha"), "Ann");

  // Answering No must leave the row as it was. The next save answers Yes, and the count stays 1
  // because the existing row is changed rather than a second one added.
  std::vector<std::string> boxes = SaveAs("Ann in Alpha", QMessageBox::No);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Confirmation: Would you like to rewrite filter settings?");
  EXPECT_EQ(Stored("first_name", "Ann in Alpha"), "Ann");
  SaveAs("Ann in Alpha");
  EXPECT_EQ(SofCount(), "1");
  EXPECT_EQ(Stored("first_name", "Ann in Alpha"), "Anna");

  // A name differing only in case is another search.
  SaveAs("ann in alpha");
  EXPECT_EQ(SofCount(), "2");

  // Switches on the question before removal; the test expects exactly one.
  CProfileOptions().SetConfirmRemove(1);
  CDlgUdf dialog("Ann in Alpha", 1, CDlgUdf::kSave);
  dialog.show();
  ASSERT_EQ(dialog.List().GetItemCount(), 2);
  EXPECT_EQ(dialog.TitleEdit().text(), "Ann in Alpha");
  // The script must exist before the click, because the click does not return until the question
  // is answered.
  ModalScript answer([](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_TRUE(box);
    box->button(QMessageBox::Yes)->click();
  });
  dialog.RemoveButton().click();
  ASSERT_EQ(answer.Boxes().size(), 1u);
  EXPECT_EQ(answer.Boxes()[0], "Confirmation: Are you sure you want to remove 'Ann in Alpha' Filter Settings?");
  EXPECT_EQ(dialog.List().GetItemCount(), 1);
  EXPECT_EQ(SofCount(), "1");
  // The search of the same name in lower case is the one left, so the removal told the two apart
  // by case.
  EXPECT_EQ(Stored("count(*)", "Ann in Alpha"), "0");
}

TEST_F(SavedSearchTest, OpeningListsTheSearchesOfEveryVisibleProject) {
  {
    CDlgUdf empty("", 0, CDlgUdf::kOpen);
    EXPECT_EQ(empty.List().GetItemCount(), 0);
    EXPECT_FALSE(empty.OkButton().isEnabled());
    EXPECT_FALSE(empty.RemoveButton().isVisibleTo(&empty));
    EXPECT_FALSE(empty.TitleEdit().isEnabled());
    EXPECT_EQ(empty.windowTitle(), "Open saved filter");
  }
  // The rows cover no project (0), both existing projects and project 9, which does not exist. The
  // search of project 9 must not be listed.
  world_.Sql(
      "INSERT INTO sof (project_id, name, saved) VALUES (0, 'No project', '2026-03-04 05:06:07'),"
      "(1, 'In Alpha', '2026-03-05 10:00:00'), (2, 'In Beta', '2026-03-06 10:00:00'), (9, 'Gone project', now())");
  CDlgUdf dialog("In Beta", 0, CDlgUdf::kOpen);
  dialog.show();
  QStringList names;
  for (int row = 0; row < dialog.List().GetItemCount(); ++row)
    names << QString::fromStdString(dialog.List().GetItemText(row, 0));
  EXPECT_EQ(names, (QStringList{"No project", "In Alpha", "In Beta"}));
  // The date is shown month first: 2026-03-04 becomes 03.04.2026.
  EXPECT_EQ(dialog.List().GetItemText(0, 1), "03.04.2026 - 05:06:07");
  EXPECT_EQ(dialog.List().GetColumnText(1), "Modification Date");
  EXPECT_EQ(dialog.TitleEdit().text(), "In Beta");
  QTest::qWait(50);  // the list lays out its scroll bars
  WindowSnapshots::Save(&dialog, "OpenSavedSearchDialog");

  // Saving lists only the searches of the project saved for; an unknown
  // name chooses the first row.
  CDlgUdf save("Unknown", 1, CDlgUdf::kSave);
  ASSERT_EQ(save.List().GetItemCount(), 1);
  EXPECT_EQ(save.TitleEdit().text(), "In Alpha");
  EXPECT_EQ(save.windowTitle(), "Save current filter");
}

TEST_F(SavedSearchTest, ABlankTitleShowsTheRequiredFieldBalloon) {
  CDlgUdf dialog("", 0, CDlgUdf::kSave);
  dialog.show();
  // A title of blanks alone counts as empty. OK then keeps the dialog open and points at the field
  // with the balloon, which goes away when the dialog closes.
  dialog.TitleEdit().setText("   ");
  dialog.OkButton().click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_TRUE(balloon_.IsVisible());
  EXPECT_EQ(balloon_.Popup()->Caption(), "Required field is empty!");
  EXPECT_EQ(balloon_.Popup()->Text(), "You should specify Name field");
  dialog.close();
  EXPECT_FALSE(balloon_.IsVisible());
}

TEST_F(SavedSearchTest, TheWebPageShowsTheChosenProject) {
  CPageWeb& web = form_.WebPage();
  form_.Tabs().setCurrentWidget(&web);
  QStringList projects;
  for (int i = 0; i < web.ProjectCombo().count(); ++i) projects << web.ProjectCombo().itemText(i);
  EXPECT_EQ(projects, (QStringList{"n/a", "Alpha", "Beta"}));
  // The argument is a project id, not a row; the two merely coincide for Alpha here.
  web.SelectProject(1);
  EXPECT_EQ(web.PostText().toPlainText(), "Java developer wanted");
  EXPECT_EQ(web.Sites().toPlainText(), "jobs.example.com");
  EXPECT_EQ(web.Client().text(), "Acme");
  WindowSnapshots::Save(&form_, "SearchFormWebPage");

  // A new project before it keeps the choice at the next refresh.
  world_.Sql("INSERT INTO project (id, name, status) VALUES (3, 'Aardvark', 0)");
  form_.RefreshPages();
  // The new project pushes Alpha down a row. A choice kept by row would now show Aardvark, so this
  // checks that it is kept by id.
  EXPECT_EQ(web.GetCurrentProjectID(), 1);
  EXPECT_EQ(web.ProjectCombo().currentText(), "Alpha");

  web.SelectProject(99);  // gone: "n/a" and empty boxes
  EXPECT_EQ(web.GetCurrentProjectID(), -1);
  EXPECT_TRUE(web.PostText().toPlainText().isEmpty());
  EXPECT_TRUE(web.Client().text().isEmpty());
  web.SelectProject(1);
  form_.OnClear();
  EXPECT_EQ(web.ProjectCombo().currentIndex(), 0);
  EXPECT_TRUE(web.Sites().toPlainText().isEmpty());
  EXPECT_EQ(web.findChild<QLabel*>()->text(), "Project for current SOF:");
}

// Values on every page, saved twice under one name (the second time over the
// first), the form reset and the search reopened: each page shows its values
// again and the search finds the same candidate.
TEST_F(SavedSearchTest, ASavedSearchKeepsTheValuesOfEveryPage) {
  const std::vector<std::string> filled = {"Ann",
                                           "1",
                                           "TestIndustry",
                                           "(skill='TestJava' AND years >=3.00)",
                                           "|Los Angeles; ; ",
                                           "Developer",
                                           "5 More or Equal",
                                           "2 More or Equal",
                                           "80000 Less or Equal",
                                           "1",
                                           "Master",
                                           "Physics; ",
                                           "1"};
  FillEveryPage();
  ASSERT_EQ(EveryPageShows(), filled);
  // The later comparison means something only if the filled form finds exactly this candidate, so
  // a failure here ends the test.
  ASSERT_EQ(SearchIds(), Ids{101});
  WindowSnapshots::Save(&form_, "SearchFormEveryPageFilled");

  EXPECT_TRUE(SaveAs("Every page").empty());
  EXPECT_EQ(SaveAs("Every page").size(), 1u);  // the rewrite question, answered Yes
  EXPECT_EQ(SofCount(), "1");
  const std::string sof = "(SELECT id FROM sof WHERE name = 'Every page')";
  // The second save must replace the detail rows of the first. If it only added its own, this
  // count and the two below would be 2.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM sof_candidate_skill WHERE sof_id = " + sof), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM sof_location WHERE sof_id = " + sof), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM sof_education_subject WHERE sof_id = " + sof), "1");

  form_.OnClear();
  ASSERT_EQ(SearchIds(), (Ids{101, 102, 103, 104}));
  const std::vector<std::string> cleared = EveryPageShows();
  // Each value must differ after the reset; one that survived would look restored below even if it
  // had never been saved.
  for (size_t i = 0; i < filled.size(); ++i) EXPECT_NE(cleared[i], filled[i]) << "value " << i << " not reset";

  Open("Every page");
  EXPECT_EQ(form_.SofName(), "Every page");
  std::vector<std::string> reopened = filled;
  reopened[4] = " CA; |Los Angeles; ; ";  // a restored location checks its state too
  EXPECT_EQ(EveryPageShows(), reopened);
  EXPECT_EQ(form_.WebPage().GetCurrentProjectID(), 1);  // the web page shows the opened search's project
  form_.Tabs().setCurrentWidget(&Other());
  WindowSnapshots::Save(&form_, "SearchFormReopenedSearch");
  EXPECT_EQ(SearchIds(), Ids{101});
}

// A saved search opened before the Skills tab was ever shown chooses its own
// industry there, and saving it again keeps that industry; the two
// industries cover whichever of them the list shows first.
TEST_F(SavedSearchTest, ASearchOpenedBeforeTheSkillsTabWasShownKeepsItsIndustry) {
  // The case depends on the Skills tab never having been shown, so its lists may not be loaded yet
  // when the search is opened.
  ASSERT_FALSE(form_.SkillsPage().isVisible());
  for (const std::string industry : {"TestIndustry", "TestIT"}) {
    const std::string id = world_.Scalar("SELECT id FROM industry WHERE name = '" + industry + "'");
    const std::string name = "Skills of " + industry;
    // Inserted directly rather than saved through the form, since filling the Skills page would
    // mean showing it first.
    world_.Sql("INSERT INTO sof (name, industry_id) VALUES ('" + name + "', " + id + ")");
    Open(name);
    EXPECT_EQ(form_.SkillsPage().IndustryCombo().currentText().toStdString(), industry);
    EXPECT_EQ(std::to_string(form_.SkillsPage().GetSelIndustry()), id);
    EXPECT_EQ(SaveAs(name).size(), 1u);  // the rewrite question, answered Yes
    // Saving writes back what the page holds, so an industry that was not properly chosen on
    // opening would be lost or replaced here.
    EXPECT_EQ(Stored("industry_id", name), id) << industry;
  }
}

}  // namespace
