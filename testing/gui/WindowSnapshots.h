#pragma once
// Saves every top-level window the process shows as a PNG in the folder that
// KV_SCREENSHOT_DIR names. File names are "<Suite.Test>-<window>.png" (the
// window's object name, else its class), numbered from 2 when a test shows
// the same window again.
//
// A window is saved as soon as it has handled its own show (laid out, its
// showEvent done), without waiting for the event loop: a window a test shows
// and closes without spinning the loop is saved, and so is a modal dialog
// whatever closes it. When the event loop then runs while the window is still
// shown, it is saved again into the same file, as it looks once the show has
// settled (a maximized frame's final size, work the window queued at its
// show). A window still shown but never saved when a test ends is saved then.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;
class QWindow;

class WindowSnapshots : public QObject {
  Q_OBJECT

 public:
  // Watches the application when KV_SCREENSHOT_DIR is set; does nothing otherwise.
  static void InstallIfWanted();
  // Saves the window now (a test calls it for a window whose look matters at a
  // moment other than its showing). Nothing unless a folder is set.
  static void Save(QWidget* window, const QString& name = {});
  // Saves into `folder` from now on, watching the application if nothing did
  // yet; an empty folder stops the saving. Returns the folder used until then.
  static QString SetFolder(const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One showing of a window, and the file it is saved in.
  struct Showing {
    QPointer<QWidget> window;
    QString file;
    bool saved = false;
  };
  class TestEndListener;

  WindowSnapshots();
  static WindowSnapshots& Instance();

  void OnWidgetShown(QWidget* window);
  void OnNativeWindowShown(const QWindow* native);
  void SaveUnsavedShowings();
  // By value: the showing it names may move while the window paints.
  void TakeShowing(QWidget* window, QString file);
  // A new file name in the folder for the current test and this window name.
  QString NewFile(const QString& name);
  static bool Grab(QWidget* window, const QString& file);

  QString folder_;
  QSet<QString> used_;
  QHash<QWidget*, Showing> showings_;
};
