/*
 * At most one help window is current, held in a guarded pointer that turns null when the window is
 * destroyed. Show reuses or replaces that window and loads the page; a clicked link comes back
 * through Follow, which loads local files in the same browser and hands other addresses to
 * OpenDocument.
 */
#include "sharedgui/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "sharedgui/DocumentOpener.h"

QPointer<CHelpWindow> CHelpWindow::current_;

CHelpWindow::CHelpWindow(QWidget& owner) : QWidget(&owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Links are followed here, so that one leading out of the help never reads as a help page.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &CHelpWindow::Follow);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
}

CHelpWindow& CHelpWindow::Show(const std::string& path, QWidget& asking) {
  QWidget* owner = asking.window();
  CHelpWindow* help = current_;
  // A help window under another top-level window is replaced, because it would close with that
  // owner and not with the one asking now.
  if (!help || help->parentWidget() != owner) {
    if (help) help->close();
    help = new CHelpWindow(*owner);
    current_ = help;
  }
  help->browser_->setSource(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
  help->show();
  help->raise();
  help->activateWindow();
  return *help;
}

CHelpWindow* CHelpWindow::Current() { return current_; }

QString CHelpWindow::Page() const { return browser_->source().toLocalFile(); }

void CHelpWindow::Follow(const QUrl& link) {
  const QUrl target = browser_->source().resolved(link);
  if (target.isLocalFile())
    browser_->setSource(target);
  else
    OpenDocument(target.toString().toStdString(), {});
}
