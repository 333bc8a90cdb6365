/*
 * Checks a fixed table that maps a page number to a row holding its slot, title, bars and start-up
 * flag. The tests ask CPageTable::Find for a row, which comes back as a pointer and is null for a
 * number without one, and compare its fields with lists written out by hand. They share no state,
 * so a change to the table means changing the matching list here. Slot and start-up rules are read
 * through other static functions of the same class.
 */
#include <gtest/gtest.h>

#include <vector>

#include "manager/shell/PageTable.h"

namespace {

TEST(PageTableTest, PagesLieInTheirSlotsWithTheirTitles) {
  struct Case {
    int page;
    int slot;
    PageRow::Title title;
    int titleId;
    bool refresh;
  };
  using T = PageRow::Title;
  // Slots are not unique: pages 12, 15 and 16 share slot 7, so a slot number alone does not tell
  // which page is meant.
  const std::vector<Case> cases = {
      {0, 0, T::Unchanged, 0, false},   {2, 8, T::Empty, 0, true},        {4, 14, T::Unchanged, 0, false},
      {5, 11, T::String, 61635, true},  {6, 5, T::String, 61633, true},   {7, 6, T::String, 61632, true},
      {9, 2, T::String, 61634, true},   {10, 12, T::String, 61643, true}, {11, 10, T::String, 61636, true},
      {12, 7, T::String, 61637, true},  {15, 7, T::String, 61638, true},  {16, 7, T::String, 61640, true},
      {17, 3, T::String, 61639, true},  {18, 9, T::String, 61621, false}, {21, 13, T::String, 61644, false},
      {22, 1, T::String, 61641, true},  {23, 4, T::String, 61642, false}, {24, 15, T::Empty, 0, false},
      {25, 16, T::String, 61646, true}, {26, 17, T::Unchanged, 0, false},
  };
  for (const Case& c : cases) {
    const PageRow* row = CPageTable::Find(c.page);
    // Ends the test at the first page without a row, since the checks below dereference the
    // pointer.
    ASSERT_NE(row, nullptr) << c.page;
    EXPECT_EQ(row->slot, c.slot) << c.page;
    EXPECT_EQ(row->title, c.title) << c.page;
    // In rows whose title is not a string the 0 in titleId is only a filler, so the id is left
    // unchecked there.
    if (c.title == T::String) {
      EXPECT_EQ(row->titleStringId, c.titleId) << c.page;
    }
    EXPECT_EQ(row->refreshOnShow, c.refresh) << c.page;
  }
}

TEST(PageTableTest, PagesTheClientDoesNotUseHaveNoRow) {
  for (int page : {-1, 1, 3, 8, 13, 14, 19, 20, 27, 100}) EXPECT_EQ(CPageTable::Find(page), nullptr) << page;
}

TEST(PageTableTest, BarsFollowThePage) {
  struct Case {
    int page;
    bool navigation, standard, planner, calendar, repair, tasksPane;
    PageRow::Properties properties;
    int tasksPage;  // -1: unchanged
  };
  using P = PageRow::Properties;
  const std::vector<Case> cases = {
      {0, false, true, false, false, false, true, P::Hide, 0},
      {4, true, false, false, false, false, true, P::Hide, 1},
      {18, true, false, false, false, false, true, P::Hide, 0},
      {21, false, true, false, false, false, true, P::Hide, 0},
      {24, false, true, true, true, false, true, P::Stored, 0},
      {26, false, false, false, false, true, false, P::Hide, -1},
      {17, false, true, false, false, false, true, P::Hide, 0},
  };
  for (const Case& c : cases) {
    // Dereferenced without a null check: a page listed here must have a row, as those of the first
    // test do.
    const PageRow& row = *CPageTable::Find(c.page);
    EXPECT_EQ(row.navigation, c.navigation) << c.page;
    EXPECT_EQ(row.standard, c.standard) << c.page;
    EXPECT_EQ(row.planner, c.planner) << c.page;
    EXPECT_EQ(row.calendar, c.calendar) << c.page;
    EXPECT_EQ(row.repair, c.repair) << c.page;
    EXPECT_EQ(row.tasksPane, c.tasksPane) << c.page;
    EXPECT_EQ(row.properties, c.properties) << c.page;
    // tasksPage is optional. An empty one is folded into -1 to fit the list, as for page 26.
    EXPECT_EQ(row.tasksPage.value_or(-1), c.tasksPage) << c.page;
  }
}

TEST(PageTableTest, OnlyTheStartPagesAreMadeAtStartUp) {
  std::vector<int> atStartup;
  for (int page = 0; page <= 26; ++page)
    if (const PageRow* row = CPageTable::Find(page); row && row->createdAtStartup) atStartup.push_back(page);
  EXPECT_EQ(atStartup, (std::vector<int>{0, 4, 18, 21, 23, 24}));
  const auto start = CPageTable::StartPages();
  // StartPages has an order of its own, with 23 first, and leaves out page 0 although that page
  // carries the start-up flag. Comparing vectors makes the order count.
  EXPECT_EQ(std::vector<int>(start.begin(), start.end()), (std::vector<int>{23, 4, 18, 21, 24}));
}

TEST(PageTableTest, KeptAndDisposableSlots) {
  std::vector<int> kept;
  // Runs from one below the first slot to one past the last, so -1 and 18 in the expected list are
  // the out-of-range ends and the six between them are real slots.
  for (int slot = -1; slot <= CPageTable::kSlotCount; ++slot)
    if (!CPageTable::IsDisposable(slot)) kept.push_back(slot);
  // Out-of-range slots are never disposable.
  EXPECT_EQ(kept, (std::vector<int>{-1, 0, 4, 9, 13, 14, 15, 18}));
}

}  // namespace
