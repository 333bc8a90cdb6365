/*
 * Shows the splash window and drives the start-up load from it. RunLoad puts the load service on a
 * worker thread and waits in a local event loop, so the window goes on handling events. Table
 * names and the final result come back as queued signals, which keeps widget access in the GUI
 * thread.
 */
#include "manager/shell/SplashDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

#include "manager/controls/LoginInfo.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/shell/LoadService.h"

CSplashDlg::CSplashDlg(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("SplashDlg");
  setModal(false);
  setFixedSize(420, 260);
  setStyleSheet("CSplashDlg { background: white; border: 1px solid #7a96b8; }");

  auto* product = new QLabel(QString::fromStdString(LoadResString(str::kAppTitle)));
  product->setObjectName("product");
  product->setAlignment(Qt::AlignCenter);
  QFont font = product->font();
  font.setPointSize(28);
  font.setBold(true);
  product->setFont(font);
  product->setStyleSheet("color: #1f4e8c;");

  status_ = new QLabel("loading ....");
  status_->setObjectName("status");
  status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addStretch();
  layout->addWidget(product);
  layout->addStretch();
  layout->addWidget(status_);
}

void CSplashDlg::SetTableText(const QString& name) {
  status_->setText(QString("Loading table: %1 ......").arg(name));
  // Paints at once instead of waiting for the next paint event.
  status_->repaint();
  emit TableTextShown(name);
}

QString CSplashDlg::StatusText() const { return status_->text(); }

bool CSplashDlg::RunLoad(QString& error) {
  QThread thread;
  CLoadService service(gc_user.GetUserId(), gc_user.GetAccessLevel());
  service.moveToThread(&thread);
  bool ok = false;
  QEventLoop loop;
  connect(&thread, &QThread::started, &service, &CLoadService::Run);
  connect(&service, &CLoadService::TableText, this, &CSplashDlg::SetTableText, Qt::QueuedConnection);
  // Queued to the loop's thread: ok and error are written there, and a Finished emitted before
  // exec() waits in the queue instead of quitting a loop that has not started.
  connect(
      &service, &CLoadService::Finished, &loop,
      [&](bool loaded, const QString& text) {
        ok = loaded;
        error = text;
        loop.quit();
      },
      Qt::QueuedConnection);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  thread.start();
  loop.exec();
  thread.quit();
  // The thread and the service are locals, so the thread must have ended before they are
  // destroyed.
  thread.wait();
  QApplication::restoreOverrideCursor();
  return ok;
}
