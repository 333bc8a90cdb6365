#pragma once
// CConverterPool: threads of the e-mail session, each with COM initialised
// and a converter of its own, that turn the attachments of the messages read
// ahead into text while the session handles the messages before them. Jobs
// are taken in the order they were given. A converter object runs one call at
// a time, so a converter the session also calls itself may be one of them.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "com/Com.h"

struct IConvert;

class CConverterPool {
 public:
  // What IConvert::Process gave for one document; on failure, the E_FAIL
  // error with the error object the converter left on its thread.
  struct Outcome {
    HRESULT result = S_OK;
    std::optional<ComError> error;
    // How long the conversion ran.
    std::chrono::steady_clock::duration took{};
  };

 private:
  struct Job;

 public:
  // One document given to the pool. Dropped before a thread has taken it,
  // it is never converted; dropped while it is converted, it waits for the
  // end, so that the document's folder may go once it is dropped. It must be
  // dropped before its pool.
  class Conversion {
   public:
    Conversion(Conversion&&) noexcept = default;
    Conversion& operator=(Conversion&&) = delete;
    ~Conversion();

    const std::string& Path() const;
    // Waits for the conversion's end.
    Outcome Wait();

   private:
    friend class CConverterPool;
    Conversion(CConverterPool& pool, std::shared_ptr<Job> job) : pool_(&pool), job_(std::move(job)) {}

    CConverterPool* pool_;
    std::shared_ptr<Job> job_;
  };

  // One thread per converter. Throws std::system_error when a thread cannot
  // be made.
  explicit CConverterPool(std::vector<ComPtr<IConvert>> converters);
  CConverterPool(const CConverterPool&) = delete;
  CConverterPool& operator=(const CConverterPool&) = delete;
  // Finishes the conversions in hand, then ends the threads.
  ~CConverterPool();

  // Converts `path` into path + ".txt" (IConvert::Process) on the first free
  // thread, within the time given once it has begun.
  [[nodiscard]] Conversion Convert(std::string path, std::chrono::milliseconds within);
  // Converts `path` on the calling thread with the given converter, within
  // the time given, with the outcome a pool thread would give. A converter
  // that cannot bound its time runs under its own limits.
  static Outcome ConvertHere(IConvert& converter, const std::string& path, std::chrono::milliseconds within);

 private:
  enum class JobState { Waiting, Running, Done, Dropped };
  struct Job {
    std::string path;
    std::chrono::milliseconds within{};
    JobState state = JobState::Waiting;
    Outcome outcome;
  };

  // Ends the threads once no job waits.
  void Stop();
  void Loop(IConvert& converter);
  Outcome WaitFor(Job& job);
  void Drop(Job& job);

  std::vector<ComPtr<IConvert>> converters_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> waiting_;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};
