#pragma once
// CEngineTimer: the engine's two periodic timers (1: e-mail poll, 3: queue),
// ticking on a thread of their own. A timer keeps ticking every period until
// it is killed; setting it again starts its period anew.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class CEngineTimer {
 public:
  using Tick = std::function<void(int timerId)>;

  explicit CEngineTimer(Tick tick);
  CEngineTimer(const CEngineTimer&) = delete;
  CEngineTimer& operator=(const CEngineTimer&) = delete;
  // Stops the ticks; a tick in progress ends first.
  ~CEngineTimer();

  void Set(int timerId, std::chrono::milliseconds period);
  void Kill(int timerId);
  bool IsSet(int timerId) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    std::chrono::milliseconds period;
    Clock::time_point due;
  };
  void Loop();

  Tick tick_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int, Timer> timers_;
  bool ending_ = false;
  std::thread thread_;
};
