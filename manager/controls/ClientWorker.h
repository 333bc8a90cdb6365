#pragma once
// CClientWorker: what the client's background workers share. A worker runs
// its work on its own thread and never touches a widget. A failure its work
// throws ends the run and reaches the window as one of three queued signals
// (ReportWorkerFailures connects them to the client's reports). A stop is
// asked with Stop from any thread: the run reads StopRequested at its own
// stop points, and BreakOff ends what would keep it from reaching one soon.
// The run's calls into the libraries are cancellable (CancelCalls): they are
// made under the worker's CallCancel.

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "com/CallCancel.h"
#include "com/ComError.h"

class CClientWorker : public QThread {
  Q_OBJECT

 public:
  ~CClientWorker() override;

  // Any thread: asks the run to end.
  void Stop();
  bool StopRequested() const { return stopRequested_; }

 signals:
  // A data object failed: the error's code, source, description and kind.
  void ComFailed(HRESULT code, const QString& source, const QString& description, LONG kind);
  // A raised text: the text to log and show.
  void TextFailed(const QString& text);
  // Anything else went wrong.
  void UnexpectedFailure();

 protected:
  explicit CClientWorker(QObject* parent = nullptr);

  // Runs `body` under the worker's CallCancel; a failure it throws ends it
  // and goes to OnComError, OnTextError or OnUnexpectedError. True when the
  // body ran to its end.
  bool RunGuarded(const std::function<void()>& body);
  // RunGuarded with COM initialised for the thread: when it cannot be, the
  // body does not run and the failure is the text "<function>Operation
  // system does not support COM ...". `after` runs next whatever happened,
  // while COM is still initialised.
  bool RunWithCom(const char* function, const std::function<void()>& body,
                  const std::function<void()>& after = nullptr);

  // The reports of a failure; by default the matching signal. Called on the
  // worker's thread; they must not throw.
  virtual void OnComError(const ComError& error);
  virtual void OnTextError(const TextError& error);
  virtual void OnUnexpectedError();

  // Called by Stop after the flag is set, on Stop's thread. Nothing by default.
  virtual void BreakOff() {}
  // Any thread: makes every call of the run under way and to come fail as cancelled.
  void CancelCalls() { calls_->Cancel(); }
  bool CallsCancelled() const { return calls_->IsCancelled(); }
  // The run goes on after a stop was asked (the user said so).
  void ClearStop() { stopRequested_ = false; }

 private:
  std::atomic<bool> stopRequested_{false};
  const std::shared_ptr<CallCancel> calls_ = std::make_shared<CallCancel>();
};

// How a window reports what its worker failed on, on its own thread (queued):
// a ComError as ReportComError shows it, a text as ReportTextError does, and
// anything else as unexpected in `function`.
struct WorkerReports {
  // Runs first, whatever the failure.
  std::function<void()> first;
  // A ComError it takes care of (true) is not shown.
  std::function<bool(const ComError&)> handled;
};
void ReportWorkerFailures(CClientWorker& worker, QObject& window, const std::string& function,
                          WorkerReports reports = {});
