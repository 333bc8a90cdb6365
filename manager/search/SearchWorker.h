#pragma once
// SearchEngine: the thread that runs one candidate search. It gets the
// criteria as a value, makes its own data objects, and reports through
// queued signals; it never touches a widget. Its calls are cancelled through
// the CallCancel it is given.

#include <QThread>
#include <memory>

#include "com/CallCancel.h"
#include "com/Com.h"
#include "manager/search/SearchCriteria.h"

class CSearchWorker : public QThread {
  Q_OBJECT

 public:
  CSearchWorker(SearchCriteria criteria, std::shared_ptr<CallCancel> cancel, QObject* parent = nullptr);

 signals:
  // The candidates found, made on this thread and handed over whole (a
  // criteria search's collection reads its rows as the result list shows
  // them); not emitted in the mode that asks no query, nor once cancelled.
  void Found(const ComPtr<ICandidates>& candidates);
  // A data object failed: the error's code, source, description and kind.
  void ComFailed(HRESULT code, const QString& source, const QString& description, LONG kind);
  // Any other failure: the text to log and show.
  void TextFailed(const QString& text);
  // Anything else that went wrong, reported as unexpected in "SearchEngine()".
  void UnexpectedFailure();

 protected:
  void run() override;

 private:
  void Search();

  SearchCriteria criteria_;
  std::shared_ptr<CallCancel> cancel_;
};
