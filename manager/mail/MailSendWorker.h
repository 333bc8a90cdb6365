#pragma once
// The worker of Send E-mail: connects to the user's SMTP server through
// MailSmtpObj and sends one message per recipient, so that no recipient sees
// another's address. A failing address does not end a send to several: it is
// noted in the report and the next one follows. The worker never touches a
// widget; it reports through signals, which reach the dialog queued. Stop
// (from the GUI thread) aborts the transfer under way and skips the rest.

#include <mutex>
#include <string>
#include <vector>

#include "com/Com.h"
#include "mail/KVmail.h"
#include "manager/controls/ClientWorker.h"
#include "manager/mail/MailSendReport.h"

// The outgoing account, as the logged-on user's record gives it.
struct SmtpAccount {
  std::string server;
  std::string login;
  std::string password;
  SHORT port = 0;
  SHORT authentication = 0;
  bool ssl = false;
};

struct MailJob {
  SmtpAccount account;
  std::string senderName;
  std::string senderAddress;
  // One message per entry.
  std::vector<std::string> recipients;
  // Several recipients: a failure is noted and the send goes on.
  bool broadcast = false;
  std::string subject;
  std::string letter;
  std::vector<std::string> attachments;
};

class CMailSendWorker : public CClientWorker {
  Q_OBJECT

 public:
  explicit CMailSendWorker(MailJob job, QObject* parent = nullptr);
  ~CMailSendWorker() override;

  // Read once the thread has finished.
  bool Sent() const { return sent_; }
  const CMailSendReport& Report() const { return report_; }

 signals:
  void StatusChanged(const QString& text);
  // Message `number` (from 1) of `count` starts, to `address`.
  void MessageStarted(int number, int count, const QString& address);
  // The sending object's progress: its range once, then percentages.
  void ProgressRange(int top);
  void ProgressPercent(int percent);

 protected:
  void run() override;
  // Stop aborts the running transfer and skips the recipients left.
  void BreakOff() override;

 private:
  void Send();
  ComPtr<IMailSmtp> CreateConnected();
  // Builds the message to one address, attachments one path at a time.
  void CreateFor(IMailSmtp& smtp, const std::string& address);
  void SendToEach(IMailSmtp& smtp);

  const MailJob job_;
  std::mutex smtpMutex_;
  ComPtr<IMailSmtp> smtp_;  // while connected, for Stop
  bool sent_ = false;
  CMailSendReport report_;
};
