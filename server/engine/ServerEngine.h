#pragma once
// CServerEngine: the mail-processing engine of KVServer, the engine side of
// its view: the engine's state machine (CEngineState: the engine state and
// the jobs that run, kept apart), the two timers (1: an e-mail session
// every "Server timeout" minutes; 3: the queue sender every 60 seconds), the
// commands of the menus, and the routine that every worker thread reports
// to (OnWorkerReport). Each line becomes an activity line for the sink and a
// line of the daily log file; progress goes to the sink; requests and fatal
// failures act on the engine.
//
// The engine start and stop, the e-mail sessions, the database reparse and
// the queue sender run on worker threads. Sessions run only while the engine
// is started and never overlap; a stop request always completes: it waits
// for the running job's next safe point, then the engine stops.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "server/engine/EngineContext.h"
#include "server/engine/EngineSink.h"
#include "server/engine/EngineTimer.h"
#include "server/engine/JobThreads.h"

class CLogFile;

class CServerEngine {
 public:
  static constexpr int kPollTimer = 1;
  static constexpr int kQueueTimer = 3;

  // programFolder: the server's writable folder ($KV_HOME/server). The log
  // file (may be null) is opened by the engine start when "LogEnabled" is set.
  CServerEngine(const std::string& programFolder, IEngineSink& sink, CLogFile* log);
  CServerEngine(const CServerEngine&) = delete;
  CServerEngine& operator=(const CServerEngine&) = delete;
  // Stops the timers and waits for every worker thread.
  ~CServerEngine();

  // The view's opening: the filter lists are loaded, the version line
  // written, the poll period read, and the engine starts.
  void Open();

  // Commands.
  void OnStartServer();
  void OnStopServer();
  void OnDbReparse();
  void OnReceiveEmails();
  void OnExit();
  // After the settings were changed: the poll timer takes a new "Server timeout".
  void ApplyServerTimeout();
  // After a list file was edited: the keyword and sender lists are read again.
  void ReloadFilterLists();

  // A worker's report: may be called on any thread.
  void OnWorkerReport(const engine::WorkerReport& report);
  // One activity line to the sink and the log file.
  void AddActivityLine(const std::string& text, engine::LineKind kind);

  int State() { return context_.State().State(); }
  // What the engine's threads share: the settings sheet changes the filter
  // lists and the automatic-reply text in use through it.
  CEngineContext& Context() { return context_; }
  // With windows: a stop that a fatal report asks about while a job runs
  // ("... and exit?"), answered Yes, also ends the program once the engine
  // has stopped (the exit point). Without windows such a stop only stops the
  // engine.
  void SetExitOnConfirmedFatalStop(bool exit) { exitOnFatalStop_ = exit; }
  // Shortens the timer periods (tests and benchmarks).
  void SetPeriods(std::chrono::milliseconds poll, std::chrono::milliseconds queue);

 private:
  // The poll period of "Server timeout", in milliseconds; a stored value out
  // of the settings page's range is clamped into it, with a line that says so.
  long long PollPeriodFromSettings();
  void OnStartEngine();
  void StopEngine(bool stopAfterJobs);
  bool ConfirmStop(bool stopAfterJobs, bool sessionActive, bool reparsing);
  void LaunchStopThread();
  void BeginSession();
  void BeginReparse();
  void LaunchReparse();
  // True for a granted job request; otherwise says why not in the activity log.
  bool Granted(CEngineState::Grant grant, const char* whenRunning);
  void BeginQueueSender();

  void EngineStartProc();
  void EngineStopProc();
  void RunSession();
  void ReparseProc();
  void QueueSenderProc();

  void OnStartSucceeded();
  void OnStarted(CEngineState::DeferredStop deferredStop);
  void OnFatal(const std::string& text);
  void OnJobEnded();
  void OnExitPoint();
  void OnTimer(int timerId);
  CEngineState& Machine() { return context_.State(); }

  IEngineSink& sink_;
  CLogFile* log_;
  CEngineContext context_;
  std::atomic<long long> pollPeriod_;
  std::atomic<long long> queuePeriod_;
  std::atomic<bool> exitOnFatalStop_{false};
  CJobThreads jobs_;
  std::unique_ptr<CEngineTimer> timer_;
};
