#include "server/ConsoleSink.h"

#include <cstdio>

#include "server/engine/EngineEvents.h"

void CConsoleSink::OnReport(const EngineReport& report) {
  std::lock_guard lock(mutex_);
  if (!report.line.empty()) {
    std::fwrite(report.line.data(), 1, report.line.size(), stdout);
    std::fflush(stdout);
  }
  if (report.code == engine::kEventExitPoint) {
    exit_ = true;
    exitReached_.notify_all();
  }
}

bool CConsoleSink::Confirm(const std::string&) { return true; }

bool CConsoleSink::WaitForExitPoint(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return exitReached_.wait_for(lock, timeout, [this] { return exit_; });
}
