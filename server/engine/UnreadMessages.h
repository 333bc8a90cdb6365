#pragma once
// CUnreadMessages: the messages of each mailbox that the server has found it
// cannot read or fetch and leaves where they are, by their UIDLs, so that
// each is fetched (and told in the log) once only. The list is kept in a
// file of the program folder, so that a restart does not fetch them again.
// Shared by the engine's sessions; any thread may use it.

#include <mutex>
#include <set>
#include <string>
#include <utility>

class CUnreadMessages {
 public:
  // Reads the messages remembered in `file` (one a line: the mailbox, a tab,
  // the UIDL); a missing or unreadable file remembers none.
  explicit CUnreadMessages(std::string file);

  // `mailbox` names the account (server, login and port), `uidl` the message.
  // The message is added to the file too, unless a line break in the names
  // or a tab in the UIDL would break its lines (then it is remembered while
  // the program runs).
  void Remember(const std::string& mailbox, const std::string& uidl);
  bool Knows(const std::string& mailbox, const std::string& uidl) const;

 private:
  void Append(const std::string& mailbox, const std::string& uidl) const;

  const std::string file_;
  mutable std::mutex mutex_;
  std::set<std::pair<std::string, std::string>> messages_;
};
