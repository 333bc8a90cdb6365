#include "manager/search/SearchWorker.h"

#include "common/MessageTable.h"

CSearchWorker::CSearchWorker(SearchCriteria criteria, std::shared_ptr<CallCancel> cancel, QObject* parent)
    : QThread(parent), criteria_(std::move(criteria)), cancel_(std::move(cancel)) {
  qRegisterMetaType<ComPtr<ICandidates>>("ComPtr<ICandidates>");
  qRegisterMetaType<HRESULT>("HRESULT");
}

void CSearchWorker::run() {
  if (FAILED(CoInitialize())) {
    emit TextFailed(QString::fromStdString(MessageText(Msg::PrefixNoCom, "SearchEngine()")));
    return;
  }
  {
    CallCancel::Scope scope(cancel_);
    Search();
  }
  CoUninitialize();
}

void CSearchWorker::Search() {
  try {
    auto found = criteria_.Find();
    if (found && !cancel_->IsCancelled()) emit Found(*found);
  } catch (const ComError& error) {
    emit ComFailed(error.Error(), QString::fromStdString(error.Source()), QString::fromStdString(error.Description()),
                   error.Kind());
  } catch (const TextError& error) {
    emit TextFailed(QString::fromUtf8(error.what()));
  } catch (...) {
    emit UnexpectedFailure();
  }
}
