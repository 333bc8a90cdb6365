/*
 * Runs document conversions on threads that each hold one converter, with a handle through which
 * the caller waits for a result or gives it up. Convert queues a shared Job, a Loop thread takes
 * it and runs ConvertHere, and WaitFor copies out the outcome. The queue, the quit flag and the
 * job states change only under one mutex, and one condition variable announces those changes.
 */
#include "server/engine/ConverterPool.h"

#include <utility>

#include "convert/KVConvert.h"

CConverterPool::Conversion::~Conversion() {
  // A Conversion that was moved from holds a null job_ and has nothing to drop.
  if (job_) pool_->Drop(*job_);
}

const std::string& CConverterPool::Conversion::Path() const { return job_->path; }

CConverterPool::Outcome CConverterPool::Conversion::Wait() { return pool_->WaitFor(*job_); }

CConverterPool::CConverterPool(std::vector<ComPtr<IConvert>> converters) : converters_(std::move(converters)) {
  try {
    for (const ComPtr<IConvert>& converter : converters_)
      threads_.emplace_back([this, &converter = *converter.Get()] { Loop(converter); });
  } catch (...) {
    // The destructor does not run when the constructor throws, and destroying a joinable
    // std::thread ends the program, so the threads already started are joined here.
    Stop();
    throw;
  }
}

CConverterPool::~CConverterPool() { Stop(); }

void CConverterPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
}

CConverterPool::Conversion CConverterPool::Convert(std::string path, std::chrono::milliseconds within) {
  auto job = std::make_shared<Job>();
  job->path = std::move(path);
  job->within = within;
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(job);
  }
  // Loop threads and callers in WaitFor or Drop sleep on the same condition variable; waking just
  // one could wake a caller that has no use for a new job.
  changed_.notify_all();
  return Conversion(*this, std::move(job));
}

CConverterPool::Outcome CConverterPool::ConvertHere(IConvert& converter, const std::string& path,
                                                    std::chrono::milliseconds within) {
  Outcome outcome;
  const ComPtr<IConvertWithin> bounded = QueryTo<IConvertWithin>(&converter);
  const auto began = std::chrono::steady_clock::now();
  outcome.result =
      bounded ? bounded->ProcessWithin(Bstr(path), static_cast<LONG>(within.count())) : converter.Process(Bstr(path));
  outcome.took = std::chrono::steady_clock::now() - began;
  // The converter's error object is on this thread: taken before anything else runs here.
  if (FAILED(outcome.result)) outcome.error.emplace(E_FAIL);
  return outcome;
}

CConverterPool::Outcome CConverterPool::WaitFor(Job& job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&job] { return job.state == JobState::Done; });
  return job.outcome;
}

void CConverterPool::Drop(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.state == JobState::Waiting) {
    // The job stays in the queue; Loop discards it when it reaches the front.
    job.state = JobState::Dropped;
    return;
  }
  changed_.wait(lock, [&job] { return job.state != JobState::Running; });
}

void CConverterPool::Loop(IConvert& converter) {
  CoInitialize();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || quit_; });
    // Quitting counts only once the queue is empty, so jobs still waiting at Stop are converted
    // first.
    if (waiting_.empty()) break;
    std::shared_ptr<Job> job = std::move(waiting_.front());
    waiting_.pop_front();
    if (job->state == JobState::Dropped) continue;
    job->state = JobState::Running;
    // Unlocked while converting, so that other threads can take, add or drop jobs meanwhile.
    lock.unlock();
    Outcome outcome = ConvertHere(converter, job->path, job->within);
    lock.lock();
    job->outcome = std::move(outcome);
    job->state = JobState::Done;
    changed_.notify_all();
  }
  lock.unlock();
  CoUninitialize();
}
