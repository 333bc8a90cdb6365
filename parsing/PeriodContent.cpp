#include "parsing/PeriodContent.h"

#include <algorithm>

#include "parsing/AnsiText.h"
#include "parsing/CompanyFinder.h"
#include "parsing/JoinedSkills.h"
#include "parsing/NameContext.h"
#include "parsing/ResultText.h"
#include "parsing/VocabularyWalk.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

constexpr std::size_t kSkillsLimit = 1000;
constexpr std::size_t kTitlesLimit = 200;
constexpr std::size_t kSortedInPlace = 32;
// Room for the periods of most skills, made with the skill's first.
constexpr std::size_t kSkillPeriodsRoom = 4;

// The entries' names sorted case-insensitively (by their search texts,
// which are their names lower-cased; `entries` is left sorted), joined by
// ", " and cut to `limit` characters; null without entries.
std::optional<std::string> JoinedOrNull(std::vector<const VocabularyEntry*>& entries, std::size_t limit) {
  if (entries.empty()) return std::nullopt;
  // Most names differ in their first byte: compared there, they cost no
  // call of memcmp.
  auto bySearch = [](const VocabularyEntry* a, const VocabularyEntry* b) {
    const std::string& x = a->search;
    const std::string& y = b->search;
    if (!x.empty() && !y.empty() && x.front() != y.front())
      return static_cast<unsigned char>(x.front()) < static_cast<unsigned char>(y.front());
    return x < y;
  };
  // A period names a few entries: sorted in place, as a stable sort does
  // without the buffer it takes.
  if (entries.size() <= kSortedInPlace) {
    for (std::size_t i = 1; i < entries.size(); ++i)
      for (std::size_t j = i; j > 0 && bySearch(entries[j], entries[j - 1]); --j) std::swap(entries[j], entries[j - 1]);
  } else {
    std::stable_sort(entries.begin(), entries.end(), bySearch);
  }
  std::size_t length = 2 * (entries.size() - 1);
  for (const VocabularyEntry* entry : entries) length += entry->name.size();
  std::string joined;
  joined.reserve(length);
  for (const VocabularyEntry* entry : entries) {
    if (!joined.empty()) joined += ", ";
    joined += entry->name;
  }
  return result_text::CutCharacters(std::move(joined), limit);
}

}  // namespace

const VocabularyEntry& PeriodContent::Master(const Vocabulary& vocabulary, int entry) {
  return vocabulary[static_cast<std::size_t>(vocabulary.MasterIndex(entry))];
}

const std::string& PeriodContent::MasterName(const Vocabulary& vocabulary, int entry) {
  return Master(vocabulary, entry).name;
}

const PeriodContent::Jobs& PeriodContent::JoinJobs(std::vector<PeriodRecord>& periods) const {
  Jobs& jobs = room_.jobs;
  jobs.periods.clear();
  jobs.offsets.clear();
  std::string& text = jobs.text;
  text.clear();
  // The joined text is made at its length at once.
  std::size_t length = 0;
  for (const PeriodRecord& period : periods) length += period.gap ? 0 : period.text.size();
  text.reserve(length);
  for (PeriodRecord& period : periods) {
    if (period.gap) continue;
    jobs.periods.push_back(&period);
    jobs.offsets.push_back(text.size());
    text += period.text;
  }
  jobs.offsets.push_back(text.size());
  // A typographic apostrophe ("Teacher’s Aide") reads as the tables' plain one.
  std::string& lower = jobs.lower;
  ansi::AssignLower(lower, text);
  // Most texts hold none: a search for one is much quicker than the replace.
  if (lower.find(ansi::kRightQuote) != std::string::npos)
    std::replace(lower.begin(), lower.end(), ansi::kRightQuote, '\'');
  jobs.starts.Assign(lower);
  tables_.FindInEmployment(lower, jobs.starts, jobs.finds);
  return jobs;
}

// The skills and titles tables search the texts of all periods at once;
// a match that runs from one period into the next is dropped, so each period
// gets the matches a search of its text alone finds.
void PeriodContent::FillPeriods(const Jobs& jobs) {
  const std::vector<std::size_t>& offsets = jobs.offsets;
  ByPeriod(tables_.skills, jobs.finds.skills, offsets, room_.skills);
  ByPeriod(tables_.titles, jobs.finds.titles, offsets, room_.titles);
  bool companiesFound = jobs.finds.companiesFound;
  if (companiesFound) {
    ByPeriod(tables_.companies, jobs.finds.companies, offsets, room_.companies);
    ByPeriod(
        jobs.finds.suffixes, offsets,
        [](int suffix) { return words::CorporateSuffixes[static_cast<std::size_t>(suffix)].size(); }, room_.suffixes);
  }
  for (std::size_t i = 0; i < jobs.periods.size(); ++i) {
    std::size_t length = offsets[i + 1] - offsets[i];
    room_.starts.Assign(jobs.starts, offsets[i], offsets[i] + length);
    FillPeriod(*jobs.periods[i], std::string_view(jobs.lower).substr(offsets[i], length), room_.skills[i],
               room_.titles[i], companiesFound ? &room_.companies[i] : nullptr,
               companiesFound ? &room_.suffixes[i] : nullptr);
  }
}

PeriodContent::Room& PeriodContent::ThreadRoom() {
  thread_local Room room;
  return room;
}

// The matches of the joined texts by the period they lie in (`offsets`: where
// each period's text begins, and the end), at their places in its text,
// into `split`.
void PeriodContent::ByPeriod(const Vocabulary& vocabulary, const Found& matches,
                             const std::vector<std::size_t>& offsets, std::vector<Found>& split) {
  ByPeriod(
      matches, offsets, [&](int entry) { return vocabulary[static_cast<std::size_t>(entry)].search.size(); }, split);
}

template <class Length>
void PeriodContent::ByPeriod(const Found& matches, const std::vector<std::size_t>& offsets, Length phraseLength,
                             std::vector<Found>& split) {
  std::vector<std::size_t>& periodOf = room_.periodOf;
  std::vector<std::size_t>& counts = room_.counts;
  periodOf.resize(matches.size());
  counts.assign(offsets.size() - 1, 0);
  for (std::size_t m = 0; m < matches.size(); ++m) {
    auto pos = static_cast<std::size_t>(matches[m].pos);
    periodOf[m] = static_cast<std::size_t>(std::upper_bound(offsets.begin(), offsets.end(), pos) - offsets.begin() - 1);
    ++counts[periodOf[m]];
  }
  // Each period's list is made at its size at once.
  split.resize(counts.size());
  for (std::size_t period = 0; period < split.size(); ++period) {
    split[period].clear();
    split[period].reserve(counts[period]);
  }
  for (std::size_t m = 0; m < matches.size(); ++m) {
    std::size_t period = periodOf[m];
    auto pos = static_cast<std::size_t>(matches[m].pos);
    if (pos + phraseLength(matches[m].phrase) > offsets[period + 1]) continue;
    split[period].push_back({matches[m].phrase, static_cast<int>(pos - offsets[period])});
  }
}

void PeriodContent::FillPeriod(PeriodRecord& period, std::string_view unblanked, const Found& skillsFound,
                               const Found& titlesFound, const Found* companiesFound, const Found* suffixesFound) {
  std::string& lower = room_.lower;
  WordStarts& starts = room_.starts;
  lower.assign(unblanked);
  const AsWritten written(period.text, tables_.states);
  std::vector<Match>& skillMatches = room_.skillMatches;
  FindSkills(lower, starts, skillsFound, written, period, skillMatches, room_.names);
  period.skills = JoinedOrNull(room_.names, kSkillsLimit);
  std::vector<Match>& titleMatches = room_.titleMatches;
  room_.titleText.assign(unblanked);
  FindTitles(room_.titleText, titlesFound, written, period, skillMatches, titleMatches, room_.names);
  period.titles = JoinedOrNull(room_.names, kTitlesLimit);
  // The companies of the table are looked for where no skill or title stands.
  for (const Match& match : titleMatches) {
    std::fill_n(lower.begin() + static_cast<std::ptrdiff_t>(match.pos), match.length, ' ');
    starts.Blanked(lower, match.pos, match.length);
  }
  // The joint search's companies and suffixes stand for those of the blanked
  // text while the blanked names leave them as they were; one that a skill or
  // title blanked is passed over, as its text changed.
  if (companiesFound && !(KeepsCompanies(lower, skillMatches) && KeepsCompanies(lower, titleMatches)))
    companiesFound = suffixesFound = nullptr;
  CompanyFinder companies(tables_.companies);
  if (auto company = companies.Find(period.text, period.others, lower, starts, written, companiesFound, suffixesFound))
    period.company = result_text::CutCharacters(std::move(*company), kTitlesLimit);
}

// Whether a search of the blanked text finds just the companies found in the
// unblanked one that stand in it still, given that a company's name has
// single blanks only, none at its ends, each beside a letter or digit (see
// ReferenceTables::IndexEmployment). So it is when no letter or digit stands
// right before or after a blanked name: a name then takes in no blanked part
// (that would be a blank between two bytes that are no letters or digits),
// and begins or ends nowhere it could not before.
bool PeriodContent::KeepsCompanies(std::string_view blanked, const std::vector<Match>& names) {
  return std::all_of(names.begin(), names.end(), [&](const Match& name) {
    std::size_t end = name.pos + name.length;
    bool followsWord = name.pos > 0 && ansi::IsAlnum(blanked[name.pos - 1]);
    bool runsIntoWord = end < blanked.size() && ansi::IsAlnum(blanked[end]);
    return !followsWord && !runsIntoWord;
  });
}

// "Software Engineer, Blue Yonder Airlines, Redmond, WA": a skill's name
// that is part of an organisation's longer name on a line of the job's head
// names the employer, not a skill of the candidate ("Java Developer" keeps
// Java).
bool PeriodContent::InEmployerName(const PeriodRecord& period, std::size_t pos, std::size_t length) {
  // Most matches stand below the head lines: passed over by their last end.
  auto heads = std::min(period.lineEnds.size(), static_cast<std::size_t>(std::max(period.headLines, 0)));
  if (heads == 0 || period.lineEnds[heads - 1] <= pos) return false;
  auto end =
      std::upper_bound(period.lineEnds.begin(), period.lineEnds.begin() + static_cast<std::ptrdiff_t>(heads), pos);
  std::size_t start = end == period.lineEnds.begin() ? 0 : *(end - 1);
  return name_context::InLongerOrganisationName(std::string_view(period.text).substr(start, *end - start), pos - start,
                                                length);
}

// "Magnolia Staffing" / "Recruiter": a title that would run from within a
// head line into the next names the employer's last words with the title
// under them; a title wrapped from its line's start ("Senior Software" /
// "Engineer") is whole.
bool PeriodContent::RunsOnFromEmployer(const PeriodRecord& period, std::size_t pos, std::size_t length) {
  auto end = std::upper_bound(period.lineEnds.begin(), period.lineEnds.end(), pos);
  auto line = end - period.lineEnds.begin();
  if (end == period.lineEnds.end() || line >= period.headLines || pos + length <= *end) return false;
  std::size_t start = line == 0 ? 0 : *(end - 1);
  std::string_view before = std::string_view(period.text).substr(start, pos - start);
  // "Carolina Textile Group — Human Resources" / "Generalist": a title after
  // a dash that parts it from the employer begins a part of its own.
  const std::size_t last = before.find_last_not_of(' ');
  if (last != std::string_view::npos && last + 1 < before.size() &&
      (before[last] == ansi::kEmDash || before[last] == ansi::kEnDash || before[last] == '|'))
    return false;
  return std::any_of(before.begin(), before.end(), ansi::IsAlnum);
}

void PeriodContent::FindSkills(std::string& lower, WordStarts& starts, const Found& found, const AsWritten& written,
                               const PeriodRecord& period, std::vector<Match>& matches,
                               std::vector<const VocabularyEntry*>& names) {
  names.clear();
  matches.clear();
  names.reserve(found.size());
  matches.reserve(found.size());
  int lastEntry = -1;
  WalkFoundMatches(tables_.skills, found, lower, &starts, [&](int entry, std::size_t pos) {
    const VocabularyEntry& skill = tables_.skills[static_cast<std::size_t>(entry)];
    if (!wordtest::IsSkillMatch(lower, pos, skill.search.size()) || !written.Names(skill, pos) ||
        InEmployerName(period, pos, skill.search.size()))
      return MatchAction::Skip;
    // A later match of the same entry finds its record made already.
    if (entry != lastEntry) {
      SkillRecord& record = skills_.Get(MasterName(tables_.skills, entry));
      lastEntry = entry;
      if (record.entries.empty()) record.entries.reserve(kSkillPeriodsRoom);
      record.entries.push_back({period.begin, period.end});
      ++record.counter;
      names.push_back(&Master(tables_.skills, entry));
    }
    matches.push_back({pos, skill.search.size()});
    return MatchAction::Blank;
  });
}

// Titles in the text as written, so that a skill's name inside a title
// ("Java Developer") leaves the title whole; a title inside a longer skill's
// name ("Server" in "SQL Server") is none.
void PeriodContent::FindTitles(std::string& text, const Found& found, const AsWritten& written,
                               const PeriodRecord& period, const std::vector<Match>& skills,
                               std::vector<Match>& matches, std::vector<const VocabularyEntry*>& names) const {
  auto insideSkill = [&](std::size_t pos, std::size_t length) {
    return std::any_of(skills.begin(), skills.end(), [&](const Match& skill) {
      return skill.length > length && skill.pos <= pos && pos + length <= skill.pos + skill.length;
    });
  };
  names.clear();
  matches.clear();
  WalkFoundMatches(tables_.titles, found, text, nullptr, [&](int entry, std::size_t pos) {
    const VocabularyEntry& title = tables_.titles[static_cast<std::size_t>(entry)];
    std::size_t length = title.search.size();
    if (!wordtest::IsWholeWord(text, pos, length) || insideSkill(pos, length) || !written.Names(title, pos) ||
        RunsOnFromEmployer(period, pos, length))
      return MatchAction::Skip;
    names.push_back(&Master(tables_.titles, entry));
    matches.push_back({pos, length});
    return MatchAction::BlankAndNextEntry;
  });
}

// The names a reader reads beside those written out (joined by "and" with
// a shared word, in the plural) add the skills not yet found.
void PeriodContent::CountSkills(std::string_view text) {
  CountSkillsWritten(text, true);
  std::string spelledOut = joined_skills::SpelledOut(text);
  if (!spelledOut.empty()) CountSkillsWritten(spelledOut, false);
}

void PeriodContent::CountSkillsWritten(std::string_view text, bool counted) {
  // The periods' room, free once they are filled.
  std::string& lower = room_.lower;
  ansi::AssignLower(lower, text);
  const AsWritten written(text, tables_.states);
  room_.starts.Assign(lower);
  tables_.skills.FindAll(lower, room_.starts, room_.found);
  WalkFoundMatches(tables_.skills, room_.found, lower, &room_.starts, [&](int entry, std::size_t pos) {
    const VocabularyEntry& skill = tables_.skills[static_cast<std::size_t>(entry)];
    if (!wordtest::IsSkillMatch(lower, pos, skill.search.size()) || !written.Names(skill, pos))
      return MatchAction::Skip;
    bool created = false;
    SkillRecord& record = skills_.Get(MasterName(tables_.skills, entry), &created);
    if (!created && counted) ++record.counter;
    return MatchAction::Blank;
  });
}

PeriodContent::EmploymentLocation PeriodContent::FindLocation(const Jobs& jobs) const {
  EmploymentLocation location;
  std::string codes;
  std::vector<bool> named = jobs.finds.statesByName;
  tables_.MarkStatesCodedIn(jobs.text, jobs.starts, named);
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (!named[i]) continue;
    if (!codes.empty()) codes += ",";
    codes += ansi::ToUtf8(tables_.states[i].code);
  }
  bool country = jobs.finds.country;
  if (!codes.empty()) location.states = codes;
  location.code = (codes.empty() ? 0 : 1) + (country ? 2 : 0);
  return location;
}
