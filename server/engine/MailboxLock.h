#pragma once
// CMailboxLock: a database advisory lock on one POP3 account, held on a
// database connection of its own while a session reads the mailbox, so that
// two servers (on two machines) sharing the database never read the same
// mailbox at once. The object gives the lock back when it goes; a lost
// connection gives it back too.

#include <cstdint>
#include <string>
#include <string_view>

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"

// What names one mailbox whatever way its server is written: the login
// (lower-cased), the server's address and the port.
struct MailboxIdentity {
  std::string login;
  std::string address;
  int port = 0;

  friend bool operator==(const MailboxIdentity&, const MailboxIdentity&) = default;
};

// The identity of the account (server, login, port). The server name is
// resolved: of several addresses the first IPv4 one in numeric order is
// taken, else the first IPv6 one (an IPv4-mapped address counts as IPv4), so
// "localhost" and "127.0.0.1" name one mailbox. A name that does not resolve
// stands for itself, lower-cased. Port 0 is POP3's own port, 110.
MailboxIdentity IdentifyMailbox(std::string_view server, std::string_view login, int port);

class CMailboxLock {
 public:
  // Tries to take the lock of the account (server, login, port) without
  // waiting. Throws ComError or TextError when the database cannot be asked.
  [[nodiscard]] static CMailboxLock TryLock(std::string_view server, std::string_view login, int port);

  CMailboxLock(CMailboxLock&& other) noexcept;
  CMailboxLock& operator=(CMailboxLock&&) = delete;
  ~CMailboxLock();

  bool Held() const { return held_; }

 private:
  CMailboxLock(ComPtr<IBase> connection, std::uint64_t key, bool held)
      : connection_(std::move(connection)), key_(key), held_(held) {}

  ComPtr<IBase> connection_;
  std::uint64_t key_ = 0;
  bool held_ = false;
};
