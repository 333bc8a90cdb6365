/*
 * One mutex keeps lines from different threads apart and guards the exit flag, which OnExitPoint
 * sets and WaitForExitPoint checks; it is never cleared, so later waits return true at once.
 */
#include "server/ConsoleSink.h"

#include <cstdio>

void CConsoleSink::OnLine(const ActivityLine& line) {
  std::lock_guard lock(mutex_);
  std::fwrite(line.line.data(), 1, line.line.size(), stdout);
  std::fflush(stdout);
}

void CConsoleSink::OnProgress(const engine::Progress&) {}

void CConsoleSink::OnExitPoint() {
  std::lock_guard lock(mutex_);
  exit_ = true;
  exitReached_.notify_all();
}

bool CConsoleSink::Confirm(const std::string&) { return true; }

bool CConsoleSink::WaitForExitPoint(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return exitReached_.wait_for(lock, timeout, [this] { return exit_; });
}
