/*
 * Holds the fixed table that ties each page number to a view slot and its display rules, and
 * answers lookups in it. Page numbers have gaps and several pages may share a slot, so a page is
 * found by searching and never by using its number as an index. Disposal, in contrast, is decided
 * per slot, from a second array indexed by slot number. The start pages are a separate ordered
 * list that must be kept in step with both.
 */
#include "manager/shell/PageTable.h"

#include <array>

#include "manager/controls/StringIds.h"

namespace {

using Title = PageRow::Title;
constexpr auto kHide = PageRow::Properties::Hide;
constexpr auto kStored = PageRow::Properties::Stored;

// page, slot, at start-up, refresh, title, string, Navigation, Standard,
// Planner, Calendar, Properties, Repair, tasks pane, tasks page.
const std::array<PageRow, 20> kPages = {{
    {0, 0, true, false, Title::Unchanged, 0, false, true, false, false, kHide, false, true, 0},
    {2, 8, false, true, Title::Empty, 0, false, true, false, false, kHide, false, true, 0},
    {4, 14, true, false, Title::Unchanged, 0, true, false, false, false, kHide, false, true, 1},
    {5, 11, false, true, Title::String, str::kUsersTitle, false, true, false, false, kHide, false, true, 0},
    {6, 5, false, true, Title::String, str::kEducationSubjects, false, true, false, false, kHide, false, true, 0},
    {7, 6, false, true, Title::String, str::kEducationLevels, false, true, false, false, kHide, false, true, 0},
    {9, 2, false, true, Title::String, str::kStates, false, true, false, false, kHide, false, true, 0},
    {10, 12, false, true, Title::String, str::kClientsTitle, false, true, false, false, kHide, false, true, 0},
    {11, 10, false, true, Title::String, str::kProjectManagerTitle, false, true, false, false, kHide, false, true, 0},
    {12, 7, false, true, Title::String, str::kCompanies, false, true, false, false, kHide, false, true, 0},
    {15, 7, false, true, Title::String, str::kTitles, false, true, false, false, kHide, false, true, 0},
    {16, 7, false, true, Title::String, str::kMasterSkills, false, true, false, false, kHide, false, true, 0},
    {17, 3, false, true, Title::String, str::kCountries, false, true, false, false, kHide, false, true, 0},
    {18, 9, true, false, Title::String, str::kSetsOfFilters, true, false, false, false, kHide, false, true, 0},
    {21, 13, true, false, Title::String, str::kInboxTitle, false, true, false, false, kHide, false, true, 0},
    {22, 1, false, true, Title::String, str::kIndustries, false, true, false, false, kHide, false, true, 0},
    {23, 4, true, false, Title::String, str::kFirstNames, false, true, false, false, kHide, false, true, 0},
    {24, 15, true, false, Title::Empty, 0, false, true, true, true, kStored, false, true, 0},
    {25, 16, false, true, Title::String, str::kCandidateStatus, false, true, false, false, kHide, false, true, 0},
    {26, 17, false, false, Title::Unchanged, 0, false, false, false, false, kHide, true, false, std::nullopt},
}};

// Indexed by slot, not by page. The false entries are slots 0, 4, 9, 13, 14 and 15, exactly the
// slots of the rows marked as made at start-up; a change to that flag in a row needs the matching
// change here and in kStartPages.
constexpr std::array kDisposable = {false, true, true, true, false, true,  true,  true, true,
                                    false, true, true, true, false, false, false, true, true};
// The array takes its length from its entries, so a slot added without a flag, or a flag without a
// slot, stops the build here.
static_assert(kDisposable.size() == CPageTable::kSlotCount);

// The home page (slot 0) is the frame's own first view, not made here.
constexpr std::array kStartPages = {23, 4, 18, 21, 24};

}  // namespace

// Scans the rows in order. The result points into static data, so it stays valid and must not be
// freed; Find(12) gives the row with slot 7, while Find(3) gives null.
const PageRow* CPageTable::Find(int page) {
  for (const PageRow& row : kPages)
    if (row.page == page) return &row;
  return nullptr;
}

// The range checks must come before the array access; slot -1 or 18 gives false instead of reading
// outside the array.
bool CPageTable::IsDisposable(int slot) { return slot >= 0 && slot < kSlotCount && kDisposable[slot]; }

std::span<const int> CPageTable::StartPages() { return kStartPages; }
