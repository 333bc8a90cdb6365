/*
 * Parses an edited resume again on a worker thread and saves the one candidate it belongs to.
 * run() wraps Refresh() in COM setup and error reporting; Refresh() leases the shared parser,
 * primes it with the receive date and sender, loads the text, and then applies, saves and unflags
 * the candidate. A failed call throws, so the later steps are skipped and Saved is not emitted.
 */
#include "manager/results/ResumeRefreshWorker.h"

#include "com/OleDate.h"
#include "common/MessageTable.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordValue.h"
#include "manager/results/ResumeRefresh.h"
#include "parsedresume/ParsedResume.h"

CResumeRefreshWorker::CResumeRefreshWorker(ComPtr<ICandidates> candidates, LONG item, ComPtr<ICandidate> candidate,
                                           std::string resume, std::string attach, QObject* parent)
    : CClientWorker(parent),
      candidates_(std::move(candidates)),
      item_(item),
      candidate_(std::move(candidate)),
      resume_(std::move(resume)),
      attach_(std::move(attach)) {}

void CResumeRefreshWorker::run() {
  RunWithCom("CPageResultScreen::UpdateResumeText()", [this] { Refresh(); });
}

void CResumeRefreshWorker::Refresh() {
  CParserLease parser = LeaseSharedParser();
  const auto received = DateToParts(ValueOf(*candidate_.Get(), &ICandidate::get_ReceiveDate));
  // The parser counts months from 0, so a resume received in March passes 2.
  if (received) ThrowIfFailed(parser->setCurrentDate(static_cast<SHORT>(received->month - 1), received->year));
  // A mailed resume is parsed again with its sender, who may have named the candidate.
  GiveSenderName(*parser.Get(), TextOf(*candidate_.Get(), &ICandidate::get_From));
  ThrowIfFailed(parser->loadResume(Bstr(CResumeRefresh::TextToParse(resume_, attach_))));
  LONG isResume = 0;
  ThrowIfFailed(parser->isResume(&isResume));
  if (isResume == 0) {
    // Starts as false, so an unanswered question saves nothing. The slot may write to this local
    // because the blocking emit returns only after it ran.
    bool proceed = false;
    emit AskNotResume(&proceed);
    if (!proceed) return;
  }
  CResumeRefresh::Apply(*candidate_.Get(), *parser.Get(), resume_, attach_);
  ThrowIfFailed(candidates_->UpdateItem(item_));
  // Cleared only after the update succeeded; after a failure the candidate still counts as
  // unsaved.
  CResumeRefresh::ClearSaveFlags(*candidate_.Get());
  emit Saved();
}
