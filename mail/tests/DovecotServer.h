#pragma once
// A private Dovecot POP3 server on loopback, started from Debian's package with
// a configuration of its own: plain POP3 (offering STLS) and POP3S on free
// ports, the test certificate, any user name with the password "secret", and
// a maildir per user that the test fills.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestCertificate.h"
#include "testing/ChildProcess.h"

class DovecotServer {
 public:
  static constexpr const char* kPassword = "secret";

  // Starts the server in `folder` (which must be reachable by other users).
  DovecotServer(const std::string& folder, const TestCertificate& certificate);

  int pop3Port() const { return pop3Port_; }
  int pop3sPort() const { return pop3sPort_; }
  bool running() const { return running_; }

  // Delivers the messages (in this order) into the user's maildir.
  void Deliver(const std::string& user, const std::vector<std::string>& messages);
  // The messages still in the user's maildir (new and cur), as files.
  std::size_t StoredCount(const std::string& user) const;
  std::string Log() const;

 private:
  void Start(const TestCertificate& certificate);
  std::string Maildir(const std::string& user) const;

  std::string folder_;
  int pop3Port_ = 0;
  int pop3sPort_ = 0;
  unsigned mailUid_ = 0;
  unsigned mailGid_ = 0;
  std::map<std::string, long> delivered_;  // messages delivered per user so far
  bool running_ = false;
  std::unique_ptr<ChildProcess> process_;
};
