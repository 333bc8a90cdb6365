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
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = begin;
    while (end < text.size() && ansi::IsLetter(text[end])) ++end;
    if (end > begin && (end == text.size() || !IsNameByte(text[end])) && IsPluralLastWord(text, begin, end)) {
      AppendWords(lines, WordsBefore(text, begin - 1), 0, kMostWords);
      lines.append(text.substr(begin, end - 1 - begin));
      lines += '\n';
    }
    begin = end + 1;
  }
}

}  // namespace

std::string SpelledOut(std::string_view text) {
  std::string out;
  for (std::string_view joining : kJoiningWords) {
    for (std::size_t at = text.find(joining); at != std::string_view::npos; at = text.find(joining, at + 1)) {
      std::vector<std::string_view> before = WordsBefore(text, at);
      std::vector<std::string_view> after = WordsAfter(text, at + joining.size());
      if (before.empty() || after.empty()) continue;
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
  }
  std::string singulars;
  AppendSingulars(singulars, text);
  AppendSingulars(singulars, out);
  return out + singulars;
}

}  // namespace joined_skills
