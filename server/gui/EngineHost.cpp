/*
 * Owns the engine and runs posted commands one at a time, in order, on a separate thread, through
 * the event queue of a plain QObject living there.
 */
#include "server/gui/EngineHost.h"

#include <QMetaObject>

CEngineHost::CEngineHost(const std::string& programFolder, CLogFile* log, QObject* parent)
    : QObject(parent),
      signals_(std::make_unique<CEngineSignals>()),
      engine_(std::make_unique<CServerEngine>(programFolder, *signals_, log)),
      commandTarget_(std::make_unique<QObject>()) {
  commandThread_.setObjectName("engine commands");
  // Possible only because the object was made without a parent.
  commandTarget_->moveToThread(&commandThread_);
  commandThread_.start();
  // With windows, a stop question that names the exit ends the program when answered Yes.
  engine_->SetExitOnConfirmedFatalStop(true);
}

CEngineHost::~CEngineHost() {
  // Queued commands hold a plain pointer to the engine, so the thread has to end before the engine
  // is destroyed.
  commandThread_.quit();
  commandThread_.wait();
  commandTarget_.reset();
  engine_.reset();
}

void CEngineHost::Post(std::function<void(CServerEngine&)> command) {
  QMetaObject::invokeMethod(
      commandTarget_.get(), [engine = engine_.get(), command = std::move(command)] { command(*engine); },
      Qt::QueuedConnection);
}
