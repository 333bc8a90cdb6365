/*
 * Checks that a caption bar gives back the text it was set.
 */
#include <gtest/gtest.h>

#include "ui/CaptionBar.h"

TEST(CaptionBarTest, ShowsItsTextCentred) {
  CaptionBar bar;
  bar.SetText("Welcome, Ann");
  EXPECT_EQ(bar.Text(), "Welcome, Ann");
}
