// The search form in a main window without data objects (as before any are
// registered): its refresh logs what it cannot load and asks nothing, so the
// window stays usable.

#include "FrameTestFixture.h"
#include "manager/controls/CommandIds.h"
#include "manager/shell/ViewManager.h"

namespace {

class SearchFormWithoutDataTest : public FrameTest {
 protected:
  // How many modal windows the action opened (each is closed).
  static int ModalsOpenedBy(const std::function<void()>& action) {
    int opened = 0;
    AnswerModal(action, [&](QWidget* modal) {
      ++opened;
      modal->close();
      return true;
    });
    return opened;
  }
};

TEST_F(SearchFormWithoutDataTest, OpeningTheFormShowsNoBox) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  EXPECT_EQ(ModalsOpenedBy([&] { frame->Command(cmd::kSetsOfFilters)->trigger(); }), 0);
  EXPECT_EQ(g_nCurrentPage, 18);
  // A second visit refreshes again, still without a box.
  frame->SwitchPage(0);
  EXPECT_EQ(ModalsOpenedBy([&] { frame->Command(cmd::kSetsOfFilters)->trigger(); }), 0);
}

}  // namespace
