#pragma once
// Cancelling, from another thread, the calls a worker thread makes into the
// libraries, as COM's call cancellation lets a client stop a call it waits
// for. The window that waits for a worker keeps a CallCancel and hands it to
// the worker, which makes it its thread's own for the time of its calls
// (Scope). A library that waits on a peer during such a call (the database
// engine for a statement) holds a Wait meanwhile. Cancel interrupts the wait
// in progress and refuses every later one, so the worker's calls end soon,
// each failing as cancelled.
//
// The state lives here, in the one runtime of the process, so that the
// worker's libraries and the window see the same thread slot.

#include <functional>
#include <memory>
#include <mutex>

#include "com/Export.h"

class KVCOM_API CallCancel {
 public:
  // Any thread: marks the calls as cancelled and runs the interrupt of the
  // wait in progress, if any, on the calling thread.
  void Cancel();
  bool IsCancelled() const;

  // The calling thread's cancel; nullptr outside every Scope.
  static CallCancel* Current();

  // Makes `cancel` the calling thread's for its lifetime (null: none).
  class KVCOM_API Scope {
   public:
    explicit Scope(std::shared_ptr<CallCancel> cancel);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<CallCancel> cancel_;
    CallCancel* previous_;
  };

  // A wait of the calling thread that its cancel interrupts with `interrupt`
  // (which must not wait on the waiting thread). The interrupt is never run
  // after the Wait is gone.
  class KVCOM_API Wait {
   public:
    explicit Wait(std::function<void()> interrupt);
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // The thread's calls were cancelled before the wait began: do not wait.
    bool Refused() const { return refused_; }

   private:
    CallCancel* cancel_;
    std::function<void()> interrupt_;
    const std::function<void()>* outer_ = nullptr;  // the wait this one is inside
    bool refused_ = false;
  };

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  const std::function<void()>* interrupt_ = nullptr;
};
