#pragma once
// CInboxSenderBound: how much one sender may put into the Inbox. What the
// sender's entries keep of the last 24 hours (the database says, once per
// sender and session) and what this session has given the Inbox of its mail
// so far must stay below the bound for a message of it to go in; so a
// sender puts in at most the bound and one message more a day. The rest
// waits in the mailbox. One session's object, asked by its store workers:
// the messages of one sender are asked for in the mailbox's order, one
// after the other (CAccountSession::StoresMeet).

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class CInboxSenderBound {
 public:
  // `limitBytes` below 1: no bound.
  explicit CInboxSenderBound(std::int64_t limitBytes) : limit_(limitBytes) {}

  // True when a message of `bytes` from `sender` (an address; letter case
  // does not count) may go into the Inbox now: it is then counted. Throws
  // ComError or TextError when the database cannot be asked.
  bool Take(const std::string& sender, std::int64_t bytes);
  // The bytes counted for the sender so far.
  std::int64_t Used(const std::string& sender) const;
  std::int64_t Limit() const { return limit_; }

 private:
  static std::int64_t StoredLastDay(const std::string& sender);

  const std::int64_t limit_;
  mutable std::mutex mutex_;
  std::map<std::string, std::int64_t> used_;
};
