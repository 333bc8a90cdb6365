/*
 * Checks a wizard's page arithmetic with plain numbers and no dialog. One table feeds page ids,
 * the active index and a page's answer to Target and expects a page index or none. The other
 * expects the button states that go with the start, a step back and a step forward. A failing row
 * prints its label.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "manager/controls/WizardRoute.h"

namespace {

using Direction = CWizardRoute::Direction;

TEST(WizardRouteTest, HookAnswersLeadToTheirPages) {
  struct Case {
    const char* label;
    std::vector<int> ids;
    int active;
    // 0 goes to the neighbour in list order, -1 stays, and another value is looked up as a page
    // id.
    int answer;
    Direction direction;
    std::optional<int> target;
  };
  // The ids are not in ascending order, so an index can only come from list position: 240 is at 3
  // here, but sorted it would be last.
  const std::vector<int> five = {235, 239, 236, 240, 237};
  const std::vector<Case> cases = {
      {"next in list order", five, 0, 0, Direction::Next, 1},
      {"back in list order", five, 2, 0, Direction::Back, 1},
      {"next on the last page", five, 4, 0, Direction::Next, std::nullopt},
      {"back on the first page", five, 0, 0, Direction::Back, std::nullopt},
      {"stay on next", five, 1, -1, Direction::Next, std::nullopt},
      {"stay on back", five, 3, -1, Direction::Back, std::nullopt},
      {"next jumps over a page to an id", five, 1, 240, Direction::Next, 3},
      {"back jumps to the first page by id", five, 4, 235, Direction::Back, 0},
      {"an id may lead forwards on back", five, 0, 237, Direction::Back, 4},
      {"an id no page has", five, 1, 999, Direction::Next, std::nullopt},
      {"the first page that has the id", {10, 20, 20}, 0, 20, Direction::Next, 1},
      {"no shown page", five, -1, 0, Direction::Next, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CWizardRoute::Target(c.ids, c.active, c.answer, c.direction), c.target) << c.label;
}

TEST(WizardRouteTest, ButtonsFollowTheShownPage) {
  struct Case {
    const char* label;
    WizardButtons buttons;
    WizardButtons expected;
  };
  // The three values stand for Back, Next and Finish in that order, and nullopt means the button
  // keeps its present state.
  const std::vector<Case> cases = {
      {"one page can only finish", CWizardRoute::AtStart(1), {false, false, true}},
      {"several pages start with Next", CWizardRoute::AtStart(3), {false, true, false}},
      {"back to the first page", CWizardRoute::AfterBack(0), {false, true, false}},
      {"back to a middle page leaves Back and Finish", CWizardRoute::AfterBack(1), {std::nullopt, true, std::nullopt}},
      {"next to the last page", CWizardRoute::AfterNext(2, 3), {true, false, true}},
      {"next to a middle page leaves Next and Finish",
       CWizardRoute::AfterNext(1, 3),
       {true, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.buttons, c.expected) << c.label;
}

}  // namespace
