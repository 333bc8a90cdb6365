#include "parsing/JoinedSkills.h"

#include <array>
#include <vector>

#include "parsing/AnsiText.h"

namespace joined_skills {
namespace {

// Words of a name on either side of the joining word that are looked at.
constexpr std::size_t kMostWords = 3;
constexpr std::array<std::string_view, 2> kJoiningWords = {" and ", " & "};

// A byte of a name's word: a letter, a digit or a sign that names hold
// ("Pre-trip", "C++", "B2B", "TCP/IP"); any other ends the name.
bool IsNameByte(char c) {
  return ansi::IsAlnum(c) || c == '-' || c == '+' || c == '#' || c == '/' || c == '.' || c == '\'';
}

// The words that end at `end`, nearest last, up to a byte that ends a name.
std::vector<std::string_view> WordsBefore(std::string_view text, std::size_t end) {
  std::vector<std::string_view> words;
  while (words.size() < kMostWords && end > 0) {
    std::size_t begin = end;
    while (begin > 0 && IsNameByte(text[begin - 1])) --begin;
    if (begin == end) break;
    words.insert(words.begin(), text.substr(begin, end - begin));
    if (begin == 0 || text[begin - 1] != ' ') break;
    end = begin - 1;
  }
  return words;
}

// The words that begin at `begin`, up to a byte that ends a name.
std::vector<std::string_view> WordsAfter(std::string_view text, std::size_t begin) {
  std::vector<std::string_view> words;
  while (words.size() < kMostWords && begin < text.size()) {
    std::size_t end = begin;
    while (end < text.size() && IsNameByte(text[end])) ++end;
    if (end == begin) break;
    words.push_back(text.substr(begin, end - begin));
    if (end == text.size() || text[end] != ' ') break;
    begin = end + 1;
  }
  return words;
}

void AppendWords(std::string& out, const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  for (std::size_t w = from; w < to && w < words.size(); ++w) {
    out += words[w];
    out += ' ';
  }
}

// "Pre-trip inspections": the last word of a name of more words, in the
// plural, in the singular ("inspection"); not "business", "status" or
// "analysis", nor a word alone.
bool IsPluralLastWord(std::string_view text, std::size_t begin, std::size_t end) {
  constexpr std::size_t kShortestPlural = 5;
  if (end - begin < kShortestPlural || begin < 2 || text[begin - 1] != ' ' || !IsNameByte(text[begin - 2]))
    return false;
  char before = ansi::ToLower(text[end - 2]);
  return ansi::ToLower(text[end - 1]) == 's' && before != 's' && before != 'u' && before != 'i';
}

// Each name of `text` whose last word is plural, up to that word in the
// singular, one a line onto `lines`.
void AppendSingulars(std::string& lines, std::string_view text) {
  // Only the words that end in "s" are looked at: most bytes are passed over at once.
  for (std::size_t s = text.find('s'); s != std::string_view::npos; s = text.find('s', s + 1)) {
    std::size_t end = s + 1;
    if (end < text.size() && IsNameByte(text[end])) continue;
    std::size_t begin = s;
    while (begin > 0 && ansi::IsLetter(text[begin - 1])) --begin;
    if (!IsPluralLastWord(text, begin, end)) continue;
    AppendWords(lines, WordsBefore(text, begin - 1), 0, kMostWords);
    lines.append(text.substr(begin, end - 1 - begin));
    lines += '\n';
  }
}

// The names that two joined at `at` (the joining word of `length` bytes) stand for, one a line onto `out`.
void AppendJoined(std::string& out, std::string_view text, std::size_t at, std::size_t length) {
  std::vector<std::string_view> before = WordsBefore(text, at);
  std::vector<std::string_view> after = WordsAfter(text, at + length);
  if (before.empty() || after.empty()) return;
  // "Account & territory management": the word before with the words after the first.
  if (after.size() > 1) {
    out += before.back();
    out += ' ';
    AppendWords(out, after, 1, after.size());
    out += '\n';
  }
  // "Legal research and writing": the words before but the last with the first after.
  if (before.size() > 1) {
    AppendWords(out, before, 0, before.size() - 1);
    out += after.front();
    out += '\n';
  }
}

}  // namespace

std::string SpelledOut(std::string_view text) {
  std::string out;
  for (std::string_view joining : kJoiningWords) {
    // Looked for by the byte before its last blank ("d", "&"), rarer than a blank.
    const std::size_t key = joining.size() - 2;
    for (std::size_t k = text.find(joining[key], key); k != std::string_view::npos; k = text.find(joining[key], k + 1))
      if (k + 1 < text.size() && text[k + 1] == ' ' && text[k - key] == ' ' &&
          text.compare(k - key, joining.size(), joining) == 0)
        AppendJoined(out, text, k - key, joining.size());
  }
  std::string singulars;
  AppendSingulars(singulars, text);
  AppendSingulars(singulars, out);
  return out + singulars;
}

}  // namespace joined_skills
