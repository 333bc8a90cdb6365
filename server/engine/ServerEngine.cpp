#include "server/engine/ServerEngine.h"

#include "common/LocalTime.h"
#include "common/LogFile.h"
#include "server/engine/EmailSession.h"
#include "server/engine/EngineStarter.h"
#include "server/engine/EngineStopper.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/ErrorReport.h"
#include "server/engine/QueueSender.h"
#include "server/engine/Reparser.h"

using namespace engine;

namespace {

int LogLevel(LineKind kind) {
  switch (kind) {
    case kLineDefault:
      return CLogFile::kMessage;
    case kLineBlue:
      return CLogFile::kNotice;
    default:
      return CLogFile::kError;
  }
}

}  // namespace

CServerEngine::CServerEngine(const std::string& programFolder, IEngineSink& sink, CLogFile* log)
    : sink_(sink),
      log_(log),
      context_(EngineFolders::Under(programFolder), [this](const WorkerReport& report) { OnWorkerReport(report); }),
      pollPeriod_(1800000),
      queuePeriod_(60000),
      timer_(std::make_unique<CEngineTimer>([this](int timerId) { OnTimer(timerId); })) {}

CServerEngine::~CServerEngine() {
  timer_.reset();
  jobs_.JoinAll();
}

void CServerEngine::SetPeriods(std::chrono::milliseconds poll, std::chrono::milliseconds queue) {
  pollPeriod_ = poll.count();
  queuePeriod_ = queue.count();
}

void CServerEngine::Open() {
  ReloadFilterLists();
  AddActivityLine("Hirobe Qel Server v.3.2. Build 1248.", kLineDefault);
  pollPeriod_ = PollPeriodFromSettings();
  OnStartEngine();
}

void CServerEngine::ReloadFilterLists() {
  const std::string& folder = context_.Folders().program;
  context_.Keywords().Reload(folder + "/" + CServerSettings::kKeywordFile);
  context_.Senders().Reload(folder + "/" + CServerSettings::kSenderFile);
}

long long CServerEngine::PollPeriodFromSettings() {
  const int stored = context_.Settings().GetServerTimeout();
  const int minutes = CServerSettings::ServerTimeoutInRange(stored);
  if (minutes != stored)
    AddActivityLine(std::string(kEnginePrefix) + "\"Server timeout\" " + std::to_string(stored) + " is out of range (" +
                        std::to_string(CServerSettings::kMinServerTimeout) + " to " +
                        std::to_string(CServerSettings::kMaxServerTimeout) + " minutes); " + std::to_string(minutes) +
                        " is used",
                    kLineBlue);
  return static_cast<long long>(minutes) * 60000;
}

void CServerEngine::ApplyServerTimeout() {
  long long period = PollPeriodFromSettings();
  if (period == pollPeriod_) return;
  pollPeriod_ = period;
  timer_->Kill(kPollTimer);
  timer_->Set(kPollTimer, std::chrono::milliseconds(period));
}

void CServerEngine::AddActivityLine(const std::string& text, LineKind kind) {
  std::string line = LocalTimeText("%m/%d/%Y %H:%M:%S ") + text + "\n";
  if (log_) log_->Write(text, LogLevel(kind));
  sink_.OnLine(ActivityLine{kind, text, std::move(line)});
}

void CServerEngine::OnWorkerReport(const WorkerReport& report) {
  struct Handler {
    CServerEngine& engine;
    void operator()(const Line& line) { engine.AddActivityLine(line.text, line.kind); }
    void operator()(const Fatal& fatal) {
      engine.AddActivityLine(fatal.text, kLineRed);
      engine.OnFatal(fatal.text);
    }
    void operator()(const Progress& progress) { engine.sink_.OnProgress(progress); }
    void operator()(Request request) {
      if (request == Request::kReparse)
        engine.BeginReparse();
      else
        engine.OnStartEngine();
    }
  };
  std::visit(Handler{*this}, report);
}

// The start's end and a stop left for it are taken in one decision, before
// the line is seen: a stop asked for meanwhile is either left for this point
// or sees the engine started.
void CServerEngine::OnStartSucceeded() {
  const CEngineState::DeferredStop deferred = Machine().StartSucceeded();
  AddActivityLine(std::string(kEngineLoader) + "Server has been started", kLineDefault);
  OnStarted(deferred);
}

// The engine is started; the first session runs at once, on the start's
// thread, unless a stop was asked for while the start ran.
void CServerEngine::OnStarted(CEngineState::DeferredStop deferredStop) {
  timer_->Set(kPollTimer, std::chrono::milliseconds(pollPeriod_.load()));
  if (deferredStop != CEngineState::DeferredStop::kNone)
    StopEngine(deferredStop == CEngineState::DeferredStop::kAfterJobs);
  else if (Machine().RequestSession() == CEngineState::Grant::kGranted)
    RunSession();
  timer_->Set(kQueueTimer, std::chrono::milliseconds(queuePeriod_.load()));
}

void CServerEngine::OnFatal(const std::string& text) {
  context_.SetLastError(text);
  StopEngine(false);
  if (QueueErrorReport(context_)) BeginQueueSender();
}

// A job ended under a stop request; the last one to end begins the stop.
void CServerEngine::OnJobEnded() {
  if (!Machine().BeginStopAfterJobs()) return;
  timer_->Kill(kPollTimer);
  LaunchStopThread();
}

// The engine is stopped after an exit request. While the queue sender runs,
// its end reaches the exit point again.
void CServerEngine::OnExitPoint() {
  if (Machine().ExitPointReached()) sink_.OnExitPoint();
}

void CServerEngine::OnStartEngine() {
  const CEngineState::StartDecision decision = Machine().RequestStart();
  if (decision.initializing) AddActivityLine("Initializing engine, please wait...", kLineDefault);
  switch (decision.action) {
    case CEngineState::StartAction::kLaunch:
      if (!jobs_.Launch([this] { EngineStartProc(); })) Machine().StartNotLaunched();
      return;
    case CEngineState::StartAction::kWaitForStop:
      AddActivityLine("Please wait until the server is stopped", kLineBlue);
      return;
    case CEngineState::StartAction::kWaitForStart:
      AddActivityLine("Server initializing in process, please wait", kLineBlue);
      return;
  }
}

bool CServerEngine::ConfirmStop(bool stopAfterJobs, bool sessionActive, bool reparsing) {
  auto ask = [&](const char* question, const char* questionAndExit) {
    return sink_.Confirm(stopAfterJobs ? question : questionAndExit);
  };
  if (sessionActive && reparsing)
    return ask("Do you really want to stop active sessions?", "Do you really want to stop active sessions and exit?");
  if (sessionActive && !ask("Do you really want to stop active email session?",
                            "Do you really want to stop active email session and exit?"))
    return false;
  if (reparsing && !ask("Do you really want to stop reparsing?", "Do you really want to stop reparsing and exit?"))
    return false;
  return true;
}

void CServerEngine::StopEngine(bool stopAfterJobs) {
  const CEngineState::StopQuestion question = Machine().BeginStop(stopAfterJobs);
  if (question.step == CEngineState::StopStep::kLeftForStart) {
    AddActivityLine("Please wait until the server is ready", kLineBlue);
    return;
  }
  if (question.step == CEngineState::StopStep::kUnderWay) return;
  bool confirmed = true;
  try {
    confirmed = ConfirmStop(stopAfterJobs, question.sessionActive, question.reparsing);
  } catch (...) {
    Machine().FinishStop(stopAfterJobs, false);
    throw;
  }
  // Still inside the stop's decision: the stop thread cannot end before the exit is asked for.
  if (confirmed && !stopAfterJobs && exitOnFatalStop_ && (question.sessionActive || question.reparsing))
    Machine().RequestExit();
  const CEngineState::StopDecision decision = Machine().FinishStop(stopAfterJobs, confirmed);
  switch (decision.action) {
    case CEngineState::StopAction::kRefused:
      return;
    case CEngineState::StopAction::kWaitForJobs:
      if (decision.sessionActive)
        AddActivityLine(std::string(kEnginePrefix) + "Please wait while active connection is closing", kLineDefault);
      if (decision.reparsing)
        AddActivityLine(std::string(kEnginePrefix) + "Please wait for complete reparsing", kLineDefault);
      return;
    case CEngineState::StopAction::kLaunchStopThread:
      timer_->Kill(kPollTimer);
      LaunchStopThread();
      return;
    case CEngineState::StopAction::kNothingToStop:
      timer_->Kill(kPollTimer);
      return;
  }
}

void CServerEngine::LaunchStopThread() {
  if (!jobs_.Launch([this] { EngineStopProc(); })) Machine().StopThreadNotLaunched();
}

void CServerEngine::BeginSession() {
  if (!jobs_.Launch([this] { RunSession(); }) && Machine().EndSession()) OnJobEnded();
}

void CServerEngine::BeginReparse() {
  if (Machine().RequestReparse() == CEngineState::Grant::kGranted) LaunchReparse();
}

void CServerEngine::LaunchReparse() {
  if (!jobs_.Launch([this] { ReparseProc(); }) && Machine().EndReparse()) OnJobEnded();
}

void CServerEngine::BeginQueueSender() {
  if (!Machine().RequestQueueSender()) return;
  if (!jobs_.Launch([this] { QueueSenderProc(); })) Machine().QueueSenderNotLaunched();
}

void CServerEngine::EngineStartProc() {
  context_.Counters().smtpNoticeGiven = false;
  CEngineStarter starter(context_, log_);
  std::optional<std::string> failure;
  {
    // A restart waits here for the session that asked for it to end.
    std::unique_lock tables(context_.TablesLock());
    failure = starter.Load();
  }
  starter.ReadReplyText();
  if (failure) {
    Machine().StartFailed();
    OnWorkerReport(Fatal{*failure});
  } else {
    OnStartSucceeded();
  }
}

void CServerEngine::EngineStopProc() {
  Machine().StopWorkBegins();
  {
    std::unique_lock tables(context_.TablesLock());
    CEngineStopper(context_).Release();
  }
  // Decided together with OnExit: an exit asked for now is never lost.
  if (Machine().StopThreadEnds())
    OnExitPoint();
  else
    AddActivityLine(std::string(kEnginePrefix) + "Server engine is stopped", kLineRed);
}

// The session thread (and the first session, on the start thread): it runs
// only in the started state, with no start or stop under way.
void CServerEngine::RunSession() {
  // A refused session still ends as a job: a stop may be waiting for it.
  if (!Machine().SessionRuns()) {
    if (Machine().EndSession()) OnJobEnded();
    return;
  }
  bool ran = false;
  bool stopWaits = false;
  {
    std::shared_lock tables(context_.TablesLock());
    ran = CEmailSession(context_).Run();
    // Ended before the tables are let go: the first session of a restart
    // the session asked for must not find it still running.
    stopWaits = Machine().EndSession();
  }
  // The idle mail bar says the session is over: a "Receive E-mails" given on
  // seeing it must not be refused as "already started".
  if (ran) sink_.OnProgress(Progress{Bar::kMail, BarStep::kIdle});
  if (stopWaits) OnJobEnded();
}

void CServerEngine::ReparseProc() {
  CReparser(context_).Run();
  if (Machine().EndReparse()) OnJobEnded();
}

void CServerEngine::QueueSenderProc() {
  CEngineState::SenderEnd end;
  do {
    CQueueSender(context_).Run();
    end = Machine().EndQueueSender();
  } while (end == CEngineState::SenderEnd::kRunAgain);
  if (end == CEngineState::SenderEnd::kExitDue) OnExitPoint();
}

void CServerEngine::OnTimer(int timerId) {
  if (timerId == kPollTimer) {
    // Sessions need the engine's tables: no session outside the started state.
    if (Machine().RequestSession() != CEngineState::Grant::kGranted) return;
    timer_->Set(kPollTimer, std::chrono::milliseconds(pollPeriod_.load()));
    BeginSession();
  } else if (timerId == kQueueTimer) {
    if (Machine().State() == kStateStopped) return;
    timer_->Set(kQueueTimer, std::chrono::milliseconds(queuePeriod_.load()));
    BeginQueueSender();
  }
}

void CServerEngine::OnStartServer() {
  if (Machine().State() == kStateStarted) {
    AddActivityLine("The server engine has already been started", kLineBlue);
    return;
  }
  OnStartEngine();
}

void CServerEngine::OnStopServer() {
  if (Machine().State() == kStateStarted) StopEngine(true);
}

void CServerEngine::OnDbReparse() {
  if (Granted(Machine().RequestReparse(), "Reparsing already in the process")) LaunchReparse();
}

void CServerEngine::OnReceiveEmails() {
  if (Granted(Machine().RequestSession(), "E-mail session has already been started...")) BeginSession();
}

bool CServerEngine::Granted(CEngineState::Grant grant, const char* whenRunning) {
  switch (grant) {
    case CEngineState::Grant::kNotStarted:
      AddActivityLine("Server is not started", kLineBlue);
      return false;
    case CEngineState::Grant::kAlreadyRunning:
      AddActivityLine(whenRunning, kLineBlue);
      return false;
    case CEngineState::Grant::kGranted:
      return true;
  }
  return false;
}

void CServerEngine::OnExit() {
  if (Machine().RequestExit())
    OnExitPoint();
  else
    StopEngine(true);
}
