/*
 * Runs the search on the worker's thread and hands the collection over by signal, unless there is
 * none or a stop was asked.
 */
#include "manager/search/SearchWorker.h"

CSearchWorker::CSearchWorker(SearchCriteria criteria, QObject* parent)
    : CClientWorker(parent), criteria_(std::move(criteria)) {
  // Qt can carry the collection through a queued connection only when its type is registered.
  qRegisterMetaType<ComPtr<ICandidates>>("ComPtr<ICandidates>");
}

void CSearchWorker::run() {
  RunWithCom("SearchEngine()", [this] {
    auto found = criteria_.Find();
    if (found && !StopRequested()) emit Found(*found);
  });
}
