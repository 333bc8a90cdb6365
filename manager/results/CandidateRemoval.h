#pragma once
// Removing a candidate on behalf of a user. The database decides, in the
// statement that deletes, whether the user may: administrators and managers
// remove any candidate, a recruiter only one whose recruiter they are at
// that moment.

#include "com/Com.h"

// True when the candidate was removed; false when the user may not remove
// it (or it is no longer stored). Throws ComError or TextError when the
// database cannot be asked.
bool RemoveCandidateAsUser(LONG candidateId, LONG userId);
