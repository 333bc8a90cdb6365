/*
 * Decides whether a match inside a text stands as a word or as a skill name, and searches a text
 * for the first match that does. The searches walk through the plain occurrences and hand each to
 * the whole-word test, so the boundary rules sit in the position tests alone. Occurrences are
 * compared byte by byte, so text and word must already agree in case.
 */
#include "parsing/WordTests.h"

#include <algorithm>

#include "parsing/AnsiText.h"

namespace wordtest {
namespace {

// A position past the end counts as no letter or digit, so a match that ends the text needs no
// special case.
bool AlnumAt(std::string_view text, std::size_t pos) { return pos < text.size() && ansi::IsAlnum(text[pos]); }
bool LetterAt(std::string_view text, std::size_t pos) { return pos < text.size() && ansi::IsLetter(text[pos]); }

}  // namespace

bool IsWholeWordAllowDigit(std::string_view text, std::size_t pos, std::size_t length) {
  if (pos > 0 && AlnumAt(text, pos - 1)) return false;
  return !LetterAt(text, pos + length);
}

bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length) {
  return IsWholeWordAllowDigit(text, pos, length) && !AlnumAt(text, pos + length);
}

bool IsSkillMatch(std::string_view text, std::size_t pos, std::size_t length) {
  if (pos > 0) {
    if (AlnumAt(text, pos - 1)) return false;
    if (text[pos - 1] == '.' && pos > 1 && LetterAt(text, pos - 2)) return false;
  }
  // The end of the match must not lie past the text, because the last matched character is read
  // just below.
  std::size_t after = pos + length;
  // A name that ends in a sign ("c++", "c#") may carry its version: "c++17".
  bool versionMayFollow = length > 0 && !ansi::IsAlnum(text[after - 1]);
  // In "c++17" the match ends in "+", so the "1" may follow; in "java2" it ends in a letter and
  // the "2" refuses it.
  if (LetterAt(text, after) || (!versionMayFollow && AlnumAt(text, after))) return false;
  char next = after < text.size() ? text[after] : '\0';
  if (next == ':') return false;
  if (length == 1 && (next == '.' || next == '!')) return false;
  if (length == 1 && text[pos] == 'c' && pos > 0 && text[pos - 1] == '(' && next == ')') return false;
  return true;
}

std::size_t Find(std::string_view text, std::string_view word, std::size_t from) {
  if (word.empty() || from > text.size()) return npos;
  return text.find(word, from);
}

std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from) {
  // Going on one character further, not one word further, keeps overlapping occurrences in play.
  for (std::size_t pos = Find(text, word, from); pos != npos; pos = Find(text, word, pos + 1))
    if (IsWholeWord(text, pos, word.size())) return pos;
  return npos;
}

bool ContainsWord(std::string_view text, std::string_view word) { return FindWord(text, word) != npos; }

bool ContainsAnyWord(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return ContainsWord(text, word); });
}

bool StartsWithAny(std::string_view text, std::span<const std::string_view> prefixes) {
  // The first byte decides for most prefixes at once.
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) {
    // The empty prefix is tested first because front() needs a character.
    return prefix.empty() || (!text.empty() && text.front() == prefix.front() && ansi::StartsWith(text, prefix));
  });
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

bool StartsWithBullet(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  return first != npos && first + 1 < line.size() && line[first + 1] == ' ' &&
         std::string_view("\x95\xB7*-").find(line[first]) != npos;
}

}  // namespace wordtest
