#pragma once
// SearchEngine: the thread that runs one candidate search. It gets the
// criteria as a value, makes its own data objects, and reports through
// queued signals; it never touches a widget. Stop cancels its calls.

#include <memory>

#include "com/Com.h"
#include "manager/controls/ClientWorker.h"
#include "manager/search/SearchCriteria.h"

class CSearchWorker : public CClientWorker {
  Q_OBJECT

 public:
  explicit CSearchWorker(SearchCriteria criteria, QObject* parent = nullptr);

 signals:
  // The candidates found, made on this thread and handed over whole (a
  // criteria search's collection reads its rows as the result list shows
  // them); not emitted in the mode that asks no query, nor once stopped.
  void Found(const ComPtr<ICandidates>& candidates);

 protected:
  void run() override;
  void BreakOff() override { CancelCalls(); }

 private:
  SearchCriteria criteria_;
};
