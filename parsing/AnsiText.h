#pragma once
// The parser works on one byte per character: the resume's UTF-8 text is
// turned into Windows-1252 bytes, one per code point, so that byte offsets in
// the work text are code-point offsets in the given text. A letter that
// Windows-1252 lacks ("Ł", "ı", "Д") becomes kOtherUpper or kOtherLower by its
// case, so that it is a letter to every word test; its code point is kept
// aside to give result texts back as written. Other code points that
// Windows-1252 cannot hold become kForeignCharacter, which is neither a letter
// nor a digit nor punctuation.

#include <cstddef>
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

bool IsLetter(char c);
bool IsDigit(char c);
bool IsAlnum(char c);
bool IsUpper(char c);
bool IsPunctuation(char c);
bool IsVowel(char c);
// A letter Windows-1252 lacks, without its case ("Ł" and "ł" give one code).
char32_t FoldCase(char32_t code);
// Whether a letter Windows-1252 lacks may stand for a vowel: a Latin "a",
// "e", "i", "o", "u" or "y" with marks ("ũ", "ą", "ỗ") or without its dot
// ("ı"), or a letter of another script, whose vowels these tests do not know.
bool IsOtherVowel(char32_t code);
char ToLower(char c);
char ToUpper(char c);
std::string Lower(std::string_view text);

// En dash and em dash of Windows-1252.
inline constexpr char kEnDash = '\x96';
inline constexpr char kEmDash = '\x97';
inline constexpr char kRightQuote = '\x92';
inline constexpr char kLeftQuote = '\x91';

// Case-insensitive comparison as _stricmp does it.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace ansi
