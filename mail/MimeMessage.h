#pragma once
// A received message, parsed by GMime: what the getters of the POP3 object
// hand out, and the decoded content of its attachments.
//
// GMime repairs what it can (missing boundaries, cut parts, bad base64,
// unknown charsets), so parsing only fails when no message comes out at all.
// Every text handed out is valid UTF-8 without NUL characters.

// Our COM types before GLib's TRUE and FALSE macros: the formatter keeps this order.
// clang-format off
#include "mail/GObjectPtr.h"

#include <gmime/gmime.h>
// clang-format on

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvmail {

struct Mailbox {
  std::string name;     // display name, decoded; may be empty
  std::string address;  // bare address
};

enum class AddressField { From, To, Cc, Bcc };

class MimeMessage {
 public:
  // A header section above this size makes the message unreadable: the
  // mail servers that bound it refuse such mail at about this size too.
  static constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;
  // The letter is cut at this length, as the converted text of an
  // attachment is: a resume is a few kilobytes, and a body that grows when
  // decoded must not make hundreds of megabytes of text.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;

  // GMime keeps objects of a kilobyte or more for each part and each header
  // field (5 MB of tiny parts took 220 MiB, 10 MB of part header lines 1 GiB),
  // and every part an attachment saved as a file. So a message is read up to
  // its kMaxParts-th part, and while the header sections of its parts (of
  // enclosed messages too) stay within kMaxPartHeaderBytes together; the
  // parts after that are not read (PartsCut). The parts are counted by the
  // lines that begin with "--", as every boundary line does; the session
  // looks at 32,767 attachments at most anyway.
  static constexpr std::size_t kMaxParts = 10000;
  static constexpr std::size_t kMaxPartHeaderBytes = 1024 * 1024;

  // GMime reads the address fields of the message and of the messages it
  // encloses while it parses it, some shapes of them at a cost far above
  // their size (AddressFieldCost.h). Such a field may hold at most
  // kMaxAddressFieldColons colons, and the fields of a message may cost
  // kMaxAddressSteps together (about half a second of GMime's): a field of
  // the message's own header section beyond them makes the message
  // unreadable, one of an enclosed message ends what is read before the part
  // that holds it (PartsCut). The bounds are far above what a letter to many
  // people holds: a group a field, a thousand quoted names.
  static constexpr std::size_t kMaxAddressFieldColons = 1000;
  static constexpr std::uint64_t kMaxAddressSteps = 100'000'000;

  // Why the parts after some point of a message were not read.
  enum class Cut {
    None,
    PartBounds,    // kMaxParts or kMaxPartHeaderBytes
    AddressField,  // an enclosed message's address field, beyond the bounds above
  };

  // Parses the message text. Throws TextError (kMessageUnreadable) when
  // nothing can be made of it, its header section is above kMaxHeaderBytes or
  // holds an address field beyond the bounds above; the text is then left to
  // the caller.
  static MimeMessage Parse(std::string&& raw);
  static MimeMessage Parse(const std::string& raw) { return Parse(std::string(raw)); }

  MimeMessage(MimeMessage&&) noexcept = default;
  MimeMessage& operator=(MimeMessage&&) noexcept = default;

  // The text exactly as it was given.
  const std::string& Raw() const { return *raw_; }
  // True when the parts after a bound above were not read.
  bool PartsCut() const { return partsCut_ != Cut::None; }
  Cut PartsCutBy() const { return partsCut_; }

  // The Date header in local time as "MM/DD/YYYY hh:mm:ss"; nullopt when the
  // message has no date that can be read.
  std::optional<std::string> DateText() const;

  // Mailboxes of an address header, groups flattened, in header order.
  std::vector<Mailbox> Mailboxes(AddressField field) const;

  // The value of a header field (unfolded, decoded), trimmed; "" when missing.
  std::string Header(const char* name) const;

  std::string Subject() const;

  // The letter: the first plain-text body part, else the first HTML one, at
  // most its first kMaxBodyBytes (cut at a character boundary).
  const std::string& Body() const { return body_; }
  bool BodyIsHtml() const { return bodyIsHtml_; }
  // True when the letter was cut at kMaxBodyBytes.
  bool BodyCut() const { return bodyCut_; }

  std::size_t AttachmentCount() const { return attachments_.size(); }
  // The name the message gives the attachment (decoded, unsanitised), or one
  // made from its type ("attachment.pdf") when it gives none.
  const std::string& AttachmentName(std::size_t index) const { return attachments_[index].name; }

  // Bytes the decoded content of an attachment takes, without keeping them.
  std::int64_t DecodedSize(std::size_t index) const;
  // At least DecodedSize, known without decoding: the bytes of the content
  // as the message holds it, which no transfer encoding makes fewer when
  // undone; -1 when they are not known (an enclosed message, written anew).
  std::int64_t MostDecodedBytes(std::size_t index) const;
  // Writes the decoded content to `stream`; -1 on failure, else a count of
  // bytes that GMime gives (of the encoded content when it was decoded).
  std::int64_t WriteAttachment(std::size_t index, GMimeStream* stream) const;
  // The decoded content in memory.
  std::string AttachmentBytes(std::size_t index) const;

  // The message as it would be sent, without its Bcc header, lines ending in CR LF.
  std::string WithoutBcc() const;

 private:
  struct Attachment {
    GMimeObject* part;  // owned by message_
    std::string name;
  };

  MimeMessage(std::unique_ptr<const std::string> raw, std::unique_ptr<GByteArray> rawView,
              GObjectPtr<GMimeMessage> message);
  void Classify();
  static void Visit(GMimeObject* parent, GMimeObject* part, gpointer self);
  void AddPart(GMimeObject* parent, GMimeObject* part);

  // The text where it stays while the message lives: GMime reads the parts'
  // contents from it through rawView_, without a copy of its own.
  std::unique_ptr<const std::string> raw_;
  std::unique_ptr<GByteArray> rawView_;
  GObjectPtr<GMimeMessage> message_;
  GMimePart* plainBody_ = nullptr;
  GMimePart* htmlBody_ = nullptr;
  std::string body_;
  bool bodyIsHtml_ = false;
  bool bodyCut_ = false;
  Cut partsCut_ = Cut::None;
  std::vector<Attachment> attachments_;
};

}  // namespace kvmail
