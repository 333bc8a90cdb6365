#include "parsing/AnsiText.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/Utf8.h"

namespace ansi {
namespace {

// Code points of the bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A combining mark counts as a letter too: a name written with decomposed
// accents ("e" and U+0301) stays one word. Letters without case count as
// lower case.
char EncodeOther(char32_t code) {
  auto c = static_cast<UChar32>(code);
  if (u_isupper(c) || u_istitle(c)) return kOtherUpper;
  if (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_MN_MASK | U_GC_MC_MASK)) return kOtherLower;
  // A dash Windows-1252 lacks (the non-breaking hyphen pages put in phone
  // numbers, the figure dash) is read as the hyphen.
  if (U_GET_GC_MASK(c) & U_GC_PD_MASK) return '-';
  return kForeignCharacter;
}

char Encode(char32_t code) {
  if (code == 0) return ' ';
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  return EncodeOther(code);
}

// The letter in the case `byte` holds; as written when that is its own case.
char32_t InCaseOf(char byte, char32_t code) {
  if (EncodeOther(code) == byte) return code;
  auto c = static_cast<UChar32>(code);
  return static_cast<char32_t>(byte == kOtherUpper ? u_toupper(c) : u_tolower(c));
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsOtherLetter(char c) { return c == kOtherUpper || c == kOtherLower; }

// The end of the run of ASCII bytes at `pos`: eight bytes a step while no
// byte of them has its high bit set.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (std::uint64_t block = 0; pos + 8 <= text.size(); pos += 8) {
    std::memcpy(&block, text.data() + pos, 8);
    if (block & kHighBits) break;
  }
  while (pos < text.size() && Byte(text[pos]) < 0x80) ++pos;
  return pos;
}

// Eight ASCII bytes lower-cased at once: a byte from "A" to "Z" gets 0x20
// added. No byte has its high bit set, so adding to a byte never carries
// into the next; the sums' high bits tell which bytes are at least "A" and
// which are above "Z".
std::uint64_t LowerAscii(std::uint64_t block) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t fromA = block + 0x3F3F3F3F3F3F3F3FULL;   // high bit set from "A" on
  std::uint64_t aboveZ = block + 0x2525252525252525ULL;  // high bit set above "Z"
  return block | ((fromA & ~aboveZ & kHighBits) >> 2);
}

}  // namespace

std::string FromUtf8(std::string_view utf8, OtherLetters* others) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char first = Byte(utf8[pos]);
    if (first < 0x80) {
      std::size_t end = AsciiRunEnd(utf8, pos + 1);
      std::size_t from = out.size();
      out.append(utf8.substr(pos, end - pos));
      if (std::memchr(out.data() + from, '\0', end - pos))
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '\0', ' ');
      pos = end;
      continue;
    }
    auto code = text::DecodeUtf8(utf8, pos);
    if (!code) {
      out.push_back(kForeignCharacter);
      ++pos;
      continue;
    }
    char c = Encode(*code);
    if (others && IsOtherLetter(c)) others->push_back({out.size(), *code});
    out.push_back(c);
  }
  return out;
}

std::size_t ByteOffset(std::string_view utf8, std::size_t index) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t pos = 0;
  constexpr std::size_t kRun = 32;
  while (index > 0 && pos < utf8.size()) {
    // Bytes below 0x80 are as many characters: thirty-two of them, or eight,
    // passed at once.
    if (index >= kRun && pos + kRun <= utf8.size()) {
      std::array<std::uint64_t, kRun / 8> blocks{};
      std::memcpy(blocks.data(), utf8.data() + pos, kRun);
      if (((blocks[0] | blocks[1] | blocks[2] | blocks[3]) & kHighBits) == 0) {
        pos += kRun;
        index -= kRun;
        continue;
      }
    }
    std::uint64_t block = 0;
    if (index >= 8 && pos + 8 <= utf8.size()) {
      std::memcpy(&block, utf8.data() + pos, 8);
      if ((block & kHighBits) == 0) {
        pos += 8;
        index -= 8;
        continue;
      }
    }
    if (Byte(utf8[pos]) < 0x80)
      ++pos;
    else if (!text::DecodeUtf8(utf8, pos))
      ++pos;
    --index;
  }
  return pos;
}

std::string ToUtf8(std::string_view text, std::span<const OtherLetter> others) {
  std::string out;
  out.reserve(text.size());
  auto other = others.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char b = Byte(text[i]);
    char32_t code = b;
    if (IsOtherLetter(text[i])) {
      while (other != others.end() && other->position < i) ++other;
      code =
          other != others.end() && other->position == i ? InCaseOf(text[i], other->code) : text::kReplacementCharacter;
    } else if (b >= 0x80 && b < 0xA0) {
      code = kHighControls[b - 0x80] ? kHighControls[b - 0x80] : text::kReplacementCharacter;
    }
    text::AppendUtf8(out, code);
  }
  return out;
}

OtherLetters OthersIn(std::span<const OtherLetter> others, std::size_t from, std::size_t count) {
  OtherLetters found;
  for (const OtherLetter& other : others)
    if (other.position >= from && other.position - from < count) found.push_back({other.position - from, other.code});
  return found;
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

char32_t FoldCase(char32_t code) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(code), U_FOLD_CASE_DEFAULT));
}

bool IsOtherVowel(char32_t code) {
  auto c = static_cast<UChar32>(code);
  UErrorCode error = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(c, &error);
  if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) return false;  // marks
  if (script != USCRIPT_LATIN) return true;
  // The letter without its marks ("ũ" is "u"), or its other case ("ı" is "I").
  std::array<UChar, 8> parts{};
  int32_t length = unorm2_getDecomposition(unorm2_getNFDInstance(&error), c, parts.data(), parts.size(), &error);
  UChar32 base = U_SUCCESS(error) && length > 0 ? parts[0] : c;
  for (UChar32 form : {base, u_tolower(base), u_toupper(base)}) {
    if (form >= 0x80) continue;
    char letter = static_cast<char>(form);
    if (IsVowel(letter) || letter == 'y' || letter == 'Y') return true;
  }
  return false;
}

std::string Lower(std::string_view text) {
  std::string out;
  AssignLower(out, text);
  return out;
}

void AssignLower(std::string& out, std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  out.resize(text.size());
  std::size_t i = 0;
  for (std::uint64_t block = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&block, text.data() + i, 8);
    // The ASCII bytes at once, the others (a dash, a bullet) by the table
    // after: their top bits cleared, they change none of the ASCII ones.
    std::uint64_t high = block & kHighBits;
    std::uint64_t lowered = LowerAscii(block ^ high);
    std::memcpy(out.data() + i, &lowered, 8);
    for (; high != 0; high &= high - 1) {
      std::size_t at = i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
      out[at] = ToLower(text[at]);
    }
  }
  std::transform(text.begin() + i, text.end(), out.begin() + i, ToLower);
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

}  // namespace ansi
