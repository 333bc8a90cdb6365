// The education and work-status code lists of the repair form, and what the
// skill edit dialog's boxes accept.

#include <gtest/gtest.h>

#include <QValidator>
#include <memory>
#include <string>
#include <vector>

#include "manager/repair/EducationLocationList.h"
#include "manager/repair/EmploymentLocationList.h"
#include "manager/repair/SkillEntryRules.h"

namespace {

// A name's position is its code: "Foreign Education" at index 2 has code 2. Inserting a name
// before the end would shift the codes of all names after it.
const std::vector<std::string> kEducationNames = {"Unknown", "US Education", "Foreign Education", "US/Foreign"};
const std::vector<std::string> kWorkStatusNames = {"Unknown",    "US Experience",      "Foreign", "US/Foreign",
                                                   "US citizen", "Permanent resident", "H-1"};

TEST(RepairCodeListsTest, NamesComeInCodeOrder) {
  EXPECT_EQ(CEducationLocationList().GetNames(), kEducationNames);
  EXPECT_EQ(CEmploymentLocationList().GetNames(), kWorkStatusNames);
}

TEST(RepairCodeListsTest, NameOfACode) {
  struct Case {
    long code;
    std::string education;
    std::string workStatus;
  };
  // A code outside the list gives an empty text, below zero as well as above the end. Codes 4 to 6
  // exist only for the work status, since the education list ends at 3.
  const Case cases[] = {
      {0, "Unknown", "Unknown"},
      {1, "US Education", "US Experience"},
      {2, "Foreign Education", "Foreign"},
      {3, "US/Foreign", "US/Foreign"},
      {4, "", "US citizen"},
      {5, "", "Permanent resident"},
      {6, "", "H-1"},
      {7, "", ""},
      {-1, "", ""},
      {100000, "", ""},
  };
  const CEducationLocationList education;
  const CEmploymentLocationList workStatus;
  for (const Case& c : cases) {
    EXPECT_EQ(education.GetName(c.code), c.education) << c.code;
    EXPECT_EQ(workStatus.GetName(c.code), c.workStatus) << c.code;
    // The free functions must give the same names as the list objects.
    EXPECT_EQ(GetEducationTypeName(c.code), c.education) << c.code;
    EXPECT_EQ(GetWorkStatusName(c.code), c.workStatus) << c.code;
  }
}

TEST(RepairCodeListsTest, CodeOfAName) {
  struct Case {
    std::string name;
    long education;
    long workStatus;
  };
  // Names match exactly, so another case or a trailing blank is not found. A name that is not
  // found gives 0, the code of "Unknown", so the result alone cannot tell the two apart.
  // "US/Foreign" is the one name besides "Unknown" with the same code in both lists.
  const Case cases[] = {
      {"Unknown", 0, 0},
      {"US Education", 1, 0},
      {"us education", 0, 0},
      {"US EDUCATION", 0, 0},
      {"Foreign Education", 2, 0},
      {"US/Foreign", 3, 3},
      {"US Experience", 0, 1},
      {"Foreign", 0, 2},
      {"US citizen", 0, 4},
      {"Permanent resident", 0, 5},
      {"H-1", 0, 6},
      {"H-1 ", 0, 0},
      {"", 0, 0},
      {"Martian", 0, 0},
  };
  const CEducationLocationList education;
  const CEmploymentLocationList workStatus;
  for (const Case& c : cases) {
    EXPECT_EQ(education.GetCode(c.name), c.education) << c.name;
    EXPECT_EQ(workStatus.GetCode(c.name), c.workStatus) << c.name;
  }
}

TEST(SkillEntryRulesTest, InitialTextsOfTheNumberBoxes) {
  EXPECT_EQ(CSkillEntryRules::FormatYears(0).toStdString(), "0.00");
  EXPECT_EQ(CSkillEntryRules::FormatYears(2.5).toStdString(), "2.50");
  // Years are rounded to two decimals and not cut off: 7.999 becomes "8.00".
  EXPECT_EQ(CSkillEntryRules::FormatYears(7.999).toStdString(), "8.00");
  EXPECT_EQ(CSkillEntryRules::FormatYears(12).toStdString(), "12.00");
  EXPECT_EQ(CSkillEntryRules::FormatWhole(0).toStdString(), "0");
  EXPECT_EQ(CSkillEntryRules::FormatWhole(2025).toStdString(), "2025");
  EXPECT_EQ(CSkillEntryRules::FormatWhole(-1).toStdString(), "-1");
}

TEST(SkillEntryRulesTest, BoxesTakeOnlyTheirCharactersAndLengths) {
  // These values index the validators array below, so both must keep the same order.
  enum Box { kYears, kUsed, kLastYear };
  struct Case {
    Box box;
    QString text;
    bool accepted;
  };
  // The years box checks characters and not the form of the number, so "2.5.1" and ".." pass while
  // a comma, a sign or a blank does not. The used box takes up to two digits and the last-year box
  // up to four. An empty text is accepted by all three.
  const Case cases[] = {
      {kYears, "", true},         {kYears, "2.5", true},  {kYears, "2.5.1", true},     {kYears, "123456.78", true},
      {kYears, "..", true},       {kYears, "1,5", false}, {kYears, "-1", false},       {kYears, "2a", false},
      {kYears, " 2", false},      {kUsed, "", true},      {kUsed, "7", true},          {kUsed, "99", true},
      {kUsed, "100", false},      {kUsed, "1.", false},   {kUsed, "x", false},         {kLastYear, "", true},
      {kLastYear, "2025", true},  {kLastYear, "0", true}, {kLastYear, "20255", false}, {kLastYear, "20a5", false},
      {kLastYear, "-202", false},
  };
  // Passed to the validators as their parent; Qt deletes children with their parent, so the raw
  // pointers below need no delete.
  QObject owner;
  QValidator* validators[] = {CSkillEntryRules::MakeYearsValidator(&owner), CSkillEntryRules::MakeUsedValidator(&owner),
                              CSkillEntryRules::MakeLastYearValidator(&owner)};
  for (const Case& c : cases) {
    // validate takes the text and the position by reference and may change them, so it works on
    // copies.
    QString text = c.text;
    int position = static_cast<int>(text.size());
    // Only Acceptable counts as accepted; an Intermediate answer is treated as a refusal.
    const bool accepted = validators[c.box]->validate(text, position) == QValidator::Acceptable;
    EXPECT_EQ(accepted, c.accepted) << c.box << " " << c.text.toStdString();
  }
}

}  // namespace
