// The engine's state machine: each transition from each state it can meet,
// with what it decides and what the machine holds afterwards; and a stop's
// open question holding off the other threads' transitions.

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <ostream>
#include <thread>
#include <vector>

#include "server/engine/EngineState.h"

using Machine = CEngineState;
using Values = CEngineState::Snapshot;
using Deferred = CEngineState::DeferredStop;
using engine::kStateInitializing;
using engine::kStateStarted;
using engine::kStateStopped;

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// in the namespace of the printed type; inside, a failed comparison would fall back to gtest's own
// dump. Flags are named when set, while the state and the deferred stop are printed as numbers.
void PrintTo(const Values& v, std::ostream* out) {
  *out << "{state " << v.state << (v.starting ? " starting" : "") << (v.stopping ? " stopping" : "")
       << (v.sessionRequested ? " sessionRequested" : "") << (v.sessionActive ? " sessionActive" : "")
       << (v.reparsing ? " reparsing" : "") << (v.queueSending ? " queueSending" : "")
       << (v.queueAgain ? " queueAgain" : "") << (v.stopPending ? " stopPending" : "") << " deferred "
       << static_cast<int>(v.deferredStop) << (v.abort ? " abort" : "") << (v.exitRequested ? " exitRequested" : "")
       << "}";
}

namespace {

// Scoped enum values don't convert to int by themselves. The cast lets steps, actions, grants and
// flags share one vector, where the position of an entry, not its number, says which enum it
// belongs to.
template <class E>
int Int(E value) {
  return static_cast<int>(value);
}

// The states the engine meets, each reached by the transitions that lead there.
void Starting(Machine& m) { m.RequestStart(); }
// The setups build on each other and drop what the transitions return. A refused transition would
// therefore not show here but in the outcome or snapshot the case compares later.
void Started(Machine& m) {
  Starting(m);
  m.StartSucceeded();
}
// Leaves the session between its request and its first step: sessionRequested is set,
// sessionActive is not.
void SessionBegun(Machine& m) {
  Started(m);
  m.RequestSession();
}
// SessionRuns adds sessionActive and leaves sessionRequested set, so a running session holds both
// flags.
void SessionRunning(Machine& m) {
  SessionBegun(m);
  m.SessionRuns();
}
// Unlike a session, a reparse has no separate first step: the request alone sets the reparsing
// flag.
void Reparsing(Machine& m) {
  Started(m);
  m.RequestReparse();
}
// Asks and answers yes in one go. It suits states in which BeginStop really opens a question, so
// it must not be used while a start is under way, where the stop is left for the start's end and
// there is nothing to answer.
void Stop(Machine& m, bool afterJobs) {
  m.BeginStop(afterJobs);
  m.FinishStop(afterJobs, true);
}
// With no job running, the yes leads straight to the stop thread, so stopping is set and
// stopPending is not.
void Stopping(Machine& m) {
  Started(m);
  Stop(m, true);
}
// The running session keeps the stop thread from starting: the machine holds stopPending and
// abort, and stopping stays clear until the session has ended.
void StopWaitsForSession(Machine& m) {
  SessionRunning(m);
  Stop(m, true);
}

// A stop request: its first step, and for a question its answer.
std::vector<int> StopRequest(Machine& m, bool afterJobs, bool yes) {
  Machine::StopQuestion question = m.BeginStop(afterJobs);
  std::vector<int> outcome{Int(question.step)};
  // Without kAsk there is no open question, so FinishStop must not be called and the outcome has
  // one entry. With it there are four: a stop during a session gives kAsk, 1, 0, kWaitForJobs.
  if (question.step != Machine::StopStep::kAsk) return outcome;
  Machine::StopDecision decision = m.FinishStop(afterJobs, yes);
  // The two job flags come from the question, so they tell what ran when it was asked, not when it
  // was answered.
  outcome.insert(outcome.end(), {question.sessionActive, question.reparsing, Int(decision.action)});
  return outcome;
}

// One row of a table: setup brings a fresh machine into a state, act makes the transition under
// test and turns its results into ints, and both those ints and the whole machine are compared.
struct Case {
  const char* name;
  std::function<void(Machine&)> setup;
  std::function<std::vector<int>(Machine&)> act;
  std::vector<int> outcome;
  // Fields a case doesn't name keep their defaults, which match an untouched machine, so each
  // snapshot also checks that no other flag was set. The designated initializers must follow the
  // field order of the struct.
  Values after;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A machine per case, so nothing one case leaves behind can reach the next.
    Machine machine;
    c.setup(machine);
    // Must come before the snapshot is read, since this call makes the transition. EXPECT rather
    // than ASSERT lets the snapshot and the remaining cases be checked after a mismatch.
    EXPECT_EQ(c.act(machine), c.outcome);
    EXPECT_EQ(machine.Values(), c.after);
  }
}

using Start = Machine::StartAction;
using Step = Machine::StopStep;
using Action = Machine::StopAction;
using Grant = Machine::Grant;
using SenderEnd = Machine::SenderEnd;

TEST(EngineStateMachineTest, StartRequests) {
  auto start = [](Machine& m) {
    // The initializing flag is 1 just when the start takes the machine out of the stopped state. A
    // restart keeps the started state and gives 0, though both launch a thread.
    Machine::StartDecision d = m.RequestStart();
    return std::vector<int>{d.initializing, Int(d.action)};
  };
  RunCases({
      {"stopped: initializing, start thread",
       [](Machine&) {},
       start,
       {1, Int(Start::kLaunch)},
       Values{.state = kStateInitializing, .starting = true}},
      {"a second start while one runs",
       Starting,
       start,
       {0, Int(Start::kWaitForStart)},
       Values{.state = kStateInitializing, .starting = true}},
      {"restart of the started engine stays started",
       Started,
       start,
       {0, Int(Start::kLaunch)},
       Values{.state = kStateStarted, .starting = true}},
      {"while the stop thread runs",
       Stopping,
       start,
       {0, Int(Start::kWaitForStop)},
       Values{.state = kStateStarted, .stopping = true}},
      {"restart yields to a stop waiting for the session",
       StopWaitsForSession,
       start,
       {0, Int(Start::kWaitForStop)},
       Values{.state = kStateStarted,
              .sessionRequested = true,
              .sessionActive = true,
              .stopPending = true,
              .abort = true}},
      {"a start that was not launched leaves no start under way",
       [](Machine& m) {
         m.RequestStart();
         // Clears starting but leaves the state at initializing. That is why the next request
         // gives 0 for initializing and still kLaunch, not kWaitForStart.
         m.StartNotLaunched();
       },
       start,
       {0, Int(Start::kLaunch)},
       Values{.state = kStateInitializing, .starting = true}},
  });
}

TEST(EngineStateMachineTest, StartEnds) {
  // StartSucceeded returns the stop that was left for it and clears it in the same step, so the
  // caller has to act on the result: the snapshot afterwards no longer holds it.
  auto succeeded = [](Machine& m) { return std::vector<int>{Int(m.StartSucceeded())}; };
  auto failed = [](Machine& m) {
    m.StartFailed();
    return std::vector<int>{};
  };
  RunCases({
      {"started", Starting, succeeded, {Int(Deferred::kNone)}, Values{.state = kStateStarted}},
      {"a stop left for the start's end is handed over once",
       [](Machine& m) {
         Starting(m);
         // The start is still under way, so this opens no question and is stored as kAfterJobs, to
         // be returned by StartSucceeded.
         m.BeginStop(true);
       },
       succeeded,
       {Int(Deferred::kAfterJobs)},
       Values{.state = kStateStarted}},
      {"failed start: still initializing, no start under way",
       Starting,
       failed,
       {},
       Values{.state = kStateInitializing}},
  });
}

TEST(EngineStateMachineTest, StopRequests) {
  // The inner lambda captures by value because it runs after the outer call has returned. With
  // afterJobs true a running session is aborted, with false it may finish; a reparse is aborted in
  // both cases.
  auto stop = [](bool afterJobs, bool yes) { return [=](Machine& m) { return StopRequest(m, afterJobs, yes); }; };
  RunCases({
      {"while starting: left for the start's end",
       Starting,
       stop(true, true),
       {Int(Step::kLeftForStart)},
       Values{.state = kStateInitializing, .starting = true, .deferredStop = Deferred::kAfterJobs}},
      {"fatal while starting",
       Starting,
       stop(false, true),
       {Int(Step::kLeftForStart)},
       Values{.state = kStateInitializing, .starting = true, .deferredStop = Deferred::kNow}},
      {"a fatal stop does not lower a stop after jobs left for the start",
       [](Machine& m) {
         Starting(m);
         // Stores kAfterJobs first. The later request with afterJobs false would store kNow by
         // itself, but must leave the stronger entry in place.
         m.BeginStop(true);
       },
       stop(false, true),
       {Int(Step::kLeftForStart)},
       Values{.state = kStateInitializing, .starting = true, .deferredStop = Deferred::kAfterJobs}},
      {"started, nothing running: the stop thread at once",
       Started,
       stop(true, true),
       {Int(Step::kAsk), 0, 0, Int(Action::kLaunchStopThread)},
       Values{.state = kStateStarted, .stopping = true}},
      {"a stop under way needs no second",
       Stopping,
       stop(true, true),
       {Int(Step::kUnderWay)},
       Values{.state = kStateStarted, .stopping = true}},
      {"stopped: nothing to stop, no stop left standing",
       [](Machine&) {},
       stop(false, true),
       {Int(Step::kAsk), 0, 0, Int(Action::kNothingToStop)},
       Values{}},
      {"session running: waits for it, aborted",
       SessionRunning,
       stop(true, true),
       {Int(Step::kAsk), 1, 0, Int(Action::kWaitForJobs)},
       Values{.state = kStateStarted,
              .sessionRequested = true,
              .sessionActive = true,
              .stopPending = true,
              .abort = true}},
      {"session begun before its first step counts as running",
       SessionBegun,
       stop(true, true),
       {Int(Step::kAsk), 1, 0, Int(Action::kWaitForJobs)},
       Values{.state = kStateStarted, .sessionRequested = true, .stopPending = true, .abort = true}},
      {"fatal during a session: waits, the session finishes",
       SessionRunning,
       stop(false, true),
       {Int(Step::kAsk), 1, 0, Int(Action::kWaitForJobs)},
       Values{.state = kStateStarted, .sessionRequested = true, .sessionActive = true, .stopPending = true}},
      {"fatal during a reparse: the reparse is aborted",
       Reparsing,
       stop(false, true),
       {Int(Step::kAsk), 0, 1, Int(Action::kWaitForJobs)},
       Values{.state = kStateStarted, .reparsing = true, .stopPending = true, .abort = true}},
      {"No: nothing pending, the exit asked with it dropped",
       [](Machine& m) {
         SessionRunning(m);
         // Sets exitRequested before the question. The answer no clears it again together with the
         // stop, while the session's two flags stay as they were.
         m.RequestExit();
       },
       stop(true, false),
       {Int(Step::kAsk), 1, 0, Int(Action::kRefused)},
       Values{.state = kStateStarted, .sessionRequested = true, .sessionActive = true}},
  });
}

TEST(EngineStateMachineTest, JobRequests) {
  auto session = [](Machine& m) { return std::vector<int>{Int(m.RequestSession())}; };
  // The second check of a session: the request may be granted and the run still refused if a start
  // or stop came in between. A refusal leaves sessionRequested set, so EndSession is still due.
  auto runs = [](Machine& m) { return std::vector<int>{m.SessionRuns()}; };
  auto reparse = [](Machine& m) { return std::vector<int>{Int(m.RequestReparse())}; };
  // Takes no account of the engine's state. A request while the sender runs returns 0 and sets
  // queueAgain, so the work is not lost.
  auto sender = [](Machine& m) { return std::vector<int>{m.RequestQueueSender()}; };
  RunCases({
      {"no session in the stopped state", [](Machine&) {}, session, {Int(Grant::kNotStarted)}, Values{}},
      {"no session while initializing",
       Starting,
       session,
       {Int(Grant::kNotStarted)},
       Values{.state = kStateInitializing, .starting = true}},
      {"a session in the started state",
       Started,
       session,
       {Int(Grant::kGranted)},
       Values{.state = kStateStarted, .sessionRequested = true}},
      {"sessions never overlap",
       SessionBegun,
       session,
       {Int(Grant::kAlreadyRunning)},
       Values{.state = kStateStarted, .sessionRequested = true}},
      {"the begun session runs",
       SessionBegun,
       runs,
       {1},
       Values{.state = kStateStarted, .sessionRequested = true, .sessionActive = true}},
      {"a session begun as a restart runs is refused",
       [](Machine& m) {
         SessionBegun(m);
         m.RequestStart();
       },
       runs,
       {0},
       Values{.state = kStateStarted, .starting = true, .sessionRequested = true}},
      {"a session begun while a stop waits for the reparse is refused",
       [](Machine& m) {
         Reparsing(m);
         Stop(m, true);
         // The engine is still in the started state, so the request sets sessionRequested; it is
         // the pending stop that makes SessionRuns refuse.
         m.RequestSession();
       },
       runs,
       {0},
       Values{.state = kStateStarted, .sessionRequested = true, .reparsing = true, .stopPending = true, .abort = true}},
      {"a session begun as the stop thread runs is refused",
       [](Machine& m) {
         SessionBegun(m);
         // The session has to end first, or the stop would wait for it instead of setting
         // stopping.
         m.EndSession();
         Stop(m, true);
         m.RequestSession();
       },
       runs,
       {0},
       Values{.state = kStateStarted, .stopping = true, .sessionRequested = true}},
      {"no reparse in the stopped state", [](Machine&) {}, reparse, {Int(Grant::kNotStarted)}, Values{}},
      {"a reparse in the started state",
       Started,
       reparse,
       {Int(Grant::kGranted)},
       Values{.state = kStateStarted, .reparsing = true}},
      {"one reparse at a time",
       Reparsing,
       reparse,
       {Int(Grant::kAlreadyRunning)},
       Values{.state = kStateStarted, .reparsing = true}},
      {"the queue sender in any state", [](Machine&) {}, sender, {1}, Values{.queueSending = true}},
      {"one queue sender at a time; asked for while it runs, it runs again",
       [](Machine& m) { m.RequestQueueSender(); },
       sender,
       {0},
       Values{.queueSending = true, .queueAgain = true}},
  });
}

TEST(EngineStateMachineTest, JobEndsAndTheStopThatWaitsForThem) {
  // The result tells the ending job whether a stop waits. On 1 the caller goes on to
  // BeginStopAfterJobs, which decides whether this was the last job.
  auto endSession = [](Machine& m) { return std::vector<int>{m.EndSession()}; };
  auto endReparse = [](Machine& m) { return std::vector<int>{m.EndReparse()}; };
  // Gives 1 and sets stopping when a stop is pending and no job is left. stopPending and abort
  // stay set until StopWorkBegins.
  auto lastJob = [](Machine& m) { return std::vector<int>{m.BeginStopAfterJobs()}; };
  RunCases({
      {"a session ends, no stop waits", SessionRunning, endSession, {0}, Values{.state = kStateStarted}},
      {"a session ends under a stop",
       StopWaitsForSession,
       endSession,
       {1},
       Values{.state = kStateStarted, .stopPending = true, .abort = true}},
      {"a refused session ends as a job too",
       [](Machine& m) {
         StopWaitsForSession(m);
         m.RequestReparse();
         m.EndSession();
         m.RequestSession();
         // Refused because of the pending stop, but the request still counts as a job until
         // EndSession clears it and reports the waiting stop.
         m.SessionRuns();
       },
       endSession,
       {1},
       Values{.state = kStateStarted, .reparsing = true, .stopPending = true, .abort = true}},
      {"the last job's end begins the stop thread",
       [](Machine& m) {
         StopWaitsForSession(m);
         m.EndSession();
       },
       lastJob,
       {1},
       Values{.state = kStateStarted, .stopping = true, .stopPending = true, .abort = true}},
      {"not while the reparse still runs",
       [](Machine& m) {
         SessionRunning(m);
         m.RequestReparse();
         Stop(m, true);
         // One of two jobs is gone; reparsing still holds the stop back, so BeginStopAfterJobs
         // gives 0 and stopping stays clear.
         m.EndSession();
       },
       lastJob,
       {0},
       Values{.state = kStateStarted, .reparsing = true, .stopPending = true, .abort = true}},
      {"the reparse ends under the stop",
       [](Machine& m) {
         Reparsing(m);
         Stop(m, false);
       },
       endReparse,
       {1},
       Values{.state = kStateStarted, .stopPending = true, .abort = true}},
      {"no stop thread without a pending stop", Started, lastJob, {0}, Values{.state = kStateStarted}},
  });
}

TEST(EngineStateMachineTest, StopThreadAndExit) {
  auto stopEnds = [](Machine& m) { return std::vector<int>{m.StopThreadEnds()}; };
  auto exitPoint = [](Machine& m) { return std::vector<int>{m.ExitPointReached()}; };
  auto exit = [](Machine& m) { return std::vector<int>{m.RequestExit()}; };
  auto senderEnds = [](Machine& m) { return std::vector<int>{Int(m.EndQueueSender())}; };
  auto stopWorking = [](Machine& m) {
    Stopping(m);
    m.StopWorkBegins();
  };
  // The exit is asked before the stop, so the yes carries it along. The stop thread's end then
  // returns 1 and leaves stopping set until the exit point is reached.
  auto exitWhileStopping = [](Machine& m) {
    Started(m);
    m.RequestExit();
    Stop(m, true);
    m.StopWorkBegins();
  };
  // Several setups capture the helper lambdas by reference, which holds because RunCases runs them
  // before this body returns.
  RunCases({
      {"the stop's work takes the pending requests",
       [](Machine& m) {
         StopWaitsForSession(m);
         m.EndSession();
         m.BeginStopAfterJobs();
       },
       [](Machine& m) {
         // Clears stopPending and abort, and leaves stopping set for StopThreadEnds.
         m.StopWorkBegins();
         return std::vector<int>{};
       },
       {},
       Values{.state = kStateStarted, .stopping = true}},
      {"the stop's end: stopped", stopWorking, stopEnds, {0}, Values{}},
      {"with an exit: the exit point is due, the stop stays under way",
       exitWhileStopping,
       stopEnds,
       {1},
       Values{.stopping = true}},
      {"the exit point ends the stop",
       [&](Machine& m) {
         exitWhileStopping(m);
         m.StopThreadEnds();
       },
       exitPoint,
       {1},
       Values{}},
      {"the exit point waits for the queue sender",
       [&](Machine& m) {
         exitWhileStopping(m);
         m.RequestQueueSender();
         // By now exitRequested is clear. ExitPointReached finds the sender busy, returns 0, ends
         // the stop and sets exitRequested again, so that the sender's end can carry the exit out.
         m.StopThreadEnds();
       },
       exitPoint,
       {0},
       Values{.queueSending = true, .exitRequested = true}},
      {"the sender's end then carries the exit out",
       [&](Machine& m) {
         exitWhileStopping(m);
         m.RequestQueueSender();
         m.StopThreadEnds();
         m.ExitPointReached();
       },
       senderEnds,
       {Int(SenderEnd::kExitDue)},
       Values{}},
      {"a sender asked for while it ran runs once more before it ends or exits",
       [&](Machine& m) {
         exitWhileStopping(m);
         m.RequestQueueSender();
         m.StopThreadEnds();
         m.ExitPointReached();
         // The sender is still running, so this sets queueAgain. EndQueueSender then answers
         // kRunAgain before kExitDue, clears queueAgain and keeps the exit for the next end.
         m.RequestQueueSender();
       },
       senderEnds,
       {Int(SenderEnd::kRunAgain)},
       Values{.queueSending = true, .exitRequested = true}},
      {"the sender's end in the started engine leaves the exit to the stop",
       [](Machine& m) {
         Started(m);
         m.RequestQueueSender();
         m.RequestExit();
       },
       senderEnds,
       {Int(SenderEnd::kEnded)},
       Values{.state = kStateStarted, .exitRequested = true}},
      {"exit in the idle stopped engine: at once", [](Machine&) {}, exit, {1}, Values{.exitRequested = true}},
      {"exit in the started engine: a stop first",
       Started,
       exit,
       {0},
       Values{.state = kStateStarted, .exitRequested = true}},
      {"exit while the engine starts: a stop first",
       Starting,
       exit,
       {0},
       Values{.state = kStateInitializing, .starting = true, .exitRequested = true}},
  });
}

// A job that ends while the stop's question waits for its answer must see
// the stop's decision: it ends after the answer, and finds the stop pending.
TEST(EngineStateMachineTest, JobEndWaitsForTheStopsAnswer) {
  Machine machine;
  SessionRunning(machine);
  ASSERT_EQ(machine.BeginStop(true).step, Step::kAsk);
  // The async policy forces a second thread. A deferred call would run inside get(), after the
  // answer, and would never meet the open question.
  std::future<bool> sessionEnd = std::async(std::launch::async, [&machine] { return machine.EndSession(); });
  // The question is open a while: long enough for the session's thread to reach its end.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Waiting for jobs shows that the session had not ended during the question. A thread too slow
  // to arrive within the pause ends its session later, with the same results.
  EXPECT_EQ(machine.FinishStop(true, true).action, Action::kWaitForJobs);
  EXPECT_TRUE(sessionEnd.get());
  // Comes after get(), so the session's end is complete; it was the one job, and the stop thread
  // may begin.
  EXPECT_TRUE(machine.BeginStopAfterJobs());
}

// The asking thread itself is not held off by its own open question: a
// window pumping its messages while the question shows goes on working.
TEST(EngineStateMachineTest, TheAskingThreadGoesOnDuringItsQuestion) {
  Machine machine;
  Reparsing(machine);
  ASSERT_EQ(machine.BeginStop(true).step, Step::kAsk);
  // Made on the thread that holds the question; if it were held off here, it would wait for an
  // answer this same thread has yet to give.
  EXPECT_EQ(machine.RequestSession(), Grant::kGranted);
  // Answered after the session was begun: the stop waits for it as well.
  Machine::StopDecision decision = machine.FinishStop(true, true);
  EXPECT_EQ(decision.action, Action::kWaitForJobs);
  // True although SessionRuns was never called: the decision looks at the jobs anew when answered,
  // and a requested session counts.
  EXPECT_TRUE(decision.sessionActive);
  EXPECT_TRUE(decision.reparsing);
}

}  // namespace
