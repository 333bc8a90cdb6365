#pragma once
// A message being built for sending, turned into MIME text by GMime: a
// plain-text letter in the chosen charset, the sender, recipients, extra
// header fields and file attachments (base64, names encoded as RFC 2231
// wants). Texts that go into header fields are refused when they hold a line
// break, so outside text can never add a header line or an SMTP command.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mail/MimeMessage.h"
#include "mail/WireMessage.h"

namespace kvmail {

class OutgoingMessage {
 public:
  // `charset` names the letter's charset; a letter it cannot carry, or an
  // unknown charset, is sent as UTF-8.
  explicit OutgoingMessage(std::string charset);

  // Each throws TextError when the text would break a header.
  void SetSender(std::string_view name, std::string_view address);
  void AddRecipient(std::string_view name, std::string_view address);
  void SetSubject(std::string_view subject);
  void AddHeader(std::string_view name, std::string_view value);
  void SetLetter(std::string_view letter) { letter_ = letter; }

  // Reads the file now and attaches it under its base name. Throws TextError
  // when it cannot be read; the attachments added before stay.
  void AttachFile(const std::string& path);

  // The MIME text with CR LF line ends and the envelope.
  WireMessage ToWire() const;

 private:
  struct Attachment {
    std::string name;
    std::string type;
    std::string subtype;
    std::string bytes;
  };

  GObjectPtr<GMimeObject> BuildBody() const;
  GObjectPtr<GMimeObject> BuildLetter() const;

  std::string charset_;
  Mailbox sender_;
  std::vector<Mailbox> recipients_;
  std::string subject_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string letter_;
  std::vector<Attachment> attachments_;
};

}  // namespace kvmail
