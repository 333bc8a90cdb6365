#pragma once
// The worker of "Save": parses the edited resume of the shown candidate
// again and saves that candidate alone. It gets the candidate, its position
// in the collection and the two texts as values; the GUI thread waits for it
// with the main window disabled and touches neither object meanwhile. It
// never touches a widget: the question for a text that is no resume goes to
// the GUI thread through a blocking queued signal. Its calls are cancelled
// by Stop.

#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/ClientWorker.h"

class CResumeRefreshWorker : public CClientWorker {
  Q_OBJECT

 public:
  CResumeRefreshWorker(ComPtr<ICandidates> candidates, LONG item, ComPtr<ICandidate> candidate, std::string resume,
                       std::string attach, QObject* parent = nullptr);

 signals:
  // The parser does not take the text for a resume: *proceed := the answer.
  void AskNotResume(bool* proceed);
  // The candidate was saved.
  void Saved();

 protected:
  void run() override;
  void BreakOff() override { CancelCalls(); }

 private:
  void Refresh();

  ComPtr<ICandidates> candidates_;
  LONG item_;
  ComPtr<ICandidate> candidate_;
  std::string resume_;
  std::string attach_;
};
