/*
 * Recognises a document's kind from its bytes and reads and writes whole files for the converters.
 * SniffDocument tries signatures first and falls back on guessing between binary data, HTML and
 * plain text. Reading accepts regular files up to a size limit; writing either creates a new file
 * or replaces one through a temporary file. The file functions signal failure in their result and
 * put the reason in why when it is not null.
 */
#include "convert/DocumentFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace kvconvert {
namespace {

constexpr std::string_view kOle2Signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kUtf8Bom("\xEF\xBB\xBF", 3);

// substr stops at the end of the text, so a text shorter than the prefix simply does not match.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view SkipBomAndSpace(std::string_view text) {
  // The mark is looked for before the blanks, because it can only stand at the very start.
  if (StartsWith(text, kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    // The casts matter: tolower is undefined for a negative char, which bytes above 0x7F can be.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

bool LooksLikeHtml(std::string_view text) {
  text = SkipBomAndSpace(text);
  if (text.empty() || text.front() != '<') return false;
  // The markers may stand anywhere in the first 4096 bytes, so a page that opens with an XML
  // declaration or a comment is still recognised.
  std::string_view head = text.substr(0, 4096);
  for (std::string_view marker : {"<!doctype html", "<html", "<head", "<body", "<meta", "<title"})
    if (ContainsNoCase(head, marker)) return true;
  return false;
}

// Text has no NUL and few control characters; an 8-bit character set or
// UTF-8 makes no difference here.
bool LooksLikeText(std::string_view bytes) {
  std::string_view sample = bytes.substr(0, 65536);
  std::size_t controls = 0;
  for (char c : sample) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return false;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != '\v' && byte != 0x1A)
      ++controls;
  }
  // At most one byte in a hundred may be a control character: a full sample of 65536 bytes allows
  // 655, while a single one in 50 bytes is already too many.
  return controls * 100 <= sample.size();
}

// Reads errno, so it must be called before another system call can change it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than offered, so the loop goes on with the rest; an interrupted
  // call is simply repeated.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// The order decides: signatures come before the guesses, and the first match wins.
DocumentKind SniffDocument(std::string_view bytes) {
  if (bytes.empty()) return DocumentKind::Empty;
  // The signature belongs to the OLE2 container, and nothing inside the container is examined.
  if (StartsWith(bytes, kOle2Signature)) return DocumentKind::Word97;
  if (StartsWith(SkipBomAndSpace(bytes), "{\\rtf")) return DocumentKind::Rtf;
  // The header need not be at the first byte; other data may precede it within the first 1024.
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return DocumentKind::Pdf;
  if (StartsWith(bytes, std::string_view("PK\x03\x04", 4))) return DocumentKind::Zip;
  // UTF-16 must be caught before LooksLikeText, which would call it binary for the zero bytes in
  // its Latin letters.
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return DocumentKind::Text;
  if (!LooksLikeText(bytes)) return DocumentKind::Binary;
  return LooksLikeHtml(bytes) ? DocumentKind::Html : DocumentKind::Text;
}

// The names carry their article so that they fit into a sentence.
const char* KindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Empty:
      return "an empty file";
    case DocumentKind::Word97:
      return "a Word 97-2003 document";
    case DocumentKind::Rtf:
      return "an RTF document";
    case DocumentKind::Pdf:
      return "a PDF document";
    case DocumentKind::Zip:
      return "a ZIP container";
    case DocumentKind::Html:
      return "an HTML page";
    case DocumentKind::Text:
      return "a text";
    case DocumentKind::Binary:
      return "binary data of no known document kind";
  }
  return "unknown";
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* why) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (why) *why = ErrnoText("cannot open the file");
    return std::nullopt;
  }
  struct stat info;
  // The open descriptor is examined, not the path, so the checks apply to the very file that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (why) *why = "not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    if (why) *why = "larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string bytes;
  // The size check above keeps this reservation within maxBytes.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The reason is taken before close, which may change errno.
      if (why) *why = ErrnoText("cannot read the file");
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Checked again while reading, because the file can grow after fstat reported its size.
    if (bytes.size() > maxBytes) {
      ::close(fd);
      if (why) *why = "larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string* why) {
  // O_EXCL makes the call fail when the name exists, even as a symbolic link, so no existing file
  // is overwritten. Mode 0600 leaves access to the owner.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = ErrnoText("cannot create the file");
    return false;
  }
  bool written = WriteAll(fd, bytes);
  if (why && !written) *why = ErrnoText("cannot write the file");
  // close can report a write error that came late. It is taken as a failure, but an earlier reason
  // is kept.
  if (::close(fd) != 0 && written) {
    written = false;
    if (why) *why = ErrnoText("cannot write the file");
  }
  // A partly written file is removed, so the name can be used for another try.
  if (!written) ::unlink(path.c_str());
  return written;
}

// The bytes go to a temporary file in the same directory, which rename then puts in place. Readers
// see the old content or the new, not a half-written file, and a failure before the rename leaves
// the old one as it was.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* why) {
  if (path.empty() || path.back() == '/') {
    if (why) *why = "no file name";
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  // mkstemp: O_EXCL, mode 0600.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = ErrnoText("cannot create a file beside the output");
    return false;
  }
  bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0) written = false;
  if (!written) {
    if (why) *why = ErrnoText("cannot write the output");
    ::unlink(temporary.c_str());
    return false;
  }
  // The output takes over the temporary file's owner-only mode, whatever mode the replaced file
  // had.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    if (why) *why = ErrnoText("cannot put the output in place");
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The result keeps its dot and its case: "/a.b/cv.tar.GZ" gives ".GZ". The directory is cut off
// first, so "/a.b/cv" gives an empty string and not ".b/cv".
std::string ExtensionOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return std::string(name.substr(dot));
}

}  // namespace kvconvert
