/*
 * Turns a job's step count and the caller's clock readings into the text shown while it runs.
 */
#include "server/gui/JobProgress.h"

#include <QString>
#include <cstdio>

namespace {

std::string Elapsed(std::chrono::seconds elapsed) {
  const long long seconds = elapsed.count() < 0 ? 0 : elapsed.count();
  char text[32];
  // 3725 seconds give 01:02:05; hours do not wrap, so 360000 seconds give 100:00:00.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

const std::string& CJobProgress::Start(int total, Clock::time_point now) {
  counter_ = 0;
  total_ = total;
  start_ = now;
  shown_ = runningText_;
  return shown_;
}

std::optional<std::string> CJobProgress::Step(Clock::time_point now) {
  if (counter_ >= total_) return std::nullopt;
  // Counted before the texts are compared, so steps that show nothing new still use up the total.
  ++counter_;
  std::string text = runningText_ + " " + Elapsed(std::chrono::duration_cast<std::chrono::seconds>(now - start_));
  if (QString::fromStdString(text).compare(QString::fromStdString(shown_), Qt::CaseInsensitive) == 0)
    return std::nullopt;
  shown_ = text;
  return text;
}
