// The COM face of the parser without a database: failures and their texts,
// indexes outside the results, the version text.

#include <gtest/gtest.h>

#include "parsing/NLParsingVersionInfo.h"
#include "parsing/Parsings.h"
#include "testing/RegistryScope.h"

namespace {

// No parser is passed in, so the text must come from error state kept outside the object. Read it
// right after the failing call, before a later call can replace it.
std::string LastError() { return ComError(E_FAIL).Description(); }

// Searching backwards from position 0 can only match at index 0, so this tests a prefix without
// scanning the text. Expected prefixes stop at "line ", which keeps the tests independent of the
// source line number that follows.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A parser whose registry knows no NLFlow, so no table can be loaded.
class ParsingsWithoutTables : public ::testing::Test {
 protected:
  void SetUp() override {
    parser_ = MakeComObject<CParsings>();
    // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use parser_
    // without a null check.
    ASSERT_TRUE(parser_);
  }
  // Releases the parser while registry_ is still in place, since members are destroyed only after
  // TearDown.
  void TearDown() override { parser_.Reset(); }

  RegistryScope registry_;
  ComPtr<ComObject<CParsings>> parser_;
};

TEST_F(ParsingsWithoutTables, LoadResumeBeforeAnyTableFails) {
  EXPECT_EQ(parser_->loadResume(Bstr("John Smith")), E_FAIL);
  EXPECT_TRUE(StartsWith(LastError(), "Parsing tables not loaded in loadResume(). File: Parsings, line "));
}

TEST_F(ParsingsWithoutTables, TableThatCannotBeCreatedFailsAndKeepsTheFlagClear) {
  struct Load {
    HRESULT (CParsings::*method)();
    const char* text;
  };
  // loadTables expects the same text as loadSkillsTable: the skills failure is the one it reports.
  const Load loads[] = {
      {&CParsings::loadSkillsTable, "m_pIMasterSkills.CreateInstance"},
      {&CParsings::loadTitlesTable, "m_pIServerTitles.CreateInstance"},
      {&CParsings::loadCompanyTable, "m_pIServerCompanys.CreateInstance"},
      {&CParsings::loadEducationTable, "m_pIServerEducations.CreateInstance"},
      {&CParsings::loadEducationSubjectTable, "m_pIServerEduSubjects.CreateInstance"},
      {&CParsings::loadCountryTable, "m_pIServerCountrys.CreateInstance"},
      {&CParsings::loadNamesTable, "m_pIServerNames.CreateInstance"},
      {&CParsings::loadStateTable, "m_pIStates.CreateInstance"},
      {&CParsings::loadLocationTable, "m_pILocations.CreateInstance"},
      {&CParsings::loadTables, "m_pIMasterSkills.CreateInstance"},
  };
  for (const Load& load : loads) {
    // Get() is needed because ->* works on a raw pointer and does not go through the smart
    // pointer's operator->.
    EXPECT_EQ((parser_.Get()->*load.method)(), E_FAIL) << load.text;
    EXPECT_TRUE(StartsWith(
        LastError(), std::string("Failed function ") + load.text + ". Reinstall application. File: TextParsing, line "))
        << load.text;
    // One parser serves all rows, so this also checks that no earlier failed load has left it
    // ready for loadResume.
    EXPECT_EQ(parser_->loadResume(Bstr("text")), E_FAIL);
  }
}

TEST_F(ParsingsWithoutTables, VariablesOutsideTheResultsAreNullOrZero) {
  for (LONG index : {0, 1, 8, 12, 14, 17, 99, -1}) {
    // Starts non-null, so a null afterwards proves the call cleared it rather than left it alone.
    Bstr value("set");
    EXPECT_EQ(parser_->getVariable(index, &value), S_OK);
    EXPECT_TRUE(value.IsNull()) << index;
  }
  for (LONG index : {0, 2, 6, 99}) {
    SHORT value = 7;
    EXPECT_EQ(parser_->getIntVariable(index, &value), S_OK);
    EXPECT_EQ(value, 0) << index;
  }
}

TEST_F(ParsingsWithoutTables, IndexesOutsideThePeriodsAndSkillsFail) {
  SHORT count = -1;
  EXPECT_EQ(parser_->getPeriodsCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  // The count is 0, so even index 0 is out of range. The 42 shows that a failing call leaves the
  // output untouched, as "kept" does for the skill name.
  SHORT month = 42;
  EXPECT_EQ(parser_->getPeriodShort(0, &month, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_TRUE(StartsWith(LastError(), "Unexpected error in function getPeriod(). File: Parsings, line "));
  EXPECT_EQ(month, 42);
  Bstr name("kept");
  EXPECT_EQ(parser_->getSkillName(-1, &name), E_FAIL);
  EXPECT_TRUE(StartsWith(LastError(), "Unexpected error in function getSkill(). File: Parsings, line "));
  EXPECT_EQ(name.str(), "kept");
  EXPECT_EQ(parser_->getPeriodCompany(0, &name), E_FAIL);
  EXPECT_EQ(parser_->getSkill(0, &name, nullptr, nullptr, nullptr), E_FAIL);
}

TEST_F(ParsingsWithoutTables, OffsetSettersAreAcceptedAndIgnored) {
  EXPECT_EQ(parser_->setEducationOffset(5, 9), S_OK);
  EXPECT_EQ(parser_->setEmploymentOffset(5, 9), S_OK);
  // The two getters differ: the employment one succeeds but leaves 3 in begin, while the education
  // one overwrites both values with 0. Neither returns the 5 and 9 set above.
  LONG begin = 3;
  LONG end = 4;
  EXPECT_EQ(parser_->getEmploymentOffset(&begin, &end), S_OK);
  EXPECT_EQ(begin, 3);
  EXPECT_EQ(parser_->getEducationOffset(&begin, &end), S_OK);
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 0);
}

TEST(NLParsingVersionInfo, VersionText) {
  auto version = MakeComObject<CNLParsingVersionInfo>();
  Bstr text;
  EXPECT_EQ(version->GetVersion(&text), S_OK);
  // Compared in full, so a change to the version or build date must be made here too.
  EXPECT_EQ(text.str(), "Version 3.04. Last build on 09/22/10");
}

}  // namespace
