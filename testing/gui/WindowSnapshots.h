#pragma once
// Saves every top-level window the process shows as a PNG in the folder that
// KV_SCREENSHOT_DIR names, once it has been laid out and painted. File names
// are "<test>-<window>.png" (the window's object name, else its class), with
// a number added when a test shows the same window again.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;

class WindowSnapshots : public QObject {
  Q_OBJECT

 public:
  // Watches the application when KV_SCREENSHOT_DIR is set; does nothing otherwise.
  static void InstallIfWanted();
  // Saves the window now (a test calls it for a window whose look matters at a
  // moment other than its first showing). Nothing without KV_SCREENSHOT_DIR.
  static void Save(QWidget* window, const QString& name = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WindowSnapshots(QString folder);
  void Take(QPointer<QWidget> window, const QString& name);

  QString folder_;
  QSet<QString> taken_;
};
