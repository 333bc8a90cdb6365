// The education, experience and locations pages of the search form: their
// lists loaded from known lookup tables, each criterion finding its known
// candidates through the form's search, the texts handed to the search, and
// reset.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <algorithm>

#include "../KnownCandidates.h"
#include "../KnownCriteria.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/search/LookupRecords.h"
#include "manager/search/PageEdu.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageLocations.h"
#include "manager/search/UdfForm.h"
#include "testing/gui/DrawnTexts.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/CheckTreeCtrl.h"

namespace {

using Ids = std::vector<LONG>;

// The captions of the page's labels and buttons that are cut short or stick
// out of the window that holds them.
std::vector<std::string> TextsNotShownWhole(const QWidget& page) {
  // Labels and buttons are gathered separately because Qt gives them no shared base class with a
  // text() function. findChildren searches nested containers too, so captions inside group boxes
  // count. An empty result means that nothing was cut short, which is what the callers expect.
  std::vector<std::string> cut;
  std::vector<QWidget*> captioned;
  for (QLabel* label : page.findChildren<QLabel*>()) captioned.push_back(label);
  for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) captioned.push_back(button);
  for (QWidget* widget : captioned) {
    // isVisibleTo asks whether the widget would show if the page did. Controls hidden on purpose
    // are skipped, and the answer does not depend on the page being the current tab.
    if (!widget->isVisibleTo(&page)) continue;
    auto* caption = qobject_cast<QLabel*>(widget);
    // The static_cast holds because the list has nothing but labels and buttons: what is not a
    // QLabel must be a button. Adding another kind of widget above would break this line.
    const QString text = caption ? caption->text() : static_cast<QAbstractButton*>(widget)->text();
    if (text.isEmpty()) continue;
    // A wrapped label needs its height for its width; anything else its hint.
    const bool whole = caption && caption->wordWrap() ? widget->height() >= widget->heightForWidth(widget->width())
                                                      : widget->width() >= widget->sizeHint().width() &&
                                                            widget->height() >= widget->sizeHint().height();
    // geometry() is measured from the parent's top left corner and the parent's rect() starts at
    // 0,0, so the two can be compared without mapping. The parent is never null here, since the
    // widgets are descendants of the page.
    const bool inside = widget->parentWidget()->rect().contains(widget->geometry());
    if (!whole || !inside) cut.push_back(text.toStdString());
  }
  return cut;
}

// Gives each test a loaded search form over the known candidates and lookup rows. The helpers set
// criteria through the page widgets, and SearchIds runs the form's own search, so a test covers
// the way from a click to the ids found.
class EduExpLocationPagesTest : public LoggedOnTest {
 protected:
  // The order matters: the base class sets up first, then the rows go in and the user is logged
  // on, and the refresh comes last so that the pages load their lists from those rows. A failed
  // logon ends SetUp early, and GoogleTest then skips the test body.
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    world_.Sql(kKnownLookups);
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    form_.resize(820, 520);
    form_.show();
    form_.OnRefresh();
  }

  // Finds a page by its type, so the tests do not depend on the order of the tabs. It returns a
  // reference and so has nothing to give back when the page is absent; the exception makes
  // GoogleTest fail the test.
  template <typename Page>
  Page& PageOf() {
    for (int i = 0; i < form_.Tabs().count(); ++i)
      if (auto* page = qobject_cast<Page*>(form_.Tabs().widget(i))) return *page;
    throw std::logic_error("no such page");
  }
  CPageEdu& Edu() { return PageOf<CPageEdu>(); }
  CPageExp& Exp() { return PageOf<CPageExp>(); }
  CPageLocations& Locations() { return PageOf<CPageLocations>(); }

  // Picks the item as the user does, so the page hears of the choice.
  static void Pick(QComboBox& combo, const QString& text) {
    // findText matches the whole text and its case by default, so "Less" does not pick "Less or
    // Equal". If the text is absent, the assertion leaves Pick but not the test that called it.
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    // Qt emits activated when the user chooses an item, not when code calls setCurrentIndex, so it
    // is emitted by hand. It comes after the index is set, so that a slot reading the combo sees
    // the new choice.
    emit combo.activated(index);
  }

  // This toggles the box and does not set it: a second call for the same subject would uncheck it
  // again. Tests that use it in a loop must clear the form between rounds.
  void CheckSubject(const std::string& name) {
    CRecordListCtrl& list = Edu().SubjectList();
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == name) {
        list.SelectRow(row);
        list.ToggleSelectedCheck();
        return;
      }
    ADD_FAILURE() << "no subject " << name;
  }

  // Tree rows read like "California, CA", so a state is found by the ending ", CA". A miss is
  // recorded as a failure and gives null, so callers that go on to use the item assert on it
  // first.
  QTreeWidgetItem* State(const QString& shortName) {
    CCheckTreeCtrl& tree = Locations().Tree();
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      if (tree.topLevelItem(i)->text(0).endsWith(", " + shortName)) return tree.topLevelItem(i);
    ADD_FAILURE() << "no state " << shortName.toStdString();
    return nullptr;
  }
  // A missing state gives null, which the loop condition catches. Two failures are then reported,
  // one by State and one here.
  QTreeWidgetItem* Place(const QString& shortName, const QString& name) {
    QTreeWidgetItem* state = State(shortName);
    for (int j = 0; state && j < state->childCount(); ++j)
      if (state->child(j)->text(0) == name) return state->child(j);
    ADD_FAILURE() << "no location " << name.toStdString();
    return nullptr;
  }

  // Runs the form's search and returns the ids in ascending order, so expected lists can be
  // written without regard to the order of the results. The search has to finish from the event
  // loop: wait() counts only signals that arrive while it is waiting, for at most 20 seconds. On
  // failure the list is empty, which no caller expects as a result.
  Ids SearchIds() {
    QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
    if (!form_.Search(SearchCriteria::kCriteria) || !finished.wait(20000)) {
      ADD_FAILURE() << "the search did not run";
      return {};
    }
    Ids ids = form_.Results().Ids();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // GoogleTest builds a new fixture object for each test, so choices made in one test do not reach
  // the next. Being a member, the form is constructed before SetUp inserts the rows.
  CUdfForm form_;
};

// Checks what the refresh in SetUp loaded. The other tests lean on these facts, above all on
// TestIT being the current industry from the start, since they pick its titles and companies
// without choosing an industry.
TEST_F(EduExpLocationPagesTest, ListsShowTheLookupTablesOnceEach) {
  QStringList levels;
  for (int i = 0; i < Edu().LevelCombo().count(); ++i) levels << Edu().LevelCombo().itemText(i);
  EXPECT_EQ(levels, (QStringList{"Not required", "PhD", "Master", "Bachelor"}));
  // Physics is stored with two synonyms: one row still.
  std::vector<std::string> subjects;
  for (int row = 0; row < Edu().SubjectList().GetItemCount(); ++row)
    subjects.push_back(Edu().SubjectList().GetItemText(row, 0));
  // The expected order is not alphabetical, so sorting the list by name would fail here. The row
  // order also decides the checks expected in the test of the drawn pages.
  EXPECT_EQ(subjects, (std::vector<std::string>{"Physics", "Chemistry", "History"}));

  EXPECT_EQ(Exp().IndustryCombo().currentText(), "TestIT");
  EXPECT_EQ(Exp().TitleCombo().count(), 3);  // "Not required", Developer, Tester
  EXPECT_EQ(Exp().CompanyCombo().itemText(0), "Not required");
  EXPECT_EQ(Exp().CompanyCombo().itemText(2), "Globex");
  // The position in this list is the number the page reports as the condition. Together with later
  // tests it fixes "More" as 1, "Less" as 2 and "Less or Equal" as 3, so reordering the items
  // would change the meaning of saved numbers.
  EXPECT_EQ(Exp().ConditionCombo(CPageExp::kSalaryCondition).itemText(3), "Less or Equal");

  // San Diego twice in a row under California shows once.
  QTreeWidgetItem* california = State("CA");
  ASSERT_TRUE(california);
  EXPECT_EQ(california->text(0), "California, CA");
  EXPECT_EQ(california->childCount(), 3);
  EXPECT_EQ(Locations().Tree().topLevelItemCount(), 3);
}

// The tree lists the states by their names as it shows them, not in the
// order the database keeps them: Alaska, stored first, after Alabama.
TEST_F(EduExpLocationPagesTest, StatesAreListedByTheirShownNames) {
  world_.Sql("INSERT INTO state (full_name, short_name) VALUES ('Alaska', 'AK'), ('Alabama', 'AL')");
  // The two states were inserted after SetUp had loaded the tree, so it must be reloaded before
  // they can appear.
  Locations().RefreshTree();
  QStringList states;
  for (int i = 0; i < Locations().Tree().topLevelItemCount(); ++i)
    states << Locations().Tree().topLevelItem(i)->text(0);
  EXPECT_EQ(states, (QStringList{"Alabama, AL", "Alaska, AK", "California, CA", "New York, NY", "Texas, TX"}));
  // Each state keeps its own places.
  QTreeWidgetItem* california = State("CA");
  ASSERT_TRUE(california);
  EXPECT_EQ(california->childCount(), 3);
  // Alaska has no places stored. A count other than 0 would mean that places were attached by a
  // state's position in the tree and not by the state they belong to.
  EXPECT_EQ(State("AK")->childCount(), 0);
}

// Subjects widen a search while different criteria narrow it. Physics or Chemistry finds 101, 102
// and 104; Master or better finds 101 and 103; Master with Physics leaves 101 alone.
TEST_F(EduExpLocationPagesTest, EducationCriteriaFindTheirCandidates) {
  struct Case {
    const char* level;
    std::vector<std::string> subjects;
    int international;
    Ids expected;
  };
  const Case cases[] = {
      {"Not required", {}, CPageEdu::kAnywhere, {101, 102, 103, 104}},
      {"Master", {}, CPageEdu::kAnywhere, {101, 103}},  // that level or a better one
      {"Bachelor", {}, CPageEdu::kAnywhere, {101, 102, 103}},
      {"Not required", {"Physics", "Chemistry"}, CPageEdu::kAnywhere, {101, 102, 104}},
      {"Master", {"Physics"}, CPageEdu::kAnywhere, {101}},
      {"Not required", {}, CPageEdu::kUsOnly, {101}},
      {"Not required", {}, CPageEdu::kUsOrForeign, {101, 102}},
  };
  for (const Case& c : cases) {
    // Without the reset the criteria of earlier rows would stay in force, and CheckSubject would
    // uncheck Physics when a second row names it.
    form_.OnClear();
    Pick(Edu().LevelCombo(), c.level);
    for (const std::string& subject : c.subjects) CheckSubject(subject);
    Edu().SetInternational(c.international);
    EXPECT_EQ(SearchIds(), c.expected) << c.level << " " << c.subjects.size() << " " << c.international;
  }
}

// With nothing chosen the level's id reads as -1 while its name reads as an empty text. Subject
// names are joined with "; " after each one, the last included, so two subjects give "Physics;
// History; ".
TEST_F(EduExpLocationPagesTest, EducationTextsForTheSearchAndTheLevelReaders) {
  EXPECT_EQ(Edu().GetIdEduLevel(), -1);
  EXPECT_EQ(Edu().GetEduLevel(), "");
  EXPECT_EQ(Edu().GetEduSubjectNames(), "");
  CheckSubject("Physics");
  CheckSubject("History");
  EXPECT_EQ(Edu().GetEduSubjectNames(), "Physics; History; ");
  Pick(Edu().LevelCombo(), "Master");
  EXPECT_EQ(Edu().GetEduLevel(), "Master");
  EXPECT_EQ(std::to_string(Edu().GetIdEduLevel()),
            world_.Scalar("SELECT id FROM education_level WHERE name = 'Master'"));
  // A refresh after the levels editor stored a change keeps the level picked.
  g_bEduLevelsChanged = 1;
  // The refresh uses up the change flag: it reloads the levels and sets the flag back to 0, as
  // checked below. The pick has to survive that reload.
  Edu().OnRefresh();
  EXPECT_EQ(Edu().LevelCombo().currentText(), "Master");
  EXPECT_EQ(g_bEduLevelsChanged, 0);
  // A number outside the known choices falls back to kAnywhere and does not leave the earlier
  // choice standing.
  Edu().SetInternational(5);
  EXPECT_EQ(Edu().GetInternational(), CPageEdu::kAnywhere);
}

TEST_F(EduExpLocationPagesTest, ExperienceCriteriaFindTheirCandidates) {
  struct Case {
    const char* title;
    const char* company;
    const char* years;
    const char* yearsCondition;
    const char* tenure;
    const char* tenureCondition;
    const char* salary;
    const char* salaryCondition;
    int international;
    Ids expected;
  };
  const char* any = "Not required";
  const char* atLeast = "More or Equal";
  // Past the first row, each row sets one criterion and leaves the others open, so a failure
  // points at that criterion. Opposite conditions must split the candidates: salary 80000 with
  // "Less or Equal" finds 101, 102 and 103, and "More" finds the remaining 104.
  const Case cases[] = {
      {any, any, any, atLeast, any, atLeast, any, atLeast, 0, {101, 102, 103, 104}},
      {"Developer", any, any, atLeast, any, atLeast, any, atLeast, 0, {101, 103}},  // own or a past title
      {any, "Acme Corp", any, atLeast, any, atLeast, any, atLeast, 0, {103}},
      {any, any, "5", atLeast, any, atLeast, any, atLeast, 0, {101, 103}},
      {any, any, "5", "Less", any, atLeast, any, atLeast, 0, {102, 104}},
      {any, any, any, atLeast, "4", "More", any, atLeast, 0, {104}},
      {any, any, any, atLeast, any, atLeast, "80000", "Less or Equal", 0, {101, 102, 103}},
      {any, any, any, atLeast, any, atLeast, "80000", "More", 0, {104}},
      {any, any, any, atLeast, any, atLeast, any, atLeast, CPageExp::kUsOnly, {101}},
      {any, any, any, atLeast, any, atLeast, any, atLeast, CPageExp::kUsOrForeign, {101, 102}},
  };
  for (const Case& c : cases) {
    form_.OnClear();
    // Title and company can be picked here because the lists still hold those of TestIT after the
    // reset. If a reset emptied them or changed the industry, Pick would fail to find the text.
    Pick(Exp().TitleCombo(), c.title);
    Pick(Exp().CompanyCombo(), c.company);
    Pick(Exp().ExperienceCombo(), c.years);
    Pick(Exp().ConditionCombo(CPageExp::kExperienceCondition), c.yearsCondition);
    Pick(Exp().TenureCombo(), c.tenure);
    Pick(Exp().ConditionCombo(CPageExp::kTenureCondition), c.tenureCondition);
    Pick(Exp().SalaryCombo(), c.salary);
    Pick(Exp().ConditionCombo(CPageExp::kSalaryCondition), c.salaryCondition);
    Exp().SetInternational(c.international);
    EXPECT_EQ(SearchIds(), c.expected) << c.title << " " << c.company << " " << c.years << " " << c.tenure << " "
                                       << c.salary << " " << c.international;
  }
}

TEST_F(EduExpLocationPagesTest, ExperienceReadersGiveZeroForNotRequired) {
  EXPECT_EQ(Exp().GetExperience(CPageExp::kTotalExperience), 0);
  EXPECT_EQ(Exp().GetExperience(CPageExp::kAverageTenure), 0);
  EXPECT_EQ(Exp().GetSalary(), 0);
  EXPECT_EQ(Exp().GetTitle(), "");
  EXPECT_EQ(Exp().GetSpecComp(), "");
  EXPECT_EQ(Exp().GetCondition(CPageExp::kExperienceCondition), 0);
  // There are three condition boxes, and 3 is none of them: the reader answers -1, which cannot be
  // mistaken for a position in a list.
  EXPECT_EQ(Exp().GetCondition(3), -1);
  Pick(Exp().ExperienceCombo(), "12");
  Pick(Exp().SalaryCombo(), "57000");
  Pick(Exp().ConditionCombo(CPageExp::kTenureCondition), "Less");
  EXPECT_EQ(Exp().GetExperience(CPageExp::kTotalExperience), 12);
  EXPECT_EQ(Exp().GetSalary(), 57000);
  // The condition is reported as its position in the list, and "Less" is at 2.
  EXPECT_EQ(Exp().GetCondition(CPageExp::kTenureCondition), 2);
}

TEST_F(EduExpLocationPagesTest, ChangingTheIndustryKeepsTheTitleAndCompanyPicked) {
  world_.Sql(
      "INSERT INTO industry (name) VALUES ('TestBio');"
      "INSERT INTO company (industry_id, name) SELECT id, 'Globex Bio' FROM industry WHERE name = 'TestBio';");
  // The new industry was stored after the first load. The flag tells the page that its industries
  // are out of date, so that the refresh brings TestBio into the list before it is picked.
  g_bExpIndustriesChanged = 1;
  Exp().OnRefresh();
  Pick(Exp().IndustryCombo(), "TestIT");
  Pick(Exp().TitleCombo(), "Tester");
  Pick(Exp().CompanyCombo(), "Globex");
  Pick(Exp().IndustryCombo(), "TestBio");
  // Globex Bio begins with the company picked; no title of TestBio does.
  EXPECT_EQ(Exp().CompanyCombo().currentText(), "Globex Bio");
  EXPECT_EQ(Exp().TitleCombo().currentText(), "Not required");
  // Going back must restore what the user picked, not what was last shown. The lists now show
  // "Globex Bio" and "Not required", and neither leads to "Globex" and "Tester", so the page has
  // to remember the picks across the change of industry.
  Pick(Exp().IndustryCombo(), "TestIT");
  EXPECT_EQ(Exp().CompanyCombo().currentText(), "Globex");
  EXPECT_EQ(Exp().TitleCombo().currentText(), "Tester");
}

// FillNumberCombo is static and works on any combo box, so this test needs neither the form nor
// the database.
TEST(PageExpNumbers, NumberListsFollowFirstLastAndStep) {
  struct Case {
    unsigned first, last, step;
    int count;
    const char* lastText;
  };
  // The count includes the "Not required" entry at the top. From 1000 to 2500 by 1000 the amounts
  // are 1000 and 2000; 3000 would pass the maximum, so there are 3 entries and the last is "2000",
  // not "2500".
  const Case cases[] = {
      {1000, 100000, 1000, 101, "100000"},  // "Not required" and 100 amounts
      {1, 100, 1, 101, "100"},
      {1000, 1000, 1000, 1, "Not required"},  // the maximum not above the step
      {500, 100000, 0, 1, "Not required"},    // a step of 0 offers no amounts
      {1000, 2500, 1000, 3, "2000"},
  };
  for (const Case& c : cases) {
    QComboBox combo;
    CPageExp::FillNumberCombo(combo, c.first, c.last, c.step);
    EXPECT_EQ(combo.count(), c.count) << c.first << " " << c.last << " " << c.step;
    EXPECT_EQ(combo.itemText(combo.count() - 1), c.lastText);
    EXPECT_EQ(combo.currentIndex(), 0);
  }
}

TEST_F(EduExpLocationPagesTest, LocationCriteriaFindTheirCandidates) {
  struct Case {
    const char* what;
    std::vector<const char*> states;  // toggled as a click on the box does: with their locations
    std::vector<std::pair<const char*, const char*>> places;  // toggled alone
    std::string statesText;
    std::string locationsText;
    Ids expected;
  };
  // A wholly checked state appears in the states text alone, as " CA; ". Places are listed when
  // the state is not complete, and each state's group ends with an extra "; ". With California
  // checked and Fresno unchecked both texts are filled, and the places decide: 101 in Los Angeles
  // is found, while 104 in Fresno is not.
  const Case cases[] = {
      {"nothing", {}, {}, "", "", {101, 102, 103, 104}},
      {"a whole state", {"CA"}, {}, " CA; ", "", {101, 104}},
      {"two states", {"CA", "NY"}, {}, " CA;  NY; ", "", {101, 103, 104}},
      {"one place", {}, {{"CA", "Los Angeles"}}, "", "Los Angeles; ; ", {101}},
      {"places of two states", {}, {{"CA", "Fresno"}, {"TX", "Austin"}}, "", "Fresno; ; Austin; ; ", {102, 104}},
      {"a state less one place", {"CA"}, {{"CA", "Fresno"}}, " CA; ", "Los Angeles; San Diego; ; ", {101}},
  };
  for (const Case& c : cases) {
    form_.OnClear();
    // States are toggled before places. In the last case this checks the whole of California
    // first, so the toggle of Fresno then takes that one place out.
    for (const char* state : c.states) CCheckTreeCtrl::ToggleCheck(State(state));
    for (const auto& [state, place] : c.places) CCheckTreeCtrl::ToggleCheck(Place(state, place));
    EXPECT_EQ(Locations().GetStates(), c.statesText) << c.what;
    EXPECT_EQ(Locations().GetLocations(), c.locationsText) << c.what;
    EXPECT_EQ(SearchIds(), c.expected) << c.what;
  }
}

// Moves choices on all three pages away from their defaults, then reads the criteria the form
// would search with. No search is run, so a value left behind shows up by its own name and not as
// a wrong list of candidates.
TEST_F(EduExpLocationPagesTest, ResetClearsEveryChoiceOfThePages) {
  Pick(Edu().LevelCombo(), "PhD");
  CheckSubject("History");
  Edu().SetInternational(CPageEdu::kUsOnly);
  Pick(Exp().TitleCombo(), "Developer");
  Pick(Exp().CompanyCombo(), "Acme Corp");
  Pick(Exp().ExperienceCombo(), "3");
  Pick(Exp().SalaryCombo(), "20000");
  Pick(Exp().ConditionCombo(CPageExp::kSalaryCondition), "Less");
  Exp().SetInternational(CPageExp::kUsOrForeign);
  CCheckTreeCtrl::ToggleCheck(State("TX"));
  CCheckTreeCtrl::ToggleCheck(Place("CA", "Fresno"));

  form_.OnClear();

  const SearchCriteria criteria = form_.CollectCriteria(SearchCriteria::kCriteria);
  EXPECT_EQ(criteria.eduLevel, "");
  EXPECT_EQ(criteria.eduSubjects, "");
  EXPECT_EQ(criteria.eduLocation, 0);
  EXPECT_EQ(criteria.title, "");
  EXPECT_EQ(criteria.company, "");
  EXPECT_EQ(criteria.totalExperience, 0);
  EXPECT_EQ(criteria.salary, 0);
  EXPECT_EQ(criteria.salaryCondition, 0);
  EXPECT_EQ(criteria.expLocation, 0);
  EXPECT_EQ(criteria.states, "");
  EXPECT_EQ(criteria.locations, "");
  // Austin was checked through its state and not by itself, so this shows that the reset clears
  // the places under a state as well.
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(Place("TX", "Austin")));
}

TEST_F(EduExpLocationPagesTest, EducationChoicesGoIntoASavedSearchAndComeBack) {
  CheckSubject("Physics");
  CheckSubject("History");
  Pick(Edu().LevelCombo(), "PhD");
  Edu().SetInternational(CPageEdu::kUsOnly);
  ComPtr<ISofEducationSubjects> saved;
  ASSERT_EQ(CreateInstance(CLSID_SofEducationSubjectsObj, &saved), S_OK);
  LONG level = 0;
  int international = 0;
  // GetValues adds one entry per checked subject to the collection and writes the level and the
  // international choice into the two variables.
  Edu().GetValues(*saved, level, international);

  std::vector<std::string> ids;
  // The loop stops at two entries even if there are more; the count is checked on its own below. A
  // wrong count thus gives one clear failure.
  for (LONG i = 0; i < 2 && i < lookup::CountOf(*saved); ++i) {
    LONG id = 0;
    ItemOf<ISofEducationSubject>(*saved, i)->get_EducationSubjectId(&id);
    ids.push_back(std::to_string(id));
  }
  EXPECT_EQ(lookup::CountOf(*saved), 2);
  // The ids are compared in order, so this expects the entries to be stored in ascending id order.
  // They are compared as text because the database helper returns text.
  EXPECT_EQ(ids, world_.Column("SELECT id FROM education_subject WHERE name IN ('Physics', 'History') ORDER BY id"));
  EXPECT_EQ(std::to_string(level), world_.Scalar("SELECT id FROM education_level WHERE name = 'PhD'"));
  EXPECT_EQ(international, CPageEdu::kUsOnly);

  form_.OnClear();
  CheckSubject("Chemistry");  // not in the saved search: unchecked by opening it
  Edu().SetValues(saved.Get(), level, international);
  EXPECT_EQ(Edu().GetEduSubjectNames(), "Physics; History; ");
  EXPECT_EQ(Edu().GetEduLevel(), "PhD");
  EXPECT_EQ(Edu().GetInternational(), CPageEdu::kUsOnly);

  // A level that is gone and an international choice out of range.
  Edu().SetValues(saved.Get(), 999999, 5);
  // 999999 is the id of no level, so the level falls back to "Not required". The earlier "PhD"
  // must not stay, or the opened search would filter by something it does not contain.
  EXPECT_EQ(Edu().LevelCombo().currentText(), "Not required");
  EXPECT_EQ(Edu().GetInternational(), CPageEdu::kAnywhere);
  Edu().SetValues(saved.Get(), level, -1);
  EXPECT_EQ(Edu().GetInternational(), CPageEdu::kAnywhere);

  // Nothing checked and "Not required": no entry, level 0.
  form_.OnClear();
  ComPtr<ISofEducationSubjects> empty;
  ASSERT_EQ(CreateInstance(CLSID_SofEducationSubjectsObj, &empty), S_OK);
  // level still holds the id of PhD from above, so the 0 expected below shows that GetValues
  // writes the variable even when no level is chosen.
  Edu().GetValues(*empty, level, international);
  EXPECT_EQ(lookup::CountOf(*empty), 0);
  EXPECT_EQ(level, 0);
}

TEST_F(EduExpLocationPagesTest, ExperienceChoicesGoIntoASavedSearchAndComeBack) {
  Pick(Exp().CompanyCombo(), "Globex");
  Pick(Exp().SalaryCombo(), "30000");
  Pick(Exp().ConditionCombo(CPageExp::kSalaryCondition), "More");
  Exp().SetInternational(CPageExp::kUsOrForeign);
  LONG salary = 0;
  // Starts at -1, which is no position in the list, so the 1 expected below ("More") must have
  // been written by GetValues.
  SHORT salaryCondition = -1;
  std::string companies;
  SHORT international = 0;
  LONG industry = 0;
  Exp().GetValues(salary, salaryCondition, companies, international, industry);
  EXPECT_EQ(salary, 30000);
  EXPECT_EQ(salaryCondition, 1);
  EXPECT_EQ(companies, "Globex");
  EXPECT_EQ(international, CPageExp::kUsOrForeign);
  // No industry was picked in this test: the page hands over the one that is current, TestIT.
  EXPECT_EQ(std::to_string(industry), world_.Scalar("SELECT id FROM industry WHERE name = 'TestIT'"));

  form_.OnClear();
  // The numbers stand in this order: experience 5, tenure 12, experience condition 3, tenure
  // condition 2, salary 50000, salary condition 2. Neighbouring numbers are easy to swap, so
  // differing values are used for each pair and read back below.
  Exp().SetValues("Tester", 5, 12, 3, 2, 50000, 2, "Globex", CPageExp::kUsOnly, industry);
  EXPECT_EQ(Exp().GetTitle(), "Tester");
  EXPECT_EQ(Exp().GetSpecComp(), "Globex");
  EXPECT_EQ(Exp().ExperienceCombo().currentText(), "5");
  EXPECT_EQ(Exp().TenureCombo().currentText(), "12");
  EXPECT_EQ(Exp().SalaryCombo().currentText(), "50000");
  EXPECT_EQ(Exp().GetCondition(CPageExp::kExperienceCondition), 3);
  EXPECT_EQ(Exp().GetCondition(CPageExp::kTenureCondition), 2);
  EXPECT_EQ(Exp().GetCondition(CPageExp::kSalaryCondition), 2);
  EXPECT_EQ(Exp().GetInternational(), CPageExp::kUsOnly);

  // An unknown company keeps the one the industry's reload chose; an unknown
  // title falls back to "Not required".
  Pick(Exp().CompanyCombo(), "Acme Corp");
  // The 9 is outside the international choices and falls back to kAnywhere. The zeros stand for
  // "Not required".
  Exp().SetValues("Astronaut", 0, 0, 0, 0, 0, 0, "Initech", 9, industry);
  EXPECT_EQ(Exp().CompanyCombo().currentText(), "Acme Corp");
  EXPECT_EQ(Exp().TitleCombo().currentText(), "Not required");
  EXPECT_EQ(Exp().GetInternational(), CPageExp::kAnywhere);
}

TEST_F(EduExpLocationPagesTest, LocationChoicesGoIntoASavedSearchAndComeBack) {
  CCheckTreeCtrl::ToggleCheck(Place("CA", "Fresno"));
  CCheckTreeCtrl::ToggleCheck(Place("TX", "Austin"));
  ComPtr<ISofLocations> saved;
  ASSERT_EQ(CreateInstance(CLSID_SofLocationsObj, &saved), S_OK);
  // Stores one entry per checked place, made of the state's id and the place's name. California
  // comes before Texas in the tree, which gives the order expected below.
  Locations().GetValues(*saved);
  std::vector<std::string> entries;
  for (LONG i = 0; i < lookup::CountOf(*saved); ++i) {
    ComPtr<ISofLocation> entry = ItemOf<ISofLocation>(*saved, i);
    LONG stateId = 0;
    Bstr place;
    entry->get_StateId(&stateId);
    entry->get_Location(&place);
    entries.push_back(std::to_string(stateId) + " " + place.str());
  }
  const std::string ca = world_.Scalar("SELECT id FROM state WHERE short_name = 'CA'");
  const std::string tx = world_.Scalar("SELECT id FROM state WHERE short_name = 'TX'");
  EXPECT_EQ(entries, (std::vector<std::string>{ca + " Fresno", tx + " Austin"}));

  // Found in any case and with blanks round it; a state that is gone is ignored.
  ComPtr<ISofLocations> opened;
  ASSERT_EQ(CreateInstance(CLSID_SofLocationsObj, &opened), S_OK);
  // The L makes both ids long. The two pairs must have the same type, or the compiler could not
  // deduce a list to loop over.
  for (const auto& [state, place] : {std::pair{std::stol(ca), "  los ANGELES "}, std::pair{999999L, "Albany"}}) {
    ComPtr<ISofLocation> entry;
    ASSERT_EQ(CreateInstance(CLSID_SofLocationObj, &entry), S_OK);
    entry->put_StateId(state);
    entry->put_Location(Bstr(place));
    opened->Add(entry.Get());
  }
  Locations().SetValues(opened.Get());
  EXPECT_EQ(Locations().GetLocations(), "Los Angeles; ; ");
  // Opening a place also checks its state, unlike a click on the place, which leaves the states
  // text empty. The search is still narrowed to Los Angeles by the locations text.
  EXPECT_EQ(Locations().GetStates(), " CA; ");
  EXPECT_TRUE(State("CA")->isExpanded());
  // Austin was checked before the saved search was opened, so opening replaces the earlier choice
  // and does not add to it.
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(Place("TX", "Austin")));
  // Albany was named with a state id that does not exist. It must not be matched by its name alone
  // under New York.
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(Place("NY", "Albany")));
}

// Each filled page as it is drawn: the chosen values in their fields, the
// chosen radio button, the checked rows, every caption whole and inside its
// page, and nothing of the pages behind it.
TEST_F(EduExpLocationPagesTest, FilledPagesAsTheUserSeesThem) {
  // All three pages are filled before any is looked at, so that text from a page behind the
  // current one could be noticed.
  Pick(Edu().LevelCombo(), "Master");
  CheckSubject("Physics");
  CheckSubject("History");
  Edu().SetInternational(CPageEdu::kUsOrForeign);
  Pick(Exp().TitleCombo(), "Developer");
  Pick(Exp().CompanyCombo(), "Acme Corp");
  Pick(Exp().ExperienceCombo(), "5");
  Pick(Exp().TenureCombo(), "2");
  Pick(Exp().ConditionCombo(CPageExp::kTenureCondition), "More");
  Pick(Exp().SalaryCombo(), "80000");
  Pick(Exp().ConditionCombo(CPageExp::kSalaryCondition), "Less or Equal");
  Exp().SetInternational(CPageExp::kUsOnly);
  CCheckTreeCtrl::ToggleCheck(State("CA"));
  CCheckTreeCtrl::ToggleCheck(Place("TX", "Austin"));
  // Both states are opened because a row under a collapsed state is not drawn and has no rectangle
  // to read text from.
  State("TX")->setExpanded(true);
  State("CA")->setExpanded(true);

  // The texts were collected from the whole form, so the field's rectangle is first moved into the
  // form's coordinates.
  const auto shownIn = [&](const std::vector<DrawnText>& texts, const QWidget& field) {
    return TextIn(texts, QRect(field.mapTo(&form_, QPoint(0, 0)), field.size())).toStdString();
  };
  const auto chosenRadio = [](const QWidget& page) {
    for (const QRadioButton* radio : page.findChildren<QRadioButton*>())
      if (radio->isChecked()) return radio->text().toStdString();
    return std::string();
  };

  form_.Tabs().setCurrentWidget(&Edu());
  // Lets the tab change and the layout take effect before anything is drawn. The texts must be
  // collected again after each change of page, since they describe the form at one moment.
  QApplication::processEvents();
  WindowSnapshots::Save(&form_, "SearchFormCPageEdu");
  std::vector<DrawnText> texts = DrawnTexts(form_);
  EXPECT_EQ(shownIn(texts, Edu().LevelCombo()), "Master");
  EXPECT_EQ(chosenRadio(Edu()), "Combination of US/Foreign - OK");
  CRecordListCtrl& subjects = Edu().SubjectList();
  // The viewport holds the rows without the column header, so the header's caption does not get
  // into the compared text.
  EXPECT_EQ(shownIn(texts, *subjects.viewport()), "Physics Chemistry History");
  std::vector<bool> checked;
  for (int row = 0; row < subjects.GetItemCount(); ++row) checked.push_back(subjects.GetCheck(row));
  EXPECT_EQ(checked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(TextsNotShownWhole(Edu()), std::vector<std::string>{});
  // "Acme Corp" was chosen on the experience page. Finding it here would mean that the page behind
  // shows through; the next page is checked for "Physics" in the same way.
  EXPECT_FALSE(TextIn(texts, form_.rect()).contains("Acme Corp"));

  form_.Tabs().setCurrentWidget(&Exp());
  QApplication::processEvents();
  WindowSnapshots::Save(&form_, "SearchFormCPageExp");
  texts = DrawnTexts(form_);
  const std::vector<std::pair<QComboBox*, std::string>> fields = {
      {&Exp().IndustryCombo(), "TestIT"},   {&Exp().TitleCombo(), "Developer"},
      {&Exp().CompanyCombo(), "Acme Corp"}, {&Exp().ExperienceCombo(), "5"},
      {&Exp().TenureCombo(), "2"},          {&Exp().ConditionCombo(CPageExp::kTenureCondition), "More"},
      {&Exp().SalaryCombo(), "80000"},      {&Exp().ConditionCombo(CPageExp::kSalaryCondition), "Less or Equal"},
  };
  for (const auto& [combo, text] : fields) EXPECT_EQ(shownIn(texts, *combo), text);
  EXPECT_EQ(chosenRadio(Exp()), "U.S. Experience Only");
  EXPECT_EQ(TextsNotShownWhole(Exp()), std::vector<std::string>{});
  EXPECT_FALSE(TextIn(texts, form_.rect()).contains("Physics"));

  form_.Tabs().setCurrentWidget(&Locations());
  QApplication::processEvents();
  WindowSnapshots::Save(&form_, "SearchFormCPageLocations");
  texts = DrawnTexts(form_);
  CCheckTreeCtrl& tree = Locations().Tree();
  for (QTreeWidgetItem* item : {State("CA"), Place("TX", "Austin")}) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(item)) << item->text(0).toStdString();
    // visualItemRect answers in the coordinates of the viewport, not of the tree, so the corner is
    // mapped from the viewport below. Mapping from the tree would be off by the frame and any
    // header.
    const QRect row = tree.visualItemRect(item);
    EXPECT_EQ(TextIn(texts, QRect(tree.viewport()->mapTo(&form_, row.topLeft()), row.size())).toStdString(),
              item->text(0).toStdString());
  }
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(Place("NY", "Albany")));
  EXPECT_EQ(TextsNotShownWhole(Locations()), std::vector<std::string>{});
}

}  // namespace
