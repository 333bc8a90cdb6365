#include "server/gui/ServerDialogs.h"

#include <QMessageBox>

namespace {

void NotAvailable(QWidget* parent) {
  QMessageBox::information(parent, "Hirobe Qel 3.2", "This command is not available yet.");
}

}  // namespace

bool OpenSettings(QWidget* parent) {
  NotAvailable(parent);
  return false;
}

bool OpenListEditor(int, QWidget* parent) {
  NotAvailable(parent);
  return false;
}
