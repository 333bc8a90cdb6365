#include "manager/shell/LogonRenewal.h"

#include <QApplication>
#include <QThread>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/search/SearchWarmUp.h"
#include "manager/shell/LogonLoop.h"

namespace {

void SetRenewal(ILogonRenewal* renewal) {
  ComPtr<IBase> base;
  if (FAILED(CreateInstance(CLSID_BaseObj, &base))) return;
  if (auto session = QueryTo<IBaseSession>(base.Get())) session->put_LogonRenewal(renewal);
}

}  // namespace

void CLogonRenewal::Install() {
  auto renewal = MakeComObject<CLogonRenewal>();
  if (renewal) SetRenewal(renewal.Get());
}

void CLogonRenewal::Uninstall() { SetRenewal(nullptr); }

HRESULT CLogonRenewal::RenewLogon() {
  QCoreApplication* application = QCoreApplication::instance();
  // A background warm-up never brings up the logon dialog: its call fails.
  if (!application || CSearchWarmUp::OnWarmUpThread()) return S_FALSE;
  bool renewed = false;
  if (QThread::currentThread() == application->thread())
    renewed = AskAndLogOn();
  else
    QMetaObject::invokeMethod(
        application, [this, &renewed] { renewed = AskAndLogOn(); }, Qt::BlockingQueuedConnection);
  return renewed ? S_OK : S_FALSE;
}

bool CLogonRenewal::AskAndLogOn() {
  const std::string login = gc_user.GetLogin();
  if (asking_ || login.empty()) return false;
  asking_ = true;
  // The call waited for may have set the wait cursor.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  bool renewed = false;
  try {
    renewed = CLogonLoop::Run(MainWindow(), login);
    // The new logon's sessions are new to the search too.
    if (renewed) CSearchWarmUp::Start();
  } catch (...) {
    // The refused call fails as it would have.
  }
  QApplication::restoreOverrideCursor();
  asking_ = false;
  return renewed;
}
