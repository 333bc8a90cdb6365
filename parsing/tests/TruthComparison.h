#pragma once
// The parser's results of one document compared with what a reader finds in
// it (ResumeTruth), field by field.

#include <string>
#include <vector>

#include "ResumeTruth.h"
#include "parsedresume/ParsedResume.h"

struct FieldResult {
  std::string kind;   // one of FieldKinds()
  std::string label;  // the field within its document: "job 2 begin", "skill React"
  std::string expected;
  std::string got;
  bool right = false;
};

// The parser's results of one document: what the programs read of them, and
// the ZIP code, which no program keeps but the county and state come from.
struct ParsedDocument {
  ParsedResume resume;
  Bstr zip;
};

// The month open ends of jobs hold ("present").
struct ReferenceMonth {
  int year = 0;
  int month = 0;  // 1..12
};

// Years the experience found may differ from the truth's.
inline constexpr double kExperienceTolerance = 0.25;

// The kinds of field, in the order reports list them.
const std::vector<std::string>& FieldKinds();

// One result per field of the truth: the names, contact data, state, the
// number of jobs, each job's begin, end and title, the experience, the
// number of gaps, each skill listed and the education level. A job of the
// truth is paired with the first period not paired yet that begins as it
// does, else with one that ends as it does.
std::vector<FieldResult> CompareWithTruth(const ResumeTruth& truth, const ParsedDocument& parsed,
                                          ReferenceMonth reference);

// The skills found that the truth does not list, in the order found.
std::vector<std::string> UnlistedSkills(const ResumeTruth& truth, const ParsedDocument& parsed);
