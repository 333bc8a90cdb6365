/*
 * Starts a thread for each job and lists it, under a mutex, with a shared flag the thread sets as
 * its last step; Launch can thus join ended threads without waiting for a running job.
 */
#include "server/engine/JobThreads.h"

#include <system_error>

#include "com/Com.h"

CJobThreads::~CJobThreads() { JoinAll(); }

bool CJobThreads::Launch(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  JoinFinishedLocked();
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([job = std::move(job), done] {
      CoInitialize();
      job();
      CoUninitialize();
      done->store(true);
    });
    jobs_.push_back(Job{std::move(thread), done});
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void CJobThreads::JoinFinishedLocked() {
  const std::thread::id self = std::this_thread::get_id();
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (it->done->load() && it->thread.get_id() != self) {
      it->thread.join();
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
}

void CJobThreads::JoinAll() {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) return;
      // The job is taken off the list and joined without the mutex, so a job still running can
      // call Launch; the loop then finds the new entry too.
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.thread.joinable()) job.thread.join();
  }
}
