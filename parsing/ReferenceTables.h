#pragma once
// The reference tables the parser recognises words by: plain in-memory copies
// of the agency's tables (skills, titles, companies, education levels and
// subjects, countries, first names, states with their area codes, locations).
// Built once per load; read-only while resumes are parsed.

#include <string>
#include <string_view>
#include <vector>

#include "parsing/PhraseIndex.h"
#include "parsing/WordStarts.h"

// One row of a vocabulary as the database gives it.
struct ReferenceRow {
  int id = 0;
  int subId = 0;     // 0 for a main entry, else the id of its main entry
  int level = 0;     // education levels only
  std::string name;  // UTF-8, as stored
};

struct VocabularyEntry {
  int id = 0;
  int master = -1;  // index of the main entry of a synonym; -1 for a main entry or a missing one
  int level = 0;
  std::string name;       // UTF-8, as stored: what results report
  std::string search;     // Windows-1252, lower case: what is searched for
  bool capitals = false;  // a name of two or three capitals ("OR", "ANN"): it counts only so written
};

class Vocabulary {
 public:
  // MostWordsFirst: by the number of words of the name, descending; names of
  // as many words by their length, descending. ByName: case-insensitively.
  enum class Order { MostWordsFirst, ByName };

  Vocabulary() = default;
  Vocabulary(std::vector<ReferenceRow> rows, Order order);

  const std::vector<VocabularyEntry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const VocabularyEntry& operator[](std::size_t i) const { return entries_[i]; }
  // Index of the entry's main entry (itself when it has none).
  int MasterIndex(int index) const;
  // Every occurrence of every entry's search text, by entry, then position.
  std::vector<PhraseIndex::Match> FindAll(std::string_view lowerText) const { return index_.FindAll(lowerText); }
  std::vector<PhraseIndex::Match> FindAll(std::string_view lowerText, const WordStarts& starts) const {
    return index_.FindAll(lowerText, starts);
  }
  void FindAll(std::string_view lowerText, const WordStarts& starts, std::vector<PhraseIndex::Match>& matches) const {
    index_.FindAll(lowerText, starts, matches);
  }
  // The occurrences FindAll finds, by position, to `visit(entry, pos)`
  // until it returns true; true when it did.
  template <class Visit>
  bool ScanMatches(std::string_view lowerText, Visit&& visit) const {
    return index_.Scan(lowerText, true, visit);
  }
  // Whether an occurrence of an entry that begins at `pos` passes `accept(entry, pos)`.
  template <class Accept>
  bool AnyMatchAt(std::string_view lowerText, std::size_t pos, Accept&& accept) const {
    return index_.ScanAt(lowerText, pos, accept);
  }
  // Whether some occurrence of an entry passes `accept(entry, pos)`.
  template <class Accept>
  bool AnyMatch(std::string_view lowerText, Accept&& accept) const {
    return ScanMatches(lowerText, accept);
  }
  template <class Accept>
  bool AnyMatch(std::string_view lowerText, const WordStarts& starts, Accept&& accept) const {
    return index_.Scan(lowerText, starts, accept);
  }
  // Whether some entry occurs as a word.
  bool ContainsAnyWord(std::string_view lowerText) const;
  // Case-insensitive binary search of a name table (Order::ByName).
  bool ContainsName(std::string_view word) const;

 private:
  std::vector<VocabularyEntry> entries_;
  PhraseIndex index_;
};

struct StateRow {
  std::string fullName;
  std::string shortName;
  std::vector<std::string> areaCodes;
};

struct StateEntry {
  std::string fullName;  // lower case, Windows-1252
  std::string lastWord;  // last word of the full name
  std::string code;      // two letters as stored
  std::string dotted;    // "C.A." for "CA"; empty unless the code has two characters
};

struct AreaCodeEntry {
  int state = 0;
  std::string code;
};

struct LocationEntry {
  std::string name;
  int zipCode = 0;
  std::string shortName;
};

struct ReferenceTables {
  Vocabulary skills;
  Vocabulary titles;
  Vocabulary companies;
  Vocabulary educations;
  Vocabulary subjects;
  Vocabulary countries;
  std::vector<bool> homeCountries;  // by country entry: a name of the United States
  Vocabulary names;
  std::vector<StateEntry> states;
  PhraseIndex stateMarks;                // the code of state i as phrase i, its dotted code as phrase states.size() + i
  PhraseIndex stateNames;                // the full name of state i as phrase i
  std::vector<AreaCodeEntry> areaCodes;  // sorted by code
  std::vector<LocationEntry> locations;
  // Highest and lowest Level of the main education levels; widened by each load.
  int highestLevel = 0;
  int lowestLevel = 0;

  void SetSkills(std::vector<ReferenceRow> rows);
  void SetTitles(std::vector<ReferenceRow> rows);
  void SetCompanies(std::vector<ReferenceRow> rows);
  void SetEducations(std::vector<ReferenceRow> rows);
  void SetSubjects(std::vector<ReferenceRow> rows);
  void SetCountries(std::vector<ReferenceRow> rows);
  void SetNames(std::vector<ReferenceRow> rows);
  void SetStates(std::vector<StateRow> rows);
  void SetLocations(std::vector<LocationEntry> rows);

  // Frees every table (the level range stays).
  void Free();
  // For each state, whether a text names it: its code or dotted code as a
  // word of `text` (as written), or its full name as a word of `lower` (the
  // text lower-cased).
  std::vector<bool> StatesNamedIn(std::string_view text, std::string_view lower) const;
  std::vector<bool> StatesNamedIn(std::string_view text, std::string_view lower, const WordStarts& starts) const;
  // Whether a country abroad stands as a word in `lower` (a lower-cased
  // text): a country of the countries table other than the United States
  // ("USA", "US"); one that bears a state's name ("Georgia") is taken for the
  // state.
  bool CountryNamedIn(std::string_view lower) const;
  bool CountryNamedIn(std::string_view lower, const WordStarts& starts) const;
  // The state whose area codes hold `code`, or null.
  const StateEntry* StateOfAreaCode(std::string_view code) const;

  // What the employment text holds of the skills, titles, countries and
  // states' full names, found in one search of `lower` (a lower-cased text
  // with its word starts) once IndexEmployment has made the joint index,
  // else in one search per table; the companies too when the joint index
  // holds them.
  struct EmploymentFinds {
    std::vector<PhraseIndex::Match> skills;  // as skills.FindAll gives them
    std::vector<PhraseIndex::Match> titles;  // as titles.FindAll gives them
    bool country = false;                    // as CountryNamedIn
    std::vector<bool> statesByName;          // by state, its full name as a word
    bool companiesFound = false;
    std::vector<PhraseIndex::Match> companies;  // as companies.FindAll gives them, when companiesFound
    // The words of words::CorporateSuffixes, by word, then position, as a
    // phrase index of them finds them, when companiesFound.
    std::vector<PhraseIndex::Match> suffixes;
  };
  EmploymentFinds FindInEmployment(std::string_view lower, const WordStarts& starts) const;
  // The same into `finds`, whose storage is kept: for one search per resume.
  void FindInEmployment(std::string_view lower, const WordStarts& starts, EmploymentFinds& finds) const;
  // Marks in `named` each state whose code or dotted code stands as a word of `text` (as written).
  void MarkStatesCodedIn(std::string_view text, const WordStarts& starts, std::vector<bool>& named) const;
  // Makes the joint index of the skills, titles, countries and states, and
  // of the companies and the corporate suffixes when every company's name
  // and suffix has single blanks only, none at its ends, each beside a letter
  // or digit (see PeriodContent::KeepsCompanies); a change of any of those
  // tables unmakes it.
  void IndexEmployment();
  bool EmploymentIndexed() const { return employmentIndexed_; }

 private:
  auto MarkVisit(std::string_view text, std::vector<bool>& named) const;
  auto NameVisit(std::string_view lower, std::vector<bool>& named) const;
  auto CountryAccept(std::string_view lower) const;

  // The skills' search texts as its phrases, then the titles', the
  // countries', the states' full names and (employmentHoldsCompanies_) the
  // companies' and the corporate suffixes, each table from its first phrase.
  PhraseIndex employment_;
  int employmentTitles_ = 0;
  int employmentCountries_ = 0;
  int employmentStates_ = 0;
  int employmentCompanies_ = 0;
  int employmentSuffixes_ = 0;
  bool employmentHoldsCompanies_ = false;
  bool employmentIndexed_ = false;
};
