// The "Ownership/Status" page: taking, freeing and re-statusing a candidate
// as the page shows and the database stores it, and the refusals.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "CandidatePagesFixture.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/results/PageStatus.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Each test builds a page over the fixture's selection, marks a candidate with Show and then works
// the controls. The results are compared in three places: on the page, in the text of the marked
// row and in the stored columns.
class CandidateStatusPageTest : public CandidatePagesTest {
 protected:
  // Marks the candidate in the list and fills the page as the result form does.
  void Show(CPageStatus& page, LONG id) {
    // The candidate must be marked before the page is filled, because the page's commands act on
    // the candidate under the mark, as the test with a cleared mark shows.
    ASSERT_TRUE(selection_.Select(id));
    ComPtr<ICandidate> candidate = selection_.SelectedCandidate();
    Bstr manager;
    SHORT status = 0;
    LONG project = 0, recruiter = 0;
    candidate->get_ManagerName(&manager);
    candidate->get_Status(&status);
    candidate->get_ProjectID(&project);
    candidate->get_Recruter(&recruiter);
    page.SetManagerText(QString::fromStdString(manager.str()));
    page.SelectStatus(status);
    // The recruiters offered depend on the project, so the project goes in together with the
    // present owner. Calling Show again reads both afresh.
    page.FillRecruter(project, recruiter);
  }

  static std::string BalloonText(const CPageStatus& page) {
    // Stands for a balloon that is not shown, so a test can tell it from a balloon with an empty
    // text.
    if (!page.Balloon().IsVisible()) return "<hidden>";
    return page.Balloon().Popup()->Caption().toStdString() + ": " + page.Balloon().Popup()->Text().toStdString();
  }
  static std::string Owner(const CPageStatus& page) { return page.OwnerList().currentText().toStdString(); }
  static std::string TakeCaption(const CPageStatus& page) { return page.TakeButton()->text().toStdString(); }

  void ShowPage(CPageStatus& page) {
    page.resize(560, 330);
    page.show();
  }
};

// Goes through one full round on a free candidate: taken, given a status, set free. The take
// button changes its caption with the owner, so the same button serves both directions.
TEST_F(CandidateStatusPageTest, TakeGiveAStatusAndSetFree) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kFree);
  EXPECT_EQ(Owner(page), "Free candidate");
  EXPECT_EQ(TakeCaption(page), "Take this candidate");
  EXPECT_TRUE(page.TakeButton()->isEnabled());
  EXPECT_TRUE(page.OwnerList().isEnabled());  // an administrator may pick an owner
  QStringList owners;
  for (int i = 0; i < page.OwnerList().count(); ++i) owners << page.OwnerList().itemText(i);
  // The project's owner belongs to it without a link.
  EXPECT_EQ(owners, (QStringList{"Free candidate", "Olga Owner", "Rita Recruiter", "Terry Tester"}));
  EXPECT_EQ(page.ManagerEdit().text().toStdString(), "Olga Owner");

  // The take must reach the stored row, the owner list and column 7 of the marked row. The caption
  // then offers the opposite step.
  page.TakeButton()->click();
  EXPECT_EQ(Stored(kFree, "recruter"), std::to_string(testerId_));
  EXPECT_EQ(Owner(page), "Terry Tester");
  EXPECT_EQ(selection_.RowText(7), "Terry Tester");
  EXPECT_EQ(TakeCaption(page), "Set this candidate free");
  EXPECT_EQ(page.TakeButton()->toolTip().toStdString(), "Set this candidate free");

  // Choosing in the list stores nothing by itself; the save button does. The status is picked by
  // its id, 3, and column 6 gets its name.
  page.StatusList().SelectId(3);
  page.SaveButton()->click();
  EXPECT_EQ(Stored(kFree, "status"), "3");
  EXPECT_EQ(selection_.RowText(6), "Submitted");
  EXPECT_EQ(BalloonText(page), "<hidden>");
  WindowSnapshots::Save(&page, "PageStatus_Taken");

  page.TakeButton()->click();
  EXPECT_EQ(Stored(kFree, "recruter"), "0");
  EXPECT_EQ(Stored(kFree, "status"), "3");  // freeing keeps the status
  EXPECT_EQ(Owner(page), "Free candidate");
  EXPECT_EQ(selection_.RowText(7), "Free candidate");
  EXPECT_EQ(TakeCaption(page), "Take this candidate");
}

TEST_F(CandidateStatusPageTest, NotRequiredStoresStatusMinusOne) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kTesters);
  EXPECT_EQ(TakeCaption(page), "Set this candidate free");
  // The id -1 is a real choice with its own name, so it has to be stored as -1 and not be taken
  // for "nothing chosen" or turned into 0.
  page.StatusList().SelectId(-1);
  page.OnSetStatus();
  EXPECT_EQ(Stored(kTesters, "status"), "-1");
  EXPECT_EQ(selection_.RowText(6), "Not required");
}

// Tries the same change twice and is refused in two different places with the same message: first
// by the page itself, then by the database.
TEST_F(CandidateStatusPageTest, AColleaguesCandidateCannotBeChanged) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kRitas);
  EXPECT_EQ(Owner(page), "Rita Recruiter");
  EXPECT_FALSE(page.TakeButton()->isEnabled());
  EXPECT_FALSE(page.SaveButton()->isEnabled());

  // The owner list shows somebody else: refused on the page.
  page.StatusList().SelectId(4);
  // The handler is called directly because the save button is disabled, and clicking a disabled
  // button does nothing.
  page.OnSetStatus();
  EXPECT_EQ(BalloonText(page), "Attention: To change status this candidate you must be Owner of this one");
  EXPECT_EQ(Stored(kRitas, "status"), "0");

  // An administrator picks himself as owner: the database refuses, and the
  // page shows the stored owner again.
  page.OwnerList().setCurrentIndex(page.OwnerList().findText("Terry Tester"));
  page.OnSetStatus();
  EXPECT_EQ(BalloonText(page), "Attention: To change status this candidate you must be Owner of this one");
  EXPECT_EQ(Stored(kRitas, "recruter"), std::to_string(ritaId_));
  EXPECT_EQ(Stored(kRitas, "status"), "0");
  EXPECT_EQ(Owner(page), "Rita Recruiter");
  EXPECT_EQ(selection_.RowText(7), "Rita Recruiter");
  WindowSnapshots::Save(&page, "PageStatus_Refused");
}

// The candidate is free, so ownership does not stand in the way. The refusal comes from the
// missing place in the project, and its message names that project.
TEST_F(CandidateStatusPageTest, AUserOutsideTheProjectCannotTake) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kOtherProject);
  page.OnTakeCandidate();
  EXPECT_EQ(BalloonText(page),
            "Attention: You don't have rights to take this candidate.\n\nTo do it you should be included in "
            "'Python Team' project.");
  EXPECT_EQ(Stored(kOtherProject, "recruter"), "0");
  EXPECT_EQ(Owner(page), "Free candidate");
  EXPECT_EQ(selection_.RowText(7), "<unset>");
}

// Rita takes the candidate after the tester's page showed it free: his take
// is refused by the database and his page shows Rita as the owner.
TEST_F(CandidateStatusPageTest, TheSecondOfTwoTakersIsRefused) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kFree);
  // Rita's client takes it meanwhile.
  const std::string rita = std::to_string(ritaId_);
  // Takes the candidate for Rita through the database function and not through the page, so the
  // page goes on showing it as free. The answer "1" proves that her take went through; without it
  // the click below would meet no rival.
  ASSERT_EQ(world_.Scalar("SELECT o_changed FROM msp_UCandidateStatus(" + std::to_string(kFree) + ", 0, " + rita +
                          ", " + rita + ")"),
            "1");

  page.TakeButton()->click();
  EXPECT_EQ(Stored(kFree, "recruter"), std::to_string(ritaId_));
  EXPECT_EQ(BalloonText(page), "Attention: To change status this candidate you must be Owner of this one");
  EXPECT_EQ(Owner(page), "Rita Recruiter");
  EXPECT_EQ(selection_.RowText(7), "Rita Recruiter");
  EXPECT_FALSE(page.TakeButton()->isEnabled());
}

TEST_F(CandidateStatusPageTest, ARecruiterTakesWithoutPickingAnOwnerAndSetsFree) {
  // Logging on comes before the page is built, so the page works with a recruiter's rights from
  // the start.
  LogOnAs(kRitaLogin, kRitaPassword);
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kFree);
  EXPECT_FALSE(page.OwnerList().isEnabled());
  // The owner list is locked for her, yet taking works, since the new owner is the user logged on.
  page.OnTakeCandidate();
  EXPECT_EQ(Stored(kFree, "recruter"), std::to_string(ritaId_));
  EXPECT_EQ(Owner(page), "Rita Recruiter");

  // The tester's candidate: shown as his, both buttons off for Rita.
  Show(page, kTesters);
  EXPECT_EQ(Owner(page), "Terry Tester");
  EXPECT_FALSE(page.TakeButton()->isEnabled());

  // Her own she sets free again.
  Show(page, kFree);
  EXPECT_EQ(TakeCaption(page), "Set this candidate free");
  page.OnTakeCandidate();
  EXPECT_EQ(Stored(kFree, "recruter"), "0");
  EXPECT_EQ(Owner(page), "Free candidate");
}

TEST_F(CandidateStatusPageTest, NoMarkDoesNothingAndResetEmpties) {
  CPageStatus page(selection_);
  ShowPage(page);
  Show(page, kFree);
  // This name differs from the project's real manager, so a page that filled itself again without
  // a mark would be noticed.
  page.SetManagerText("Max Manager");
  selection_.ClearMark();
  page.OnTakeCandidate();
  page.OnSetStatus();
  EXPECT_EQ(Stored(kFree, "recruter"), "0");
  EXPECT_EQ(page.ManagerEdit().text().toStdString(), "Max Manager");
  page.Reset();
  EXPECT_EQ(page.ManagerEdit().text().toStdString(), "");
  // Entry 0 of the owner list is the free candidate, so a reset page names no recruiter.
  EXPECT_EQ(page.OwnerList().currentIndex(), 0);
  EXPECT_EQ(page.StatusList().currentText().toStdString(), "Not required");
}

}  // namespace
