#pragma once
// CandidateBatch: what a candidate's file, employment periods and skills add
// to the candidate's save when it stores them all in one call
// (msp_IUCandidateAll), and what the call answered for them. An empty body
// stores no file.

#include "enginedb/NLEngineDb.h"
#include "flow/ChildRows.h"

struct CandidateBatch {
  Bstr fileName;
  Variant fileBody = Variant::FromBytes(std::vector<std::uint8_t>{});
  ChildRows employments;
  ChildRows skills;
};
