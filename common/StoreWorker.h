#pragma once
// CStoreWorker: a thread with COM initialised for it that runs one job at a
// time, for the work that stores a record while its caller goes on: the mail
// server's message stores and automatic replies, the file import's stores.
// Its user waits for a job's end before it begins the next.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CStoreWorker {
 public:
  // Throws std::system_error when no thread can be made.
  CStoreWorker();
  CStoreWorker(const CStoreWorker&) = delete;
  CStoreWorker& operator=(const CStoreWorker&) = delete;
  // Finishes the job in hand, then ends the thread.
  ~CStoreWorker();

  // Begins the job; the one begun before must have been waited for. The job
  // throws nothing.
  void Begin(std::function<void()> job);
  // Returns once the job begun last has ended (at once when there is none).
  void Wait();
  // True while the job begun last runs.
  bool Busy();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;
};
