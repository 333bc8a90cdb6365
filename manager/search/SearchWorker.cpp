#include "manager/search/SearchWorker.h"

#include "common/MessageTable.h"

CSearchWorker::CSearchWorker(SearchCriteria criteria, QObject* parent)
    : QThread(parent), criteria_(std::move(criteria)) {
  qRegisterMetaType<ComPtr<ICandidates>>("ComPtr<ICandidates>");
  qRegisterMetaType<HRESULT>("HRESULT");
}

void CSearchWorker::run() {
  if (FAILED(CoInitialize())) {
    emit TextFailed(QString::fromStdString(MessageText(Msg::PrefixNoCom, "SearchEngine()")));
    return;
  }
  Search();
  CoUninitialize();
}

void CSearchWorker::Search() {
  try {
    if (auto found = criteria_.Find()) emit Found(*found);
  } catch (const ComError& error) {
    emit ComFailed(error.Error(), QString::fromStdString(error.Source()), QString::fromStdString(error.Description()));
  } catch (const TextError& error) {
    emit TextFailed(QString::fromUtf8(error.what()));
  } catch (...) {
    emit UnexpectedFailure();
  }
}
