/*
 * Gathers engine events under one mutex and wakes waiting threads through one condition variable;
 * the flags they wait for are never cleared, so a wait begun after its event returns at once.
 */
#include "SessionEndSink.h"

void SessionEndSink::OnLine(const ActivityLine& line) {
  std::lock_guard lock(mutex_);
  lines_ += line.text + "\n";
  if (line.kind == engine::kLineRed) redLines_ += line.text + "\n";
}

void SessionEndSink::OnProgress(const engine::Progress& progress) {
  if (progress.step != engine::BarStep::kIdle) return;
  std::lock_guard lock(mutex_);
  sessionEnded_ = true;
  changed_.notify_all();
}

void SessionEndSink::OnExitPoint() {
  std::lock_guard lock(mutex_);
  exited_ = true;
  changed_.notify_all();
}

void SessionEndSink::WaitForSession() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return sessionEnded_; });
}

void SessionEndSink::WaitForExit() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return exited_; });
}

std::string SessionEndSink::Lines(bool redOnly) {
  std::lock_guard lock(mutex_);
  return redOnly ? redLines_ : lines_;
}

std::string SessionEndSink::LastLineWith(const std::string& text) {
  std::lock_guard lock(mutex_);
  // With lines_ "ab\ncd\n" and text "d", found is 4 and the line break before it is at 2, so start
  // is 3 and the result is "cd".
  const std::size_t found = lines_.rfind(text);
  if (found == std::string::npos) return {};
  const std::size_t begin = lines_.rfind('\n', found);
  const std::size_t start = begin == std::string::npos ? 0 : begin + 1;
  return lines_.substr(start, lines_.find('\n', found) - start);
}
