#pragma once
// CMailSmtp (MailSmtpObj): builds one message at a time and sends it over
// SMTP at once, or writes it as an .eml file that is sent later.

#include <atomic>
#include <optional>
#include <string>

#include "mail/KVmail.h"
#include "mail/OutgoingMessage.h"
#include "mail/SmtpClient.h"

class CMailSmtp : public ComObjectRoot,
                  public IMailSmtp,
                  public IMailAttachments,
                  public SupportErrorInfoFor<IMailSmtp, IMailAttachments> {
 public:
  using Interfaces = InterfaceList<IMailSmtp, IMailAttachments, ISupportErrorInfo>;

  static constexpr const char* kProgId = "KVmail.MailSmtp.1";

  HRESULT Connect(const Bstr& server, const Bstr& login, const Bstr& password, SHORT port,
                  SHORT authenticationMethod) override;
  HRESULT CreateMessage(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                        const Bstr& subject, const Bstr& letter, const Bstr& attaches) override;
  HRESULT SendMessage() override;
  HRESULT Disconnect() override;
  HRESULT SetMailer(const Bstr& mailer) override;
  HRESULT SetCharset(const Bstr& charset) override;
  HRESULT SetPriority(SHORT priority) override;
  HRESULT SetProgressBar(IMailProgress* sink) override;
  HRESULT Abort(LONG flag) override;
  HRESULT SetMessagesFolder(const Bstr& folder) override;
  HRESULT SendFromDisk(LONG send) override;
  HRESULT CreateMessageOnDisk(const Bstr& from, const Bstr& fromAddress, const Bstr& to, const Bstr& toAddress,
                              const Bstr& subject, const Bstr& letter, const Bstr& attaches, const Bstr& file) override;
  HRESULT SendMessageFromDisk(const Bstr& file) override;
  HRESULT SetFrom(const Bstr& from) override;
  HRESULT SetFromAddress(const Bstr& address) override;
  HRESULT UseSSL(LONG use) override;
  // IMailAttachments
  HRESULT AttachFile(const Bstr& path) override;

 private:
  struct Fields {
    const Bstr& from;
    const Bstr& fromAddress;
    const Bstr& to;
    const Bstr& toAddress;
    const Bstr& subject;
    const Bstr& letter;
    const Bstr& attaches;
  };

  // Builds the current message; a refused header text leaves no message,
  // a file that cannot be attached leaves the message as far as it got.
  void Build(const Fields& fields);
  // Sends a message file and deletes it once the server has taken it.
  void SendFile(const std::string& path);
  void Transmit(const kvmail::WireMessage& message);
  void ReportPercent(int percent);
  // The messages folder, ending in "/".
  std::string Folder() const;

  std::string charset_ = "iso-8859-1";
  std::string messageFile_;
  std::string fromAddress_;
  std::string from_;
  std::string messagesFolder_;  // empty: the program's data folder
  LONG sendFromDisk_ = 0;
  kvmail::SmtpClient smtp_;
  bool useSsl_ = false;
  bool startTls_ = false;  // switched on by port 587, never off
  ComPtr<IMailProgress> progress_;
  bool rangeSent_ = false;
  std::atomic<bool> abort_{false};
  LONG priority_ = 0;
  std::string mailer_;
  std::optional<kvmail::OutgoingMessage> message_;
};
