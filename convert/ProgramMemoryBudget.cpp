/*
 * Hands out shares of a byte budget: Take adds to held_, the Share's destructor subtracts the same
 * amount and wakes the waiters.
 */
#include "convert/ProgramMemoryBudget.h"

#include <algorithm>
#include <utility>

namespace kvconvert {

// The source is left without a budget, so the bytes are given back once.
ProgramMemoryBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}

ProgramMemoryBudget::Share::~Share() {
  if (budget_) budget_->Give(bytes_);
}

ProgramMemoryBudget& ProgramMemoryBudget::OfProcess() {
  static ProgramMemoryBudget budget(kProcessBytes);
  return budget;
}

ProgramMemoryBudget::Share ProgramMemoryBudget::Take(std::size_t bytes,
                                                     std::chrono::steady_clock::time_point deadline) {
  // Uncapped, a request above bytes_ would never satisfy fits, even with held_ at 0.
  const std::size_t wanted = std::min(bytes, bytes_);
  std::unique_lock lock(mutex_);
  const auto fits = [&] { return held_ + wanted <= bytes_; };
  if (deadline == std::chrono::steady_clock::time_point::max())
    changed_.wait(lock, fits);
  else if (!changed_.wait_until(lock, deadline, fits))
    return Share();
  held_ += wanted;
  return Share(*this, wanted);
}

void ProgramMemoryBudget::Give(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    held_ -= bytes;
  }
  // Waiters want different amounts, so one release may let several proceed.
  changed_.notify_all();
}

}  // namespace kvconvert
