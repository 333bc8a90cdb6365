#include <gtest/gtest.h>

#include "manager/shell/MainFrame.h"
#include "testing/RegistryScope.h"

TEST(MainFrameSmokeTest, OpensAndCloses) {
  RegistryScope registry;  // the frame reads and writes its options there
  CMainFrame frame;
  frame.show();
  EXPECT_TRUE(frame.isVisible());
}
