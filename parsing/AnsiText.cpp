#include "parsing/AnsiText.h"

#include <algorithm>
#include <array>

#include "text/Utf8.h"

namespace ansi {
namespace {

// Code points of the bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char Encode(char32_t code) {
  if (code == 0) return ' ';
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  return kForeignCharacter;
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    auto code = text::DecodeUtf8(utf8, pos);
    if (code) {
      out.push_back(Encode(*code));
    } else {
      out.push_back(Byte(utf8[pos]) < 0x80 ? Encode(Byte(utf8[pos])) : kForeignCharacter);
      ++pos;
    }
  }
  return out;
}

std::size_t ByteOffset(std::string_view utf8, std::size_t index) {
  std::size_t pos = 0;
  for (; index > 0 && pos < utf8.size(); --index)
    if (!text::DecodeUtf8(utf8, pos)) ++pos;
  return pos;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char b = Byte(c);
    char32_t code = b;
    if (b >= 0x80 && b < 0xA0) code = kHighControls[b - 0x80] ? kHighControls[b - 0x80] : text::kReplacementCharacter;
    text::AppendUtf8(out, code);
  }
  return out;
}

bool IsUpper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return true;
  if (b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9F) return true;
  return b >= 0xC0 && b <= 0xDE && b != 0xD7;
}

bool IsLetter(char c) {
  unsigned char b = Byte(c);
  if ((b >= 'a' && b <= 'z') || IsUpper(c)) return true;
  if (b == 0x83 || b == 0x9A || b == 0x9C || b == 0x9E) return true;
  return b >= 0xDF && b != 0xF7;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLetter(c) || IsDigit(c); }

bool IsPunctuation(char c) {
  unsigned char b = Byte(c);
  return (b > 0x20 && b < 0x7F && !IsAlnum(c)) ||
         (b >= 0x80 && b != Byte(kForeignCharacter) && !IsLetter(c) && b != 0xA0);
}

bool IsVowel(char c) {
  switch (ToLower(c)) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return true;
    default:
      return false;
  }
}

char ToLower(char c) {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 16);
  if (b == 0x9F) return '\xFF';
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  return c;
}

char ToUpper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);
  if (b == 0xFF) return '\x9F';
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  return c;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower(c);
  return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = Byte(ToLower(a[i]));
    int y = Byte(ToLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace ansi
