// The order of a sorted list made from the database's answer: the stored
// ids in the wanted order with the ranks of their cells.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow/FoundOrder.h"

namespace {

using Rows = std::vector<std::pair<LONG, LONG>>;  // (id, rank)

TEST(FoundOrderPlacesTest, EachIdGoesToItsPlacesEqualRanksKeepTheListsOrderAndTheRestGoLast) {
  struct Case {
    std::vector<LONG> ids;  // by place
    Rows rows;
    std::vector<LONG> expected;
    const char* label;
  } cases[] = {
      {{7, 3, 9, 5}, {{9, 1}, {5, 2}, {7, 3}, {3, 4}}, {2, 3, 0, 1}, "each rank on its own"},
      {{4, 8, 6}, {{6, 1}, {8, 1}, {4, 2}}, {1, 2, 0}, "one rank: the list's order, not the rows'"},
      {{5, 2, 5}, {{5, 1}, {2, 2}}, {0, 2, 1}, "an id the list gives twice takes both places"},
      {{5, 2, 5}, {{2, 1}, {5, 2}, {5, 2}}, {1, 0, 2}, "an id that comes back twice is placed once"},
      {{1, 2, 3, 4}, {{3, 1}}, {2, 0, 1, 3}, "ids in no row last, in the list's order"},
      {{3, 1, 2}, {}, {0, 1, 2}, "no row at all"},
      {{}, {}, {}, "an empty list"},
  };
  for (const Case& c : cases) {
    FoundOrder order(c.ids);
    for (const auto& [id, rank] : c.rows) EXPECT_TRUE(order.Add(id, rank)) << c.label;
    EXPECT_EQ(order.Finish(), c.expected) << c.label;
  }
}

TEST(FoundOrderPlacesTest, RefusesAnIdTheListDoesNotHold) {
  FoundOrder order({4, 8});
  EXPECT_TRUE(order.Add(8, 1));
  EXPECT_FALSE(order.Add(5, 2));
  EXPECT_FALSE(order.Add(9, 2));
  EXPECT_FALSE(order.Add(0, 2));
}

}  // namespace
