// Fuzz target: any bytes as a received message, through everything the POP3
// object does with a message short of writing files.

#include <cstddef>
#include <cstdint>
#include <string>

#include "com/ComError.h"
#include "mail/AttachmentFolder.h"
#include "mail/HtmlToPlainText.h"
#include "mail/MimeMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    kvmail::MimeMessage message = kvmail::MimeMessage::Parse(std::string(reinterpret_cast<const char*>(data), size));
    (void)message.Subject();
    (void)message.DateText();
    (void)message.Header("Message-Id");
    for (auto field :
         {kvmail::AddressField::From, kvmail::AddressField::To, kvmail::AddressField::Cc, kvmail::AddressField::Bcc}) {
      (void)message.Mailboxes(field);
    }
    (void)kvmail::HtmlToPlainText(message.Body());
    for (std::size_t i = 0; i < message.AttachmentCount(); ++i) {
      (void)kvmail::AttachmentFolder::SafeName(message.AttachmentName(i));
      (void)message.DecodedSize(i);
    }
    (void)message.WithoutBcc();
  } catch (const TextError&) {
    // A message GMime cannot read at all fails with a text: that is fine.
  }
  return 0;
}
