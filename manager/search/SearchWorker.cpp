#include "manager/search/SearchWorker.h"

#include "common/MessageTable.h"

CSearchWorker::CSearchWorker(SearchCriteria criteria, QObject* parent)
    : QThread(parent), criteria_(std::move(criteria)) {
  qRegisterMetaType<std::vector<LONG>>("std::vector<LONG>");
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
    if (auto ids = criteria_.Run()) emit Found(*ids);
  } catch (const ComError& error) {
    emit ComFailed(error.Error(), QString::fromStdString(error.Source()), QString::fromStdString(error.Description()));
  } catch (const TextError& error) {
    emit TextFailed(QString::fromUtf8(error.what()));
  } catch (...) {
    emit UnexpectedFailure();
  }
}
