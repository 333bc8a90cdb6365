#include "parsing/EducationFinder.h"

#include <algorithm>

#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

bool AnyWord(std::string_view text, words::Table table) {
  return std::any_of(table.begin(), table.end(), [&](std::string_view w) { return wordtest::ContainsWord(text, w); });
}

}  // namespace

// "ma" and "ms" are also state codes: "Boston, MA" and "Location: MA" hold no degree.
bool EducationFinder::Counts(const VocabularyEntry& entry, std::string_view lower, std::size_t pos) const {
  if (!wordtest::IsWholeWord(lower, pos, entry.search.size())) return false;
  if (entry.search != "ma" && entry.search != "ms") return true;
  std::size_t before = pos;
  while (before > 0 && lower[before - 1] == ' ') --before;
  if (before > 0 && lower[before - 1] == ',') return false;
  std::string_view head = lower.substr(0, before);
  return !(head.size() >= 4 && head.substr(head.size() - 4) == "ion:");
}

bool EducationFinder::HasDegreeWord(std::string_view lower) const {
  for (const VocabularyEntry& entry : tables_.educations.Entries()) {
    if (entry.search.empty()) continue;
    for (std::size_t pos = wordtest::Find(lower, entry.search); pos != wordtest::npos;
         pos = wordtest::Find(lower, entry.search, pos + 1))
      if (Counts(entry, lower, pos)) return true;
  }
  return false;
}

bool EducationFinder::HasEducationWord(std::string_view lower) const {
  if (AnyWord(lower, words::EducationWords)) return true;
  return std::any_of(
      tables_.subjects.Entries().begin(), tables_.subjects.Entries().end(),
      [&](const VocabularyEntry& e) { return !e.search.empty() && wordtest::ContainsWord(lower, e.search); });
}

int EducationFinder::LevelOf(int entry) const {
  return tables_.educations[static_cast<std::size_t>(tables_.educations.MasterIndex(entry))].level;
}

int EducationFinder::Institution(std::string_view text, std::string_view lower) const {
  bool us = std::any_of(tables_.states.begin(), tables_.states.end(), [&](const StateEntry& s) {
    return (!s.fullName.empty() && wordtest::ContainsWord(lower, s.fullName)) ||
           (!s.code.empty() && wordtest::ContainsWord(text, s.code)) ||
           (!s.dotted.empty() && wordtest::ContainsWord(text, s.dotted));
  });
  us = us || AnyWord(lower, words::UsEducationWords) || AnyWord(lower, words::UniversityWords);
  bool foreign = std::any_of(
      tables_.countries.Entries().begin(), tables_.countries.Entries().end(),
      [&](const VocabularyEntry& e) { return !e.search.empty() && wordtest::ContainsWord(lower, e.search); });
  return (us ? 1 : 0) + (foreign ? 2 : 0);
}

// The level with the smallest Level value present (the first in table order
// among equals); the subject written nearest after it.
void EducationFinder::ChooseLevelAndSubject(std::string_view lower, Result& result) const {
  const Vocabulary& levels = tables_.educations;
  int best = tables_.highestLevel + 1;
  int chosen = -1;
  std::size_t after = 0;
  for (std::size_t i = 0; i < levels.Size() && best > tables_.lowestLevel; ++i) {
    const VocabularyEntry& entry = levels[i];
    int level = LevelOf(static_cast<int>(i));
    if (entry.search.empty() || level >= best) continue;
    for (std::size_t pos = wordtest::Find(lower, entry.search); pos != wordtest::npos;
         pos = wordtest::Find(lower, entry.search, pos + 1)) {
      if (!Counts(entry, lower, pos)) continue;
      chosen = levels.MasterIndex(static_cast<int>(i));
      best = level;
      after = pos + entry.search.size();
      break;
    }
  }
  if (chosen < 0) return;
  result.level = levels[static_cast<std::size_t>(chosen)].name;
  const Vocabulary& subjects = tables_.subjects;
  int nearest = -1;
  std::size_t distance = wordtest::npos;
  for (std::size_t i = 0; i < subjects.Size(); ++i) {
    const std::string& search = subjects[i].search;
    std::size_t pos = wordtest::FindWord(lower, search, after);
    if (search.empty() || pos == wordtest::npos || pos - after > distance) continue;
    distance = pos - after;
    nearest = subjects.MasterIndex(static_cast<int>(i));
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
