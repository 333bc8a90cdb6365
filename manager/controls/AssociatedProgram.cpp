/*
 * Opens a document and explains to the user when that does not work. An immediate refusal comes
 * back as false, which OpenOrShowWhere answers with the box; a failure found afterwards reaches
 * the same box through the callback.
 */
#include "manager/controls/AssociatedProgram.h"

#include <QApplication>
#include <QFileInfo>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/PlainText.h"

bool OpenWithAssociatedProgram(const std::string& path, int) {
  // The path is captured by copy, since the callback may run after the caller's string is gone.
  return OpenDocument(path, [path] { ShowWhereFileIs(path); });
}

void OpenOrShowWhere(const std::string& path) {
  if (!OpenWithAssociatedProgram(path)) ShowWhereFileIs(path);
}

void ShowWhereFileIs(const std::string& path) {
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  QString text;
  // The web address is tested first because it is no file on disk and would otherwise be reported
  // as not found.
  if (IsWebAddress(path))
    text = QString("No web browser could be started. The page's address is:\n%1").arg(QString::fromStdString(path));
  else if (!QFileInfo(file).isFile())
    text = QString("The file was not found:\n%1").arg(file);
  else if (!IsDocumentFile(path))
    text = QString("The file is not a document, so it is not opened. It is at:\n%1").arg(file);
  else
    text = QString("No program on this computer could open the file. It is at:\n%1").arg(file);
  QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : MainWindow();
  ShowPlainBox(parent, QMessageBox::Information, QString::fromStdString(LoadResString(str::kAppTitle)), text);
}
