#include "server/engine/UnreadMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace {

bool IsLineFree(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

CUnreadMessages::CUnreadMessages(std::string file) : file_(std::move(file)) {
  std::ifstream in(file_);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.rfind('\t');
    if (tab != std::string::npos) messages_.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
}

void CUnreadMessages::Remember(const std::string& mailbox, const std::string& uidl) {
  std::lock_guard lock(mutex_);
  const bool added = messages_.emplace(mailbox, uidl).second;
  if (added && IsLineFree(mailbox) && IsLineFree(uidl) && uidl.find('\t') == std::string::npos) Append(mailbox, uidl);
}

bool CUnreadMessages::Knows(const std::string& mailbox, const std::string& uidl) const {
  std::lock_guard lock(mutex_);
  return messages_.count({mailbox, uidl}) != 0;
}

// One write of the whole line, appended, so that a line is never split; a
// file that cannot be written leaves the message remembered in memory only.
void CUnreadMessages::Append(const std::string& mailbox, const std::string& uidl) const {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string line = mailbox + '\t' + uidl + '\n';
  [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
  ::close(fd);
}
