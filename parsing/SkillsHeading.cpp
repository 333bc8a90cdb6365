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

// The headings of the table without their colons, sorted: made once, as
// every line is looked up.
const std::vector<std::string_view>& HeadingsWithoutColon() {
  static const std::vector<std::string_view> headings = [] {
    std::vector<std::string_view> made;
    for (std::string_view phrase : words::SkillsHeadings) made.push_back(WithoutColon(phrase));
    std::sort(made.begin(), made.end());
    return made;
  }();
  return headings;
}

bool InTable(std::string_view lower) {
  const std::vector<std::string_view>& headings = HeadingsWithoutColon();
  return std::binary_search(headings.begin(), headings.end(), lower);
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

}  // namespace

bool IsAlone(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  line = WithoutColon(line.substr(first));
  if (line.empty() || line.size() > kLongestHeading || std::any_of(line.begin(), line.end(), ansi::IsDigit))
    return false;
  // Lowered on the stack: the test runs for every line of every resume.
  std::array<char, kLongestHeading> buffer;
  std::transform(line.begin(), line.end(), buffer.begin(), ansi::ToLower);
  std::string_view lower(buffer.data(), line.size());
  return lower == "skills" || InTable(lower) || HoldsSkillsWord(line);
}

}  // namespace skills_heading
