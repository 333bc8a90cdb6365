#pragma once
// The result list's row of a candidate: the one form every list of found or
// added candidates shows (the result page, the import, the repair form).

#include "flow/NLFlow.h"
#include "manager/controls/RecordListRows.h"

// Name (or the sender when there is no name), receive date, "location, state",
// education, job title, experience, status, recruiter and manager. The item
// data is left 0 for the caller.
RowTextDateText7 ResultListRow(ICandidate& candidate);
