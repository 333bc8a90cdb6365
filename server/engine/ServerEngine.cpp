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

int LogLevel(int kind) {
  switch (kind) {
    case kLineDefault:
      return CLogFile::kMessage;
    case kLineBlue:
      return CLogFile::kNotice;
    default:
      return CLogFile::kError;
  }
}

int CodeOfKind(int kind) {
  return kind == kLineBlue ? kEventNotice : kind == kLineDefault ? kEventMessage : kEventError;
}

bool TestAndSet(std::atomic<bool>& flag) {
  bool expected = false;
  return flag.compare_exchange_strong(expected, true);
}

}  // namespace

CServerEngine::CServerEngine(const std::string& programFolder, IEngineSink& sink, CLogFile* log)
    : sink_(sink),
      log_(log),
      context_(EngineFolders::Under(programFolder),
               [this](int code, const std::string& text) { ReportEvent(code, text); }),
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
    AddActivityLine(std::string(kEnginePrefix) + "\"Server timeout\" " + std::to_string(stored) +
                        " is out of range (" + std::to_string(CServerSettings::kMinServerTimeout) + " to " +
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

void CServerEngine::AddActivityLine(const std::string& text, int kind) {
  std::string line = LocalTimeText("%m/%d/%Y %H:%M:%S ") + text + "\n";
  if (log_) log_->Write(text, LogLevel(kind));
  sink_.OnReport(EngineReport{CodeOfKind(kind), kind, text, std::move(line)});
}

void CServerEngine::Forward(int code) { sink_.OnReport(EngineReport{code, -1, std::string(), std::string()}); }

void CServerEngine::ReportEvent(int code, const std::string& text) {
  EngineFlags& flags = context_.Flags();
  switch (code) {
    case kEventMessage:
      AddActivityLine(text, kLineDefault);
      return;
    case kEventStarted: {
      // The start ends, the state changes and a stop left for the start's end
      // is taken in one decision, before the line is seen: a stop asked for
      // meanwhile is either left for this point or sees the engine started.
      int deferred = 0;
      {
        std::lock_guard lock(stateMutex_);
        flags.starting = false;
        flags.state = kStateStarted;
        deferred = flags.deferredStop.exchange(0);
      }
      AddActivityLine(text, kLineDefault);
      OnStarted(deferred);
      return;
    }
    case kEventFatal:
      AddActivityLine(text, kLineRed);
      OnFatal(text);
      return;
    case kEventNotice:
      AddActivityLine(text, kLineBlue);
      return;
    case kEventError:
      AddActivityLine(text, kLineRed);
      return;
    case kEventStopped:
      flags.state = kStateStopped;
      AddActivityLine(text, kLineRed);
      return;
    case kEventJobEnded:
      OnJobEnded();
      return;
    case kEventReparse:
      BeginReparse();
      return;
    case kEventRestart:
      OnStartEngine();
      return;
    case kEventExitPoint:
      OnExitPoint();
      return;
    default:
      Forward(code);
      return;
  }
}

// Code 3: the engine is started; the first session runs at once, on the
// reporting thread. deferredStop: the stop asked for while the start ran
// (EngineFlags::deferredStop), carried out now instead.
void CServerEngine::OnStarted(int deferredStop) {
  EngineFlags& flags = context_.Flags();
  timer_->Set(kPollTimer, std::chrono::milliseconds(pollPeriod_.load()));
  if (deferredStop) {
    StopEngine(deferredStop == 2);
  } else if (TestAndSet(flags.sessionRequested)) {
    RunSession();
  }
  timer_->Set(kQueueTimer, std::chrono::milliseconds(queuePeriod_.load()));
}

void CServerEngine::OnFatal(const std::string& text) {
  context_.SetLastError(text);
  StopEngine(false);
  if (QueueErrorReport(context_)) BeginQueueSender();
}

// Code 10: a job ended under a stop request; the last one to end begins the stop.
void CServerEngine::OnJobEnded() {
  std::lock_guard lock(stateMutex_);
  EngineFlags& flags = context_.Flags();
  if (!flags.stopPending || flags.starting) return;
  if (flags.sessionRequested || flags.reparsing) return;
  timer_->Kill(kPollTimer);
  StartStopThread();
}

// Code 17: the engine is stopped after an exit request. While the queue
// sender runs, its end reports the exit point again.
void CServerEngine::OnExitPoint() {
  EngineFlags& flags = context_.Flags();
  {
    std::lock_guard lock(stateMutex_);
    flags.state = kStateStopped;
    flags.stopping = false;
    if (flags.queueSending) {
      flags.exitRequested = true;
      return;
    }
  }
  Forward(kEventExitPoint);
}

void CServerEngine::OnStartEngine() {
  std::lock_guard lock(stateMutex_);
  EngineFlags& flags = context_.Flags();
  if (flags.state == kStateStopped) {
    flags.state = kStateInitializing;
    AddActivityLine("Initializing engine, please wait...", kLineDefault);
  }
  // A stop waiting for the running jobs wins over a restart a session asks
  // for: the start would take the stop's place and lose it.
  if (!flags.starting && !flags.stopping && !flags.stopPending)
    StartEngineThread();
  else if (flags.stopping || flags.stopPending)
    AddActivityLine("Please wait until the server is stopped", kLineBlue);
  else
    AddActivityLine("Server initializing in process, please wait", kLineBlue);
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
  std::lock_guard lock(stateMutex_);
  EngineFlags& flags = context_.Flags();
  if (flags.starting) {
    AddActivityLine("Please wait until the server is ready", kLineBlue);
    int wanted = stopAfterJobs ? 2 : 1;
    if (flags.deferredStop < wanted) flags.deferredStop = wanted;
    return;
  }
  // A stop under way needs no second one, and its end carries out an exit
  // asked for meanwhile. A session it refuses must not leave a stop pending
  // behind it: nothing would end that stop, and it would hold off the next start.
  if (flags.stopping) return;
  // A session counts from its beginning: its thread may not have reached its first step yet.
  const bool sessionActive = flags.sessionRequested || flags.sessionActive;
  const bool reparsing = flags.reparsing;
  if (!ConfirmStop(stopAfterJobs, sessionActive, reparsing)) {
    flags.exitRequested = false;
    return;
  }
  flags.stopRequested = stopAfterJobs;
  if (sessionActive || reparsing) {
    if (sessionActive)
      AddActivityLine(std::string(kEnginePrefix) + "Please wait while active connection is closing", kLineDefault);
    if (reparsing) AddActivityLine(std::string(kEnginePrefix) + "Please wait for complete reparsing", kLineDefault);
    if (stopAfterJobs || reparsing) flags.abort = true;
    flags.stopPending = true;
  } else {
    timer_->Kill(kPollTimer);
    StartStopThread();
  }
}

void CServerEngine::StartEngineThread() {
  EngineFlags& flags = context_.Flags();
  if (!TestAndSet(flags.starting)) return;
  if (!jobs_.Launch([this] { EngineStartProc(); })) flags.starting = false;
}

void CServerEngine::StartStopThread() {
  EngineFlags& flags = context_.Flags();
  if (!TestAndSet(flags.stopping)) return;
  // Nothing to stop in the stopped state; the flag is not left standing.
  if (flags.state == kStateStopped || !jobs_.Launch([this] { EngineStopProc(); })) flags.stopping = false;
}

void CServerEngine::BeginSession() {
  EngineFlags& flags = context_.Flags();
  if (!jobs_.Launch([this] { RunSession(); }) && EndJob({&flags.sessionRequested})) ReportEvent(kEventJobEnded);
}

void CServerEngine::BeginReparse() {
  EngineFlags& flags = context_.Flags();
  if (!TestAndSet(flags.reparsing)) return;
  if (!jobs_.Launch([this] { ReparseProc(); }) && EndJob({&flags.reparsing})) ReportEvent(kEventJobEnded);
}

bool CServerEngine::EndJob(std::initializer_list<std::atomic<bool>*> jobFlags) {
  EngineFlags& flags = context_.Flags();
  std::lock_guard lock(stateMutex_);
  for (std::atomic<bool>* flag : jobFlags) *flag = false;
  return flags.abort || flags.stopPending;
}

void CServerEngine::BeginQueueSender() {
  EngineFlags& flags = context_.Flags();
  if (!TestAndSet(flags.queueSending)) return;
  if (!jobs_.Launch([this] { QueueSenderProc(); })) flags.queueSending = false;
}

void CServerEngine::EngineStartProc() {
  EngineFlags& flags = context_.Flags();
  flags.smtpNoticeGiven = false;
  CEngineStarter starter(context_, log_);
  std::optional<std::string> failure;
  {
    // A restart waits here for the session that asked for it to end.
    std::unique_lock tables(context_.TablesLock());
    failure = starter.Load();
  }
  starter.ReadReplyText();
  if (failure) {
    {
      std::lock_guard lock(stateMutex_);
      flags.starting = false;
    }
    ReportEvent(kEventFatal, *failure);
  } else {
    // The start's end (starting cleared) is decided by the report.
    ReportEvent(kEventStarted, std::string(kEngineLoader) + "Server has been started");
  }
}

void CServerEngine::EngineStopProc() {
  EngineFlags& flags = context_.Flags();
  flags.abort = false;
  flags.stopPending = false;
  flags.deferredStop = 0;
  {
    std::unique_lock tables(context_.TablesLock());
    CEngineStopper(context_).Release();
  }
  bool exitNow = false;
  {
    // Decided together with OnExit: an exit asked for now is never lost.
    std::lock_guard lock(stateMutex_);
    flags.state = kStateStopped;
    exitNow = flags.exitRequested.exchange(false);
    if (!exitNow) flags.stopping = false;
  }
  if (exitNow)
    ReportEvent(kEventExitPoint);
  else
    ReportEvent(kEventStopped, std::string(kEnginePrefix) + "Server engine is stopped");
}

// The session thread (and the first session, on the start thread): it runs
// only in the started state, with no start or stop under way.
void CServerEngine::RunSession() {
  EngineFlags& flags = context_.Flags();
  bool refused = false;
  {
    std::lock_guard lock(stateMutex_);
    refused = flags.state != kStateStarted || flags.starting || flags.stopping || flags.stopPending;
    if (!refused) flags.sessionActive = true;
  }
  // A refused session still ends as a job: a stop may be waiting for it.
  if (refused) {
    if (EndJob({&flags.sessionRequested})) ReportEvent(kEventJobEnded);
    return;
  }
  bool ran = false;
  bool stopWaits = false;
  {
    std::shared_lock tables(context_.TablesLock());
    ran = CEmailSession(context_).Run();
    // Ended before the tables are let go: the first session of a restart
    // the session asked for must not find it still running.
    stopWaits = EndJob({&flags.sessionActive, &flags.sessionRequested});
  }
  // The idle mail bar says the session is over: a "Receive E-mails" given on
  // seeing it must not be refused as "already started".
  if (ran) ReportEvent(kEventMailBarIdle);
  if (stopWaits) ReportEvent(kEventJobEnded);
}

void CServerEngine::ReparseProc() {
  EngineFlags& flags = context_.Flags();
  CReparser(context_).Run();
  if (EndJob({&flags.reparsing})) ReportEvent(kEventJobEnded);
}

void CServerEngine::QueueSenderProc() {
  EngineFlags& flags = context_.Flags();
  CQueueSender(context_).Run();
  bool exitNow = false;
  {
    std::lock_guard lock(stateMutex_);
    flags.queueSending = false;
    // An exit waits for the engine's stop; once stopped, the sender's end carries it out.
    if (flags.state == kStateStopped && !flags.stopping && !flags.starting)
      exitNow = flags.exitRequested.exchange(false);
  }
  if (exitNow) ReportEvent(kEventExitPoint);
}

void CServerEngine::OnTimer(int timerId) {
  EngineFlags& flags = context_.Flags();
  if (timerId == kPollTimer) {
    // Sessions need the engine's tables: no session outside the started state.
    if (flags.state != kStateStarted || !TestAndSet(flags.sessionRequested)) return;
    timer_->Set(kPollTimer, std::chrono::milliseconds(pollPeriod_.load()));
    BeginSession();
  } else if (timerId == kQueueTimer) {
    if (flags.state == kStateStopped) return;
    timer_->Set(kQueueTimer, std::chrono::milliseconds(queuePeriod_.load()));
    BeginQueueSender();
  }
}

void CServerEngine::OnStartServer() {
  if (context_.Flags().state == kStateStarted) {
    AddActivityLine("The server engine has already been started", kLineBlue);
    return;
  }
  OnStartEngine();
}

void CServerEngine::OnStopServer() {
  if (context_.Flags().state == kStateStarted) StopEngine(true);
}

void CServerEngine::OnDbReparse() {
  EngineFlags& flags = context_.Flags();
  if (flags.state != kStateStarted)
    AddActivityLine("Server is not started", kLineBlue);
  else if (flags.reparsing)
    AddActivityLine("Reparsing already in the process", kLineBlue);
  else
    ReportEvent(kEventReparse);
}

void CServerEngine::OnReceiveEmails() {
  EngineFlags& flags = context_.Flags();
  if (flags.state != kStateStarted)
    AddActivityLine("Server is not started", kLineBlue);
  else if (!TestAndSet(flags.sessionRequested))
    AddActivityLine("E-mail session has already been started...", kLineBlue);
  else
    BeginSession();
}

void CServerEngine::OnExit() {
  std::lock_guard lock(stateMutex_);
  EngineFlags& flags = context_.Flags();
  flags.exitRequested = true;
  if (flags.state == kStateStopped && !flags.stopping && !flags.starting)
    ReportEvent(kEventExitPoint);
  else
    StopEngine(true);
}
