// Our COM types before GLib's TRUE and FALSE macros: the formatter keeps this order.
// clang-format off
#include "server/engine/MessageHeaders.h"

#include <gmime/gmime.h>
// clang-format on

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace {

// Drops one reference; the object is freed only when the last one goes.
struct GObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
// Owns one reference to a GObject, so it fits what GMime's constructors and parse calls hand over.
// Pointers that GMime only lends, such as an address inside a list, must stay raw, or they would
// be released twice.
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// The header section with the blank line that ends it (the whole text when
// it has none).
std::string_view HeaderSection(std::string_view raw) {
  // The earlier of the two blank lines wins, so a "\n\n" inside the body of a CRLF message does
  // not stretch the section. With "A: b\r\n\r\nx" the match is at 4 and the section is the first 8
  // bytes.
  std::size_t crlf = raw.find("\r\n\r\n");
  std::size_t lf = raw.find("\n\n");
  std::size_t end = std::min(crlf == std::string_view::npos ? raw.size() : crlf + 4,
                             lf == std::string_view::npos ? raw.size() : lf + 2);
  return raw.substr(0, end);
}

// Goes into groups by calling itself, so members of a nested group come out in place, in reading
// order. Duplicates stay, and mailboxes with an empty address are left out.
void AppendMailboxes(InternetAddressList* list, std::vector<std::string>& out) {
  if (!list) return;
  int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AppendMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
      if (addr && *addr) out.emplace_back(addr);
    }
  }
}

// A null value gives an empty string, so callers may pass the result of a header lookup directly.
// For a text of blanks only, the first erase empties it and the second then erases from 0, since
// npos + 1 wraps to 0.
std::string LowerTrimmed(const char* value) {
  std::string text = value ? value : "";
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsAutomaticMessage(GMimeMessage* message) {
  GMimeObject* object = GMIME_OBJECT(message);
  const char* autoSubmitted = g_mime_object_get_header(object, "Auto-Submitted");
  if (autoSubmitted) {
    // "no" and "no; x" pass as not automatic, while "none" does not, because a letter follows the
    // first two. A header that is present but empty counts as automatic.
    std::string value = LowerTrimmed(autoSubmitted);
    // "no" may carry comments or parameters after it.
    if (value.compare(0, 2, "no") != 0 || (value.size() > 2 && std::isalnum(static_cast<unsigned char>(value[2]))))
      return true;
  }
  // A missing header becomes an empty string here and matches none of the three words.
  std::string precedence = LowerTrimmed(g_mime_object_get_header(object, "Precedence"));
  return precedence == "bulk" || precedence == "list" || precedence == "junk";
}

}  // namespace

// Threads that call at the same time wait until the first has finished g_mime_init, so each may
// use GMime as soon as this returns.
void EnsureMimeLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

CMessageHeaders CMessageHeaders::Parse(std::string_view rawMessage) {
  EnsureMimeLibrary();
  CMessageHeaders headers;
  std::string section(HeaderSection(rawMessage));
  // GMime gets the header section only, so large attachments cost no parsing here.
  GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(section.data(), section.size()));
  GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) return headers;
  // To is read before Cc, which fixes the order of the recipients.
  AppendMailboxes(g_mime_message_get_to(message.get()), headers.recipients_);
  AppendMailboxes(g_mime_message_get_cc(message.get()), headers.recipients_);
  headers.automatic_ = IsAutomaticMessage(message.get());
  return headers;
}

// Cheap checks on the characters and the shape come first; GMime then has to agree.
bool IsValidReplyAddress(std::string_view address) {
  if (address.empty() || address.size() > 254) return false;
  for (char c : address) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '<' || c == '>' || c == '"' || c == ',' || c == ';' || c == '(' || c == ')' ||
        c == '\\')
      return false;
  }
  std::size_t at = address.rfind('@');
  if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
  std::string_view domain = address.substr(at + 1);
  if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string_view::npos || address.substr(0, at).find('@') != std::string_view::npos)
    return false;
  // The mail library must read it as exactly this one address.
  EnsureMimeLibrary();
  // The loop above has refused NUL bytes, so c_str() shows the parser the whole text.
  std::string text(address);
  GPtr<InternetAddressList> list(internet_address_list_parse(nullptr, text.c_str()));
  if (!list || internet_address_list_length(list.get()) != 1) return false;
  InternetAddress* parsed = internet_address_list_get_address(list.get(), 0);
  if (!INTERNET_ADDRESS_IS_MAILBOX(parsed)) return false;
  const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(parsed));
  // Comparing with the input catches an address that the parser read differently from how it was
  // written.
  return addr && text == addr;
}
