// Lists edited on their own pages reach the forms that offer them, in the
// main window against a test database: a candidate status added on the
// statuses page shows in the result and search forms' status lists once
// their pages are shown again, and a master skill added on the master
// skills page in the search form's skills list.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "manager/controls/CbCandStatus.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/FormCompany.h"
#include "manager/lookup/FormStatus.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageStatus.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "testing/LibraryRegistration.h"

namespace {

constexpr int kResultPage = 4;
constexpr int kSearchPage = 18;

std::vector<std::string> Entries(const QComboBox& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.count(); ++i) entries.push_back(list.itemText(i).toStdString());
  return entries;
}

std::vector<std::string> Rows(const CRecordListCtrl& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0));
  return rows;
}

class ListChangesTest : public LookupFormTest {
 protected:
  void SetUp() override {
    LookupFormTest::SetUp();
    // A stored master skill is handed to the shared parser.
    RegisterLibrary(KVPARSING_PATH);
    world_.Sql("SET client_min_messages TO warning; TRUNCATE industry, master_skill, candidate_status CASCADE");
    world_.Sql("INSERT INTO industry (id, name) VALUES (1, 'Software')");
    world_.Sql("INSERT INTO master_skill (id, industry_id, name, group_id) VALUES (101, 1, 'Java', 0)");
    world_.Sql("SELECT setval('master_skill_id_seq', 200)");
    world_.Sql("INSERT INTO candidate_status (status_name) VALUES ('Interviewed'), ('Hired')");
    // The master skills page lists the shared industries.
    ASSERT_EQ(g_pIIndustrys->Init(0), S_OK);
    g_bStatusChanged = false;
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->resize(1000, 700);
    frame_->show();
  }
  void TearDown() override {
    frame_.reset();
    ReleaseSharedParser();
    LookupFormTest::TearDown();
    g_nCurrentPage = 0;
  }

  template <class View>
  View& ViewOf(int page) {
    auto* view = qobject_cast<View*>(frame_->ViewManager().View(CPageTable::Find(page)->slot));
    EXPECT_TRUE(view) << page;
    return *view;
  }
  CUdfForm& SearchForm() { return ViewOf<CUdfForm>(kSearchPage); }
  CCbCandStatus& SearchStatuses() { return SearchForm().OtherPage().StatusList(); }
  CCbCandStatus& ResultStatuses() { return CFormResult::Of(*frame_)->StatusPage().StatusList(); }

  // Runs the page command while name dialogs are given `name`.
  template <class Form>
  void AddOnPage(int command, int page, const std::function<void(Form&)>& add, const std::string& name) {
    frame_->Command(command)->trigger();
    ASSERT_EQ(g_nCurrentPage, page);
    WithDialog<CDlgOne>([&] { add(ViewOf<Form>(page)); },
                        [&](CDlgOne& dialog) {
                          dialog.NameEdit()->setText(QString::fromStdString(name));
                          dialog.findChild<QPushButton*>("ok")->click();
                        });
  }

  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(ListChangesTest, AStatusAddedReachesTheResultAndSearchFormsWithTheirChoicesKept) {
  // Both lists are filled as the user meets them: the result form's status
  // tab, the search form brought up by its command.
  frame_->SwitchPage(kResultPage);
  CFormResult::Of(*frame_)->ShowTab(CFormResult::kStatusTab);
  frame_->Command(cmd::kSetsOfFilters)->trigger();
  ASSERT_EQ(Entries(ResultStatuses()), (std::vector<std::string>{"Not required", "Interviewed", "Hired"}));
  ASSERT_EQ(Entries(SearchStatuses()), (std::vector<std::string>{"Not required", "Interviewed", "Hired"}));
  ResultStatuses().setCurrentIndex(2);
  SearchStatuses().setCurrentIndex(1);

  // Either page with a status list takes up the change for both forms.
  struct Case {
    const char* added;
    int page;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Offered", kResultPage, {"Not required", "Interviewed", "Hired", "Offered"}},
      {"Placed", kSearchPage, {"Not required", "Interviewed", "Hired", "Offered", "Placed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    AddOnPage<CFormStatus>(
        cmd::kCandidateStatus, 25, [](CFormStatus& form) { form.OnAdd(); }, c.added);
    ASSERT_TRUE(g_bStatusChanged);
    frame_->SwitchPage(c.page);
    EXPECT_EQ(Entries(ResultStatuses()), c.expected);
    EXPECT_EQ(Entries(SearchStatuses()), c.expected);
    EXPECT_EQ(ResultStatuses().currentText(), "Hired");
    EXPECT_EQ(SearchStatuses().currentText(), "Interviewed");
    EXPECT_FALSE(g_bStatusChanged);
  }
}

// A status another client added reaches this one's status lists through the
// status page's Refresh, without a new start.
TEST_F(ListChangesTest, AStatusAddedElsewhereArrivesWithTheStatusPagesRefresh) {
  frame_->SwitchPage(kResultPage);
  CFormResult::Of(*frame_)->ShowTab(CFormResult::kStatusTab);
  frame_->Command(cmd::kSetsOfFilters)->trigger();
  ASSERT_EQ(Entries(ResultStatuses()), (std::vector<std::string>{"Not required", "Interviewed", "Hired"}));
  frame_->Command(cmd::kCandidateStatus)->trigger();
  ASSERT_EQ(g_nCurrentPage, 25);
  frame_->SwitchPage(kResultPage);

  world_.Sql("INSERT INTO candidate_status (status_name) VALUES ('Offered')");
  frame_->Command(cmd::kCandidateStatus)->trigger();
  frame_->OnCommand(cmd::kRefresh);
  EXPECT_EQ(Rows(*ViewOf<CFormStatus>(25).List()), (std::vector<std::string>{"Interviewed", "Hired", "Offered"}));
  frame_->SwitchPage(kResultPage);
  const std::vector<std::string> expected = {"Not required", "Interviewed", "Hired", "Offered"};
  EXPECT_EQ(Entries(ResultStatuses()), expected);
  EXPECT_EQ(Entries(SearchStatuses()), expected);
}

TEST_F(ListChangesTest, AMasterSkillAddedReachesTheSearchFormsSkillsList) {
  frame_->Command(cmd::kSetsOfFilters)->trigger();
  CPageSkills& skills = SearchForm().SkillsPage();
  SearchForm().Tabs().setCurrentWidget(&skills);
  ASSERT_EQ(skills.IndustryCombo().currentText(), "Software");
  ASSERT_EQ(Rows(skills.MasterList()), std::vector<std::string>{"Java"});
  EXPECT_EQ(g_bSkillsChanged, 0);

  AddOnPage<CFormCompany>(
      cmd::kMasterSkills, 16, [](CFormCompany& form) { form.OnAdd(*form.ItemList(), CFormCompany::kItem); }, "Kotlin");
  ASSERT_EQ(g_bSkillsChanged, 1);

  // Back on the search form by the page switch alone, without its command.
  frame_->SwitchPage(kSearchPage);
  EXPECT_EQ(Rows(skills.MasterList()), (std::vector<std::string>{"Java", "Kotlin"}));
  EXPECT_EQ(g_bSkillsChanged, 0);
}

}  // namespace
