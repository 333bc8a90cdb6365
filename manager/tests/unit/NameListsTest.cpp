/*
 * Checks the fixed name lists that fill the manager's combo boxes. One shared helper walks each
 * list by index and compares names and codes, then asks for the entry just past the end. The other
 * tests try indexes further out and the lookup of an access level's name by its code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/controls/AccessLevelList.h"
#include "manager/controls/ProjectStatusList.h"
#include "manager/search/NumConditionList.h"
#include "manager/search/TextConditionList.h"
#include "manager/users/AuthMethodList.h"

namespace {

struct Entry {
  std::string name;
  int code;
};

// Every entry by index, as a combo box is filled, then the first index past the end.
template <class List, class Index>
void ExpectEntries(const List& list, const std::vector<Entry>& expected) {
  // A wrong count ends the helper here, so the loop does not go on comparing entries that are not
  // there.
  ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Some lists take an unsigned index and others a SHORT, so the loop counter is cast to the
    // type the caller names.
    Index index = static_cast<Index>(i);
    EXPECT_EQ(list.GetName(index), expected[i].name) << i;
    EXPECT_EQ(list.GetCode(index), expected[i].code) << i;
  }
  Index past = static_cast<Index>(expected.size());
  EXPECT_EQ(list.GetName(past), "");
  EXPECT_EQ(list.GetCode(past), -1);
}

TEST(NameListsTest, EachListHoldsItsEntriesInOrderAndNothingPastTheEnd) {
  ExpectEntries<CAuthMethodList, unsigned>(
      CAuthMethodList(),
      {{"AUTO", 0}, {"NONE", 1}, {"AUTH_LOGIN", 2}, {"AUTH_PLAIN", 3}, {"AUTH_CRAM_MD5", 4}, {"AUTH_NTLM", 5}});
  ExpectEntries<CAccessLevelList, unsigned>(CAccessLevelList(),
                                            {{"Administrator", 0}, {"Manager", 1}, {"Recruiter", 2}});
  ExpectEntries<CProjectStatusList, unsigned>(CProjectStatusList(), {{"Active", 0}, {"Inactive", 1}});
  ExpectEntries<CNumConditionList, SHORT>(CNumConditionList(),
                                          {{"More or Equal", 0}, {"More", 1}, {"Less", 2}, {"Less or Equal", 3}});
  ExpectEntries<CTextConditionList, SHORT>(CTextConditionList(),
                                           {{"Begins with...", 0}, {"Exact", 1}, {"Contains", 2}});
}

TEST(NameListsTest, OutOfRangeIndexesGiveNothing) {
  // A negative 16-bit level widened to unsigned lies far above 2.
  SHORT negativeLevel = -1;
  // The value -1 becomes 4294967295 as an unsigned, so one upper limit also catches negative
  // levels.
  EXPECT_EQ(CAccessLevelList().GetName(static_cast<unsigned>(static_cast<int>(negativeLevel))), "");
  EXPECT_EQ(CAuthMethodList().GetName(100u), "");
  EXPECT_EQ(CProjectStatusList().GetName(2), "");
  EXPECT_EQ(CProjectStatusList().GetCode(2), -1);
  // A SHORT index stays negative, so these lists have to refuse values below 0 as well as those
  // from the count upwards.
  for (SHORT index : {SHORT{-1}, SHORT{4}, SHORT{-32768}}) {
    EXPECT_EQ(CNumConditionList().GetCode(index), -1) << index;
    EXPECT_EQ(CNumConditionList().GetName(index), "") << index;
  }
  for (SHORT index : {SHORT{-1}, SHORT{3}}) {
    EXPECT_EQ(CTextConditionList().GetCode(index), -1) << index;
    EXPECT_EQ(CTextConditionList().GetName(index), "") << index;
  }
}

// The lookup goes by code, not index, and an unknown code gives "Guest" where GetName would give
// "". Code 65536 is in the table because cut to 16 bits it would be 0, and so Administrator.
TEST(NameListsTest, AccessLevelNamesByCodeFallBackToGuest) {
  CAccessLevelList levels;
  struct Case {
    LONG code;
    const char* name;
  } cases[] = {{0, "Administrator"}, {1, "Manager"}, {2, "Recruiter"}, {3, "Guest"}, {-1, "Guest"}, {65536, "Guest"}};
  for (const auto& c : cases) EXPECT_EQ(levels.GetNameByCode(c.code), c.name) << c.code;
}

}  // namespace
