#pragma once
// CTrayIcon: the server's icon in the notification area, with the tray menu.
// Its image and tip say whether the engine runs ("Server started", "Server
// stopped"); a double click shows the main window.

#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

class CTrayIcon : public QObject {
  Q_OBJECT

 public:
  // `menu`: the tray menu, its first item the double click's command.
  CTrayIcon(QMenu& menu, QObject* parent = nullptr);
  ~CTrayIcon() override;

  // Image 0 (stopped) or 1 (started) with a tip of at most 127 characters.
  void SetIcon(int image, const QString& tip);
  int Image() const { return image_; }
  QString Tip() const;
  // Whether the desktop has a notification area to show the icon in.
  static bool Available();

 private:
  QSystemTrayIcon* icon_;
  QMenu& menu_;
  int image_ = -1;
};
