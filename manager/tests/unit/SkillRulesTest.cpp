/*
 * Checks how selected skills turn into a search condition and how numbers pass between cells,
 * combo entries and values. The rows are built by two small helpers and given to CSkillRules,
 * whose results are compared as exact text. Numbers are written with two decimals and read back
 * leniently, so a label without digits simply counts as zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/search/SkillRules.h"

namespace {

using Row = CSkillRules::Row;

// A limit left at 0 means no limit, so it adds nothing to the condition.
Row Skill(const std::string& name, bool mustHave, double years = 0, double lastUsed = 0) {
  return Row{name, mustHave, years, lastUsed, false, {}};
}

// The members are what gets searched; the name serves only to identify the row.
Row Group(const std::string& name, bool mustHave, double years, double lastUsed, std::vector<std::string> members) {
  return Row{name, mustHave, years, lastUsed, true, std::move(members)};
}

// Only limits above zero are written, with two decimals. A group repeats its limits for each
// member, as with 4 and 1 for both MIG and TIG, and one without members still leaves "()".
TEST(SkillRulesTest, ConditionTextJoinsEachRowByItsOwnCondition) {
  struct Case {
    const char* label;
    std::vector<Row> rows;
    std::string condition;
  };
  const Case cases[] = {
      {"no selected skill", {}, ""},
      {"the page's own example: required Welding 3 years, then desirable Forklift",
       {Skill("Welding", true, 3), Skill("Forklift", false)},
       "(skill='Welding' AND years >=3.00) AND (skill='Forklift')"},
      {"a first row has no joiner, whatever its condition", {Skill("Java", false)}, "(skill='Java')"},
      {"a required row after the first joins with OR",
       {Skill("Java", false), Skill("C++", true)},
       "(skill='Java') OR (skill='C++')"},
      {"last used alone", {Skill("SQL", true, 0, 5)}, "(skill='SQL' AND used>=5.00)"},
      {"both limits, with fractions", {Skill("SQL", true, 2.5, 0.25)}, "(skill='SQL' AND years >=2.50 AND used>=0.25)"},
      {"a negative limit counts as none", {Skill("SQL", true, -1, -2)}, "(skill='SQL')"},
      {"a group: each member in parentheses, joined by OR, with the group's limits",
       {Group("Welding group", true, 4, 1, {"MIG", "TIG"})},
       "((skill='MIG' AND years >=4.00 AND used>=1.00) OR (skill='TIG' AND years >=4.00 AND used>=1.00))"},
      {"a group after a skill; the group's own name is not written",
       {Skill("Forklift", true), Group("Office", false, 0, 0, {"Word"})},
       "(skill='Forklift') AND ((skill='Word'))"},
      {"a group whose members cannot be read", {Group("Empty", true, 1, 0, {})}, "()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(CSkillRules::ConditionText(c.rows), c.condition);
  }
}

// Combo entries are padded on the left to 16 characters: twelve blanks before "0.00", eleven
// before "10.00".
TEST(SkillRulesTest, RowNumbersAreShownWithTwoDecimalsAndReadBack) {
  struct Case {
    double value;
    const char* cell;
    const char* comboEntry;
  };
  const Case cases[] = {
      {0, "0.00", "            0.00"},   {3, "3.00", "            3.00"},     {2.5, "2.50", "            2.50"},
      {10, "10.00", "           10.00"}, {0.125, "0.12", "            0.12"},  // 0.125 is exact in binary: it rounds to
                                                                               // even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(CSkillRules::NumberText(c.value), c.cell);
    EXPECT_EQ(CSkillRules::ComboEntryText(c.value), c.comboEntry);
  }
}

// Reading skips leading blanks and stops at the first character that does not belong to the
// number, so "7 years" gives 7. WholeNumber cuts the fraction off instead of rounding: 2.75 gives
// 2.
TEST(SkillRulesTest, CellsAndComboTextsAreReadAsNumbers) {
  struct Case {
    std::string text;
    double number;
    SHORT whole;
    double comboValue;
  };
  const Case cases[] = {
      {"3.00", 3, 3, 3},         {"2.75", 2.75, 2, 2.75}, {"            5.00", 5, 5, 5}, {"10.00  ", 10, 10, 10},
      {"Not required", 0, 0, 0}, {"", 0, 0, 0},           {"7 years", 7, 7, 7},
  };
  for (const Case& c : cases) {
    // The quotes make blanks and the empty text visible in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_DOUBLE_EQ(CSkillRules::Number(c.text), c.number);
    EXPECT_EQ(CSkillRules::WholeNumber(c.text), c.whole);
    EXPECT_DOUBLE_EQ(CSkillRules::ComboValue(c.text), c.comboValue);
  }
}

}  // namespace
