/*
 * Holds the one main window pointer that the helpers share and sets that window's title; until
 * SetMainWindow has been called, MainWindow gives null and a title change is dropped without
 * effect.
 */
#include "manager/shell/ClientHelpers.h"

#include <QWidget>

#include "manager/shell/StringTable.h"

// Placeholder until the helpers are built.

CLogFile* g_pLogFile = nullptr;

namespace {
QWidget* g_mainWindow = nullptr;
}

void SetMainWindow(QWidget* window) { g_mainWindow = window; }
QWidget* MainWindow() { return g_mainWindow; }

void SetMainWindowTitle(const std::string& subtitle) {
  if (!g_mainWindow) return;
  std::string title = LoadResString(61559);
  if (!subtitle.empty()) title += " - " + subtitle;
  g_mainWindow->setWindowTitle(QString::fromStdString(title));
}

void ShowErrorMessage(const std::string&) {}
void ReportComError(const ComError&) {}
void ReportUnexpectedError(const std::string&) {}
