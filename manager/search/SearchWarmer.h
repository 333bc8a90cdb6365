#pragma once
// CSearchWarmer: one thread of the search warm-up (CSearchWarmUp). It makes
// the search page's call with no criteria and reads the first rows of its
// answer, as the result list would. Then it searches for one skill that
// nobody holds, so that the skill table's procedures and the skills' part of
// the search have run too. The warmers of one warm-up meet between the steps
// so that every step runs on each of the sessions (see run).

#include <barrier>
#include <memory>

#include "manager/controls/ClientWorker.h"

class CSearchWarmer : public CClientWorker {
  Q_OBJECT

 public:
  using Meeting = std::barrier<>;
  explicit CSearchWarmer(std::shared_ptr<Meeting> meeting, QObject* parent = nullptr);
  // Waits for the run, which uses the meeting.
  ~CSearchWarmer() override;

  static bool OnWarmerThread();

 protected:
  void run() override;
  void BreakOff() override { CancelCalls(); }

 private:
  std::shared_ptr<Meeting> meeting_;
};
