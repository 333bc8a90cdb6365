/*
 * Runs the settings sheet as a modal dialog and reports whether it was accepted.
 */
#include "server/gui/ServerDialogs.h"

#include "server/gui/SettingsSheet.h"

bool OpenSettings(CEngineContext& engine, const std::string& logInUse, QWidget* parent) {
  CSettingsSheet sheet(engine, logInUse, parent);
  return sheet.exec() == QDialog::Accepted;
}
