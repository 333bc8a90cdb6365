/*
 * Supplies the skill dialog with its starting texts, its check for duplicate names and its typing
 * limits, and keeps no state of its own.
 */
#include "manager/repair/SkillEntryRules.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "com/CollectionItem.h"

namespace {

// The validator matches the whole text, so the patterns need no anchors; all three also accept an
// empty box.
QValidator* MakePatternValidator(const char* pattern, QObject* parent) {
  return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), parent);
}

}  // namespace

// 3.5 becomes "3.50"; the minimum width of 2 never pads, as the shortest result has four
// characters.
QString CSkillEntryRules::FormatYears(double years) { return QString::asprintf("%2.2f", years); }

QString CSkillEntryRules::FormatWhole(long value) { return QString::number(value); }

bool CSkillEntryRules::IsNameTaken(ICandidateSkills* skills, long skillId, const std::string& name) {
  if (!skills) return false;
  try {
    LONG count = 0;
    ThrowIfFailed(skills->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*skills, i);
      LONG id = 0;
      ThrowIfFailed(skill->get_Id(&id));
      // The skill being edited is left out, otherwise saving it under its unchanged name would be
      // refused.
      if (id == skillId) continue;
      Bstr text;
      ThrowIfFailed(skill->get_Skill(&text));
      if (text.str() == name) return true;
    }
  } catch (...) {
    // An unreadable collection is taken as one without the name.
  }
  return false;
}

QValidator* CSkillEntryRules::MakeYearsValidator(QObject* parent) { return MakePatternValidator("[0-9.]*", parent); }

QValidator* CSkillEntryRules::MakeUsedValidator(QObject* parent) { return MakePatternValidator("[0-9]{0,2}", parent); }

QValidator* CSkillEntryRules::MakeLastYearValidator(QObject* parent) {
  return MakePatternValidator("[0-9]{0,4}", parent);
}
