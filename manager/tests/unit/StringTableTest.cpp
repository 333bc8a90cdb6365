/*
 * Looks up three known ids and one unknown id through LoadResString and compares the exact texts.
 */
#include <gtest/gtest.h>

#include "manager/controls/StringTable.h"

TEST(StringTableTest, GivesTheTextOfAnIdAndNothingForAnUnknownId) {
  EXPECT_EQ(LoadResString(61559), "Hirobe 3.4");
  EXPECT_EQ(LoadResString(61446), "Advanced >>");
  EXPECT_EQ(LoadResString(61621), "Sets of Filters");
  EXPECT_EQ(LoadResString(1), "");
}
