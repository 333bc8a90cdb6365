#pragma once
// CConsoleSink: the activity pane of the server without windows: every
// activity line goes to standard output, progress nowhere; stop questions
// are answered Yes; the exit point is remembered for the main thread.

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "server/engine/EngineSink.h"

class CConsoleSink : public IEngineSink {
 public:
  void OnLine(const ActivityLine& line) override;
  void OnProgress(const engine::Progress& progress) override;
  void OnExitPoint() override;
  bool Confirm(const std::string& question) override;

  // Waits up to `timeout` for the exit point; true once it was reached.
  bool WaitForExitPoint(std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable exitReached_;
  bool exit_ = false;
};
