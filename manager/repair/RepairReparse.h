#pragma once
// Parsing a repaired candidate's text again: every value the recruiter did
// not set by hand (the repair mask) is taken afresh from the parser, and the
// parsed employment periods and skills are REPLACED: those of an earlier
// parse go, the hand-made ones stay, so that saving three times stores each
// period and skill once. Only the candidate object changes; storing is the
// save's work.

#include "flow/NLFlow.h"
#include "parsedresume/ParsedResume.h"

class CRepairReparse {
 public:
  // Runs the shared parser over the candidate's ResumeText against its
  // ReceiveDate and applies the result. Throws ComError or TextError.
  static void Run(ICandidate& candidate);
  // Takes the parsed values into the candidate. `New` is set only for a
  // candidate that has no id yet (a stored one is updated); DelEmployments is
  // set (the database drops the stored periods) and DelSkills cleared (the
  // replaced skills are deleted one by one, the hand-made ones stay stored).
  static void Apply(ICandidate& candidate, const ParsedResume& parsed);

 private:
  static void ApplyValues(ICandidate& candidate, const ParsedResume& parsed, LONG mask);
  static void ReplaceEmployments(ICandidate& candidate, const ParsedResume& parsed, bool stored);
  static void ReplaceSkills(ICandidate& candidate, const ParsedResume& parsed, bool stored);
};
