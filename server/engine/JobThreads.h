#pragma once
// CJobThreads: the engine's worker threads. Each job runs on a thread of its
// own with COM initialised for it; finished threads are joined when the next
// job is begun, and JoinAll waits for every job, those begun meanwhile too.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class CJobThreads {
 public:
  CJobThreads() = default;
  CJobThreads(const CJobThreads&) = delete;
  CJobThreads& operator=(const CJobThreads&) = delete;
  ~CJobThreads();

  // Begins the job; false when no thread could be created.
  bool Launch(std::function<void()> job);
  // Waits until every job has ended. Not to be called from a job.
  void JoinAll();

 private:
  struct Job {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void JoinFinishedLocked();

  std::mutex mutex_;
  std::list<Job> jobs_;
};
