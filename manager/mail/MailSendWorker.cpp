/*
 * Sends mail on its own thread and reports through signals and report_. run() calls Send, which
 * connects once and then makes and sends each message over that connection. smtp_ is shared with
 * the thread that calls Stop, so smtpMutex_ guards each access to it; the sending itself goes
 * through a local pointer without the lock, or BreakOff would have to wait for it.
 */
#include "manager/mail/MailSendWorker.h"

#include "com/ComObject.h"
#include "common/MessageTable.h"

namespace {

// Hands the sending object's progress to the worker's signals (queued to the GUI).
class ProgressRelay : public ComObjectRoot, public IMailProgress {
 public:
  using Interfaces = InterfaceList<IMailProgress>;

  void Attach(CMailSendWorker* worker) { worker_ = worker; }

  HRESULT OnProgressRange(LONG top) override {
    emit worker_->ProgressRange(static_cast<int>(top));
    return S_OK;
  }
  HRESULT OnProgressPercent(LONG percent) override {
    emit worker_->ProgressPercent(static_cast<int>(percent));
    return S_OK;
  }

 private:
  CMailSendWorker* worker_ = nullptr;
};

QString Qs(const std::string& text) { return QString::fromStdString(text); }

constexpr const char* kStoppedReason = "Sending was stopped.";

}  // namespace

CMailSendWorker::CMailSendWorker(MailJob job, QObject* parent) : CClientWorker(parent), job_(std::move(job)) {}

// Waits here because the running thread uses members of this class, which are gone by the time a
// base destructor runs.
CMailSendWorker::~CMailSendWorker() { wait(); }

void CMailSendWorker::BreakOff() {
  std::lock_guard<std::mutex> lock(smtpMutex_);
  if (smtp_) smtp_->Abort(1);
}

void CMailSendWorker::run() {
  emit StatusChanged("Initializing ...");
  RunWithCom(
      "CMail::OnSend()", [this] { Send(); },
      [this] {
        std::lock_guard<std::mutex> lock(smtpMutex_);
        smtp_ = nullptr;
      });
}

ComPtr<IMailSmtp> CMailSendWorker::CreateConnected() {
  ComPtr<IMailSmtp> smtp;
  if (FAILED(CreateInstance(CLSID_MailSmtpObj, &smtp)) || !smtp)
    throw TextError(MessageText(Msg::FailedFunction, "m_IMailSmtp.CreateInstance()"));
  auto relay = MakeComObject<ProgressRelay>();
  // The relay needs its worker before it is handed over, since its callbacks use the pointer
  // unchecked.
  relay->Attach(this);
  ThrowIfFailed(smtp->SetProgressBar(relay.Get()));
  ThrowIfFailed(smtp->UseSSL(job_.account.ssl ? 1 : 0));
  {
    std::lock_guard<std::mutex> lock(smtpMutex_);
    smtp_ = smtp;
    // A stop that came before smtp_ was set found nothing to abort; under the same lock it is made
    // up for here.
    if (StopRequested()) smtp->Abort(1);
  }
  const SmtpAccount& account = job_.account;
  ThrowIfFailed(smtp->Connect(Bstr(account.server), Bstr(account.login), Bstr(account.password), account.port,
                              account.authentication));
  emit StatusChanged(Qs("Connecting to '" + account.server + "'..."));
  return smtp;
}

void CMailSendWorker::Send() {
  ComPtr<IMailSmtp> smtp = CreateConnected();
  if (job_.broadcast) {
    SendToEach(*smtp.Get());
  } else {
    emit StatusChanged("Creating message...");
    CreateFor(*smtp.Get(), job_.recipients.at(0));
    emit StatusChanged("Sending message...");
    ThrowIfFailed(smtp->SendMessage());
    report_.Sent(job_.recipients.at(0));
  }
  // Also true after a broadcast in which addresses failed; those are found in the report.
  sent_ = true;
  // The messages are with the server: a connection not closed cleanly changes nothing.
  smtp->Disconnect();
}

void CMailSendWorker::CreateFor(IMailSmtp& smtp, const std::string& address) {
  ThrowIfFailed(smtp.CreateMessage(Bstr(job_.senderName), Bstr(job_.senderAddress), Bstr(""), Bstr(address),
                                   Bstr(job_.subject), Bstr(job_.letter), Bstr("")));
  if (!job_.attachments.empty()) {
    ComPtr<IMailAttachments> attachments;
    ThrowIfFailed(ComPtr<IMailSmtp>(&smtp).As(&attachments));
    for (const std::string& path : job_.attachments) ThrowIfFailed(attachments->AttachFile(Bstr(path)));
  }
}

void CMailSendWorker::SendToEach(IMailSmtp& smtp) {
  const int count = static_cast<int>(job_.recipients.size());
  for (int i = 0; i < count; ++i) {
    const std::string& address = job_.recipients[i];
    if (StopRequested()) {
      // Skipped addresses are noted too, so the report's total is the whole list: stopped after
      // two of five were sent, it tells of 2 sent and 3 not.
      report_.Failed(address, kStoppedReason);
      continue;
    }
    emit StatusChanged(Qs(address));
    emit MessageStarted(i + 1, count, Qs(address));
    try {
      CreateFor(smtp, address);
      ThrowIfFailed(smtp.SendMessage());
      report_.Sent(address);
    } catch (const ComError& error) {
      // An aborted transfer can end in an error as well, so after a stop that is named as the
      // reason.
      report_.Failed(address, StopRequested() ? kStoppedReason : error.ErrorMessage());
    }
  }
}
