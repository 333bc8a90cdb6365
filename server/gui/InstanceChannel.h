#pragma once
// CInstanceChannel: how a second copy of the server reaches the running one:
// a local socket in the server's folder. The running copy answers a caller
// with the instance message's name and shows its main window; the second
// copy waits at most 200 ms for that answer.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class CInstanceChannel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kInstanceMessage = "KV SERVER-8B953F45_8A03_11DA_A1B8_444553540000";

  // Listens in `folder` (the caller holds the instance lock, so a socket left
  // by an ended copy is replaced); `onCall` runs for each caller.
  CInstanceChannel(const std::string& folder, std::function<void()> onCall, QObject* parent = nullptr);
  ~CInstanceChannel() override;
  bool Listening() const;

  // The second copy: true when a running copy answered.
  static bool CallRunningCopy(const std::string& folder);

 private:
  static QString SocketPath(const std::string& folder);

  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onCall_;
};
