#pragma once
// The parser works on one byte per character: the resume's UTF-8 text is
// turned into Windows-1252 bytes, one per code point, so that byte offsets in
// the work text are code-point offsets in the given text. A letter that
// Windows-1252 lacks ("Ł", "ı", "Д") becomes kOtherUpper or kOtherLower by its
// case, so that it is a letter to every word test; its code point is kept
// aside to give result texts back as written. A dash it lacks (U+2011, the
// non-breaking hyphen) becomes "-". Other code points that Windows-1252
// cannot hold become kForeignCharacter, which is neither a letter nor a digit
// nor punctuation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ansi {

inline constexpr char kForeignCharacter = '\x81';
// Bytes Windows-1252 leaves undefined, one apart as its case pairs are.
inline constexpr char kOtherUpper = '\x8D';
inline constexpr char kOtherLower = '\x9D';

// A letter that Windows-1252 lacks, at a position of a work text.
struct OtherLetter {
  std::size_t position = 0;
  char32_t code = 0;
};
using OtherLetters = std::vector<OtherLetter>;

// The text as Windows-1252, one byte per code point (an invalid UTF-8 byte
// counts as one character). Zero characters become blanks. The letters that
// Windows-1252 lacks are listed in `others` in text order when it is given.
std::string FromUtf8(std::string_view utf8, OtherLetters* others = nullptr);
// Byte position in `utf8` where character `index` begins, counting
// characters as FromUtf8 does; the end for an index past the last.
std::size_t ByteOffset(std::string_view utf8, std::size_t index);
// Windows-1252 back to UTF-8. A kOtherUpper or kOtherLower byte gives the
// letter `others` holds for its position (in the case the byte holds), or
// U+FFFD when none is listed there; `others` is in position order.
std::string ToUtf8(std::string_view text, std::span<const OtherLetter> others = {});
// The letters of `others` at positions [from, from + count), moved to count
// from `from`.
OtherLetters OthersIn(std::span<const OtherLetter> others, std::size_t from, std::size_t count);

// The tests of single characters look up tables made at compile time: the
// parser asks them of every character it reads.
namespace detail {

inline constexpr unsigned char kUpperBit = 1;
inline constexpr unsigned char kLetterBit = 2;
inline constexpr unsigned char kDigitBit = 4;
inline constexpr unsigned char kPunctuationBit = 8;

constexpr bool UpperByte(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return true;
  if (b == 0x8A || b == 0x8C || b == 0x8D || b == 0x8E || b == 0x9F) return true;
  return b >= 0xC0 && b <= 0xDE && b != 0xD7;
}

// Besides the letters with case: the caseless "ª", "µ" and "º".
constexpr bool LetterByte(unsigned char b) {
  if ((b >= 'a' && b <= 'z') || UpperByte(b)) return true;
  if (b == 0x83 || b == 0x9A || b == 0x9C || b == 0x9D || b == 0x9E) return true;
  if (b == 0xAA || b == 0xB5 || b == 0xBA) return true;
  return b >= 0xDF && b != 0xF7;
}

constexpr bool DigitByte(unsigned char b) { return b >= '0' && b <= '9'; }

constexpr bool PunctuationByte(unsigned char b) {
  bool alnum = LetterByte(b) || DigitByte(b);
  return (b > 0x20 && b < 0x7F && !alnum) ||
         (b >= 0x80 && b != static_cast<unsigned char>(kForeignCharacter) && !LetterByte(b) && b != 0xA0);
}

constexpr unsigned char LowerByte(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  if (b == 0x8A || b == 0x8C || b == 0x8D || b == 0x8E) return static_cast<unsigned char>(b + 16);
  if (b == 0x9F) return 0xFF;
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
  return b;
}

constexpr unsigned char UpperOfByte(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9D || b == 0x9E) return static_cast<unsigned char>(b - 16);
  if (b == 0xFF) return 0x9F;
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
  return b;
}

struct ByteTables {
  std::array<unsigned char, 256> classes{};
  std::array<char, 256> lower{};
  std::array<char, 256> upper{};
};

constexpr ByteTables MakeByteTables() {
  ByteTables tables;
  for (unsigned b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    tables.classes[b] =
        static_cast<unsigned char>((UpperByte(byte) ? kUpperBit : 0) | (LetterByte(byte) ? kLetterBit : 0) |
                                   (DigitByte(byte) ? kDigitBit : 0) | (PunctuationByte(byte) ? kPunctuationBit : 0));
    tables.lower[b] = static_cast<char>(LowerByte(byte));
    tables.upper[b] = static_cast<char>(UpperOfByte(byte));
  }
  return tables;
}

inline constexpr ByteTables kByteTables = MakeByteTables();

inline bool Has(char c, unsigned char bit) { return (kByteTables.classes[static_cast<unsigned char>(c)] & bit) != 0; }

}  // namespace detail

// Tests of eight plain ASCII bytes at once (none with its top bit set), read
// as one number: each gives the top bit of each byte that passes.
namespace eight {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;

// Adding to a byte below 0x80 never carries into the next.
constexpr std::uint64_t InRange(std::uint64_t block, unsigned char low, unsigned char high) {
  return (block + kOnes * (0x80U - low)) & ~(block + kOnes * (0x7FU - high)) & kTopBits;
}

constexpr std::uint64_t Digits(std::uint64_t block) { return InRange(block, '0', '9'); }

constexpr std::uint64_t Letters(std::uint64_t block) { return InRange(block | kOnes * 0x20U, 'a', 'z'); }

// The top bits of `bits` as the bits of one byte, the first byte's lowest.
constexpr unsigned GatherTopBits(std::uint64_t bits) {
  return static_cast<unsigned>(((bits >> 7) * 0x0102040810204080ULL) >> 56);
}

}  // namespace eight

inline bool IsUpper(char c) { return detail::Has(c, detail::kUpperBit); }
inline bool IsLetter(char c) { return detail::Has(c, detail::kLetterBit); }
inline bool IsDigit(char c) { return detail::Has(c, detail::kDigitBit); }
inline bool IsAlnum(char c) { return detail::Has(c, detail::kLetterBit | detail::kDigitBit); }
inline bool IsPunctuation(char c) { return detail::Has(c, detail::kPunctuationBit); }
bool IsVowel(char c);
// A letter Windows-1252 lacks, without its case ("Ł" and "ł" give one code).
char32_t FoldCase(char32_t code);
// Whether a letter Windows-1252 lacks may stand for a vowel: a Latin "a",
// "e", "i", "o", "u" or "y" with marks ("ũ", "ą", "ỗ") or without its dot
// ("ı"), or a letter of another script, whose vowels these tests do not know.
bool IsOtherVowel(char32_t code);
inline char ToLower(char c) { return detail::kByteTables.lower[static_cast<unsigned char>(c)]; }
inline char ToUpper(char c) { return detail::kByteTables.upper[static_cast<unsigned char>(c)]; }
// No letter of the text is in lower case ("CPA", "O'BRIEN").
inline bool IsCapitals(std::string_view text) {
  for (char c : text)
    if (IsLetter(c) && !IsUpper(c)) return false;
  return true;
}
std::string Lower(std::string_view text);
// `out` becomes `text` lower-cased, keeping its storage.
void AssignLower(std::string& out, std::string_view text);

// En dash and em dash of Windows-1252.
inline constexpr char kEnDash = '\x96';
inline constexpr char kEmDash = '\x97';
inline constexpr char kRightQuote = '\x92';
inline constexpr char kLeftQuote = '\x91';
inline constexpr char kLeftDoubleQuote = '\x93';
inline constexpr char kRightDoubleQuote = '\x94';

// Case-insensitive comparison as _stricmp does it.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Compared byte by byte in place: prefixes are short, shorter than a call of memcmp takes.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (text[i] != prefix[i]) return false;
  return true;
}

}  // namespace ansi
