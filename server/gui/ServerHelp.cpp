/*
 * Finds the help page in the resources folder and shows it, or warns with its path if it is
 * unreadable.
 */
#include "server/gui/ServerHelp.h"

#include <QFileInfo>
#include <QMessageBox>

#include "sharedgui/HelpWindow.h"
#include "sharedgui/ResourcesFolder.h"
#include "ui/PlainText.h"

// Joined without a separator, so the folder's path must end in a slash.
std::string ServerHelpPath() { return ResourcesFolder() + "help/server.html"; }

void OpenServerHelp(QWidget& parent) {
  const std::string help = ServerHelpPath();
  if (!QFileInfo(QString::fromStdString(help)).isReadable()) {
    ShowPlainBox(&parent, QMessageBox::Warning, QStringLiteral("KVServer"),
                 QString::fromStdString("The help pages could not be opened: " + help));
    return;
  }
  CHelpWindow::Show(help, parent);
}
