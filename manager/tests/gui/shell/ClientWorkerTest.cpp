// The client's worker base: which failure of a worker's run reaches the
// window as which report, and how a stop request ends a run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/CallCancel.h"
#include "com/ComError.h"
#include "enginedb/NLEngineDb.h"
#include "manager/controls/ClientWorker.h"
#include "manager/tests/gui/ClientReportsRecorder.h"
#include "testing/RegistryScope.h"

namespace {

// The reports show this code in hexadecimal without a prefix, as "Code = 80004005".
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);
// An upper limit for a run that hangs; a run that ends normally does not wait for it.
constexpr int kPatienceMs = 60000;

// Runs `work` as a worker's run does; Stop cancels the calls when asked to.
class TestWorker : public CClientWorker {
 public:
  TestWorker(std::function<void()> work, bool stopCancelsCalls)
      : work_(std::move(work)), stopCancelsCalls_(stopCancelsCalls) {}
  // The wait has to be in this destructor: the thread uses work_ and ranThrough_, which are gone
  // by the time the base class is destroyed.
  ~TestWorker() override { wait(); }

  // The flag is a plain bool written by the worker's thread, so read it only after wait() has
  // returned.
  bool RanThrough() const { return ranThrough_; }

 protected:
  // RunWithCom gives true when the work returns and false when it throws. The name passed here
  // appears in the report of an unexpected error.
  void run() override { ranThrough_ = RunWithCom("CTest::Run()", work_); }
  void BreakOff() override {
    if (stopCancelsCalls_) CancelCalls();
  }

 private:
  std::function<void()> work_;
  bool stopCancelsCalls_;
  bool ranThrough_ = false;
};

// Runs the worker to its end and delivers its queued signals.
void RunToEnd(TestWorker& worker) {
  // The worker emits from its own thread, so its signals wait in this thread's queue. They are
  // delivered by hand after the run has ended, since no event loop is running here.
  worker.start();
  ASSERT_TRUE(worker.wait(QDeadlineTimer(kPatienceMs))) << "the run did not end";
  QCoreApplication::sendPostedEvents();
}

TEST(ClientWorkerTest, EachFailureOfTheRunReachesTheWindowAsItsReport) {
  RegistryScope registry;
  struct Case {
    const char* label;
    std::function<void()> work;
    bool handled;  // the window takes care of a COM error itself
    bool ranThrough;
    std::vector<std::string> reports;
  };
  // The kind of exception picks the report. A COM error shows code, source and description, but
  // one marked as timed out shows a fixed sentence instead of the database's words. A raised text
  // is shown as it is, and other exceptions name just the function.
  const Case cases[] = {
      {"nothing thrown", [] {}, false, true, {}},
      {"a COM error",
       [] { throw ComError(kFail, "NLFlow.Candidates", "Record was changed"); },
       false,
       false,
       {"box: Code = 80004005. Source = NLFlow.Candidates.\r\nDescription = Record was changed"}},
      {"a COM error of a statement that ran out of time",
       [] { throw ComError(kFail, "NLEngineDb", "canceling statement", static_cast<LONG>(DbError::kTimedOut)); },
       false,
       false,
       {"box: The database did not answer in time, so the work was stopped and nothing was changed in the "
        "database. Please try again later."}},
      {"a COM error the window takes care of",
       [] { throw ComError(kFail, "NLFlow.Candidates", "Record was changed"); },
       true,
       false,
       {}},
      {"a raised text",
       [] { throw TextError("Can't open file: /tmp/resume.doc"); },
       false,
       false,
       {"message: Can't open file: /tmp/resume.doc"}},
      {"a standard exception",
       [] { throw std::runtime_error("bad"); },
       false,
       false,
       {"report: Unexpected error in function CTest::Run()."}},
      {"anything else", [] { throw 42; }, false, false, {"report: Unexpected error in function CTest::Run()."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new recorder for each case keeps the reports of earlier cases out of the comparison.
    ClientReportsRecorder recorder;
    QObject window;
    TestWorker worker(c.work, false);
    int failures = 0;
    WorkerReports reports{[&] { ++failures; }, nullptr};
    if (c.handled) reports.handled = [](const ComError&) { return true; };
    // The reports are connected before the start, so that a failure early in the run is not
    // missed.
    ReportWorkerFailures(worker, window, "CTest::Run()", reports);
    RunToEnd(worker);
    EXPECT_EQ(worker.RanThrough(), c.ranThrough);
    // The failure callback runs once for a failed run, even when the window has handled the error
    // and no report is shown.
    EXPECT_EQ(failures, c.ranThrough ? 0 : 1);
    EXPECT_EQ(recorder.Seen(), c.reports);
  }
}

TEST(ClientWorkerTest, AStopRequestEndsTheRun) {
  struct Case {
    const char* label;
    bool stopCancelsCalls;
    // Gives true once the run sees the stop.
    std::function<bool(const CClientWorker&)> stopSeen;
  };
  // The first case asks the worker itself. The second looks at the cancel state of the current
  // thread, which is why it must be asked from inside the run.
  const Case cases[] = {
      {"at the run's own stop point", false, [](const CClientWorker& worker) { return worker.StopRequested(); }},
      {"through the calls the run makes", true,
       [](const CClientWorker&) { return CallCancel::Current() && CallCancel::Current()->IsCancelled(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::atomic<bool> started{false};
    std::atomic<bool> giveUp{false};  // only when the stop never arrives
    bool sawStop = false;
    // The work needs the worker, which does not exist until its constructor has taken the work.
    // The pointer is filled in before the start, so the run does not see it null.
    TestWorker* self = nullptr;
    TestWorker worker(
        [&] {
          started = true;
          while (!(sawStop = c.stopSeen(*self)) && !giveUp) QThread::yieldCurrentThread();
        },
        c.stopCancelsCalls);
    self = &worker;
    worker.start();
    while (!started) QThread::yieldCurrentThread();
    // The run has begun and is still looping, so the stop below meets work in progress.
    EXPECT_FALSE(worker.isFinished());
    worker.Stop();
    if (!worker.wait(QDeadlineTimer(kPatienceMs))) {
      // Ends the loop by hand when the stop was not seen, so that the test fails with a message
      // instead of hanging.
      giveUp = true;
      worker.wait();
    }
    EXPECT_TRUE(sawStop) << "the stop did not reach the run";
    // A stopped run whose work returns without throwing still counts as run through.
    EXPECT_TRUE(worker.RanThrough());
  }
}

}  // namespace
