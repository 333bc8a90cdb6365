#pragma once
// Tests of a match inside a text: whether it stands as a word, as a skill
// name, and searches for the first occurrence that does.

#include <cstddef>
#include <span>
#include <string_view>

namespace wordtest {

inline constexpr std::size_t npos = std::string_view::npos;

// No letter or digit directly before the match (unless it starts the text)
// and none directly after it.
bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length);
// As IsWholeWord, but a digit may follow.
bool IsWholeWordAllowDigit(std::string_view text, std::size_t pos, std::size_t length);
// No letter or digit before (and when "." stands before, no letter before
// that); after it no letter, digit or ":" (a digit may follow a name that
// ends in a sign: "c++17"), after a one-character name also no "." or "!"; a
// lone "c" between "(" and ")" is no match.
bool IsSkillMatch(std::string_view text, std::size_t pos, std::size_t length);

// First occurrence of word at or after `from`, npos when none.
std::size_t Find(std::string_view text, std::string_view word, std::size_t from = 0);
// First occurrence at or after `from` that stands as a word.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from = 0);
bool ContainsWord(std::string_view text, std::string_view word);
// Some word of the list occurs as a word.
bool ContainsAnyWord(std::string_view text, std::span<const std::string_view> words);
// The text starts with some prefix of the list.
bool StartsWithAny(std::string_view text, std::span<const std::string_view> prefixes);

// The line begins with a bullet ("•", "·", "*" or "-") and a blank.
bool StartsWithBullet(std::string_view line);

// Position of the first character at or after pos that is not a blank.
std::size_t SkipBlanks(std::string_view text, std::size_t pos);

}  // namespace wordtest
