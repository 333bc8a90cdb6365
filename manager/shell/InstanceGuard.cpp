/*
 * Lets a lock file decide which copy is the first and a local socket carry the request of a later
 * one. Acquire either takes the lock and listens, or connects as a client, sends one line and
 * returns false. In the first copy OnConnection compares that line, brings the window forward,
 * sends the same line back and emits Activated.
 */
#include "manager/shell/InstanceGuard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "manager/controls/AppPaths.h"

namespace {

// The text a running copy returns to show that it came forward.
constexpr char kInstanceMessage[] = "CLIENT FOR HIROBE-099FA840-B10D-11D3-BC36-006067709675\n";
// Applies to each of the three waits in Acquire separately.
constexpr int kAnswerWaitMs = 200;

QString SocketPath(const QString& folder) { return QDir(folder).filePath("Manager.instance"); }

void BringForward(QWidget& window) {
  // Clears only the minimized bit, so a maximized window comes back maximized.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

CInstanceGuard::CInstanceGuard(QString folder)
    : folder_(std::move(folder)), lock_(QDir(folder_).filePath("MYAPPNAME-099FA840-B10D-11D3-BC36-006067709675.lock")) {
  // Only a lock whose process has gone is stale, however old it is.
  lock_.setStaleLockTime(0);
}

CInstanceGuard::~CInstanceGuard() = default;

QString CInstanceGuard::DefaultFolder() { return QString::fromStdString(GetAppFolder()); }

bool CInstanceGuard::Acquire() {
  QDir().mkpath(folder_);
  if (lock_.tryLock(0)) {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Done only with the lock held, so the socket removed cannot be that of another running copy.
    QLocalServer::removeServer(SocketPath(folder_));  // left by a copy that crashed
    server_->listen(SocketPath(folder_));
    connect(server_.get(), &QLocalServer::newConnection, this, &CInstanceGuard::OnConnection);
    return true;
  }
  QLocalSocket socket;
  socket.connectToServer(SocketPath(folder_));
  if (socket.waitForConnected(kAnswerWaitMs)) {
    socket.write(kInstanceMessage);
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.waitForReadyRead(kAnswerWaitMs);
  }
  return false;
}

void CInstanceGuard::SetWindow(QWidget* window) { window_ = window; }

void CInstanceGuard::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // A line may arrive in pieces; an incomplete one waits for the next readyRead.
      if (!socket->canReadLine()) return;
      const QByteArray request = socket->readLine();
      // The QPointer turns null when the window is destroyed. Without a window, or with another
      // text, the connection closes unanswered.
      if (request == kInstanceMessage && window_) {
        BringForward(*window_);
        socket->write(kInstanceMessage);
        socket->flush();
        emit Activated();
      }
      socket->disconnectFromServer();
    });
  }
}
