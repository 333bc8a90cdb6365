// Several processes and threads writing one registry file at the same time
// lose none of each other's values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempRegistry.h"
#include "registry/Registry.h"

namespace {

using registry::Key;
using registry::Root;
using ::testing::SizeIs;

constexpr const char* kSharedKey = "Software\\Zelt Software\\Shared";

std::string ValueName(int writer, int index) { return "writer" + std::to_string(writer) + "-" + std::to_string(index); }

// Each writer puts its own number in the value names, so no two writers touch the same value. A
// value missing afterwards was therefore lost to another writer's save, not overwritten on
// purpose.
void WriteValues(int writer, int count) {
  Key key = Key::Create(Root::CurrentUser, kSharedKey);
  for (int i = 0; i < count; ++i) key.SetDword(ValueName(writer, i), static_cast<std::uint32_t>(i));
}

void ExpectAllValues(int writers, int count) {
  const auto key = Key::Open(Root::CurrentUser, kSharedKey);
  ASSERT_TRUE(key);
  // The count catches surplus names as well as lost ones; the loop then checks that each name
  // holds its own index.
  EXPECT_THAT(key->ValueNames(), SizeIs(writers * count));
  for (int writer = 0; writer < writers; ++writer) {
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(key->GetDword(ValueName(writer, i)), static_cast<std::uint32_t>(i)) << ValueName(writer, i);
    }
  }
}

// Child processes that all start working when the gate opens, so their
// writes really overlap.
class ChildProcesses {
 public:
  ChildProcesses() {
    if (::pipe(gate_) != 0) throw std::runtime_error("pipe failed");
  }
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;
  // The gate must open before the wait: children still blocked in read() would never exit and
  // waitpid() would hang. After OpenGateAndWait both steps find nothing left to do.
  ~ChildProcesses() {
    OpenGate();
    for (pid_t child : children_) ::waitpid(child, nullptr, 0);
  }

  void Start(const std::function<void()>& body) {
    const pid_t child = ::fork();
    // RunChild does not return, so the child never gets back into the test body or the parent's
    // bookkeeping.
    if (child == 0) RunChild(body);
    if (child < 0) throw std::runtime_error("fork failed");
    children_.push_back(child);
  }

  // Opens the gate and reports whether every child finished without an error.
  bool OpenGateAndWait() {
    OpenGate();
    bool allSucceeded = true;
    for (pid_t child : children_) {
      int status = 0;
      // The &= does not short-circuit, so the remaining children are still reaped after one has
      // failed. A child killed by a signal fails WIFEXITED and counts as an error.
      allSucceeded &= ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Forgets the reaped children so that the destructor does not wait for them a second time.
    children_.clear();
    return allSucceeded;
  }

 private:
  // The child first closes its inherited write end, because read() reports end of file only once
  // no process holds one open. It leaves through _exit, which skips the exit handlers and
  // destructors copied from the parent.
  [[noreturn]] void RunChild(const std::function<void()>& body) {
    ::close(gate_[1]);
    char ignored = 0;
    (void)::read(gate_[0], &ignored, 1);  // returns at end of file: the gate is open
    try {
      body();
      ::_exit(0);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "child %d: %s\n", static_cast<int>(::getpid()), error.what());
    } catch (...) {
      std::fprintf(stderr, "child %d: unknown exception\n", static_cast<int>(::getpid()));
    }
    ::_exit(1);
  }

  void OpenGate() {
    for (int& fd : gate_) {
      if (fd >= 0) ::close(fd);
      // Marking the end as closed makes a second call harmless; otherwise it could close an
      // unrelated descriptor that had reused the number.
      fd = -1;
    }
  }

  int gate_[2] = {-1, -1};
  std::vector<pid_t> children_;
};

TEST(ConcurrencyTest, TwoProcessesWritingAThousandValuesEachLoseNone) {
  TempRegistry registry;
  constexpr int kProcesses = 2;
  constexpr int kValuesEach = 1000;
  // Declared after the registry and so destroyed first: the children are waited for before the
  // temporary registry goes away.
  ChildProcesses children;
  for (int writer = 0; writer < kProcesses; ++writer) {
    children.Start([writer] { WriteValues(writer, kValuesEach); });
  }
  ASSERT_TRUE(children.OpenGateAndWait());
  ExpectAllValues(kProcesses, kValuesEach);
}

TEST(ConcurrencyTest, ThreadsWritingAndReadingAtOnceLoseNothing) {
  TempRegistry registry;
  constexpr int kThreads = 4;
  constexpr int kValuesEach = 100;
  std::vector<std::thread> threads;
  // One slot per thread, sized before any thread starts, so the threads need no lock to count
  // their errors.
  std::vector<int> readBackErrors(kThreads, 0);
  for (int writer = 0; writer < kThreads; ++writer) {
    threads.emplace_back([writer, &readBackErrors] {
      Key key = Key::Create(Root::CurrentUser, kSharedKey);
      for (int i = 0; i < kValuesEach; ++i) {
        key.SetDword(ValueName(writer, i), static_cast<std::uint32_t>(i));
        // Other threads keep writing between the set and this read, so it also checks that none of
        // them saved a version without the value.
        if (key.GetDword(ValueName(writer, i)) != static_cast<std::uint32_t>(i)) {
          ++readBackErrors[writer];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_THAT(readBackErrors, ::testing::Each(0));
  ExpectAllValues(kThreads, kValuesEach);
}

}  // namespace
