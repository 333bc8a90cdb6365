#pragma once
// CJobProgress: the text of one bar of the progress panel while its job runs:
// the steps counted against the job's total, and the time since the job's
// start shown as "<running text> %H:%M:%S" once a second at most (a step in
// the same second as the last shown text changes nothing).

#include <chrono>
#include <optional>
#include <string>

class CJobProgress {
 public:
  using Clock = std::chrono::steady_clock;

  // runningText: "Receiving e-mails..." or "Reparsing database...".
  explicit CJobProgress(std::string runningText) : runningText_(std::move(runningText)) {}

  // The job starts with `total` steps to go; returns the text to show.
  const std::string& Start(int total, Clock::time_point now);
  // One step: the text to show when it differs (ignoring case) from the one
  // shown last; nothing once the total is reached.
  std::optional<std::string> Step(Clock::time_point now);

 private:
  std::string runningText_;
  int counter_ = 0;
  int total_ = 0;
  Clock::time_point start_{};
  std::string shown_;
};
