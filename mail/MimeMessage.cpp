#include "mail/MimeMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "com/ComError.h"
#include "mail/AddressFieldCost.h"
#include "mail/MailFailure.h"
#include "mail/MailText.h"
#include "mail/MimeLibrary.h"
#include "text/Utf8.h"

namespace kvmail {
namespace {

struct DecodedText {
  std::string text;
  bool cut = false;  // the part held more than the limit
};

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!text::DecodeUtf8(text, pos)) return false;
  }
  return true;
}

bool IsType(GMimeObject* object, const char* type, const char* subtype) {
  GMimeContentType* contentType = g_mime_object_get_content_type(object);
  return contentType && g_mime_content_type_is_type(contentType, type, subtype);
}

bool HasAttachmentDisposition(GMimeObject* object) {
  GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(object);
  return disposition && g_mime_content_disposition_is_attachment(disposition);
}

// The file name a part gives itself (Content-Disposition filename, else
// Content-Type name), decoded by GMime from RFC 2231 or RFC 2047; "" when none.
std::string GivenName(GMimeObject* object) {
  const char* name = nullptr;
  if (GMIME_IS_PART(object)) {
    name = g_mime_part_get_filename(GMIME_PART(object));
  } else {
    name = g_mime_object_get_content_disposition_parameter(object, "filename");
    if (!name) name = g_mime_object_get_content_type_parameter(object, "name");
  }
  return name ? CleanUtf8(TrimBlanks(name)) : std::string();
}

// A name for an attachment that has none, from its content type.
std::string NameFromType(GMimeObject* object) {
  struct Known {
    const char* type;
    const char* subtype;
    const char* extension;
  };
  static constexpr Known kKnown[] = {
      {"message", "rfc822", ".eml"},  {"text", "plain", ".txt"},      {"text", "html", ".htm"},
      {"text", "rtf", ".rtf"},        {"application", "rtf", ".rtf"}, {"application", "msword", ".doc"},
      {"application", "pdf", ".pdf"}, {"application", "zip", ".zip"}, {"image", "jpeg", ".jpg"},
      {"image", "png", ".png"},       {"image", "gif", ".gif"},
  };
  for (const Known& known : kKnown) {
    if (IsType(object, known.type, known.subtype)) return std::string("attachment") + known.extension;
  }
  return "attachment.dat";
}

// Where to cut text[0, text.size()) to at most `limit` bytes without
// splitting a UTF-8 character: at `limit`, or before the character that the
// byte after it continues (a character has at most three continuation bytes).
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  std::size_t cut = limit;
  for (int i = 0; i < 3 && cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i)
    --cut;
  return cut;
}

// A text part's content, transfer encoding undone and turned into UTF-8 from
// its charset, at most `limit` bytes of it: only as much of the part is read
// as that takes. Text in an unknown or wrong charset is decoded as GMime
// guesses (UTF-8, else ISO-8859-1).
DecodedText DecodeText(GMimePart* part, std::size_t limit) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return {};
  GMimeStream* source = g_mime_data_wrapper_get_stream(content);
  if (!source || g_mime_stream_reset(source) != 0) return {};
  GObjectPtr<GMimeStream> filtered(g_mime_stream_filter_new(source));
  auto addFilter = [&](GMimeFilter* filter) {
    if (!filter) return;
    g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.get()), filter);
    g_object_unref(filter);
  };
  const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
  if (encoding != GMIME_CONTENT_ENCODING_DEFAULT) addFilter(g_mime_filter_basic_new(encoding, FALSE));
  if (const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset"))
    addFilter(g_mime_filter_charset_new(charset, "utf-8"));

  DecodedText decoded;
  std::string& text = decoded.text;
  char buffer[64 * 1024];
  ssize_t got = 0;
  while (text.size() <= limit && (got = g_mime_stream_read(filtered.get(), buffer, sizeof buffer)) > 0)
    text.append(buffer, std::min(static_cast<std::size_t>(got), limit + 1 - text.size()));
  if (text.size() > limit) {
    decoded.cut = true;
    text.resize(CharacterBoundary(text, limit));
  }
  if (!IsValidUtf8(text)) {
    GCharPtr guessed(g_mime_utils_decode_8bit(nullptr, text.data(), text.size()));
    if (guessed) text = guessed.get();
  }
  text = CleanUtf8(text);
  if (text.size() > limit) {
    decoded.cut = true;
    text = text::CutUtf8(text, limit);
  }
  return decoded;
}

// True when the header section, up to the empty line that ends it (or the
// whole text without one), is longer than `limit` bytes.
bool HeaderSectionExceeds(std::string_view raw, std::size_t limit) {
  if (raw.size() <= limit) return false;
  std::string_view head = raw.substr(0, limit + 1);
  return head.find("\n\n") == std::string_view::npos && head.find("\n\r\n") == std::string_view::npos;
}

bool IsBlankLine(std::string_view line) { return line == "\n" || line == "\r\n"; }

bool ContinuesField(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The media type a Content-Type value names, in lower case, without blanks
// and comments ("message/rfc822").
std::string MediaType(std::string_view value) {
  std::string type;
  int depth = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (depth > 0 && c == '\\') {
      ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    } else if (depth == 0 && c == ';') {
      break;
    } else if (depth == 0 && !g_ascii_isspace(c)) {
      type += g_ascii_tolower(c);
    }
  }
  return type;
}

// How much of a message GMime is given (see MimeMessage.h): one pass, line by
// line, that tells the header sections from the contents as GMime would, or
// takes a content for a header section where GMime might read it as one.
class ReadableScan {
 public:
  explicit ReadableScan(std::string_view raw) : raw_(raw) {}

  struct Result {
    std::size_t length = 0;
    MimeMessage::Cut cut = MimeMessage::Cut::None;
    // Why the message's own header section cannot be given to GMime; "" when it can.
    std::string refused;
  };

  Result Run() {
    for (std::size_t pos = 0; pos < raw_.size() && !stopped_;) {
      const std::size_t end = raw_.find('\n', pos);
      const std::size_t next = end == std::string_view::npos ? raw_.size() : end + 1;
      Line(raw_.substr(pos, next - pos), pos, next);
      pos = next;
    }
    if (!stopped_) EndField(raw_.size());
    if (!stopped_) result_.length = raw_.size();
    return result_;
  }

 private:
  enum class Section {
    TopHeader,      // the message's own
    PartHeader,     // a part's, after its boundary line
    MessageHeader,  // an enclosed message's
    Content,
  };

  void Line(std::string_view line, std::size_t pos, std::size_t next) {
    const bool header = section_ != Section::Content;
    if (header && IsBlankLine(line)) {
      EndField(pos);
      if (section_ == Section::TopHeader) partStart_ = next;
      // A part of a digest that names no type is a message.
      const bool digestMessage = digest_ && section_ == Section::PartHeader && !typed_;
      section_ = enclosedMessage_ || digestMessage ? Section::MessageHeader : Section::Content;
      enclosedMessage_ = typed_ = false;
    } else if (line.starts_with("--")) {
      if (header) EndField(pos);
      if (stopped_) return;
      if (++parts_ > MimeMessage::kMaxParts) return Stop(pos, MimeMessage::Cut::PartBounds);
      section_ = Section::PartHeader;
      partStart_ = pos;
      enclosedMessage_ = typed_ = false;
    } else if (header) {
      if (!ContinuesField(line)) {
        EndField(pos);
        BeginField(line, pos);
      }
      if (!stopped_ && section_ != Section::TopHeader &&
          (partHeaderBytes_ += line.size()) > MimeMessage::kMaxPartHeaderBytes)
        Stop(partStart_, MimeMessage::Cut::PartBounds);
    }
  }

  void BeginField(std::string_view line, std::size_t pos) {
    const std::size_t colon = line.find(':');
    field_ = Field{};
    if (colon == std::string_view::npos) return;
    std::string_view name = line.substr(0, colon);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    field_.name = name;
    field_.valueStart = pos + colon + 1;
    field_.contentType = g_ascii_strcasecmp(std::string(name).c_str(), "content-type") == 0;
    field_.address = IsAddressField(name);
  }

  void EndField(std::size_t end) {
    if (stopped_ || field_.name.empty()) return;
    const Field field = field_;
    field_ = Field{};
    const std::string_view value = raw_.substr(field.valueStart, end - field.valueStart);
    if (field.contentType) {
      const std::string type = MediaType(value);
      enclosedMessage_ = enclosedMessage_ || type.starts_with("message");
      digest_ = digest_ || type == "multipart/digest";
      typed_ = typed_ || type.find('/') != std::string::npos;
    }
    if (!field.address) return;
    const AddressFieldCost cost = CostOfAddressField(value);
    steps_ += cost.steps;
    std::string why;
    if (cost.colons > MimeMessage::kMaxAddressFieldColons)
      why = "its \"" + std::string(field.name) + "\" field holds more than " +
            std::to_string(MimeMessage::kMaxAddressFieldColons) + " colons";
    else if (steps_ > MimeMessage::kMaxAddressSteps)
      why = "its address fields would take the mail library more than " +
            std::to_string(MimeMessage::kMaxAddressSteps) + " steps to read";
    if (why.empty()) return;
    if (section_ == Section::TopHeader) {
      result_.refused = why;
      stopped_ = true;
    } else {
      Stop(partStart_, MimeMessage::Cut::AddressField);
    }
  }

  void Stop(std::size_t length, MimeMessage::Cut cut) {
    result_.length = length;
    result_.cut = cut;
    stopped_ = true;
  }

  struct Field {
    std::string_view name;  // "" when no field is being read
    std::size_t valueStart = 0;
    bool contentType = false;
    bool address = false;
  };

  std::string_view raw_;
  Result result_;
  bool stopped_ = false;
  Section section_ = Section::TopHeader;
  Field field_;
  bool enclosedMessage_ = false;  // the header section read announces an enclosed message
  bool typed_ = false;            // the header section read names a media type
  bool digest_ = false;           // a multipart/digest was announced, whose parts are messages by default
  std::size_t partStart_ = 0, parts_ = 0, partHeaderBytes_ = 0;
  std::uint64_t steps_ = 0;
};

void AppendMailboxes(InternetAddressList* list, std::vector<Mailbox>& out) {
  if (!list) return;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AppendMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      const char* name = internet_address_get_name(address);
      const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
      out.push_back({CleanUtf8(name ? name : ""), CleanUtf8(addr ? addr : "")});
    }
  }
}

}  // namespace

MimeMessage MimeMessage::Parse(std::string&& raw) {
  if (HeaderSectionExceeds(raw, kMaxHeaderBytes)) {
    throw UnreadableMessage("The message could not be read: its header section is larger than " +
                            std::to_string(kMaxHeaderBytes) + " bytes.");
  }
  const ReadableScan::Result readable = ReadableScan(raw).Run();
  if (!readable.refused.empty()) throw UnreadableMessage("The message could not be read: " + readable.refused + ".");
  EnsureGMime();
  auto kept = std::make_unique<std::string>(std::move(raw));
  auto view = std::make_unique<GByteArray>();
  view->data = reinterpret_cast<guint8*>(kept->data());
  view->len = static_cast<guint>(readable.length);
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_stream_mem_set_byte_array(GMIME_STREAM_MEM(stream.get()), view.get());  // not owned by the stream
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) {
    raw = std::move(*kept);  // left to the caller
    throw UnreadableMessage("The message could not be read: it holds no message header.");
  }
  MimeMessage parsed(std::move(kept), std::move(view), std::move(message));
  parsed.partsCut_ = readable.cut;
  parsed.Classify();
  return parsed;
}

MimeMessage::MimeMessage(std::unique_ptr<const std::string> raw, std::unique_ptr<GByteArray> rawView,
                         GObjectPtr<GMimeMessage> message)
    : raw_(std::move(raw)), rawView_(std::move(rawView)), message_(std::move(message)) {}

void MimeMessage::Classify() {
  g_mime_message_foreach(message_.get(), &MimeMessage::Visit, this);
  if (GMimePart* body = plainBody_ ? plainBody_ : htmlBody_) {
    DecodedText decoded = DecodeText(body, kMaxBodyBytes);
    body_ = std::move(decoded.text);
    bodyCut_ = decoded.cut;
    bodyIsHtml_ = !plainBody_;
  }
}

void MimeMessage::Visit(GMimeObject* parent, GMimeObject* part, gpointer self) {
  static_cast<MimeMessage*>(self)->AddPart(parent, part);
}

// Sorts one part into letter, attachment or neither: a named part or one
// marked "attachment" is an attachment; the first unnamed plain and HTML
// texts are the letter; pictures that an HTML letter shows (inline parts of a
// multipart/related with a Content-ID) belong to the letter; any other leaf is
// an attachment under a name made from its type.
void MimeMessage::AddPart(GMimeObject* parent, GMimeObject* part) {
  if (GMIME_IS_MULTIPART(part)) return;
  if (!GMIME_IS_PART(part) && !GMIME_IS_MESSAGE_PART(part)) return;
  std::string name = GivenName(part);
  const bool attachment = HasAttachmentDisposition(part);
  if (name.empty() && !attachment && GMIME_IS_PART(part)) {
    if (!plainBody_ && IsType(part, "text", "plain")) {
      plainBody_ = GMIME_PART(part);
      return;
    }
    if (!htmlBody_ && IsType(part, "text", "html")) {
      htmlBody_ = GMIME_PART(part);
      return;
    }
    if (IsType(part, "text", "*")) return;  // further text of the letter
  }
  if (!attachment && parent && IsType(parent, "multipart", "related") && g_mime_object_get_content_id(part)) return;
  if (name.empty()) name = NameFromType(part);
  attachments_.push_back({part, std::move(name)});
}

std::optional<std::string> MimeMessage::DateText() const {
  GDateTime* date = g_mime_message_get_date(message_.get());
  if (!date) return std::nullopt;
  GDateTimePtr local(g_date_time_to_local(date));
  if (!local) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%02u/%02u/%u %02u:%02u:%02u",
                static_cast<unsigned>(g_date_time_get_month(local.get())),
                static_cast<unsigned>(g_date_time_get_day_of_month(local.get())),
                static_cast<unsigned>(g_date_time_get_year(local.get())),
                static_cast<unsigned>(g_date_time_get_hour(local.get())),
                static_cast<unsigned>(g_date_time_get_minute(local.get())),
                static_cast<unsigned>(g_date_time_get_second(local.get())));
  return std::string(text);
}

std::vector<Mailbox> MimeMessage::Mailboxes(AddressField field) const {
  static constexpr GMimeAddressType kTypes[] = {GMIME_ADDRESS_TYPE_FROM, GMIME_ADDRESS_TYPE_TO, GMIME_ADDRESS_TYPE_CC,
                                                GMIME_ADDRESS_TYPE_BCC};
  std::vector<Mailbox> mailboxes;
  AppendMailboxes(g_mime_message_get_addresses(message_.get(), kTypes[static_cast<int>(field)]), mailboxes);
  return mailboxes;
}

std::string MimeMessage::Header(const char* name) const {
  const char* value = g_mime_object_get_header(GMIME_OBJECT(message_.get()), name);
  return value ? CleanUtf8(TrimBlanks(value)) : std::string();
}

std::string MimeMessage::Subject() const {
  const char* subject = g_mime_message_get_subject(message_.get());
  return subject ? CleanUtf8(subject) : std::string();
}

std::int64_t MimeMessage::WriteAttachment(std::size_t index, GMimeStream* stream) const {
  GMimeObject* part = attachments_.at(index).part;
  ssize_t written = -1;
  if (GMIME_IS_PART(part)) {
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
    written = content ? g_mime_data_wrapper_write_to_stream(content, stream) : 0;
  } else if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part))) {
    written = g_mime_object_write_to_stream(GMIME_OBJECT(inner), nullptr, stream);
  } else {
    written = 0;
  }
  if (written < 0 || g_mime_stream_flush(stream) != 0) return -1;
  return written;
}

std::int64_t MimeMessage::DecodedSize(std::size_t index) const {
  GObjectPtr<GMimeStream> counter(g_mime_stream_null_new());
  if (WriteAttachment(index, counter.get()) < 0) return -1;
  return static_cast<std::int64_t>(GMIME_STREAM_NULL(counter.get())->written);
}

std::int64_t MimeMessage::MostDecodedBytes(std::size_t index) const {
  GMimeObject* part = attachments_.at(index).part;
  if (!GMIME_IS_PART(part)) return -1;
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
  if (!content) return 0;
  GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
  const gint64 length = stream ? g_mime_stream_length(stream) : -1;
  return length < 0 ? -1 : static_cast<std::int64_t>(length);
}

std::string MimeMessage::AttachmentBytes(std::size_t index) const {
  GObjectPtr<GMimeStream> memory(g_mime_stream_mem_new());
  if (WriteAttachment(index, memory.get()) < 0) return {};
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

std::string MimeMessage::WithoutBcc() const {
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  g_mime_format_options_add_hidden_header(options, "Bcc");
  GObjectPtr<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message_.get()), options, memory.get());
  g_mime_format_options_free(options);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace kvmail
