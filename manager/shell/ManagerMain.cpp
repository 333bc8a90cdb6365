// Manager, the recruiters' desktop client.

#include <QApplication>

#include "manager/shell/MainFrame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  CMainFrame frame;
  frame.showMaximized();
  return application.exec();
}
