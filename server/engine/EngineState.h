#pragma once
// CEngineState: the engine's state machine. The engine state (stopped,
// initializing, started), the jobs that run (start, stop, session, reparse,
// queue sender) and the requests that wait (a stop left for the start's
// end, a stop waiting for the running jobs, an exit) change only through the
// transitions below, each one decision under one lock. The caller acts on
// the decision afterwards (lines, threads, timers), outside the lock.
//
// A stop that asks its question holds the decision open until it is
// answered: other threads' transitions wait for the answer, so a job that
// ends meanwhile finds the stop either not yet decided or left pending for it.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "server/engine/EngineEvents.h"

class CEngineState {
 public:
  // A stop asked for while the start runs, carried out at the start's end.
  enum class DeferredStop { kNone, kNow, kAfterJobs };
  enum class StartAction { kLaunch, kWaitForStop, kWaitForStart };
  struct StartDecision {
    bool initializing;  // the state went from stopped to initializing
    StartAction action;
  };
  enum class StopStep { kLeftForStart, kUnderWay, kAsk };
  struct StopQuestion {
    StopStep step;
    bool sessionActive;  // for kAsk: what the question names
    bool reparsing;
  };
  enum class StopAction { kRefused, kWaitForJobs, kLaunchStopThread, kNothingToStop };
  struct StopDecision {
    StopAction action;
    bool sessionActive;  // for kWaitForJobs: what the stop waits for
    bool reparsing;
  };
  enum class Grant { kNotStarted, kAlreadyRunning, kGranted };

  // Every value of the machine at one moment.
  struct Snapshot {
    int state = engine::kStateStopped;
    bool starting = false;
    bool stopping = false;
    bool sessionRequested = false;  // a session is begun and has not ended
    bool sessionActive = false;     // the session runs its work
    bool reparsing = false;
    bool queueSending = false;
    bool queueAgain = false;   // asked for while the sender ran: it runs once more
    bool stopPending = false;  // a stop waits for the running jobs to end
    DeferredStop deferredStop = DeferredStop::kNone;
    bool abort = false;  // the session, the reparse and the sender leave their loops
    bool exitRequested = false;
    bool operator==(const Snapshot&) const = default;
  };

  CEngineState() = default;
  CEngineState(const CEngineState&) = delete;
  CEngineState& operator=(const CEngineState&) = delete;

  int State() const;
  bool AbortRequested() const;
  Snapshot Values() const;

  // Start request: stopped becomes initializing; the start thread is begun
  // unless a start or a stop is under way (a stop waiting for jobs too: a
  // restart must not take its place).
  StartDecision RequestStart();
  void StartNotLaunched();
  // The start's end: started, or the failed start's flag cleared.
  DeferredStop StartSucceeded();
  void StartFailed();

  // Stop request, first step. kAsk holds the decision open until FinishStop.
  StopQuestion BeginStop(bool stopAfterJobs);
  // Second step, with the answer (true for Yes): a No refuses the stop and
  // the exit asked for with it; with jobs running the stop waits for their
  // ends; else the stop thread is begun unless there is nothing to stop.
  StopDecision FinishStop(bool stopAfterJobs, bool confirmed);
  void StopThreadNotLaunched();
  // A job ended under a pending stop: true when it was the last one and the
  // stop thread is begun.
  bool BeginStopAfterJobs();
  // The stop thread begins its work: the pending requests are taken.
  void StopWorkBegins();
  // The stop thread's end: stopped; true when an exit is due (the stop then
  // stays under way until ExitPointReached).
  bool StopThreadEnds();

  // Exit request: true when the engine is idle and the exit point is due at
  // once; otherwise the caller stops the engine.
  bool RequestExit();
  // The exit point: stopped; false when the queue sender runs (its end
  // reports the exit point again).
  bool ExitPointReached();

  // A session is begun: only in the started state, one at a time.
  Grant RequestSession();
  // The session thread starts its work: false when it must not run (not
  // started, or a start or stop under way).
  bool SessionRuns();
  // The session's end (also of a refused one or one not launched): true
  // when a stop waits for the jobs.
  bool EndSession();

  Grant RequestReparse();
  bool EndReparse();

  // The queue sender is begun unless it runs; asked for while it runs, it
  // runs once more before it ends, so that mail queued meanwhile is not left.
  bool RequestQueueSender();
  void QueueSenderNotLaunched();
  enum class SenderEnd { kEnded, kExitDue, kRunAgain };
  // The sender's end: kRunAgain when it was asked for while it ran, kExitDue
  // when the engine is stopped and an exit is due.
  SenderEnd EndQueueSender();

 private:
  // The lock, once no other thread holds a stop's decision open.
  std::unique_lock<std::mutex> Decide();
  bool StopWaits() const { return values_.abort || values_.stopPending; }
  bool Idle() const;
  // The stop thread is begun: false when one is under way or there is
  // nothing to stop.
  bool TakeStopThread();
  // A job of the started engine is claimed unless it runs already.
  Grant ClaimJob(bool Snapshot::*running);

  mutable std::mutex mutex_;
  std::condition_variable decided_;
  std::optional<std::thread::id> decider_;  // the thread whose stop asks its question
  Snapshot values_;
};
