#pragma once
// The results of one parsed resume, as the parser's getters report them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "parsing/ParsingVariables.h"
#include "parsing/PeriodList.h"
#include "parsing/SkillList.h"

struct ParseResult {
  std::array<std::optional<std::string>, parsing_variable::kVariableCount> texts;  // UTF-8; nullopt when not found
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

  // The text result of an index; nullopt when not found and for an index of no text.
  const std::optional<std::string>& Text(int index) const;
  // The number result of an index; 0 for any index that is no number.
  int Number(int index) const;
  // More than one skill, an e-mail address or a phone, and a heading.
  bool IsResume() const;
};
