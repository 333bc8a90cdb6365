#pragma once
// CMailSendReport: who got a message of a send to several addresses and who
// did not, and why; the text the Send E-mail dialog shows when not every
// address got its message.

#include <string>
#include <vector>

class CMailSendReport {
 public:
  struct Failure {
    std::string address;
    std::string reason;

    bool operator==(const Failure&) const = default;
  };

  void Sent(const std::string& address) { sent_.push_back(address); }
  void Failed(const std::string& address, const std::string& reason) { failed_.push_back({address, reason}); }

  const std::vector<std::string>& SentTo() const { return sent_; }
  const std::vector<Failure>& NotSent() const { return failed_; }
  bool AllSent() const { return failed_.empty(); }

  // "The message was sent to 4 of 5 recipients.", then the addresses that
  // got it and those that did not, each of these with its reason.
  std::string Text() const;

 private:
  std::vector<std::string> sent_;
  std::vector<Failure> failed_;
};
