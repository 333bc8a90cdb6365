#include "mail/AttachmentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "com/ComError.h"
#include "text/Utf8.h"

namespace kvmail {
namespace {

constexpr std::size_t kMaxNameBytes = 150;
constexpr std::size_t kMaxExtensionBytes = 16;

// Creates every missing folder of the path with mode 0700.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      throw TextError("Can't create folder " + prefix + ": " + std::strerror(errno));
    }
    if (slash == std::string::npos) return;
  }
}

// Control characters, line separators and the characters other systems refuse in names.
bool IsReserved(char32_t c) {
  constexpr std::string_view kReserved = "<>:\"|?*";
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) return true;
  return c < 0x80 && kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Characters a name shows nothing of: the bidirectional marks and embeddings
// that reorder how it is shown ("cv\u202Ecod.exe" would look like
// "cvexe.doc"), and the other format and default-ignorable characters (zero
// width spaces and joiners, the word joiner, the byte order mark, the soft
// hyphen, Hangul fillers, the blank Braille pattern, variation selectors,
// tags), which make two names that look alike differ.
bool IsInvisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kInvisible[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x2800, 0x2800},
      {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
      {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  for (const Range& range : kInvisible)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

std::string Trimmed(std::string name) {
  std::size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return {};
  name.erase(0, first);
  std::size_t last = name.find_last_not_of(" .");
  name.erase(last + 1);
  return name;
}

// "stem (n).ext"
std::string Numbered(const std::string& name, std::uint64_t number) {
  if (number == 0) return name;
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + " (" + std::to_string(number) + ")";
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

}  // namespace

AttachmentFolder::AttachmentFolder(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw TextError("Can't save attachments: no attachment folder is set.");
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  MakeFolders(path_);
  folder_ = UniqueFd(open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder_) throw TextError("Can't open folder " + path_ + ": " + std::strerror(errno));
}

std::string AttachmentFolder::SafeName(std::string_view name) {
  std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  std::string safe;
  std::size_t pos = 0;
  while (pos < name.size()) {
    std::size_t start = pos;
    std::optional<char32_t> c = text::DecodeUtf8(name, pos);
    if (!c) {
      pos = start + 1;
      safe += '_';
    } else if (IsReserved(*c)) {
      safe += '_';
    } else if (!IsInvisible(*c)) {
      safe.append(name.substr(start, pos - start));
    }
  }
  safe = Trimmed(std::move(safe));
  if (safe.size() > kMaxNameBytes) {
    std::size_t dot = safe.rfind('.');
    std::string extension;
    if (dot != std::string::npos && safe.size() - dot <= kMaxExtensionBytes) extension = safe.substr(dot);
    safe = text::CutUtf8(safe, kMaxNameBytes - extension.size()) + extension;
  }
  return safe.empty() ? "attachment" : safe;
}

AttachmentFolder::NewFile AttachmentFolder::Create(std::string_view name) {
  const std::string safe = SafeName(name);
  // The numbers have no end, and a name given again starts past the last one
  // it got here, so that many attachments of one name cost one try each.
  for (std::uint64_t& number = nextNumber_[safe];; ++number) {
    std::string candidate = Numbered(safe, number);
    int fd = openat(folder_.get(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ++number;
      return {UniqueFd(fd), path_ + "/" + candidate};
    }
    if (errno != EEXIST) {
      throw TextError("Can't create file " + path_ + "/" + candidate + ": " + std::strerror(errno));
    }
  }
}

}  // namespace kvmail
