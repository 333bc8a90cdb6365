/*
 * Ties each education level to its place in the order shown: a new record gets a free level, rows
 * are sorted by level for display, and an exchange moves two records and trades their levels in
 * one call. A failed call is thrown, so the caller has to handle it.
 */
#include "manager/lookup/EducationLevelsTable.h"

#include <algorithm>

#include "com/CollectionItem.h"
#include "manager/controls/SharedCollections.h"

CEducationLevelsTable::CEducationLevelsTable(const LookupTableInfo& info)
    : CSynonymLookupTable(info, g_pIEducations, CLSID_EducationObj, CLSID_EduSynonymObj, &IEducation::get_EduSynonyms) {
}

void CEducationLevelsTable::PrepareNewRecord(IRecordShape& record) {
  ComPtr<IEducation> education = QueryTo<IEducation>(&record);
  if (!education) ThrowIfFailed(E_NOINTERFACE);
  LONG level = 0;
  ThrowIfFailed(Typed().GetFreeLevel(&level));
  ThrowIfFailed(education->put_Level(level));
}

CEducationLevelsTable::Level CEducationLevelsTable::LevelAt(LONG position) {
  ComPtr<IEducation> education = ItemOf<IEducation>(Typed(), position);
  return {ValueOf(*education.Get(), &IEducation::get_Level), TextOf(*education.Get(), &IEducation::get_Name)};
}

void CEducationLevelsTable::SwapLevels(LONG a, LONG b) {
  ComPtr<IEducation> first = ItemOf<IEducation>(Typed(), a);
  ComPtr<IEducation> second = ItemOf<IEducation>(Typed(), b);
  // Both levels are read before anything moves. With level 5 at a and 6 at b, first ends up at b
  // with level 6 and second at a with level 5; the pointers follow the records, not the positions.
  const LONG firstLevel = ValueOf(*first.Get(), &IEducation::get_Level);
  const LONG secondLevel = ValueOf(*second.Get(), &IEducation::get_Level);
  ThrowIfFailed(Typed().Swap(a, b));
  ThrowIfFailed(first->put_Level(secondLevel));
  ThrowIfFailed(first->put_Edit(1));
  ThrowIfFailed(second->put_Level(firstLevel));
  ThrowIfFailed(second->put_Edit(1));
}

void CEducationLevelsTable::OrderRows(std::vector<LookupRow>& rows) {
  std::vector<std::pair<LONG, LookupRow>> ranked;
  for (LookupRow& row : rows) ranked.emplace_back(LevelAt(row.position).level, std::move(row));
  // A stable sort, so rows with equal levels keep the order they came in.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  rows.clear();
  for (auto& [level, row] : ranked) rows.push_back(std::move(row));
}
