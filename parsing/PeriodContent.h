#pragma once
// What each employment period holds: the skills and titles of the reference
// tables and the employer's name; the states and countries of the employment
// text; the skills found outside the periods.

#include <optional>
#include <string>
#include <vector>

#include "parsing/AsWritten.h"
#include "parsing/PeriodList.h"
#include "parsing/ReferenceTables.h"
#include "parsing/SkillList.h"
#include "parsing/WordStarts.h"

class PeriodContent {
 public:
  PeriodContent(const ReferenceTables& tables, SkillList& skills)
      : tables_(tables), skills_(skills), room_(ThreadRoom()) {}

  // The texts of the periods that are no gaps, one after the other (each
  // ends with a blank, so no word runs from one into the next), as written
  // and lower-cased, with their word starts and what the tables find in
  // them: made once for the periods' contents and for their places, in room
  // kept on each thread (valid until the next JoinJobs there).
  struct Jobs {
    std::vector<PeriodRecord*> periods;
    std::vector<std::size_t> offsets;  // where each period's text begins, and the end
    std::string text;
    std::string lower;
    WordStarts starts;
    ReferenceTables::EmploymentFinds finds;
  };
  const Jobs& JoinJobs(std::vector<PeriodRecord>& periods) const;

  // Skills, titles and company of every period that is no gap.
  void FillPeriods(const Jobs& jobs);

  struct EmploymentLocation {
    std::optional<std::string> states;  // two-letter codes joined by ","
    int code = 0;                       // 1 states, 2 a country, 3 both, 0 none
  };
  EmploymentLocation FindLocation(const Jobs& jobs) const;

  // Every skill match of a text outside the periods makes the skill's record
  // or adds one to its counter.
  void CountSkills(std::string_view text);

 private:
  // The skill matches of `text`; a match of a skill found before adds to its counter when `counted`.
  void CountSkillsWritten(std::string_view text, bool counted);
  using Found = std::vector<PhraseIndex::Match>;  // a table's matches in a text, as FindAll gives them
  void ByPeriod(const Vocabulary& vocabulary, const Found& matches, const std::vector<std::size_t>& offsets,
                std::vector<Found>& split);
  template <class Length>
  void ByPeriod(const Found& matches, const std::vector<std::size_t>& offsets, Length phraseLength,
                std::vector<Found>& split);
  // `unblanked`: the period's text lower-cased, with its word starts in
  // room_.starts (kept up as names are blanked, for the skills and the
  // companies); the matches of the skills and titles tables in it, and of the
  // companies table and the corporate suffixes when the joint search found
  // them.
  void FillPeriod(PeriodRecord& period, std::string_view unblanked, const Found& skillsFound, const Found& titlesFound,
                  const Found* companiesFound, const Found* suffixesFound);
  // The main entries of the skills and titles found, in the order found.
  struct Match {
    std::size_t pos;
    std::size_t length;
  };
  // The skills of a lower-cased text (`found`: the table's matches in it),
  // whose names it blanks (`matches`), into `names`.
  void FindSkills(std::string& lower, WordStarts& starts, const Found& found, const AsWritten& written,
                  const PeriodRecord& period, std::vector<Match>& matches, std::vector<const VocabularyEntry*>& names);
  // The titles of a lower-cased text (a copy of its own, which it blanks),
  // each at its first match as a word that lies in no longer skill's name,
  // into `names`.
  void FindTitles(std::string& text, const Found& found, const AsWritten& written, const PeriodRecord& period,
                  const std::vector<Match>& skills, std::vector<Match>& matches,
                  std::vector<const VocabularyEntry*>& names) const;
  static bool KeepsCompanies(std::string_view blanked, const std::vector<Match>& names);
  static bool InEmployerName(const PeriodRecord& period, std::size_t pos, std::size_t length);
  static bool RunsOnFromEmployer(const PeriodRecord& period, std::size_t pos, std::size_t length);
  static const VocabularyEntry& Master(const Vocabulary& vocabulary, int entry);
  static const std::string& MasterName(const Vocabulary& vocabulary, int entry);

  // The periods' matches and a period's work, their room kept from one
  // period and one resume to the next on each thread: it grows to what the
  // largest resume takes.
  struct Room {
    Jobs jobs;
    std::vector<Found> skills, titles, companies, suffixes;  // by period
    std::vector<std::size_t> periodOf;                       // of each match, as ByPeriod splits them
    std::vector<std::size_t> counts;                         // of the matches by period
    std::string lower;
    std::string titleText;
    WordStarts starts;
    std::vector<Match> skillMatches;
    std::vector<Match> titleMatches;
    std::vector<const VocabularyEntry*> names;
    Found found;  // a text's skills outside the periods
  };
  static Room& ThreadRoom();

  const ReferenceTables& tables_;
  SkillList& skills_;
  Room& room_;
};
