/*
 * Turns a start time and a time-out into the seconds left and the waiting text.
 */
#include "manager/shell/LogonCountdown.h"

#include <algorithm>

CLogonCountdown::CLogonCountdown(int timeoutSeconds, std::chrono::steady_clock::time_point start)
    : timeoutSeconds_(timeoutSeconds), start_(start) {}

int CLogonCountdown::Remaining(std::chrono::steady_clock::time_point now) const {
  // The cast drops fractions: of 30 seconds, 2.9 gone leave 28.
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
  return static_cast<int>(std::max<long long>(0, timeoutSeconds_ - elapsed));
}

std::string CLogonCountdown::Text(int remainingSeconds) {
  return "Waiting for server response (" + std::to_string(remainingSeconds) + " sec)";
}
