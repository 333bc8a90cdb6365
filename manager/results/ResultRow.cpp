/*
 * Builds the list row of a candidate and swaps a freshly read record into the collection behind
 * the list. A failing property or collection call throws.
 */
#include "manager/results/ResultRow.h"

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/results/ResultTexts.h"

RowTextDateText7 ResultListRow(ICandidate& c) {
  RowTextDateText7 row;
  row.text = ResultRowName(TextOf(c, &ICandidate::get_FirstName), TextOf(c, &ICandidate::get_LastName),
                           TextOf(c, &ICandidate::get_From));
  row.date = ValueOf(c, &ICandidate::get_ReceiveDate);
  row.texts = {JoinWithComma(TextOf(c, &ICandidate::get_Location), TextOf(c, &ICandidate::get_RState)),
               TextOf(c, &ICandidate::get_EducationLevel),
               TextOf(c, &ICandidate::get_JobTitle),
               FormatAmount(YearsToYearsMonths(ValueOf(c, &ICandidate::get_TotalExperience))),
               TextOf(c, &ICandidate::get_StatusName),
               TextOf(c, &ICandidate::get_RecruterName),
               TextOf(c, &ICandidate::get_ManagerName)};
  return row;
}

RowTextDateText7 NewCandidateRow(ICandidate& candidate, DWORD itemData) {
  RowTextDateText7 row = ResultListRow(candidate);
  // Slot 4 is the status in the order ResultListRow fills, so the two must change together.
  row.texts[4] = "Undefined";
  row.itemData = itemData;
  return row;
}

// Relies on Add appending. With five records and index 2, the fresh one lands at 5, Swap brings it
// to 2, and the old copy, now at 5, is removed; the other records keep their positions.
void PutInPlace(ICandidates& candidates, LONG index, ICandidate& fresh) {
  ThrowIfFailed(fresh.put_Item(index));
  ThrowIfFailed(candidates.Add(&fresh));
  const LONG last = ValueOf(candidates, &ICandidates::get_Count) - 1;
  ThrowIfFailed(candidates.Swap(index, last));
  ThrowIfFailed(candidates.Remove(last));
}
