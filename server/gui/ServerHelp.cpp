#include "server/gui/ServerHelp.h"

#include <QMessageBox>
#include <QPointer>

#include "sharedgui/DocumentOpener.h"
#include "sharedgui/ResourcesFolder.h"
#include "ui/PlainText.h"

namespace {

void ShowNotOpened(QWidget* parent, const std::string& help) {
  ShowPlainBox(parent, QMessageBox::Warning, QStringLiteral("KVServer"),
               QString::fromStdString("The help pages could not be opened: " + help));
}

}  // namespace

std::string ServerHelpPath() { return ResourcesFolder() + "help/server.html"; }

void OpenServerHelp(QWidget* parent) {
  const std::string help = ServerHelpPath();
  // The desktop may say only later that it found no browser; the window may be gone by then.
  QPointer<QWidget> owner(parent);
  if (!OpenDocument(help, [owner, help] { ShowNotOpened(owner, help); })) ShowNotOpened(parent, help);
}
