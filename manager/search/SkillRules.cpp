/*
 * Writes the selected skills as a condition text and converts numbers to and from the text of
 * cells and combos. ConditionText goes through the rows and takes each one's text from
 * SkillFragment, or from GroupText, which calls SkillFragment for each member.
 */
#include "manager/search/SkillRules.h"

#include <cstdio>
#include <cstdlib>

#include "manager/controls/ClientFormats.h"

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string CSkillRules::NumberText(double value) { return Format("%.2f", value); }

// The width pads the number on the left: 3 becomes twelve blanks and "3.00", which ComboValue
// trims again.
std::string CSkillRules::ComboEntryText(double value) { return Format("%16.2f", value); }

double CSkillRules::ComboValue(std::string_view text) { return std::atof(TrimString(text).c_str()); }

double CSkillRules::Number(const std::string& text) { return std::atof(text.c_str()); }

// Reading stops at the decimal point, so "2.90" gives 2 and is not rounded up.
SHORT CSkillRules::WholeNumber(const std::string& text) { return static_cast<SHORT>(std::atoi(text.c_str())); }

std::string CSkillRules::SkillFragment(const std::string& name, double years, double lastUsed) {
  std::string text = "skill='" + name + "'";
  if (years > 0) text += " AND years >=" + NumberText(years);
  if (lastUsed > 0) text += " AND used>=" + NumberText(lastUsed);
  return text;
}

std::string CSkillRules::GroupText(const std::vector<std::string>& members, double years, double lastUsed) {
  std::string text;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) text += " OR ";
    text += "(" + SkillFragment(members[i], years, lastUsed) + ")";
  }
  return text;
}

std::string CSkillRules::Joiner(bool mustHave) { return mustHave ? " OR " : " AND "; }

std::string CSkillRules::ConditionText(const std::vector<Row>& rows) {
  std::string condition;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (i > 0) condition += Joiner(row.mustHave);
    condition += "(";
    // A group of A and B with 2 years and no last use gives (skill='A' AND years >=2.00) OR
    // (skill='B' AND years >=2.00), inside the row's own parentheses.
    condition +=
        row.group ? GroupText(row.members, row.years, row.lastUsed) : SkillFragment(row.name, row.years, row.lastUsed);
    condition += ")";
  }
  return condition;
}
