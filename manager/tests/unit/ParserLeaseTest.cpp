/*
 * Checks which parsing tables are picked for reloading when their dates move, the fixed list of
 * table ids, and the error text raised when a parser object cannot be created.
 */
#include <gtest/gtest.h>

#include "com/ComError.h"
#include "manager/controls/ParserLease.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"

namespace {

TEST(ParserLeaseTest, ReloadsOnlyTablesChangedByMoreThanTheMargin) {
  ParsingTableDates remembered;
  remembered.fill(40000.0);
  ParsingTableDates current = remembered;
  EXPECT_TRUE(TablesToReload(remembered, current).empty());

  // The dates count in days, so 0.0002 is 17.28 seconds. The margin lies between that and 0.00009,
  // about 7.8 seconds.
  current[0] = 40000.0 + 0.0002;   // skills: 17 seconds later
  current[3] = 40000.0 + 0.00009;  // companies: under 8 seconds later
  current[8] = 40001.0;            // first names: a day later
  current[5] = 39999.0;            // education levels: an older date
  // The result holds positions in the date array, not table ids. An older date, as at position 5,
  // asks for no reload.
  EXPECT_EQ(TablesToReload(remembered, current), (std::vector<std::size_t>{0, 8}));
}

TEST(ParserLeaseTest, TableIdsAreTheNineOfTheParser) {
  EXPECT_EQ(kParsingTableIds, (std::array<unsigned, 9>{1, 2, 3, 4, 5, 6, 7, 8, 13}));
}

std::string RefreshFailure() {
  try {
    RefreshParsingTables();
  } catch (const TextError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(ParserLeaseTest, MissingLibrariesRaiseTheFailedCreation) {
  RegistryScope registry;
  EXPECT_EQ(RefreshFailure(), "Failed function m_pILastModiParsing.CreateInstance().");
  // With the first library registered the failure moves on to the second object, which shows the
  // order of creation.
  RegisterLibrary(NLFLOW_PATH);
  EXPECT_EQ(RefreshFailure(), "Failed function m_IParsingsParsing.CreateInstance().");
  ReleaseSharedParser();
}

}  // namespace
