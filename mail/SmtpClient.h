#pragma once
// An SMTP connection over libcurl: login once, then any number of messages,
// then QUIT. When the server has closed an idle connection, the next message
// opens a new one with the same settings.

#include <functional>
#include <memory>

#include "mail/CurlConnection.h"
#include "mail/WireMessage.h"

namespace kvmail {

class SmtpClient {
 public:
  // Asked during a transfer; false stops it.
  using KeepGoing = std::function<bool()>;

  // Connects, secures and logs in; `keepGoing` false stops a server that is
  // slow to answer. Throws TextError with libcurl's text and the server's reply.
  void Open(const ServerAddress& address, const KeepGoing& keepGoing = {});
  bool IsOpen() const { return connection_ != nullptr; }

  // Told each new percentage of the message sent (0 to 100).
  using OnPercent = std::function<void(int percent)>;
  // Sends one message. Throws TextError when it was not accepted.
  void Send(const WireMessage& message, const KeepGoing& keepGoing, const OnPercent& onPercent);

  // QUIT; false when the server did not end the session cleanly. The
  // connection is closed either way.
  bool Quit();
  // Closes without QUIT.
  void Drop() { connection_.reset(); }

 private:
  std::unique_ptr<CurlConnection> connection_;
};

}  // namespace kvmail
