/*
 * Converts between UTF-8 and UTF-16 and measures UTF-8 text in UTF-16 units or code points. The
 * functions that read UTF-8 share one decoding helper, so they agree on where characters start and
 * count a bad byte as one U+FFFD.
 */
#include "com/Bstr.h"

#include "text/Utf8.h"

namespace {

// Decodes one code point, giving U+FFFD for a byte that starts no valid sequence.
char32_t DecodeOrReplace(std::string_view text, std::size_t& pos) {
  if (auto code = text::DecodeUtf8(text, pos)) return *code;
  ++pos;
  return text::kReplacementCharacter;
}

}  // namespace

std::size_t Bstr::Length() const { return Utf16Length(text_); }

Bstr Bstr::UpToFirstZero() const {
  if (null_) return Bstr();
  // The const char* view stops at the first zero, and the string_view constructor gives a non-null
  // string even when nothing is left.
  return Bstr(std::string_view(text_.c_str()));
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) units += DecodeOrReplace(utf8, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) DecodeOrReplace(utf8, pos);
  return count;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t code = DecodeOrReplace(utf8, pos);
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
      // give 0xDE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate, so the loop does not meet it again as an
      // unpaired one.
      text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      text::AppendUtf8(out, text::kReplacementCharacter);
    } else {
      text::AppendUtf8(out, unit);
    }
  }
  return out;
}
