/*
 * Sleeps until the earliest due time, ticks one timer and looks again; Set, Kill and the
 * destructor wake the thread so that it takes in the change.
 */
#include "server/engine/EngineTimer.h"

#include <algorithm>

CEngineTimer::CEngineTimer(Tick tick) : tick_(std::move(tick)), thread_([this] { Loop(); }) {}

CEngineTimer::~CEngineTimer() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  // Must not run on the timer's own thread, which cannot join itself.
  thread_.join();
}

void CEngineTimer::Set(int timerId, std::chrono::milliseconds period) {
  {
    std::lock_guard lock(mutex_);
    timers_[timerId] = Timer{period, Clock::now() + period};
  }
  changed_.notify_all();
}

void CEngineTimer::Kill(int timerId) {
  {
    std::lock_guard lock(mutex_);
    timers_.erase(timerId);
  }
  changed_.notify_all();
}

bool CEngineTimer::IsSet(int timerId) const {
  std::lock_guard lock(mutex_);
  return timers_.count(timerId) != 0;
}

void CEngineTimer::Loop() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (timers_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // A copy: the timer may be killed while this thread waits.
    Clock::time_point due = Clock::time_point::max();
    for (const auto& [id, timer] : timers_) due = std::min(due, timer.due);
    if (changed_.wait_until(lock, due) != std::cv_status::timeout) continue;
    // The timers may have changed while waiting: find one that is due now.
    auto now = Clock::now();
    for (auto& [id, timer] : timers_) {
      if (timer.due > now) continue;
      int dueId = id;
      // Counted from now: a 1000 ms timer due at 5000 but handled at 5300 is next due at 6300.
      timer.due = now + timer.period;
      // Unlocked so that the tick can call Set or Kill; as these may change the map, the walk
      // breaks off afterwards.
      lock.unlock();
      tick_(dueId);
      lock.lock();
      break;
    }
  }
}
