#pragma once
// ProgramMemoryBudget: the address space the converter programs of this
// process may have between them at once. Each program is limited on its own
// (ProgramLimits); the threads of a mail session convert four documents at
// once, and four hostile documents, each swelling its program to that limit,
// took the machine 1.9 GiB. A program run holds its address-space limit from
// the budget for as long as it runs, and waits while the runs of the other
// threads hold too much of it.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace kvconvert {

class ProgramMemoryBudget {
 public:
  // Three times a program's own limit: three documents swell to it at
  // once, the others wait (a resume's conversion takes a second or two).
  static constexpr std::size_t kProcessBytes = std::size_t{3} << 29;

  // What one run holds; given back when it goes.
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept;
    Share& operator=(Share&&) = delete;
    ~Share();
    // Whether the run may begin: false when the deadline passed first.
    explicit operator bool() const { return budget_ != nullptr; }

   private:
    friend class ProgramMemoryBudget;
    Share(ProgramMemoryBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}
    ProgramMemoryBudget* budget_ = nullptr;
    std::size_t bytes_ = 0;
  };

  explicit ProgramMemoryBudget(std::size_t bytes) : bytes_(bytes) {}
  ProgramMemoryBudget(const ProgramMemoryBudget&) = delete;
  ProgramMemoryBudget& operator=(const ProgramMemoryBudget&) = delete;

  // The budget the converters of this process share.
  static ProgramMemoryBudget& OfProcess();

  // Waits until `bytes` fit beside what the others hold, or until the
  // deadline; a run limited to more than the whole budget (or not at all)
  // waits until it is alone.
  [[nodiscard]] Share Take(std::size_t bytes, std::chrono::steady_clock::time_point deadline);

 private:
  void Give(std::size_t bytes);

  const std::size_t bytes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t held_ = 0;
};

}  // namespace kvconvert
