// The main function of every window test: the offscreen platform unless the
// caller chose another, one QApplication for the whole program.

#include <gtest/gtest.h>

#include <QApplication>

#include "testing/gui/WindowSnapshots.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WindowSnapshots::InstallIfWanted();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
