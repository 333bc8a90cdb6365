#pragma once
// CSkillRules: what the skills page decides without its controls: the
// condition text of the selected skills, how a row shows its numbers and
// how the numbers are read back from a row's cells and the year combos.

#include <string>
#include <string_view>
#include <vector>

#include "com/Com.h"

class CSkillRules {
 public:
  // One selected skill as the condition text needs it; a group row names its
  // member skills, which all take the row's years and last used.
  struct Row {
    std::string name;
    bool mustHave = true;
    double years = 0;
    double lastUsed = 0;
    bool group = false;
    std::vector<std::string> members;
  };

  // A number as a row shows it ("%.2f").
  static std::string NumberText(double value);
  // A number as a year combo's entry shows it ("%16.2f", right-aligned).
  static std::string ComboEntryText(double value);
  // The number a year combo shows: its text without the blanks around it,
  // read as a number; "Not required" (or any text without a number) is 0.
  static double ComboValue(std::string_view text);
  // A cell's text read as a floating-point number (0 without one).
  static double Number(const std::string& text);
  // A cell's text read as a whole number, the fraction dropped (0 without one).
  static SHORT WholeNumber(const std::string& text);

  // "skill='<name>'", then " AND years >=<years>" when years is above 0 and
  // " AND used>=<last used>" when that is above 0.
  static std::string SkillFragment(const std::string& name, double years, double lastUsed);
  // "(<fragment>)" for each member, joined by " OR ".
  static std::string GroupText(const std::vector<std::string>& members, double years, double lastUsed);
  // What goes before a row after the first: " OR " for a required skill,
  // " AND " for a desirable one.
  static std::string Joiner(bool mustHave);
  // Every row in parentheses (its fragment, or its group text), joined by
  // the row's own joiner, e.g.
  // (skill='Welding' AND years >=3.00) AND (skill='Forklift').
  static std::string ConditionText(const std::vector<Row>& rows);
};
