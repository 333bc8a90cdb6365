#pragma once
// The parser works on one byte per character: the resume's UTF-8 text is
// turned into Windows-1252 bytes, one per code point, so that byte offsets in
// the work text are code-point offsets in the given text. Code points that
// Windows-1252 cannot hold become kForeignCharacter, which is neither a letter
// nor a digit nor punctuation.

#include <cstddef>
#include <string>
#include <string_view>

namespace ansi {

inline constexpr char kForeignCharacter = '\x81';

// The text as Windows-1252, one byte per code point (an invalid UTF-8 byte
// counts as one character). Zero characters become blanks.
std::string FromUtf8(std::string_view utf8);
// Byte position in `utf8` where character `index` begins, counting
// characters as FromUtf8 does; the end for an index past the last.
std::size_t ByteOffset(std::string_view utf8, std::size_t index);
// Windows-1252 back to UTF-8.
std::string ToUtf8(std::string_view text);

bool IsLetter(char c);
bool IsDigit(char c);
bool IsAlnum(char c);
bool IsUpper(char c);
bool IsPunctuation(char c);
bool IsVowel(char c);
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
