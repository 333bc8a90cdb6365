/*
 * Connects a cancel request to a wait on another thread through a thread-local pointer and a
 * mutex-guarded interrupt slot. Scopes and Waits save what they replace and put it back when
 * destroyed, so nested ones must end in reverse order.
 */
#include "com/CallCancel.h"

namespace {

thread_local CallCancel* t_current = nullptr;

}  // namespace

void CallCancel::Cancel() {
  // The lock keeps the wait, and what its interrupt uses, alive meanwhile.
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  // Runs with the mutex held, so the interrupt must not call back into this object or end a Wait
  // on it.
  if (interrupt_) (*interrupt_)();
}

bool CallCancel::IsCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

CallCancel* CallCancel::Current() { return t_current; }

CallCancel::Scope::Scope(std::shared_ptr<CallCancel> cancel) : cancel_(std::move(cancel)), previous_(t_current) {
  t_current = cancel_.get();
}

CallCancel::Scope::~Scope() { t_current = previous_; }

CallCancel::Wait::Wait(std::function<void()> interrupt) : cancel_(t_current), interrupt_(std::move(interrupt)) {
  if (!cancel_) return;
  std::lock_guard lock(cancel_->mutex_);
  if (cancel_->cancelled_) {
    refused_ = true;
    // Makes the destructor skip the restore, since this wait did not install its interrupt.
    cancel_ = nullptr;
    return;
  }
  outer_ = cancel_->interrupt_;
  cancel_->interrupt_ = &interrupt_;
}

CallCancel::Wait::~Wait() {
  if (!cancel_) return;
  std::lock_guard lock(cancel_->mutex_);
  cancel_->interrupt_ = outer_;
}
