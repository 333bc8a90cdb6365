#pragma once
// The result list's row of a candidate: the one form every list of found or
// added candidates shows (the result page, the import, the repair form).

#include "flow/NLFlow.h"
#include "manager/controls/RecordListRows.h"

// Name (or the sender when there is no name), receive date, "location, state",
// education, job title, experience, status, recruiter and manager. The item
// data is left 0 for the caller.
RowTextDateText7 ResultListRow(ICandidate& candidate);

// The row of a candidate just stored (the import, the repair form's new
// resume): as above, with the status "Undefined" and the given item data.
RowTextDateText7 NewCandidateRow(ICandidate& candidate, DWORD itemData);

// Puts `fresh` (a stored record read again) at `index` of the collection, in
// place of the copy a row was listed with.
void PutInPlace(ICandidates& candidates, LONG index, ICandidate& fresh);
