// The skills page of the search form: the skills it is given find their
// known candidates (years, years since last used, desirable skills, removed
// skills, a skill group), its condition text, its year combos, its reset, and
// the tasks pane's list of the skills of the last search.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "../KnownCandidates.h"
#include "../KnownCriteria.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/NLFlow.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageProfileScreen.h"
#include "manager/results/PageResultScreen.h"
#include "manager/results/PageResume.h"
#include "manager/search/DlgSearchedSkills.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/search/PageWeb.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "registry/Registry.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/HighlightRichEdit.h"

namespace {

using Ids = std::vector<LONG>;
using Spans = std::vector<std::string>;

// The runs of a text the user sees marked (bold on a coloured ground), in
// their order.
Spans MarkedSpans(const QTextEdit& text) {
  Spans spans;
  for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
    for (auto part = block.begin(); !part.atEnd(); ++part) {
      const QTextCharFormat format = part.fragment().charFormat();
      const QBrush back = format.background();
      if (format.fontWeight() == QFont::Bold && back.style() != Qt::NoBrush && back.color() != Qt::white)
        spans.push_back(part.fragment().text().toStdString());
    }
  return spans;
}

// A main window with its kept pages, on the search form.
struct SearchWindow {
  SearchWindow() : frame(CLoginInfo::kAdministrator) {
    frame.CreateStartViews();
    frame.show();
    frame.SwitchPage(18);
    form = qobject_cast<CUdfForm*>(frame.ViewManager().View(CPageTable::Find(18)->slot));
    result = CFormResult::Of(frame);
  }
  // Chooses the industry on the skills page as the user does.
  void ChooseIndustry(const QString& name) {
    CPageSkills& page = form->SkillsPage();
    form->Tabs().setCurrentWidget(&page);
    const int industry = page.IndustryCombo().findText(name);
    page.IndustryCombo().setCurrentIndex(industry);
    emit page.IndustryCombo().activated(industry);
  }
  bool Search() {
    QSignalSpy finished(form, &CUdfForm::SearchFinished);
    return form->Search(0) && finished.wait(20000);
  }
  LONG ShownId() {
    ComPtr<ICandidate> shown = result->ResultPage().GetCandidate();
    LONG id = 0;
    if (shown) shown->get_Id(&id);
    return id;
  }
  Spans ResumeMarks() const { return MarkedSpans(result->ResumePage().ResumeEdit()); }

  CMainFrame frame;
  CUdfForm* form = nullptr;
  CFormResult* result = nullptr;
};

class SearchSkillsTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    world_.Sql(kKnownSkills);
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    form_.resize(900, 520);
    form_.show();
    form_.OnRefresh();  // the skills came after the form was made
    form_.Tabs().setCurrentWidget(&Page());
    ChooseIndustry("TestIndustry");
  }

  CPageSkills& Page() { return form_.SkillsPage(); }

  void ChooseIndustry(const QString& name) {
    QComboBox& combo = Page().IndustryCombo();
    const int index = combo.findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    combo.setCurrentIndex(index);
    emit combo.activated(index);
  }

  static void ChooseEntry(QComboBox& combo, int index) {
    combo.setCurrentIndex(index);
    emit combo.activated(index);
  }

  // Adds a master row by name with the year combos' entries and the
  // condition. The controls are set without the user's signals, which would
  // change the selected row.
  void AddSkill(const std::string& name, int yearsEntry = 0, int lastUsedEntry = 0, bool desirable = false) {
    Page().YearsCombo().setCurrentIndex(yearsEntry);
    Page().LastUsedCombo().setCurrentIndex(lastUsedEntry);
    (desirable ? Page().DesirableRadio() : Page().RequiredRadio()).setChecked(true);
    CRecordListCtrl& master = Page().MasterList();
    for (int row = 0; row < master.GetItemCount(); ++row)
      if (master.GetItemText(row, 0) == name) master.SelectRow(row);
    ASSERT_EQ(master.GetItemText(master.GetSelectionMark(), 0), name);
    Button("Add").click();
  }

  QPushButton& Button(const char* name) { return *Page().findChild<QPushButton*>(QString::fromLatin1(name)); }

  Ids SearchIds() {
    QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
    EXPECT_TRUE(form_.Search(0));
    EXPECT_TRUE(finished.wait(20000));
    Ids ids = form_.Results().Ids();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Skills as a saved search holds them.
  struct SavedSkill {
    const char* name;
    LONG skillId;
    bool group;
    bool mustHave;
    double years;
    double yearsAgo;
  };
  static ComPtr<ISofCandidateSkills> SavedSkills(std::initializer_list<SavedSkill> skills) {
    ComPtr<ISofCandidateSkills> saved;
    ThrowIfFailed(CreateInstance(CLSID_SofCandidateSkillsObj, &saved));
    for (const SavedSkill& wanted : skills) {
      ComPtr<ISofCandidateSkill> skill;
      ThrowIfFailed(CreateInstance(CLSID_SofCandidateSkillObj, &skill));
      skill->put_Name(Bstr(wanted.name));
      skill->put_SkillId(wanted.skillId);
      skill->put_Group(wanted.group ? 1 : 0);
      skill->put_MustHave(wanted.mustHave ? 1 : 0);
      skill->put_Years(wanted.years);
      skill->put_LastYear(wanted.yearsAgo);
      saved->Add(skill.Get());
    }
    return saved;
  }

  CUdfForm form_;
};

TEST_F(SearchSkillsTest, TheMasterListShowsTheIndustrysSkillsOrItsGroups) {
  auto rows = [&] {
    std::vector<std::string> names;
    for (int row = 0; row < Page().MasterList().GetItemCount(); ++row)
      names.push_back(Page().MasterList().GetItemText(row, 0));
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{"TestGo", "TestJava", "TestPython"}));
  Page().GroupsRadio().click();
  EXPECT_EQ(rows(), (std::vector<std::string>{"TestScripting"}));
}

// The page loads its lists when it is made, so the industry chosen for the
// search is known (to the main window too) before the Skills tab was ever
// shown.
TEST_F(SearchSkillsTest, ANewPageHasItsListsBeforeItIsShown) {
  CUdfForm form;
  EXPECT_GE(form.SkillsPage().IndustryCombo().findText("TestIndustry"), 0);
  EXPECT_EQ(form.SkillsPage().IndustryCombo().currentIndex(), 0);
  EXPECT_NE(form.SkillsPage().GetSelIndustry(), -1);

  SearchWindow window;
  ASSERT_FALSE(window.form->SkillsPage().isVisible());
  EXPECT_EQ(window.frame.GetSearchIndustryId(), form.SkillsPage().GetSelIndustry());
}

// The industries cannot be made: their class is not registered, as after a
// broken installation. The page made with the form only logs it; shown, it
// says so in the error dialog and the log, and once the class is back, the
// page's next showing loads the industries.
TEST_F(SearchSkillsTest, IndustriesThatCannotBeMadeAreReportedAndLoadedOnTheNextRefresh) {
  TemporaryFolder logs("kvlogs");
  CLogFile log("Manager", logs.path());
  ASSERT_TRUE(log.Open());
  CLogFile* before = g_pLogFile;
  g_pLogFile = &log;
  registry::Key server = registry::Key::Create(registry::Root::ClassesRoot,
                                               "CLSID\\" + CLSID_IndustrysObj.ToString() + "\\InprocServer32");
  const std::string installed = server.GetString("").value_or("");
  server.SetString("", "");
  std::vector<std::string> errors;
  std::vector<std::string> otherWindows;
  ModalScript script([&](QWidget& modal) {
    if (auto* shown = qobject_cast<CErrorMessageDlg*>(&modal))
      errors.push_back(shown->GetText());
    else
      otherWindows.push_back(modal.metaObject()->className());
    modal.close();
  });

  CUdfForm form;
  CPageSkills& page = form.SkillsPage();
  EXPECT_EQ(page.IndustryCombo().count(), 0);
  EXPECT_TRUE(errors.empty()) << "the page made with the form only logs";
  form.Tabs().setCurrentWidget(&form.WebPage());
  form.show();
  form.Tabs().setCurrentWidget(&page);
  QApplication::processEvents();
  ASSERT_EQ(errors.size(), 1u);
  const std::string text =
      "Failed function CreateInstance(__uuidof(IndustrysObj)). Reinstall application. File: "
      "PageSkills, line ";
  EXPECT_EQ(errors[0].rfind(text, 0), 0u) << errors[0];
  EXPECT_EQ(page.IndustryCombo().count(), 0);

  server.SetString("", installed);
  form.Tabs().setCurrentWidget(&form.WebPage());
  form.Tabs().setCurrentWidget(&page);
  QApplication::processEvents();
  g_pLogFile = before;
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(otherWindows.empty());
  EXPECT_GE(page.IndustryCombo().findText("TestIndustry"), 0);
  EXPECT_GT(page.MasterList().GetItemCount(), 0);
  std::ifstream file(log.GetFilePath());
  std::stringstream lines;
  lines << file.rdbuf();
  EXPECT_NE(lines.str().find(", " + text), std::string::npos) << lines.str();
}

// Entries of the year combos with StepYear 1: 1 is "1.00", 2 is "2.00" ...
TEST_F(SearchSkillsTest, EachSkillCriterionFindsItsCandidates) {
  struct Case {
    const char* label;
    const char* skill;
    int yearsEntry;
    int lastUsedEntry;
    bool desirable;
    Ids expected;
  };
  const Case cases[] = {
      {"any years", "TestJava", 0, 0, false, {101, 102}},
      {"at least 3 years", "TestJava", 3, 0, false, {101}},
      {"at least 5 years", "TestJava", 5, 0, false, {101}},
      {"at least 6 years", "TestJava", 6, 0, false, {}},
      {"no last-used limit", "TestGo", 0, 0, false, {101, 103}},
      {"used at most 2 years ago", "TestGo", 0, 2, false, {101}},
      {"used at most 6 years ago", "TestGo", 0, 6, false, {101, 103}},
      {"years and last used together", "TestGo", 2, 6, false, {103}},
      {"a desirable skill restricts nothing", "TestPython", 0, 0, true, {101, 102, 103, 104}},
  };
  for (const Case& c : cases) {
    form_.OnClear();
    ChooseIndustry("TestIndustry");
    AddSkill(c.skill, c.yearsEntry, c.lastUsedEntry, c.desirable);
    EXPECT_EQ(SearchIds(), c.expected) << c.label;
  }
}

// With StepYear 0.5 the years combo offers halves, and the years chosen are
// searched with their fraction: 2.50 asks for 2 years 6 months, stored as
// 2.06. TestRust: Ann (101) 2 years, Anna (102) 2 years 6 months, Bob (103) 3.
TEST_F(SearchSkillsTest, FractionalYearsAreSearchedAsChosen) {
  world_.Sql(
      "INSERT INTO master_skill (id, industry_id, name, group_id) VALUES (900004, 900000, 'TestRust', 0);"
      "INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES "
      "(101, 'TestRust', 2, 0), (102, 'TestRust', 2.06, 0), (103, 'TestRust', 3, 0)");
  CProfileOptions().SetStepYear(0.5);
  Page().FillYearCombos();
  const struct {
    const char* years;
    Ids expected;
  } cases[] = {
      {"1.50", {101, 102, 103}}, {"2.00", {101, 102, 103}}, {"2.50", {102, 103}}, {"3.00", {103}}, {"3.50", {}}};
  for (const auto& c : cases) {
    form_.OnClear();
    ChooseIndustry("TestIndustry");
    const int entry = Page().YearsCombo().findText(QString::fromLatin1(c.years), Qt::MatchEndsWith);
    ASSERT_GT(entry, 0) << c.years;
    AddSkill("TestRust", entry);
    EXPECT_EQ(Page().SelectedList().GetItemText(0, 1), c.years);
    EXPECT_EQ(SearchIds(), c.expected) << c.years;
  }
}

TEST_F(SearchSkillsTest, TwoRequiredSkillsMustBothBeHeld) {
  AddSkill("TestJava", 3);
  AddSkill("TestGo", 0, 2);
  EXPECT_EQ(SearchIds(), (Ids{101}));
  WindowSnapshots::Save(&form_, "SearchFormSkills");
}

TEST_F(SearchSkillsTest, ARemovedSkillStaysDeletedAndIsNotSearched) {
  AddSkill("TestJava", 3);
  Button("Remove").click();
  EXPECT_EQ(Page().SelectedList().GetItemCount(), 0);
  EXPECT_EQ(SearchIds(), (Ids{101, 102, 103, 104}));

  ComPtr<ISofCandidateSkills> saved;
  ASSERT_TRUE(SUCCEEDED(CreateInstance(CLSID_SofCandidateSkillsObj, &saved)));
  EXPECT_EQ(Page().GetValues(*saved.Get()), 900000);
  LONG count = -1;
  saved->get_Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(SearchSkillsTest, AddingASelectedSkillAgainOnlySelectsItsRow) {
  AddSkill("TestJava");
  AddSkill("TestGo");
  AddSkill("TestJava", 4);
  ASSERT_EQ(Page().SelectedList().GetItemCount(), 2);
  EXPECT_EQ(Page().SelectedList().GetSelectionMark(), 0);
  EXPECT_EQ(Page().SelectedList().GetItemText(0, 1), "0.00");
}

// Adding a group adds each member as a required plain skill.
TEST_F(SearchSkillsTest, AddingAGroupAddsEachMember) {
  Page().GroupsRadio().click();
  AddSkill("TestScripting", 1);
  const CRecordListCtrl& list = Page().SelectedList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "TestGo");
  EXPECT_EQ(list.GetItemText(1, 0), "TestPython");
  EXPECT_EQ(list.GetItemText(1, 1), "1.00");
  EXPECT_EQ(list.GetItemText(1, 2), "Required");
  EXPECT_EQ(SearchIds(), (Ids{}));  // nobody holds both
}

// A saved search's group record is met by any member skill of the group.
TEST_F(SearchSkillsTest, ASkillGroupCriterionMatchesAnyMember) {
  struct Case {
    const char* label;
    double years;
    double yearsAgo;
    Ids expected;
  };
  const Case cases[] = {
      {"any member", 0, 0, {101, 103, 104}},
      {"a member with 3 years", 3, 0, {103, 104}},
      {"a member used at most 2 years ago", 0, 2, {101, 104}},
  };
  for (const Case& c : cases) {
    ComPtr<ISofCandidateSkills> saved = SavedSkills({{"TestScripting", 900010, true, true, c.years, c.yearsAgo}});
    Page().SetValues(*saved.Get(), 0, 900000);
    EXPECT_EQ(SearchIds(), c.expected) << c.label;
  }
}

TEST_F(SearchSkillsTest, TheConditionTextJoinsTheRowsAsTheirConditionsSay) {
  AddSkill("TestJava", 3);
  AddSkill("TestGo", 0, 2, true);
  EXPECT_EQ(Page().GetSkillsCondition(), "(skill='TestJava' AND years >=3.00) AND (skill='TestGo' AND used>=2.00)");

  // The required condition of a later row joins with OR; a group lists its members.
  ComPtr<ISofCandidateSkills> saved =
      SavedSkills({{"TestJava", 900001, false, false, 0, 0}, {"TestScripting", 900010, true, true, 1, 0}});
  Page().SetValues(*saved.Get(), 0, 900000);
  EXPECT_EQ(Page().GetSkillsCondition(),
            "(skill='TestJava') OR ((skill='TestGo' AND years >=1.00) OR (skill='TestPython' AND years >=1.00))");
}

TEST_F(SearchSkillsTest, ConditionAndYearsOfTheChosenRowCanBeChanged) {
  AddSkill("TestJava", 3);
  Page().DesirableRadio().click();
  ChooseEntry(Page().LastUsedCombo(), 4);
  const CRecordListCtrl& list = Page().SelectedList();
  EXPECT_EQ(list.GetItemText(0, 2), "Desirable");
  EXPECT_EQ(list.GetItemText(0, 3), "4.00");
  EXPECT_EQ(Page().GetSkillsCondition(), "(skill='TestJava' AND years >=3.00 AND used>=4.00)");
  // Clicking the row shows its values again.
  Page().YearsCombo().setCurrentIndex(0);
  Page().LastUsedCombo().setCurrentIndex(0);
  Page().RequiredRadio().setChecked(true);
  Page().OnClickListSelectedSkills();
  EXPECT_TRUE(Page().DesirableRadio().isChecked());
  EXPECT_EQ(Page().YearsCombo().currentIndex(), 3);
  EXPECT_EQ(Page().LastUsedCombo().currentIndex(), 4);
}

TEST_F(SearchSkillsTest, TheYearCombosFollowTheUsersSteps) {
  CProfileOptions options;
  options.SetStepYear(0.5);
  options.SetMaxYear(2);
  Page().FillYearCombos();
  QStringList entries;
  for (int i = 0; i < Page().YearsCombo().count(); ++i) entries << Page().YearsCombo().itemText(i);
  EXPECT_EQ(entries, (QStringList{"Not required", "            0.50", "            1.00", "            1.50",
                                  "            2.00"}));
  EXPECT_EQ(Page().LastUsedCombo().count(), 5);
  EXPECT_EQ(Page().YearsCombo().currentIndex(), 0);

  // With MaxYear below StepYear nothing changes.
  options.SetStepYear(3);
  Page().FillYearCombos();
  EXPECT_EQ(Page().YearsCombo().count(), 5);
}

// Stored widths are used (one below 1 means the default) and kept when the page goes.
TEST_F(SearchSkillsTest, TheColumnWidthsAreKeptUnderTheGridKey) {
  CRegistrySettings(settings::kKeyGridSof).SetDword(300, "Skills_To_Sk");
  CRegistrySettings(settings::kKeyGridSof).SetDword(0, "Skills_To_Year");
  {
    CPageSkills page;
    EXPECT_EQ(page.SelectedList().columnWidth(0), 300);
    EXPECT_EQ(page.SelectedList().columnWidth(1), 40);
    EXPECT_EQ(page.SelectedList().columnWidth(3), 60);
    EXPECT_EQ(page.MasterList().columnWidth(0), 230);
    page.SelectedList().setColumnWidth(3, 75);
  }
  CRegistrySettings widths(settings::kKeyGridSof);
  EXPECT_EQ(widths.GetDword("Skills_To_Last_Used"), 75u);
  EXPECT_EQ(widths.GetDword("Skills_To_Year"), 40u);
  EXPECT_EQ(widths.GetDword("Skills_From"), 230u);
}

TEST_F(SearchSkillsTest, ResetEmptiesTheSelection) {
  AddSkill("TestJava", 3, 2, true);
  form_.OnClear();
  EXPECT_EQ(Page().SelectedList().GetItemCount(), 0);
  EXPECT_EQ(Page().YearsCombo().currentIndex(), 0);
  EXPECT_EQ(Page().LastUsedCombo().currentIndex(), 0);
  EXPECT_EQ(Page().IndustryCombo().currentIndex(), 0);
  SearchCriteria criteria = form_.CollectCriteria(0);
  EXPECT_TRUE(criteria.skills.empty());
}

TEST_F(SearchSkillsTest, TheSearchedSkillsListShowsTheLiveSkillsAndSelectsTheFirst) {
  CDlgSearchedSkills list;
  QSignalSpy chosen(&list, &CDlgSearchedSkills::SkillChosen);
  list.Fill(nullptr);
  EXPECT_EQ(list.List().GetItemCount(), 0);
  EXPECT_EQ(list.GetSelectedSkill(), "");
  EXPECT_EQ(chosen.count(), 0);

  ComPtr<ICandidateSkills> skills;
  ASSERT_TRUE(SUCCEEDED(CreateInstance(CLSID_CandidateSkillsObj, &skills)));
  list.Fill(skills.Get());
  EXPECT_EQ(list.GetSelectedSkill(), "");

  for (const char* name : {"Welding", "Forklift", "Crane"}) {
    ComPtr<ICandidateSkill> skill;
    ASSERT_TRUE(SUCCEEDED(CreateInstance(CLSID_CandidateSkillObj, &skill)));
    skill->put_Skill(Bstr(name));
    skill->put_Del(std::string(name) == "Forklift" ? 1 : 0);
    skills->Add(skill.Get());
  }
  list.Fill(skills.Get());
  ASSERT_EQ(list.List().GetItemCount(), 2);
  EXPECT_EQ(list.List().GetItemText(1, 0), "Crane");
  EXPECT_EQ(list.List().GetItemData(1), 2u);  // its index in the collection
  EXPECT_EQ(list.GetSelectedSkill(), "Welding");
  EXPECT_EQ(chosen.count(), 1);
  list.Clear();
  EXPECT_EQ(list.GetSelectedSkill(), "");
}

// After a search from the main window the tasks pane lists the searched skills.
TEST_F(SearchSkillsTest, TheTasksPaneListsTheSkillsOfTheLastSearch) {
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.show();
  frame.SwitchPage(18);
  auto* form = qobject_cast<CUdfForm*>(frame.ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(form);
  CPageSkills& page = form->SkillsPage();
  form->Tabs().setCurrentWidget(&page);
  const int industry = page.IndustryCombo().findText("TestIndustry");
  page.IndustryCombo().setCurrentIndex(industry);
  emit page.IndustryCombo().activated(industry);
  page.MoveToSelect(true, 0, "TestJava", 900001, 0, 0);
  page.MoveToSelect(false, 0, "TestGo", 900003, 0, 0);

  world_.Sql("UPDATE candidate SET resume_text = 'TestJava TestGo' WHERE id IN (101, 102)");

  CDlgSearchedSkills* searched = frame.TasksPane().SearchedSkillsWindow();
  ASSERT_TRUE(searched);
  QSignalSpy finished(form, &CUdfForm::SearchFinished);
  ASSERT_TRUE(form->Search(0));
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(searched->List().GetItemCount(), 2);
  EXPECT_EQ(searched->List().GetItemText(0, 0), "TestJava");
  EXPECT_EQ(searched->List().GetItemText(1, 0), "TestGo");
  EXPECT_EQ(searched->GetSelectedSkill(), "TestJava");
  // The fill chooses the first skill: the shown resume marks it.
  CFormResult* result = CFormResult::Of(frame);
  ASSERT_TRUE(result);
  EXPECT_EQ(MarkedSpans(result->ResumePage().ResumeEdit()), Spans{"TestJava"});
  frame.TasksPane().SetActivePage(CMainTasksPane::kSkillsPage);
  WindowSnapshots::Save(&frame, "SearchedSkills");

  // A second search replaces the list.
  page.Clear();
  ASSERT_TRUE(form->Search(0));
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(searched->List().GetItemCount(), 0);
  EXPECT_EQ(searched->GetSelectedSkill(), "");
}

// The searched skill chosen in the tasks pane and the key words are marked in
// the shown resume: when the search ends, on every step through the
// results, and when the user picks another searched skill.
TEST_F(SearchSkillsTest, TheShownResumeMarksTheChosenSearchedSkillAndTheKeyWords) {
  world_.Sql(
      "UPDATE candidate SET resume_text = CASE id"
      " WHEN 101 THEN 'Ann Smith' || chr(10) || 'TestJava and TestGo every day' || chr(10) || 'Team lead of TestJava'"
      " WHEN 102 THEN 'Anna Smithers' || chr(10) || 'TestJava tester and TestGo, learner' || chr(10) || 'No lead yet' "
      "END"
      " WHERE id IN (101, 102)");
  // Whole words only, in any case: "Smithers" is no mark, "TestGo," is.
  const std::map<LONG, Spans> javaMarks = {{101, {"TestJava", "lead", "TestJava"}}, {102, {"TestJava", "lead"}}};
  const std::map<LONG, Spans> goMarks = {{101, {"TestGo", "lead"}}, {102, {"TestGo", "lead"}}};
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  SearchWindow window;
  ASSERT_TRUE(window.form && window.result);
  window.ChooseIndustry("TestIndustry");
  window.form->SkillsPage().MoveToSelect(true, 0, "TestJava", 900001, 0, 0);
  window.form->SkillsPage().MoveToSelect(false, 0, "TestGo", 900003, 0, 0);
  window.form->OtherPage().findChild<QLineEdit*>("KeyWord1")->setText("Lead");

  ASSERT_TRUE(window.Search());
  const LONG first = window.ShownId();
  ASSERT_TRUE(javaMarks.count(first)) << first;
  EXPECT_EQ(window.ResumeMarks(), javaMarks.at(first)) << "the search's end";

  window.result->ResultPage().MoveTo(2);
  const LONG second = window.ShownId();
  ASSERT_TRUE(javaMarks.count(second) && second != first) << second;
  EXPECT_EQ(window.ResumeMarks(), javaMarks.at(second)) << "the next candidate";

  // The user clicks "TestGo" in the tasks pane's list.
  window.frame.TasksPane().SetActivePage(CMainTasksPane::kSkillsPage);
  CRecordListCtrl& searched = window.frame.TasksPane().SearchedSkillsWindow()->List();
  QTest::mouseClick(searched.viewport(), Qt::LeftButton, {},
                    searched.visualRect(searched.model()->index(1, 0)).center());
  EXPECT_EQ(window.frame.TasksPane().SearchedSkillsWindow()->GetSelectedSkill(), "TestGo");
  EXPECT_EQ(window.ResumeMarks(), goMarks.at(second)) << "TestGo picked";

  window.result->ResultPage().MoveTo(1);
  EXPECT_EQ(window.ResumeMarks(), goMarks.at(first)) << "back to the first candidate";
  window.result->ShowTab(CFormResult::kResumeTab);
  WindowSnapshots::Save(&window.frame, "HighlightedResume");
}

// A mailed resume keeps the converted file in the attachment text and the
// letter (often blank) in the resume text: the searched skill and the key
// words are marked wherever the shown candidate's texts hold them.
TEST_F(SearchSkillsTest, BothResumeTextsOfTheShownCandidateAreMarked) {
  world_.Sql(
      "UPDATE candidate SET resume_text = '', attach_text = 'Skills: TestJava, SQL' || chr(10) || 'Lead of TestJava "
      "teams' WHERE id = 101;"
      "UPDATE candidate SET resume_text = 'Please see my resume. Lead.', attach_text = 'TestJava (5 years)' "
      "WHERE id = 102");
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  SearchWindow window;
  ASSERT_TRUE(window.form && window.result);
  window.ChooseIndustry("TestIndustry");
  window.form->SkillsPage().MoveToSelect(true, 0, "TestJava", 900001, 0, 0);
  window.form->OtherPage().findChild<QLineEdit*>("KeyWord1")->setText("lead");
  ASSERT_TRUE(window.Search());

  struct Marks {
    Spans attachment;
    Spans resume;
  };
  const std::map<LONG, Marks> expected = {{101, {{"TestJava", "Lead", "TestJava"}, {}}},
                                          {102, {{"TestJava"}, {"Lead"}}}};
  for (int step = 0; step < 2; ++step) {
    if (step == 1) window.result->ResultPage().MoveTo(2);
    const LONG shown = window.ShownId();
    ASSERT_TRUE(expected.count(shown)) << shown;
    EXPECT_EQ(MarkedSpans(window.result->ResumePage().AttachEdit()), expected.at(shown).attachment) << shown;
    EXPECT_EQ(MarkedSpans(window.result->ResumePage().ResumeEdit()), expected.at(shown).resume) << shown;
  }
  window.result->ShowTab(CFormResult::kResumeTab);
  WindowSnapshots::Save(&window.frame, "MarkedAttachmentText");
}

// Every search shows its first candidate in the profile, resume and skills,
// also when the list before had the same first row selected (the same
// search again, a one-row result after a one-row result).
TEST_F(SearchSkillsTest, EverySearchShowsItsFirstCandidate) {
  world_.Sql("UPDATE candidate SET resume_text = 'Resume of ' || first_name");
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  SearchWindow window;
  ASSERT_TRUE(window.form && window.result);
  struct Case {
    const char* skill;
    LONG skillId;
    int rows;
  };
  const Case searches[] = {
      {"TestJava", 900001, 2},   {"TestJava", 900001, 2}, {"TestPython", 900002, 1},
      {"TestPython", 900002, 1}, {"TestJava", 900001, 2},
  };
  const std::map<LONG, std::string> firstNames = {{101, "Ann"}, {102, "Anna"}, {104, "Carl"}};
  int number = 0;
  for (const Case& c : searches) {
    SCOPED_TRACE(std::to_string(++number) + ". search: " + c.skill);
    window.form->SkillsPage().Clear();
    window.ChooseIndustry("TestIndustry");
    window.form->SkillsPage().MoveToSelect(true, 0, c.skill, c.skillId, 0, 0);
    ASSERT_TRUE(window.Search());
    ASSERT_EQ(window.result->ResultPage().RowCount(), c.rows);
    const LONG shown = window.ShownId();
    ASSERT_TRUE(firstNames.count(shown)) << shown;
    const std::string first = firstNames.at(shown);
    EXPECT_EQ(window.result->ProfilePage().FirstName().toStdString(), first);
    EXPECT_EQ(window.result->ResumePage().ResumeEdit().toPlainText().toStdString(), "Resume of " + first);
    EXPECT_NE(window.result->Title().toStdString().find(first), std::string::npos)
        << window.result->Title().toStdString();
    CSkillListCtrl& skills = window.result->ResultPage().SkillsList();
    ASSERT_GE(skills.GetItemCount(), 1);
    EXPECT_EQ(skills.GetItemText(0, 0), std::string("  ") + c.skill);
  }
}

// Choosing an industry on the skills page refreshes the lists of every page
// (a project stored meanwhile reaches the web page), and the experience page
// takes the industry with its titles.
TEST_F(SearchSkillsTest, ChoosingAnIndustryRefreshesThePagesAndTheExperiencePageTakesIt) {
  world_.Sql(
      "INSERT INTO industry (id, name) VALUES (900100, 'TestWelding');"
      "INSERT INTO title (industry_id, name) VALUES (900100, 'TestWelder');");
  g_bExpIndustriesChanged = 1;  // as the industries editor does
  Page().FillIndustries();
  world_.Sql("INSERT INTO project (name, status) VALUES ('Fresh Project', 0)");

  ChooseIndustry("TestWelding");
  CPageExp& experience = *form_.findChild<CPageExp*>();
  EXPECT_EQ(experience.IndustryCombo().currentText(), "TestWelding");
  EXPECT_GE(experience.TitleCombo().findText("TestWelder"), 0);
  EXPECT_GE(form_.WebPage().findChild<QComboBox*>("WebProject")->findText("Fresh Project"), 0);

  ChooseIndustry("TestIndustry");
  EXPECT_EQ(experience.IndustryCombo().currentText(), "TestIndustry");
  EXPECT_LT(experience.TitleCombo().findText("TestWelder"), 0);
}

// The main window reads the industry chosen on the search form's skills page.
TEST_F(SearchSkillsTest, TheMainWindowReadsTheIndustryChosenForTheSearch) {
  world_.Sql("INSERT INTO industry (id, name) VALUES (900100, 'TestWelding')");
  g_bExpIndustriesChanged = 1;
  SearchWindow window;
  window.ChooseIndustry("TestWelding");
  EXPECT_EQ(window.frame.GetSearchIndustryId(), 900100);
  window.ChooseIndustry("TestIndustry");
  EXPECT_EQ(window.frame.GetSearchIndustryId(), 900000);
}

}  // namespace
