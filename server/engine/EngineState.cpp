/*
 * Moves one set of flags through start, run, stop and exit and hands each caller a decision to act
 * on. Transitions enter through Decide, except FinishStop, which closes the question BeginStop
 * opened; the plain readers do not wait for an open question. A stop that finds jobs running sets
 * stopPending, and BeginStopAfterJobs later gives the stop thread to one caller.
 */
#include "server/engine/EngineState.h"

#include <utility>

using engine::kStateInitializing;
using engine::kStateStarted;
using engine::kStateStopped;

// The thread that asks the question passes the wait, so its own transitions do not block on
// itself. Waiting releases the mutex, which lets FinishStop in to clear decider_.
std::unique_lock<std::mutex> CEngineState::Decide() {
  std::unique_lock lock(mutex_);
  const std::thread::id self = std::this_thread::get_id();
  decided_.wait(lock, [&] { return !decider_ || *decider_ == self; });
  return lock;
}

int CEngineState::State() const {
  std::lock_guard lock(mutex_);
  return values_.state;
}

bool CEngineState::AbortRequested() const {
  std::lock_guard lock(mutex_);
  return values_.abort;
}

CEngineState::Snapshot CEngineState::Values() const {
  std::lock_guard lock(mutex_);
  return values_;
}

// Reads values_ without locking: the callers already hold the mutex, which one thread must not
// take twice.
bool CEngineState::Idle() const { return values_.state == kStateStopped && !values_.stopping && !values_.starting; }

CEngineState::StartDecision CEngineState::RequestStart() {
  auto lock = Decide();
  StartDecision decision{false, StartAction::kLaunch};
  if (values_.state == kStateStopped) {
    values_.state = kStateInitializing;
    decision.initializing = true;
  }
  if (values_.stopping || values_.stopPending)
    decision.action = StartAction::kWaitForStop;
  else if (values_.starting)
    decision.action = StartAction::kWaitForStart;
  else
    values_.starting = true;
  return decision;
}

void CEngineState::StartNotLaunched() {
  auto lock = Decide();
  values_.starting = false;
}

CEngineState::DeferredStop CEngineState::StartSucceeded() {
  auto lock = Decide();
  values_.starting = false;
  values_.state = kStateStarted;
  return std::exchange(values_.deferredStop, DeferredStop::kNone);
}

// The state stays initializing, so a later stop still finds something to stop.
void CEngineState::StartFailed() {
  auto lock = Decide();
  values_.starting = false;
}

CEngineState::StopQuestion CEngineState::BeginStop(bool stopAfterJobs) {
  auto lock = Decide();
  if (values_.starting) {
    const DeferredStop wanted = stopAfterJobs ? DeferredStop::kAfterJobs : DeferredStop::kNow;
    // kNow is 1 and kAfterJobs 2, so the greater one wins: kAfterJobs followed by kNow stays
    // kAfterJobs.
    if (values_.deferredStop < wanted) values_.deferredStop = wanted;
    return StopQuestion{StopStep::kLeftForStart, false, false};
  }
  // A stop under way needs no second one; its end carries out an exit asked for meanwhile.
  if (values_.stopping) return StopQuestion{StopStep::kUnderWay, false, false};
  // From here the question is open although the mutex is released on return; a caller that gets
  // kAsk must call FinishStop, or the other threads' transitions wait forever.
  decider_ = std::this_thread::get_id();
  // A session counts from its beginning: its thread may not have reached its first step yet.
  return StopQuestion{StopStep::kAsk, values_.sessionRequested || values_.sessionActive, values_.reparsing};
}

CEngineState::StopDecision CEngineState::FinishStop(bool stopAfterJobs, bool confirmed) {
  std::unique_lock lock(mutex_);
  decider_.reset();
  // The lock is held until the return, so the woken threads see the finished decision.
  decided_.notify_all();
  const bool sessionActive = values_.sessionRequested || values_.sessionActive;
  const bool reparsing = values_.reparsing;
  // A refused stop leaves nothing pending: nothing would end it, and it would hold off the next start.
  if (!confirmed) {
    values_.exitRequested = false;
    return StopDecision{StopAction::kRefused, sessionActive, reparsing};
  }
  if (sessionActive || reparsing) {
    // A session alone with stopAfterJobs false leaves abort as it is; a reparse is told to leave
    // its loop in both cases.
    if (stopAfterJobs || reparsing) values_.abort = true;
    values_.stopPending = true;
    return StopDecision{StopAction::kWaitForJobs, sessionActive, reparsing};
  }
  return StopDecision{TakeStopThread() ? StopAction::kLaunchStopThread : StopAction::kNothingToStop, false, false};
}

bool CEngineState::TakeStopThread() {
  if (values_.stopping || values_.state == kStateStopped) return false;
  values_.stopping = true;
  return true;
}

void CEngineState::StopThreadNotLaunched() {
  auto lock = Decide();
  values_.stopping = false;
}

// With a session and a reparse running, the first to end gets false here and the last one true.
bool CEngineState::BeginStopAfterJobs() {
  auto lock = Decide();
  if (!values_.stopPending || values_.starting) return false;
  if (values_.sessionRequested || values_.reparsing) return false;
  return TakeStopThread();
}

void CEngineState::StopWorkBegins() {
  auto lock = Decide();
  // Cleared here, or the jobs of the next run would find the old abort and leave at once.
  values_.abort = false;
  values_.stopPending = false;
  values_.deferredStop = DeferredStop::kNone;
}

bool CEngineState::StopThreadEnds() {
  auto lock = Decide();
  values_.state = kStateStopped;
  const bool exitNow = std::exchange(values_.exitRequested, false);
  // With an exit due, stopping stays set, so a start request gets kWaitForStop until
  // ExitPointReached clears it.
  if (!exitNow) values_.stopping = false;
  return exitNow;
}

bool CEngineState::RequestExit() {
  auto lock = Decide();
  values_.exitRequested = true;
  return Idle();
}

bool CEngineState::ExitPointReached() {
  auto lock = Decide();
  values_.state = kStateStopped;
  values_.stopping = false;
  if (values_.queueSending) {
    // StopThreadEnds may already have taken the request, so it is set again for EndQueueSender to
    // find.
    values_.exitRequested = true;
    return false;
  }
  return true;
}

// The test and the claim share one lock, so two callers cannot both be granted the same job.
CEngineState::Grant CEngineState::ClaimJob(bool Snapshot::*running) {
  auto lock = Decide();
  if (values_.state != kStateStarted) return Grant::kNotStarted;
  if (values_.*running) return Grant::kAlreadyRunning;
  values_.*running = true;
  return Grant::kGranted;
}

CEngineState::Grant CEngineState::RequestSession() { return ClaimJob(&Snapshot::sessionRequested); }

bool CEngineState::SessionRuns() {
  auto lock = Decide();
  // A stop may have come in since the grant. On false the claim of RequestSession stays set, so
  // EndSession must still follow.
  if (values_.state != kStateStarted || values_.starting || values_.stopping || values_.stopPending) return false;
  values_.sessionActive = true;
  return true;
}

bool CEngineState::EndSession() {
  auto lock = Decide();
  values_.sessionActive = false;
  values_.sessionRequested = false;
  return StopWaits();
}

CEngineState::Grant CEngineState::RequestReparse() { return ClaimJob(&Snapshot::reparsing); }

bool CEngineState::EndReparse() {
  auto lock = Decide();
  values_.reparsing = false;
  return StopWaits();
}

bool CEngineState::RequestQueueSender() {
  auto lock = Decide();
  // Several requests during one run collapse into a single further run.
  if (values_.queueSending) values_.queueAgain = true;
  return !std::exchange(values_.queueSending, true);
}

void CEngineState::QueueSenderNotLaunched() {
  auto lock = Decide();
  values_.queueSending = false;
}

CEngineState::SenderEnd CEngineState::EndQueueSender() {
  auto lock = Decide();
  // queueSending stays set on kRunAgain, so no second sender is begun in between.
  if (std::exchange(values_.queueAgain, false)) return SenderEnd::kRunAgain;
  values_.queueSending = false;
  // An exit waits for the engine's stop; once stopped, the sender's end carries it out.
  return Idle() && std::exchange(values_.exitRequested, false) ? SenderEnd::kExitDue : SenderEnd::kEnded;
}
