#pragma once
// CEngineHost: the engine of the windows and the thread its commands run on.
// A command can wait inside the engine (for a stop question another thread
// asks, for a decision in progress), so the window thread never calls the
// engine itself: it posts the command and stays free to ask the questions.

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "server/engine/ServerEngine.h"
#include "server/gui/EngineSignals.h"

class CLogFile;

class CEngineHost : public QObject {
  Q_OBJECT

 public:
  CEngineHost(const std::string& programFolder, CLogFile* log, QObject* parent = nullptr);
  // Ends the command thread, then the engine (which waits for its workers).
  ~CEngineHost() override;

  CEngineSignals& Signals() { return *signals_; }
  // Runs `command` on the command thread, after the commands posted before it.
  void Post(std::function<void(CServerEngine&)> command);
  // The engine state (stopped, started, initializing); may be read on any thread.
  int State() { return engine_->State(); }
  // Direct access for the settings sheet and tests (the engine's own methods
  // are thread-safe).
  CServerEngine& Engine() { return *engine_; }

 private:
  std::unique_ptr<CEngineSignals> signals_;
  std::unique_ptr<CServerEngine> engine_;
  QThread commandThread_;
  std::unique_ptr<QObject> commandTarget_;  // lives on the command thread
};
