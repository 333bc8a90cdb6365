#pragma once
// CUnreadMessages: the messages of each mailbox that the server has found it
// cannot read or fetch and leaves where they are, by their UIDLs, so that
// each is fetched (and told in the log) once only while the program runs.
// Shared by the engine's sessions; any thread may use it.

#include <mutex>
#include <set>
#include <string>
#include <utility>

class CUnreadMessages {
 public:
  // `mailbox` names the account (server, login and port), `uidl` the message.
  void Remember(const std::string& mailbox, const std::string& uidl);
  bool Knows(const std::string& mailbox, const std::string& uidl) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::pair<std::string, std::string>> messages_;
};
