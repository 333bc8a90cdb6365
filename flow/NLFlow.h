#pragma once
// The data-object library NLFlow: its interfaces and class identifiers.
// Callers create the classes through the COM runtime; they never link the library.

#include "flow/CandidateInterfaces.h"
#include "flow/FlowClassIds.h"
#include "flow/LookupInterfaces.h"
#include "flow/ProjectInterfaces.h"
#include "flow/SearchInterfaces.h"
