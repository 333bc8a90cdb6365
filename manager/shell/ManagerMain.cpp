// Manager, the recruiters' desktop client.

#include <QApplication>

#include "manager/shell/ManagerApp.h"

// QApplication must exist before any widget; declared first, it also outlives app and the frame
// app owns.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  CManagerApp app;
  if (!app.InitInstance()) return app.ExitInstance();
  application.exec();
  return app.ExitInstance();
}
