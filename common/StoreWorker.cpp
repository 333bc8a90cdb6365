/*
 * Passes one job at a time to a single thread, with busy_ marking a job from Begin until it has
 * ended.
 */
#include "common/StoreWorker.h"

#include <utility>

#include "com/Com.h"

// thread_ is the last member declared, so the mutex, condition and flags exist before Loop uses
// them.
CStoreWorker::CStoreWorker() : thread_([this] { Loop(); }) {}

CStoreWorker::~CStoreWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CStoreWorker::Begin(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  changed_.notify_all();
}

void CStoreWorker::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

bool CStoreWorker::Busy() {
  std::lock_guard lock(mutex_);
  return busy_;
}

void CStoreWorker::Loop() {
  CoInitialize();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || quit_; });
    // Tests busy_, not quit_, so a job begun before destruction still runs.
    if (!busy_) break;
    std::function<void()> job = std::move(job_);
    // Unlocked while the job runs, so Busy can answer meanwhile.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
  lock.unlock();
  CoUninitialize();
}
