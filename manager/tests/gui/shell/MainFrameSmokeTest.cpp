#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include "manager/shell/MainFrame.h"
#include "testing/RegistryScope.h"

// The frame opens on screen with the menu bar the user starts from, and its
// close box closes it.
TEST(MainFrameSmokeTest, OpensWithItsMenusAndClosesByItsCloseBox) {
  RegistryScope registry;  // the frame reads and writes its options there
  CMainFrame frame;
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QStringList menus;
  for (QAction* menu : frame.menuBar()->actions())
    if (menu->isVisible()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "Pages", "&Edit", "&View", "Options", "&Help"}));
  EXPECT_TRUE(frame.close());
  EXPECT_FALSE(frame.isVisible());
}
