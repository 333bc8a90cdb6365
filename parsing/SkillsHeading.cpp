#include "parsing/SkillsHeading.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"

namespace skills_heading {
namespace {

constexpr std::size_t kHeadingWords = 4;
constexpr std::size_t kLongestHeading = 60;

std::string_view WithoutColon(std::string_view text) {
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// The headings of the table without their colons, and "skills", by their
// length: made once, as every line is looked up, and a line is compared only
// with those of its length.
const std::array<std::vector<std::string_view>, kLongestHeading + 1>& HeadingsByLength() {
  static const auto headings = [] {
    std::array<std::vector<std::string_view>, kLongestHeading + 1> made;
    auto add = [&](std::string_view heading) {
      if (heading.size() <= kLongestHeading) made[heading.size()].push_back(heading);
    };
    add("skills");
    for (std::string_view phrase : words::SkillsHeadings) add(WithoutColon(phrase));
    return made;
  }();
  return headings;
}

// Whether `line` (of at most kLongestHeading bytes), lower-cased, is one of the headings.
bool InTable(std::string_view line) {
  for (std::string_view heading : HeadingsByLength()[line.size()])
    if (std::equal(line.begin(), line.end(), heading.begin(),
                   [](char written, char lower) { return ansi::ToLower(written) == lower; }))
      return true;
  return false;
}

// A word of a heading: it begins with a capital, or joins two others ("and", "&", "/").
bool IsHeadingWord(std::string_view word) {
  if (ansi::IsUpper(word.front()) || word == "and") return true;
  return std::none_of(word.begin(), word.end(), ansi::IsLetter);
}

// The words that name a list of skills in a heading: "Core Competencies",
// "Technical Proficiencies", "Areas of Expertise".
bool IsSkillsWord(std::string_view word) {
  return ansi::EqualsNoCase(word, "skills") || ansi::EqualsNoCase(word, "competencies") ||
         ansi::EqualsNoCase(word, "proficiencies") || ansi::EqualsNoCase(word, "expertise");
}

bool HoldsSkillsWord(std::string_view line) {
  std::size_t words = 0;
  std::size_t pos = 0;
  bool skills = false;
  while (pos < line.size()) {
    std::size_t end = std::min(line.find(' ', pos), line.size());
    std::string_view word = line.substr(pos, end - pos);
    if (++words > kHeadingWords || !IsHeadingWord(word)) return false;
    skills = skills || IsSkillsWord(word);
    if (end == line.size()) return skills;
    pos = line.find_first_not_of(' ', end);
  }
  return false;
}

// A word of a heading in capitals: letters in capitals, or a joining sign ("&", "/").
bool IsCapitalsHeadingWord(std::string_view word) {
  if (word == "&" || word == "/") return true;
  return std::any_of(word.begin(), word.end(), ansi::IsLetter) && ansi::IsCapitals(word) &&
         std::none_of(word.begin(), word.end(), ansi::IsDigit);
}

}  // namespace

bool OpensLine(std::string_view line) {
  // Most lines begin with a word whose second byte is a small letter: no heading in capitals.
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos || first + 1 >= line.size() ||
      (ansi::IsLetter(line[first + 1]) && !ansi::IsUpper(line[first + 1])))
    return false;
  std::size_t words = 0;
  bool skills = false;
  for (std::size_t pos = line.find_first_not_of(' '); pos < line.size(); pos = line.find_first_not_of(' ', pos)) {
    std::size_t end = std::min(line.find(' ', pos), line.size());
    std::string_view word = line.substr(pos, end - pos);
    if (!IsCapitalsHeadingWord(word)) return skills;
    if (++words > kHeadingWords) return false;
    skills = skills || IsSkillsWord(WithoutColon(word));
    pos = end;
  }
  return false;
}

bool IsAlone(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  line = WithoutColon(line.substr(first));
  if (line.empty() || line.size() > kLongestHeading || std::any_of(line.begin(), line.end(), ansi::IsDigit))
    return false;
  return InTable(line) || HoldsSkillsWord(line);
}

}  // namespace skills_heading
