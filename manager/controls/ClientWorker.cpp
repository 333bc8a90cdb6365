/*
 * Runs a worker's body under its CallCancel and turns a failure into a signal that the window's
 * thread reports. RunWithCom wraps RunGuarded, whose handlers emit the signals;
 * ReportWorkerFailures connects them and must be called before the worker starts, or an early
 * failure goes unseen.
 */
#include "manager/controls/ClientWorker.h"

#include "com/Runtime.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ErrorGuard.h"

// A queued signal can carry an HRESULT only when its type is registered by that name.
CClientWorker::CClientWorker(QObject* parent) : QThread(parent) { qRegisterMetaType<HRESULT>("HRESULT"); }

// Waits without asking for a stop. A subclass's members are already gone here, so a run that uses
// them must be over before.
CClientWorker::~CClientWorker() { wait(); }

void CClientWorker::Stop() {
  // Set before BreakOff, so a run that is broken off finds the request already there.
  stopRequested_ = true;
  BreakOff();
}

bool CClientWorker::RunGuarded(const std::function<void()>& body) {
  return ::RunGuarded(
      [&] {
        CallCancel::Scope scope(calls_);
        body();
      },
      {[this](const ComError& error) { OnComError(error); }, [this](const TextError& error) { OnTextError(error); },
       [this] { OnUnexpectedError(); }});
}

bool CClientWorker::RunWithCom(const char* function, const std::function<void()>& body,
                               const std::function<void()>& after) {
  const bool com = SUCCEEDED(CoInitialize());
  const bool ran = RunGuarded([&] {
    // Thrown inside the guard so that it reaches OnTextError like a failure of the body.
    if (!com) throw TextError(MessageText(Msg::PrefixNoCom, function));
    body();
  });
  if (after) after();
  // Only a successful CoInitialize may be balanced by this call.
  if (com) CoUninitialize();
  return ran;
}

void CClientWorker::OnComError(const ComError& error) {
  emit ComFailed(error.Error(), QString::fromStdString(error.Source()), QString::fromStdString(error.Description()),
                 error.Kind());
}

void CClientWorker::OnTextError(const TextError& error) { emit TextFailed(QString::fromUtf8(error.what())); }

void CClientWorker::OnUnexpectedError() { emit UnexpectedFailure(); }

void ReportWorkerFailures(CClientWorker& worker, QObject& window, const std::string& function, WorkerReports reports) {
  // The window as context makes the lambda run on its thread and drops the connection when it is
  // destroyed. The reports are captured by copy because the lambda outlives this call.
  QObject::connect(
      &worker, &CClientWorker::ComFailed, &window,
      [reports](HRESULT code, const QString& source, const QString& description, LONG kind) {
        if (reports.first) reports.first();
        const ComError error(code, source.toStdString(), description.toStdString(), kind);
        if (!reports.handled || !reports.handled(error)) ReportComError(error);
      },
      Qt::QueuedConnection);
  QObject::connect(
      &worker, &CClientWorker::TextFailed, &window,
      [reports](const QString& text) {
        if (reports.first) reports.first();
        ReportTextError(TextError(text.toStdString()));
      },
      Qt::QueuedConnection);
  QObject::connect(
      &worker, &CClientWorker::UnexpectedFailure, &window,
      [reports, function] {
        if (reports.first) reports.first();
        ReportUnexpectedError(function);
      },
      Qt::QueuedConnection);
}
