/*
 * Converts between UTF-8 and UTF-16LE bytes and checks text. The checks and both conversions make
 * a single pass; UTF-8 is read one code point at a time through DecodeUtf8, which moves the
 * position on. Encoding replaces bad input with U+FFFD, while decoding from UTF-16LE rejects the
 * whole input at its first error.
 */
#include "registry/Unicode.h"

#include "text/Utf8.h"

namespace registry {
namespace {

using text::AppendUtf8;
using text::DecodeUtf8;

void AppendUnit(std::vector<std::uint8_t>& out, char32_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

char32_t UnitAt(std::span<const std::uint8_t> bytes, std::size_t index) {
  return static_cast<char32_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!DecodeUtf8(text, pos)) return false;
  }
  return true;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text) {
  std::vector<std::uint8_t> out;
  // Two bytes per input byte is an upper bound: ASCII grows from one byte to two, longer sequences
  // grow less, and a bad byte becomes one U+FFFD unit.
  out.reserve(text.size() * 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> decoded = DecodeUtf8(text, pos);
    if (!decoded) pos = start + 1;  // callers pass valid UTF-8; never stall on bad bytes
    const char32_t c = decoded.value_or(U'\uFFFD');
    if (c < 0x10000) {
      AppendUnit(out, c);
    } else {
      // Example: U+1F600 minus 0x10000 is 0xF600; its upper bits give 0x3D and its low ten bits
      // 0x200, so the pair is D83D DE00.
      AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
      AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const std::size_t units = bytes.size() / 2;
  std::string out;
  out.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = UnitAt(bytes, i);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit < 0xD800 || unit > 0xDBFF) {
      AppendUtf8(out, unit);
      continue;
    }
    // A high surrogate as the last unit has no partner; returning here also keeps the next read
    // inside the span.
    if (i + 1 == units) return std::nullopt;
    const char32_t low = UnitAt(bytes, ++i);
    if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
  }
  return out;
}

}  // namespace registry
