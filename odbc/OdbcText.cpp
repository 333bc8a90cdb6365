/*
 * Converts between UTF-8 and UTF-16, replacing what cannot be decoded instead of failing.
 */
#include "odbc/OdbcText.h"

#include "text/Utf8.h"

WideText ToWide(std::string_view text) {
  WideText wide;
  wide.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::optional<char32_t> code = text::DecodeUtf8(text, pos);
    if (!code) {
      code = text::kReplacementCharacter;
      // Steps over a single byte, so decoding resumes at the very next one and the loop cannot
      // stall.
      ++pos;
    }
    // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten bits,
    // 0x200, give 0xDE00.
    if (*code >= 0x10000) {
      const char32_t offset = *code - 0x10000;
      wide += static_cast<SQLWCHAR>(0xD800 + (offset >> 10));
      wide += static_cast<SQLWCHAR>(0xDC00 + (offset & 0x3FF));
    } else {
      wide += static_cast<SQLWCHAR>(*code);
    }
  }
  return wide;
}

std::string FromWide(const SQLWCHAR* text, std::size_t length) {
  std::string narrow;
  narrow.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t code = text[i];
    const bool high = code >= 0xD800 && code < 0xDC00;
    const bool low = code >= 0xDC00 && code < 0xE000;
    // The bounds check comes first so that a high surrogate at the end reads nothing past length.
    if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (high || low)
      code = text::kReplacementCharacter;
    text::AppendUtf8(narrow, code);
  }
  return narrow;
}

std::string FromWide(const WideText& text) { return FromWide(text.data(), text.size()); }
