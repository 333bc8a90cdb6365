/*
 * Keeps mailbox and UIDL pairs in one set under one lock, so remembering a message twice changes
 * nothing.
 */
#include "server/engine/UnreadMessages.h"

void CUnreadMessages::Remember(const std::string& mailbox, const std::string& uidl) {
  std::lock_guard lock(mutex_);
  messages_.emplace(mailbox, uidl);
}

bool CUnreadMessages::Knows(const std::string& mailbox, const std::string& uidl) const {
  std::lock_guard lock(mutex_);
  return messages_.count({mailbox, uidl}) != 0;
}
