#include "parsing/EducationFinder.h"

#include <algorithm>

#include "parsing/AnsiText.h"
#include "parsing/WordIndex.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

const WordIndex& EducationWords() {
  static const WordIndex index(words::EducationWords);
  return index;
}

const WordIndex& UsEducationWords() {
  static const WordIndex index(words::UsEducationWords);
  return index;
}

const WordIndex& UniversityWords() {
  static const WordIndex index(words::UniversityWords);
  return index;
}

}  // namespace

// "master" before a trade ("Master Electrician") or alone in brackets
// ("Electrical Contractor License (master)") is the grade of a licence, and
// so is "master" before any word but one that goes on a degree ("of", "in",
// "degree"): "Certified Sommelier, Court of Master Sommeliers".
bool EducationFinder::IsTradeGrade(std::string_view lower, std::size_t pos, std::size_t size) {
  std::size_t end = pos + size;
  if (pos > 0 && lower[pos - 1] == '(' && end < lower.size() && lower[end] == ')') return true;
  if (end >= lower.size() || lower[end] != ' ') return false;
  std::size_t next = lower.find_first_not_of(' ', end);
  if (next == std::string_view::npos) return false;
  std::size_t nextEnd = next;
  while (nextEnd < lower.size() && ansi::IsLetter(lower[nextEnd])) ++nextEnd;
  if (nextEnd == next) return false;
  const std::string_view word = lower.substr(next, nextEnd - next);
  return word != "of" && word != "in" && word != "degree" && word != "degrees";
}

// "associate" before an occupation ("Associate Curator") is a rank in a title.
bool EducationFinder::IsRankInTitle(std::string_view lower, std::size_t pos, std::size_t size) {
  std::size_t next = lower.find_first_not_of(' ', pos + size);
  if (next == std::string_view::npos) return false;
  std::size_t nextEnd = next;
  while (nextEnd < lower.size() && ansi::IsLetter(lower[nextEnd])) ++nextEnd;
  return nextEnd > next && words::IsOccupation(lower.substr(next, nextEnd - next));
}

// "NABCEP PV Associate, 2019": "associate" after the words of a
// certification's name and before no field ("Associate in Nursing",
// "Associate of Arts") is the certification's grade.
bool EducationFinder::IsCredentialGrade(std::string_view lower, std::size_t pos, std::size_t size) {
  std::size_t before = pos;
  while (before > 0 && lower[before - 1] == ' ') --before;
  if (before == pos || before == 0 || !ansi::IsLetter(lower[before - 1])) return false;
  std::size_t wordStart = before;
  while (wordStart > 0 && ansi::IsLetter(lower[wordStart - 1])) --wordStart;
  std::string_view previous = lower.substr(wordStart, before - wordStart);
  if (previous == "an" || previous == "the" || previous == "my") return false;
  std::string_view after = lower.substr(std::min(lower.find_first_not_of(' ', pos + size), lower.size()));
  return !after.starts_with("in ") && !after.starts_with("of ") && !after.starts_with("degree");
}

// "ma", "md" and "ms" are also state codes: "Boston, MA", "Baltimore, MD" and
// "Location: MA" hold no degree.
bool EducationFinder::Counts(const VocabularyEntry& entry, std::string_view lower, std::size_t pos) const {
  if (!wordtest::IsWholeWord(lower, pos, entry.search.size())) return false;
  if (entry.search == "master") return !IsTradeGrade(lower, pos, entry.search.size());
  if (entry.search == "associate")
    return !IsCredentialGrade(lower, pos, entry.search.size()) && !IsRankInTitle(lower, pos, entry.search.size());
  if (entry.search != "ma" && entry.search != "md" && entry.search != "ms") return true;
  std::size_t before = pos;
  while (before > 0 && lower[before - 1] == ' ') --before;
  if (before > 0 && lower[before - 1] == ',') return false;
  std::string_view head = lower.substr(0, before);
  return !(head.size() >= 4 && head.substr(head.size() - 4) == "ion:");
}

bool EducationFinder::HasDegreeWord(std::string_view lower) const {
  const Vocabulary& levels = tables_.educations;
  return levels.AnyMatch(
      lower, [&](int entry, std::size_t pos) { return Counts(levels[static_cast<std::size_t>(entry)], lower, pos); });
}

bool EducationFinder::BeginsWithDegree(std::string_view lower) const {
  auto first = static_cast<std::size_t>(std::find_if(lower.begin(), lower.end(), ansi::IsAlnum) - lower.begin());
  if (first == lower.size()) return false;
  const Vocabulary& levels = tables_.educations;
  return levels.AnyMatch(lower, [&](int entry, std::size_t pos) {
    return pos == first && Counts(levels[static_cast<std::size_t>(entry)], lower, pos);
  });
}

bool EducationFinder::HasEducationWord(std::string_view lower) const {
  return EducationWords().ContainsAnyWord(lower) || tables_.subjects.ContainsAnyWord(lower);
}

int EducationFinder::LevelOf(int entry) const {
  return tables_.educations[static_cast<std::size_t>(tables_.educations.MasterIndex(entry))].level;
}

int EducationFinder::Institution(std::string_view text, std::string_view lower) const {
  std::vector<bool> named = tables_.StatesNamedIn(text, lower);
  bool us = std::find(named.begin(), named.end(), true) != named.end();
  us = us || UsEducationWords().ContainsAnyWord(lower) || UniversityWords().ContainsAnyWord(lower);
  bool foreign = tables_.CountryNamedIn(lower);
  return (us ? 1 : 0) + (foreign ? 2 : 0);
}

// The level with the smallest Level value present (the first in table order
// among equals); the subject written nearest after it.
void EducationFinder::ChooseLevelAndSubject(std::string_view lower, Result& result) const {
  const Vocabulary& levels = tables_.educations;
  // The first occurrence of each level that counts, from one search for all:
  // the few levels found are listed (entry, position), not marked in a row
  // as long as the table, then taken in table order.
  std::vector<std::pair<std::size_t, std::size_t>> counted;
  levels.ScanMatches(lower, [&](int match, std::size_t pos) {
    auto entry = static_cast<std::size_t>(match);
    bool listed = std::any_of(counted.begin(), counted.end(), [&](const auto& c) { return c.first == entry; });
    if (!listed && Counts(levels[entry], lower, pos)) counted.emplace_back(entry, pos);
    return false;
  });
  std::sort(counted.begin(), counted.end());
  int best = tables_.highestLevel + 1;
  int chosen = -1;
  std::size_t after = 0;
  for (const auto& [i, pos] : counted) {
    if (best <= tables_.lowestLevel) break;
    int level = LevelOf(static_cast<int>(i));
    if (level >= best) continue;
    chosen = levels.MasterIndex(static_cast<int>(i));
    best = level;
    after = pos + levels[i].search.size();
  }
  if (chosen < 0) return;
  result.level = levels[static_cast<std::size_t>(chosen)].name;
  // Each subject's first whole-word occurrence from `after` on; the nearest
  // wins, the later entry among equals. The few subjects found are listed
  // (entry, position), not marked in a row as long as the table.
  const Vocabulary& subjects = tables_.subjects;
  std::vector<std::pair<std::size_t, std::size_t>> found;
  subjects.ScanMatches(lower, [&](int match, std::size_t pos) {
    auto entry = static_cast<std::size_t>(match);
    bool listed = std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first == entry; });
    if (!listed && pos >= after && wordtest::IsWholeWord(lower, pos, subjects[entry].search.size()))
      found.emplace_back(entry, pos);
    return false;
  });
  std::sort(found.begin(), found.end());
  int nearest = -1;
  std::size_t distance = wordtest::npos;
  for (const auto& [entry, pos] : found) {
    if (pos - after > distance) continue;
    distance = pos - after;
    nearest = subjects.MasterIndex(static_cast<int>(entry));
  }
  if (nearest >= 0) result.subject = subjects[static_cast<std::size_t>(nearest)].name;
}

EducationFinder::Result EducationFinder::Analyse(std::string_view text, bool degreeFound) const {
  Result result;
  std::string lower = ansi::Lower(text);
  result.institution = Institution(text, lower);
  if (degreeFound) ChooseLevelAndSubject(lower, result);
  return result;
}
