#pragma once
// The recipients of "Reply to All": every candidate's address, trimmed, in
// collection order, empty ones left out. The mail goes one message per
// address, so that no candidate sees another's address; an address holding
// a line break is refused (it would add header lines).

#include <string>
#include <vector>

class CBroadcastRecipients {
 public:
  void Add(const std::string& address);

  // One entry per message to send: the one recipient of that message.
  const std::vector<std::string>& Messages() const { return messages_; }
  // The addresses refused for a line break.
  const std::vector<std::string>& Refused() const { return refused_; }
  int Count() const { return static_cast<int>(messages_.size()); }

 private:
  std::vector<std::string> messages_;
  std::vector<std::string> refused_;
};
