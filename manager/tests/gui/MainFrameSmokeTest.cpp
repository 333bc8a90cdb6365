#include <gtest/gtest.h>

#include "manager/shell/MainFrame.h"

TEST(MainFrameSmokeTest, OpensAndCloses) {
  CMainFrame frame;
  frame.show();
  EXPECT_TRUE(frame.isVisible());
}
