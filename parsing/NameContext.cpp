#include "parsing/NameContext.h"

#include <algorithm>
#include <array>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/AsWritten.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace name_context {
namespace {

constexpr int kSentenceLowerWords = 3;

struct Word {
  std::size_t start;
  std::string_view text;  // as written
  std::string_view bare;  // without leading and trailing punctuation
};

// The word of `line` from `pos` to `end`.
Word MakeWord(std::string_view line, std::size_t pos, std::size_t end) {
  std::string_view text = line.substr(pos, end - pos);
  std::string_view bare = text;
  while (!bare.empty() && ansi::IsPunctuation(bare.front())) bare.remove_prefix(1);
  while (!bare.empty() && ansi::IsPunctuation(bare.back())) bare.remove_suffix(1);
  return {pos, text, bare};
}

// Gives `visit` each word of `line` in turn.
template <class Visit>
void ForEachWord(std::string_view line, Visit&& visit) {
  for (std::size_t pos = line.find_first_not_of(' '); pos != std::string_view::npos;
       pos = line.find_first_not_of(' ', pos)) {
    std::size_t end = std::min(line.find(' ', pos), line.size());
    visit(MakeWord(line, pos, end));
    pos = end;
  }
}

std::vector<Word> Words(std::string_view line) {
  std::vector<Word> words;
  ForEachWord(line, [&](const Word& word) { words.push_back(word); });
  return words;
}

bool IsFunctionWord(std::string_view word) {
  return words::IsFunctionWord(word) || words::IsDeterminer(word) || words::IsPronoun(word) ||
         words::IsPreposition(word);
}

// A word after which the run of a name or company does not go on: it ends
// with a comma, a colon, a semicolon, a bar or a full stop ("Acme Inc.",
// where a sentence may follow on the line), or is a mark of its own ("|", "–").
bool EndsRun(const Word& word) {
  char last = word.text.back();
  return last == ',' || last == ';' || last == ':' || last == '|' || last == '.' || word.bare.empty();
}

// A word written with a capital first ("Hospital", "IBM", "O'Neil").
bool IsCapitalised(const Word& word) { return !word.bare.empty() && ansi::IsUpper(word.bare.front()); }

bool IsCorporateSuffix(std::string_view bare) {
  std::string lower = ansi::Lower(bare);
  return std::any_of(words::CorporateSuffixes.begin(), words::CorporateSuffixes.end(), [&](std::string_view suffix) {
    if (!suffix.empty() && suffix.back() == '.') suffix.remove_suffix(1);
    return suffix == lower;
  });
}

bool IsTitleWord(std::string_view bare) { return words::IsJobWord(bare) || words::IsOccupation(bare); }

// The last word of an organisation's name: an industry ("Hospital", "Bank"),
// a corporate suffix ("Inc.") or a school's word ("Center", "College").
bool EndsOrganisation(std::string_view bare) {
  if (words::IsIndustryWord(bare) || IsCorporateSuffix(bare)) return true;
  // The table's words are in lower case: compared without a lowered copy.
  return std::any_of(words::EducationWords.begin(), words::EducationWords.end(),
                     [&](std::string_view word) { return ansi::EqualsNoCase(bare, word); });
}

// A closing's first word; most words are passed by their first letter.
bool IsClosingWordAt(std::string_view word) {
  static const std::array<bool, 256> firstLetters = [] {
    std::array<bool, 256> made{};
    for (std::string_view closing : words::ClosingWords) made[static_cast<unsigned char>(closing.front())] = true;
    return made;
  }();
  return !word.empty() && firstLetters[static_cast<unsigned char>(ansi::ToLower(word.front()))] &&
         words::IsClosingWord(word);
}

}  // namespace

bool IsSentence(std::string_view line) {
  int lowerWords = 0;
  bool functionWord = false;
  // Read word by word, without a list: every line of the head is tested.
  ForEachWord(line, [&](const Word& word) {
    if (word.bare.empty() || !ansi::IsLetter(word.bare.front()) || ansi::IsUpper(word.bare.front())) return;
    if (words::NameParticleIndex(word.bare) >= 0) return;
    ++lowerWords;
    functionWord = functionWord || IsFunctionWord(word.bare);
  });
  return lowerWords >= kSentenceLowerWords && functionWord;
}

bool IsGreeting(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::size_t end = start;
  while (end < line.size() && ansi::IsLetter(line[end])) ++end;
  std::string_view word = line.substr(start, end - start);
  return words::IsGreetingWord(word) || (IsClosingWordAt(word) && ClosingEnd(line) != std::string_view::npos);
}

std::size_t ClosingEnd(std::string_view line) {
  constexpr int kMostClosingWords = 3;
  // The comma of a closing of three words stands within so many characters after its first.
  constexpr std::size_t kClosingReach = 32;
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string_view::npos;
  std::size_t end = start;
  while (end < line.size() && ansi::IsLetter(line[end])) ++end;
  if (!IsClosingWordAt(line.substr(start, end - start))) return std::string_view::npos;
  std::size_t comma = line.substr(end, kClosingReach).find_first_of(",!");
  if (comma == std::string_view::npos) return std::string_view::npos;
  comma += end;
  std::string_view closing = line.substr(start, comma - start);
  if (std::count(closing.begin(), closing.end(), ' ') >= kMostClosingWords) return std::string_view::npos;
  return comma + 1;
}

bool InCompanyOrTitle(std::string_view line, std::size_t pos, const ReferenceTables& tables) {
  std::vector<Word> words = Words(line);
  auto at = std::find_if(words.begin(), words.end(),
                         [&](const Word& word) { return pos >= word.start && pos < word.start + word.text.size(); });
  if (at == words.end()) return false;
  auto first = at;
  while (first != words.begin() && IsCapitalised(*(first - 1)) && !EndsRun(*(first - 1))) --first;
  auto last = at;
  while (!EndsRun(*last) && last + 1 != words.end() && IsCapitalised(*(last + 1))) ++last;
  if (EndsOrganisation(last->bare)) return true;
  if (std::all_of(first, last + 1, [](const Word& word) { return IsTitleWord(word.bare); })) return true;
  std::string run;
  for (auto word = first; word <= last; ++word) run += (run.empty() ? "" : " ") + std::string(word->bare);
  return IsTitle(run, tables);
}

bool InLongerOrganisationName(std::string_view line, std::size_t pos, std::size_t length) {
  // Most names are written otherwise: not capitalised, or without a
  // capitalised word right after them.
  std::size_t at = pos + length;
  if (!ansi::IsUpper(line[pos]) || at + 1 >= line.size() || line[at] != ' ' || !ansi::IsUpper(line[at + 1]) ||
      std::string_view(",;:|.").find(line[at - 1]) != std::string_view::npos)
    return false;
  // The run goes on over the capitalised words after the name, up to one
  // that ends it; its last word tells the organisation.
  std::string_view last;
  while (at + 1 < line.size() && line[at] == ' ' && ansi::IsUpper(line[at + 1])) {
    std::size_t end = std::min(line.find(' ', at + 1), line.size());
    Word word = MakeWord(line, at + 1, end);
    last = word.bare;
    if (EndsRun(word)) break;
    at = end;
  }
  return !last.empty() && EndsOrganisation(last);
}

bool NamesSkill(std::string_view text, const ReferenceTables& tables) {
  std::string lower = ansi::Lower(text);
  const AsWritten written(text, tables.states);
  return tables.skills.AnyMatch(lower, [&](int entry, std::size_t pos) {
    const VocabularyEntry& skill = tables.skills[static_cast<std::size_t>(entry)];
    return wordtest::IsSkillMatch(lower, pos, skill.search.size()) && written.Names(skill, pos);
  });
}

bool IsTitle(std::string_view text, const ReferenceTables& tables) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  std::string lower = ansi::Lower(text);
  const AsWritten written(text, tables.states);
  return tables.titles.AnyMatch(lower, [&](int entry, std::size_t pos) {
    const VocabularyEntry& title = tables.titles[static_cast<std::size_t>(entry)];
    return pos == 0 && title.search.size() == lower.size() && written.Names(title, pos);
  });
}

}  // namespace name_context
