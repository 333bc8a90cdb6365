#pragma once
// The countdown the logon dialog shows while it waits for the server: the
// time-out less the whole seconds gone since the test started, never below 0.

#include <chrono>
#include <string>

class CLogonCountdown {
 public:
  CLogonCountdown(int timeoutSeconds, std::chrono::steady_clock::time_point start);

  int Remaining(std::chrono::steady_clock::time_point now) const;
  // "Waiting for server response (%d sec)".
  static std::string Text(int remainingSeconds);

 private:
  int timeoutSeconds_;
  std::chrono::steady_clock::time_point start_;
};
