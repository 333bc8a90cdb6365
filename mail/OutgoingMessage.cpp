/*
 * Collects a letter, its addresses, extra header fields and attachments as plain strings; ToWire
 * then turns them into a GMime object tree and writes that out as text beside the envelope. The
 * setters for the sender, recipients, subject and extra fields check their text on entry and
 * throw, while CleanUtf8 is applied to those texts later, as they are handed to GMime. ToWire
 * changes nothing stored, so it can be called again and gives the message a new date and id.
 */
#include "mail/OutgoingMessage.h"

#include <algorithm>
#include <cctype>

#include "com/ComError.h"
#include "mail/MailText.h"
#include "mail/MessageFile.h"
#include "mail/MimeLibrary.h"

namespace kvmail {
namespace {

// The name goes to g_convert and into the Content-Type field. A slash is refused, so
// "latin1//TRANSLIT" fails here and iconv cannot approximate characters where BuildLetter expects
// a failure and turns to UTF-8.
bool IsCharsetName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
  });
}

// An address must be one bare address: nothing that could end it early in a
// header or in an SMTP command.
void RequireBareAddress(std::string_view address, std::string_view what) {
  RequireSingleLine(address, what);
  // An empty address has none of these characters and passes this test; ToWire leaves such a
  // recipient out of the envelope.
  if (address.find_first_of(" \t<>()[],;:\"\\") != std::string_view::npos) {
    throw TextError(std::string(what) + " \"" + CleanUtf8(address) + "\" is not a plain e-mail address.");
  }
}

struct ContentType {
  const char* extension;
  const char* type;
  const char* subtype;
};

// Extensions must be in lower case and with their dot, since TypeOf lowers the name's extension
// and compares the whole of it.
constexpr ContentType kContentTypes[] = {
    {".doc", "application", "msword"},
    {".rtf", "application", "rtf"},
    {".pdf", "application", "pdf"},
    {".txt", "text", "plain"},
    {".htm", "text", "html"},
    {".html", "text", "html"},
    {".zip", "application", "zip"},
    {".jpg", "image", "jpeg"},
    {".jpeg", "image", "jpeg"},
    {".png", "image", "png"},
    {".gif", "image", "gif"},
    {".eml", "message", "rfc822"},
    {".docx", "application", "vnd.openxmlformats-officedocument.wordprocessingml.document"},
};

// Goes by the last dot: "CV.PDF" gives ".pdf" and so application/pdf, while "a.tar.gz" gives
// ".gz", which is not in the table, and so application/octet-stream. The result refers to static
// data and outlives `name`.
const ContentType& TypeOf(std::string_view name) {
  static constexpr ContentType kOther = {"", "application", "octet-stream"};
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return kOther;
  std::string extension(name.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const ContentType& known : kContentTypes) {
    if (extension == known.extension) return known;
  }
  return kOther;
}

GObjectPtr<GMimeDataWrapper> Content(std::string_view bytes) {
  // The memory stream takes a copy of the buffer, so `bytes` need not outlive this call. The
  // default encoding below marks the content as not yet encoded.
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  return GObjectPtr<GMimeDataWrapper>(
      g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
}

std::string MessageIdDomain(const std::string& address) {
  std::size_t at = address.rfind('@');
  std::string domain = at == std::string::npos ? std::string() : address.substr(at + 1);
  bool plain = !domain.empty() && std::all_of(domain.begin(), domain.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
  return plain ? domain : "localhost";
}

}  // namespace

OutgoingMessage::OutgoingMessage(std::string charset)
    : charset_(IsCharsetName(charset) ? std::move(charset) : "utf-8") {
  EnsureGMime();
}

void OutgoingMessage::SetSender(std::string_view name, std::string_view address) {
  // Both checks come before the assignment, so a refused name or address leaves the earlier sender
  // in place.
  RequireSingleLine(name, "The sender's name");
  RequireBareAddress(address, "The sender's address");
  sender_ = {std::string(name), std::string(address)};
}

void OutgoingMessage::AddRecipient(std::string_view name, std::string_view address) {
  RequireSingleLine(name, "The recipient's name");
  RequireBareAddress(address, "The recipient's address");
  recipients_.push_back({std::string(name), std::string(address)});
}

void OutgoingMessage::SetSubject(std::string_view subject) {
  RequireSingleLine(subject, "The subject");
  subject_ = subject;
}

void OutgoingMessage::AddHeader(std::string_view name, std::string_view value) {
  // The name is checked first because the error text for the value quotes it.
  RequireSingleLine(name, "A header name");
  RequireSingleLine(value, std::string("The header field ") + std::string(name));
  headers_.emplace_back(name, value);
}

void OutgoingMessage::AttachFile(const std::string& path) {
  // Read comes first: when it throws, the list of attachments has not been touched.
  std::string bytes = MessageFile::Read(path);
  std::size_t slash = path.find_last_of('/');
  std::string name = CleanUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
  const ContentType& type = TypeOf(name);
  attachments_.push_back({std::move(name), type.type, type.subtype, std::move(bytes)});
}

// The letter as a text/plain part in the message's charset, or in UTF-8 when
// that charset cannot carry it.
GObjectPtr<GMimeObject> OutgoingMessage::BuildLetter() const {
  std::string charset = charset_;
  std::string bytes;
  gsize written = 0;
  GError* error = nullptr;
  // Fails for an unknown charset, a character the charset lacks, or a letter that is not valid
  // UTF-8. The length is taken from `written`, as text in a charset like UTF-16 holds zero bytes.
  GCharPtr converted(g_convert(letter_.data(), static_cast<gssize>(letter_.size()), charset.c_str(), "UTF-8", nullptr,
                               &written, &error));
  if (converted) {
    bytes.assign(converted.get(), written);
  } else {
    g_clear_error(&error);
    charset = "utf-8";
    bytes = CleanUtf8(letter_);
  }
  GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
  GObjectPtr<GMimeObject> part(GMIME_OBJECT(text));
  g_mime_part_set_content(GMIME_PART(text), Content(bytes).get());
  // Names the charset the bytes are really in, which after the fallback is not charset_.
  g_mime_object_set_content_type_parameter(part.get(), "charset", charset.c_str());
  // Must follow the setting of the content, which GMime scans to choose an encoding that fits
  // 7-bit transport.
  g_mime_part_set_content_encoding(
      GMIME_PART(text), g_mime_part_get_best_content_encoding(GMIME_PART(text), GMIME_ENCODING_CONSTRAINT_7BIT));
  return part;
}

GObjectPtr<GMimeObject> OutgoingMessage::BuildBody() const {
  GObjectPtr<GMimeObject> letter = BuildLetter();
  // Without attachments the letter is itself the body, with no multipart around it.
  if (attachments_.empty()) return letter;
  GObjectPtr<GMimeObject> mixed(GMIME_OBJECT(g_mime_multipart_new_with_subtype("mixed")));
  // The multipart takes its own reference to each part, so the local pointers may release theirs.
  // The letter goes in first, ahead of the files.
  g_mime_multipart_add(GMIME_MULTIPART(mixed.get()), letter.get());
  for (const Attachment& attachment : attachments_) {
    GObjectPtr<GMimeObject> part(
        GMIME_OBJECT(g_mime_part_new_with_type(attachment.type.c_str(), attachment.subtype.c_str())));
    g_mime_part_set_content(GMIME_PART(part.get()), Content(attachment.bytes).get());
    g_mime_object_set_disposition(part.get(), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_part_set_filename(GMIME_PART(part.get()), attachment.name.c_str());
    // Base64 for each type, text files too, so that the file's bytes pass unchanged through 7-bit
    // transport and the CR LF conversion in ToWire.
    g_mime_part_set_content_encoding(GMIME_PART(part.get()), GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(GMIME_MULTIPART(mixed.get()), part.get());
  }
  return mixed;
}

WireMessage OutgoingMessage::ToWire() const {
  GObjectPtr<GMimeMessage> message(g_mime_message_new(TRUE));
  const std::string senderName = CleanUtf8(sender_.name);
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM, senderName.c_str(), sender_.address.c_str());
  WireMessage wire;
  wire.sender = sender_.address;
  for (const Mailbox& recipient : recipients_) {
    const std::string name = CleanUtf8(recipient.name);
    g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO, name.c_str(), recipient.address.c_str());
    // The envelope is built beside the To field, from the same list; SMTP recipients are taken
    // from here, not from the header.
    if (!recipient.address.empty()) wire.recipients.push_back(recipient.address);
  }
  g_mime_message_set_subject(message.get(), CleanUtf8(subject_).c_str(), nullptr);
  GDateTimePtr now(g_date_time_new_now_local());
  g_mime_message_set_date(message.get(), now.get());
  GCharPtr id(g_mime_utils_generate_message_id(MessageIdDomain(sender_.address).c_str()));
  g_mime_message_set_message_id(message.get(), id.get());
  // Setting a field replaces one of the same name. As this runs after the fields above, an extra
  // "Subject" wins over subject_, and of two extra fields with one name the later stays. The
  // envelope is not affected.
  for (const auto& [name, value] : headers_) {
    g_mime_object_set_header(GMIME_OBJECT(message.get()), name.c_str(), CleanUtf8(value).c_str(), nullptr);
  }
  g_mime_message_set_mime_part(message.get(), BuildBody().get());

  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  GObjectPtr<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), options, memory.get());
  g_mime_format_options_free(options);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  // The array belongs to the memory stream, so its bytes are copied out before `memory` is
  // released.
  wire.data.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
  return wire;
}

}  // namespace kvmail
