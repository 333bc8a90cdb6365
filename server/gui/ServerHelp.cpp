#include "server/gui/ServerHelp.h"

#include <QMessageBox>

#include "manager/shell/AppPaths.h"
#include "manager/shell/AssociatedProgram.h"
#include "ui/PlainText.h"

std::string ServerHelpPath() { return CAppPaths().GetResourcesFolder() + "help/server.html"; }

void OpenServerHelp(QWidget* parent) {
  const std::string help = ServerHelpPath();
  if (!OpenWithAssociatedProgram(help))
    ShowPlainBox(parent, QMessageBox::Warning, QStringLiteral("KVServer"),
                 QString::fromStdString("The help pages could not be opened: " + help));
}
