// The search form in a main window without data objects (as before any are
// registered): the skills page tells once per showing that its industries
// cannot be made, tries again on the next showing, and the window stays
// usable.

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

TEST_F(SearchFormWithoutDataTest, EachOpeningTellsTheMissingIndustriesOnce) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  EXPECT_EQ(ModalsOpenedBy([&] { frame->Command(cmd::kSetsOfFilters)->trigger(); }), 1);
  EXPECT_EQ(g_nCurrentPage, 18);
  // A second visit tries to load again and tells the failure again.
  frame->SwitchPage(0);
  EXPECT_EQ(ModalsOpenedBy([&] { frame->Command(cmd::kSetsOfFilters)->trigger(); }), 1);
  EXPECT_EQ(g_nCurrentPage, 18);
}

}  // namespace
