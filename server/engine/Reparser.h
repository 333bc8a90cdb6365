#pragma once
// CReparser: the database reparse. When reference tables the parser uses
// have changed, the stored resume texts of the candidates parsed before the
// change are parsed again with a parser of its own, and the new results are
// written back; every field a recruiter corrected by hand (the candidate's
// Manual bits) keeps its stored value.

#include <string>

#include "com/Com.h"
#include "server/engine/EngineEvents.h"

class CEngineContext;
struct ICandidate;
struct ICandidates;
struct IParsings;

class CReparser {
 public:
  explicit CReparser(CEngineContext& context);

  // The whole reparse, from its first line to its last report. Throws nothing.
  void Run();

 private:
  struct Plan {
    bool changed = false;
    bool rebuildEmployments = false;
    bool rebuildSkills = false;
    DATE reparseDate = 0;
  };

  Plan ReadPlan();
  void ReparseAll(const Plan& plan, ICandidates& candidates);
  // False when the loop must end (a critical failure).
  bool ReparseNext(const Plan& plan, ICandidates& candidates, LONG& lastId, bool& noneLeft);
  void ReparseCandidate(const Plan& plan, LONG candidateId);
  void ParseStoredText(ICandidate& candidate);
  void WriteBack(const Plan& plan, ICandidate& candidate, LONG mask);
  void RecoverFromFailure(const std::string& line, bool whileParsing);
  void WriteBadResume();
  void Line(const std::string& text, engine::LineKind kind = engine::kLineDefault);

  CEngineContext& context_;
  ComPtr<IParsings> parser_;
  std::string lastText_;  // the text last given to the parser
  bool parsing_ = false;  // a failure now is a failure of the parser
  long errors_ = 0;
  LONG reparseCount_ = 0;  // the range of the reparse bar; 0 while the bar is not shown
};
