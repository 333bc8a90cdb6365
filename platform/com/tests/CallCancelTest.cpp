// Cancelling a thread's calls from another thread: the wait in progress is
// interrupted once, later waits are refused, and only the waits of threads in
// a scope of that cancel are touched.

#include <gtest/gtest.h>

#include <thread>

#include "com/CallCancel.h"

namespace {

TEST(CallCancel, InterruptsTheWaitInProgressOnceAndRefusesLaterOnes) {
  auto cancel = std::make_shared<CallCancel>();
  CallCancel::Scope scope(cancel);
  int interrupts = 0;
  {
    CallCancel::Wait wait([&] { ++interrupts; });
    EXPECT_FALSE(wait.Refused());
    std::thread([&] { cancel->Cancel(); }).join();
    EXPECT_EQ(interrupts, 1);
  }
  EXPECT_TRUE(cancel->IsCancelled());
  CallCancel::Wait later([&] { ++interrupts; });
  EXPECT_TRUE(later.Refused());
  cancel->Cancel();
  EXPECT_EQ(interrupts, 1) << "a refused wait is never interrupted";
}

TEST(CallCancel, TouchesOnlyTheWaitsOfItsOwnScope) {
  auto cancel = std::make_shared<CallCancel>();
  int interrupts = 0;
  {
    CallCancel::Scope scope(cancel);
    {
      CallCancel::Wait ended([&] { ++interrupts; });
    }
    {
      CallCancel::Scope inner(nullptr);
      EXPECT_EQ(CallCancel::Current(), nullptr);
      CallCancel::Wait unrelated([&] { ++interrupts; });
      cancel->Cancel();
      EXPECT_FALSE(unrelated.Refused());
    }
    EXPECT_EQ(CallCancel::Current(), cancel.get());
  }
  EXPECT_EQ(CallCancel::Current(), nullptr);
  EXPECT_EQ(interrupts, 0);
  std::thread([&] {
    CallCancel::Wait otherThread([&] { ++interrupts; });
    EXPECT_FALSE(otherThread.Refused());
  }).join();
}

}  // namespace
