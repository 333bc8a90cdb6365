#pragma once
// CSkillEntryRules: what the skill edit dialog accepts. The name is required
// and must not be the name of another skill of the candidate (exact
// comparison, case counts); Years takes digits and points, Used at most two
// digits and Last Year at most four. The numbers get no other check.

#include <QString>
#include <string>

#include "flow/NLFlow.h"

class QValidator;
class QObject;

class CSkillEntryRules {
 public:
  // The initial texts of the number boxes: years "%2.2f", the others "%i".
  static QString FormatYears(double years);
  static QString FormatWhole(long value);

  // True when a skill other than the one with `skillId` is named exactly
  // `name`. A collection that cannot be read counts as holding no duplicate.
  static bool IsNameTaken(ICandidateSkills* skills, long skillId, const std::string& name);

  // Validators of the three number boxes, owned by `parent`.
  static QValidator* MakeYearsValidator(QObject* parent);
  static QValidator* MakeUsedValidator(QObject* parent);
  static QValidator* MakeLastYearValidator(QObject* parent);
};
