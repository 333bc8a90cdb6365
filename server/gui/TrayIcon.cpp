/*
 * Wraps Qt's tray icon around a menu owned elsewhere, which must outlive it; nothing is shown
 * until the first SetIcon.
 */
#include "server/gui/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

CTrayIcon::CTrayIcon(QMenu& menu, QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(this)), menu_(menu) {
  icon_->setContextMenu(&menu_);
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::DoubleClick) return;
    // Separators are skipped, so the first real item runs even if a separator stands above it.
    for (QAction* item : menu_.actions())
      if (!item->isSeparator()) {
        item->trigger();
        return;
      }
  });
}

CTrayIcon::~CTrayIcon() { icon_->hide(); }

bool CTrayIcon::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void CTrayIcon::SetIcon(int image, const QString& tip) {
  image_ = image;
  QStyle* style = QApplication::style();
  // Every value but 1 gets the stop picture, though Image() returns the number as given.
  icon_->setIcon(style->standardIcon(image == 1 ? QStyle::SP_MediaPlay : QStyle::SP_MediaStop));
  icon_->setToolTip(tip.left(127));
  if (Available()) icon_->show();
}

QString CTrayIcon::Tip() const { return icon_->toolTip(); }
