/*
 * Lets a newly started copy find out whether another one is running in the same folder. The
 * running copy listens on a socket there, sends each caller a fixed message, hangs up and runs
 * onCall_. The new copy connects, reads until the message is complete or a wait runs out, and
 * compares the two.
 */
#include "server/gui/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <cstring>

namespace {
constexpr int kAnswerWaitMs = 200;
}

QString CInstanceChannel::SocketPath(const std::string& folder) {
  // Short: a socket's path has room for about a hundred characters.
  return QString::fromStdString(folder) + "/KVServer.socket";
}

CInstanceChannel::CInstanceChannel(const std::string& folder, std::function<void()> onCall, QObject* parent)
    : QObject(parent), server_(std::make_unique<QLocalServer>()), onCall_(std::move(onCall)) {
  const QString path = SocketPath(folder);
  // On Unix a socket file left behind would make listen fail.
  QLocalServer::removeServer(path);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(path);
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* caller = server_->nextPendingConnection()) {
      // Connected before the hang-up, which may emit disconnected at once; deleteLater keeps the
      // caller usable for the rest of the pass.
      connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
      caller->write(kInstanceMessage);
      caller->flush();
      caller->disconnectFromServer();
      if (onCall_) onCall_();
    }
  });
}

CInstanceChannel::~CInstanceChannel() = default;

bool CInstanceChannel::Listening() const { return server_->isListening(); }

bool CInstanceChannel::CallRunningCopy(const std::string& folder) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath(folder));
  if (!socket.waitForConnected(kAnswerWaitMs)) return false;
  QByteArray answer;
  while (answer.size() < static_cast<qsizetype>(std::strlen(kInstanceMessage)) &&
         socket.waitForReadyRead(kAnswerWaitMs))
    answer += socket.readAll();
  // Takes bytes that had arrived before a wait began and so raised no new readyRead.
  answer += socket.readAll();
  return answer == kInstanceMessage;
}
