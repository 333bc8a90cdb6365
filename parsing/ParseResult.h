#pragma once
// The results of one parsed resume, as the parser's getters report them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "parsing/PeriodList.h"
#include "parsing/SkillList.h"

// Indexes of the text and number results (getVariable, getIntVariable).
enum ParsingVariable : int {
  kEmail = 2,
  kPhone = 3,
  kZip = 4,
  kRate = 5,
  kFirstName = 6,
  kLastName = 7,
  kContract = 8,
  kEducationText = 9,
  kEducationLevel = 10,
  kEducationSubject = 11,
  kInstitution = 12,
  kCounty = 13,
  kWorkAuthorisation = 14,
  kEmploymentStates = 15,
  kResidenceState = 16,
  kVariableCount = 17,
};

struct ParseResult {
  std::array<std::optional<std::string>, kVariableCount> texts;  // UTF-8; nullopt when not found
  int contract = 0;
  int institution = 0;
  int workAuthorisation = 0;
  int headings = 0;
  int educationBegin = 0;
  int educationEnd = 0;
  double experience = 0;
  double tenure = 0;
  std::vector<PeriodRecord> periods;
  std::vector<SkillRecord> skills;

  const std::optional<std::string>& Text(int index) const { return texts[static_cast<std::size_t>(index)]; }
  // The number result of an index; 0 for any index that is no number.
  int Number(int index) const;
  // More than one skill, an e-mail address or a phone, and a heading.
  bool IsResume() const;
};
