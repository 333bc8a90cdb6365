#pragma once
// Keeps the client to one running copy per user and data folder. The first
// copy holds a lock file and listens on a local socket beside it; a later copy
// finds the lock taken, asks the first through the socket to come forward
// and ends. The first copy answers only once it has a main window: while it
// is still in its logon nobody answers, and the later copy ends all the same.

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class CInstanceGuard : public QObject {
  Q_OBJECT

 public:
  // folder holds the lock file and the socket; by default the client's data folder.
  explicit CInstanceGuard(QString folder = DefaultFolder());
  ~CInstanceGuard() override;

  static QString DefaultFolder();

  // True when no other copy runs: this one now holds the lock and listens.
  // False when another copy holds it; that copy has been asked to come
  // forward (waiting at most 200 ms for its answer).
  bool Acquire();

  // The window to bring forward when a later copy starts; until it is set,
  // a later copy gets no answer.
  void SetWindow(QWidget* window);

 signals:
  // A later copy asked, and the window was brought forward.
  void Activated();

 private:
  void OnConnection();

  QString folder_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  QPointer<QWidget> window_;
};
