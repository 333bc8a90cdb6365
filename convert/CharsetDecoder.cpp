/*
 * Decodes text arriving in pieces into UTF-8. ForLabel maps a label to a built-in decoding or
 * opens an iconv converter. Decode then joins each piece to the bytes left over, strips a
 * byte-order mark once, converts as far as the last whole character and keeps the rest in input_.
 * Pieces must therefore come in order, with the final one marked as last, or the kept bytes are
 * not written.
 */
#include "convert/CharsetDecoder.h"

#include <iconv.h>

#include <cerrno>
#include <initializer_list>

#include "convert/TextEncoding.h"
#include "text/Ascii.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);
constexpr std::string_view kUtf16BigEndianMark("\xFE\xFF", 2);
constexpr std::string_view kUtf16LittleEndianMark("\xFF\xFE", 2);

// An exact comparison: the caller must have lowered and trimmed the label.
bool IsOneOf(std::string_view label, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (label == name) return true;
  return false;
}

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Still a view into the caller's text, so it must not outlive that text.
  return text;
}

// A label iconv may be given: no "//TRANSLIT" or other suffix.
bool IsPlainLabel(std::string_view label) {
  // Capitals are refused too, so the label must be lowered first. An empty label passes, and
  // ForLabel tests for that itself.
  for (char c : label) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    if (!allowed) return false;
  }
  return true;
}

// The bytes of the UTF-8 sequence a lead byte starts (1 for a byte that
// starts none).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  return 1;
}

// The longest prefix that no UTF-8 sequence crosses: a sequence begun in the
// last three bytes and not finished there waits for the next piece.
std::size_t WholeUtf8(std::string_view bytes) {
  // Three bytes back is enough, since an unfinished sequence has at most three of its four bytes.
  // For 'a' E2 82, the first step skips 82, the second finds E2, which needs 3 bytes but has 2,
  // and the result is 1.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return SequenceLength(byte) > back ? bytes.size() - back : bytes.size();
  }
  // Continuation bytes alone have no lead to wait for: they end a complete four-byte sequence or
  // are malformed.
  return bytes.size();
}

// Whole UTF-16 units, less a high surrogate whose pair may follow.
std::size_t WholeUtf16(std::string_view bytes, bool bigEndian) {
  // Clearing the lowest bit drops an odd byte: 5 becomes 4.
  std::size_t length = bytes.size() & ~std::size_t{1};
  if (length < 2) return length;
  auto first = static_cast<unsigned char>(bytes[length - 2]);
  auto second = static_cast<unsigned char>(bytes[length - 1]);
  const unsigned unit = bigEndian ? (first << 8 | second) : (second << 8 | first);
  // The little-endian bytes 3D D8 form D83D, a high surrogate, so both are held back until its
  // pair arrives.
  return unit >= 0xD800 && unit <= 0xDBFF ? length - 2 : length;
}

}  // namespace

std::optional<CharsetDecoder> CharsetDecoder::ForLabel(std::string_view label) {
  const std::string name = text::LowerAscii(Trimmed(label));
  // The built-in kinds carry a null handle, for which unique_ptr does not run the deleter.
  IconvHandle none(nullptr, &::iconv_close);
  if (IsOneOf(name, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}))
    return CharsetDecoder(Kind::Utf8, std::move(none));
  if (IsOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                     "iso_8859-1:1987", "iso-ir-100", "latin1", "l1", "csisolatin1", "ibm819", "cp819", "us-ascii",
                     "ascii", "ansi_x3.4-1968", "iso-8859-15-as-1252"}))
    return CharsetDecoder(Kind::Windows1252, std::move(none));
  if (IsOneOf(name, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2"}))
    return CharsetDecoder(Kind::Utf16, std::move(none));
  if (name == "utf-16be") return CharsetDecoder(Kind::Utf16BigEndian, std::move(none));
  // The empty name must be stopped here, because glibc's iconv takes it as the locale's character
  // set.
  if (name.empty() || !IsPlainLabel(name)) return std::nullopt;
  iconv_t converter = ::iconv_open("UTF-8", name.c_str());
  // Failure is the value -1, not null, so it must be caught before a handle owns it and passes it
  // to iconv_close.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  return CharsetDecoder(Kind::Iconv, IconvHandle(converter, &::iconv_close));
}

void CharsetDecoder::Decode(std::string_view piece, bool last, std::string& out) {
  input_.append(piece);
  // A view into input_, which must stay unchanged until the erase at the end.
  std::string_view bytes = input_;
  if (atStart_) {
    // The mark itself may be cut.
    if (!last && bytes.size() < kUtf8Mark.size()) return;
    // Called even when there is no mark, because it also settles the byte order.
    bytes.remove_prefix(MarkLength(bytes));
    atStart_ = false;
  }
  std::size_t used = 0;
  if (kind_ == Kind::Iconv) {
    used = DecodeWithIconv(bytes, last, out);
  } else {
    // With the last piece nothing is held back; the append functions get the cut character as
    // well.
    used = last ? bytes.size() : WholeCharacters(bytes);
    const std::string_view whole = bytes.substr(0, used);
    if (kind_ == Kind::Utf8)
      AppendRepairedUtf8(whole, out);
    else if (kind_ == Kind::Windows1252)
      AppendWindows1252AsUtf8(whole, out);
    else
      AppendUtf16AsUtf8(whole, bigEndian_, out);
  }
  // The size difference is the length of the mark. With a 3-byte mark, one letter and half a
  // character, input_ has 5 bytes, bytes has 2 and used is 1, so 4 are erased and 1 waits.
  input_.erase(0, input_.size() - bytes.size() + used);
}

// Sets bigEndian_ as a side effect, so it must run before WholeCharacters and the UTF-16
// conversion read it.
std::size_t CharsetDecoder::MarkLength(std::string_view bytes) {
  switch (kind_) {
    case Kind::Utf8:
      return bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    case Kind::Utf16:
      bigEndian_ = bytes.starts_with(kUtf16BigEndianMark);
      return bigEndian_ || bytes.starts_with(kUtf16LittleEndianMark) ? 2 : 0;
    case Kind::Utf16BigEndian:
      bigEndian_ = true;
      return bytes.starts_with(kUtf16BigEndianMark) ? 2 : 0;
    case Kind::Windows1252:
    case Kind::Iconv:
      return 0;
  }
  return 0;
}

std::size_t CharsetDecoder::WholeCharacters(std::string_view bytes) const {
  switch (kind_) {
    case Kind::Utf8:
      return WholeUtf8(bytes);
    case Kind::Utf16:
    case Kind::Utf16BigEndian:
      return WholeUtf16(bytes, bigEndian_);
    case Kind::Windows1252:
    case Kind::Iconv:
      return bytes.size();
  }
  return bytes.size();
}

// The bytes used: all of them, but for a character cut at the end of a piece
// that is not the last.
std::size_t CharsetDecoder::DecodeWithIconv(std::string_view bytes, bool last, std::string& out) {
  char buffer[16384];
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t done = ::iconv(iconv_.get(), &in, &inLeft, &to, &toLeft);
    // Saved at once, since the append below may allocate and change errno.
    const int error = errno;
    // Output made before an error counts too, so it is appended before the result is examined.
    out.append(buffer, sizeof buffer - toLeft);
    // E2BIG means only that the buffer is full: iconv has moved the input on, and the next round
    // starts with an empty buffer.
    if (done != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    if (error == EINVAL && !last) return bytes.size() - inLeft;
    // A byte the set does not define, or a character cut at the end.
    text::AppendUtf8(out, text::kReplacementCharacter);
    // The cut character yields a single U+FFFD, whatever number of its bytes are there.
    if (error == EINVAL) break;
    // Skipping one byte lets conversion resume and keeps the loop from meeting the same error
    // forever.
    ++in;
    --inLeft;
  }
  return bytes.size();
}

}  // namespace kvconvert
