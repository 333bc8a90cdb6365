/*
 * Builds the tables a text is searched against and finds which of their entries stand in it. Rows
 * become a Vocabulary, which sorts the lowered names, turns synonym ids into indexes and numbers
 * its phrases by entry, so a match's phrase number leads straight back to its entry. For states
 * and countries, visitors then put the proposed places to the whole-word test. IndexEmployment
 * joins several tables into one index, so that FindInEmployment walks the text once; setting one
 * of those tables turns the joint index off until IndexEmployment runs again, and FindInEmployment
 * meanwhile searches table by table.
 */
#include "parsing/ReferenceTables.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "common/StringTokenizer.h"
#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

int WordCount(const std::string& text) {
  CStringTokenizer tokens(text.c_str());
  return tokens.CountTokens();
}

// The one order behind the sorts by name and by area code and the binary searches over them; a
// sort and its search must go on using the same comparison.
bool LessNoCase(std::string_view a, std::string_view b) { return ansi::CompareNoCase(a, b) < 0; }

// Single blanks only, none at either end, each beside a letter or digit.
bool BlanksBetweenWords(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != ' ') continue;
    // This check comes first because it also keeps the reads at i - 1 and i + 1 below inside the
    // name.
    if (i == 0 || i + 1 == name.size() || name[i + 1] == ' ') return false;
    // One side is enough: in "a & b" the blanks lean on "a" and on "b", while the blank in "& - x"
    // between the two signs has neither.
    if (!ansi::IsAlnum(name[i - 1]) && !ansi::IsAlnum(name[i + 1])) return false;
  }
  return true;
}

constexpr std::size_t kShortestAbbreviation = 2;
constexpr std::size_t kLongestAbbreviation = 3;

// Needs the name before it is lowered: "IT" passes, "C" is too short and "HTML" too long.
bool IsAbbreviation(std::string_view name) {
  return name.size() >= kShortestAbbreviation && name.size() <= kLongestAbbreviation &&
         std::all_of(name.begin(), name.end(), ansi::IsUpper);
}

// Names of more words first; of as many words, the longer name first, so
// that "c++", "c#" and "asp.net" are searched before "c" and "asp", which
// would otherwise take part of them and blank it.
bool MoreWordsOrLonger(const std::pair<int, VocabularyEntry>& a, const std::pair<int, VocabularyEntry>& b) {
  if (a.first != b.first) return a.first > b.first;
  // Full ties compare false both ways, so the stable sort leaves them in row order.
  return a.second.search.size() > b.second.search.size();
}

// "Shipping & Receiving Clerk" names the entry "Shipping and Receiving
// Clerk": the entry is searched for so written too, as a synonym of it.
std::optional<VocabularyEntry> WrittenWithAmpersand(const VocabularyEntry& entry) {
  // Expects a search name already lowered, and a master that is still a row id rather than an
  // index.
  constexpr std::string_view kAnd = " and ";
  std::size_t at = entry.search.find(kAnd);
  if (at == std::string::npos) return std::nullopt;
  VocabularyEntry written = entry;
  // The replacement is three bytes long, so the search goes on right after it: in "shipping and
  // receiving clerk" the match is at 8 and the next look starts at 11, the "r".
  for (; at != std::string::npos; at = written.search.find(kAnd, at + 3))
    written.search.replace(at, kAnd.size(), " & ");
  // A main entry's copy becomes a synonym of that entry by its id; a synonym's copy keeps the main
  // entry it already had.
  if (written.master == 0) written.master = written.id;
  return written;
}

}  // namespace

Vocabulary::Vocabulary(std::vector<ReferenceRow> rows, Order order) {
  std::vector<std::pair<int, VocabularyEntry>> sorted;
  sorted.reserve(rows.size());
  for (ReferenceRow& row : rows) {
    VocabularyEntry entry;
    entry.id = row.id;
    entry.master = row.subId;  // replaced by an index below
    entry.level = row.level;
    std::string name = ansi::FromUtf8(row.name);
    entry.search = ansi::Lower(name);
    // Tested on `name`, since `entry.search` has lost its capitals.
    entry.capitals = IsAbbreviation(name);
    entry.name = std::move(row.name);
    int words = WordCount(entry.search);
    // Both spellings get the same word count, so length decides between them: the "and" form, two
    // bytes longer for each replacement, sorts before its copy (28 bytes against 26 for the
    // clerk).
    if (order == Order::MostWordsFirst) {
      if (std::optional<VocabularyEntry> written = WrittenWithAmpersand(entry)) sorted.emplace_back(words, *written);
    }
    sorted.emplace_back(words, std::move(entry));
  }
  if (order == Order::MostWordsFirst)
    std::stable_sort(sorted.begin(), sorted.end(), MoreWordsOrLonger);
  else
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return LessNoCase(a.second.search, b.second.search); });
  entries_.reserve(sorted.size());
  for (auto& [words, entry] : sorted) entries_.push_back(std::move(entry));
  // A synonym points at the first entry whose id is its main entry's id.
  std::unordered_map<int, int> firstOfId;
  // Indexes are taken only now, when the order is final. The ampersand copy shares its original's
  // id but sorts after it, so try_emplace keeps the original and the copy resolves to it instead
  // of to itself.
  for (std::size_t i = 0; i < entries_.size(); ++i) firstOfId.try_emplace(entries_[i].id, static_cast<int>(i));
  for (VocabularyEntry& entry : entries_) {
    int masterId = entry.master;
    // -1 stands for no main entry, and stays both for rows that name none and for rows whose main
    // id is not in the table.
    entry.master = -1;
    if (masterId == 0) continue;
    auto master = firstOfId.find(masterId);
    if (master != firstOfId.end()) entry.master = master->second;
  }
  // Phrase i is entry i, the numbering that users of the matches rely on. The views need to live
  // only as long as the index is being built, as it copies the bytes it keeps.
  std::vector<std::string_view> phrases;
  phrases.reserve(entries_.size());
  for (const VocabularyEntry& entry : entries_) phrases.push_back(entry.search);
  index_ = PhraseIndex(phrases);
}

// The text must be lowered already, since the index compares bytes. The entry's own length
// measures the occurrence even where a hyphen stands for a blank, as one byte replaces one.
bool Vocabulary::ContainsAnyWord(std::string_view lowerText) const {
  return AnyMatch(lowerText, [&](int entry, std::size_t pos) {
    return wordtest::IsWholeWord(lowerText, pos, entries_[static_cast<std::size_t>(entry)].search.size());
  });
}

// Follows one step only: a synonym of a synonym gives the middle entry. `index` must be a valid
// entry index.
int Vocabulary::MasterIndex(int index) const {
  int master = entries_[static_cast<std::size_t>(index)].master;
  return master >= 0 ? master : index;
}

// Works only on a vocabulary built in the by-name order; the binary search would miss names in one
// sorted by word count.
bool Vocabulary::ContainsName(std::string_view word) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                             [](const VocabularyEntry& e, std::string_view w) { return LessNoCase(e.search, w); });
  return it != entries_.end() && ansi::EqualsNoCase(it->search, word);
}

// The joint employment index numbers its phrases by the sizes of these tables, so replacing one
// makes its numbers stale; the flag sends searches to the separate tables.
void ReferenceTables::SetSkills(std::vector<ReferenceRow> rows) {
  employmentIndexed_ = false;
  skills = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
}
void ReferenceTables::SetTitles(std::vector<ReferenceRow> rows) {
  employmentIndexed_ = false;
  titles = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
}
void ReferenceTables::SetCompanies(std::vector<ReferenceRow> rows) {
  employmentIndexed_ = false;
  companies = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
}
// Subjects are no part of the joint employment index, so it stays valid here.
void ReferenceTables::SetSubjects(std::vector<ReferenceRow> rows) {
  subjects = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
}
void ReferenceTables::SetCountries(std::vector<ReferenceRow> rows) {
  employmentIndexed_ = false;
  countries = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
  // The United States: the main entry named by one of the words that mark a
  // school in the United States ("usa", "u.s."), with all its names.
  std::vector<bool> home(countries.Size());
  // Two passes, because a mark may be found on a synonym: if "usa" is entry 7 with main entry 2,
  // this pass sets home[2], and the next one marks every entry whose main entry is 2, entry 7
  // included.
  for (std::size_t i = 0; i < countries.Size(); ++i) {
    const std::string& name = countries[i].search;
    if (std::find(words::UsEducationWords.begin(), words::UsEducationWords.end(), name) !=
        words::UsEducationWords.end())
      home[static_cast<std::size_t>(countries.MasterIndex(static_cast<int>(i)))] = true;
  }
  homeCountries.assign(countries.Size(), false);
  for (std::size_t i = 0; i < countries.Size(); ++i)
    homeCountries[i] = home[static_cast<std::size_t>(countries.MasterIndex(static_cast<int>(i)))];
}
void ReferenceTables::SetNames(std::vector<ReferenceRow> rows) {
  names = Vocabulary(std::move(rows), Vocabulary::Order::ByName);
}

void ReferenceTables::SetEducations(std::vector<ReferenceRow> rows) {
  // The levels are read before the rows are moved away below, and from main entries only, so a
  // synonym's level does not widen the range.
  for (const ReferenceRow& row : rows) {
    if (row.subId != 0) continue;
    highestLevel = std::max(highestLevel, row.level);
    lowestLevel = std::min(lowestLevel, row.level);
  }
  educations = Vocabulary(std::move(rows), Vocabulary::Order::MostWordsFirst);
}

void ReferenceTables::SetStates(std::vector<StateRow> rows) {
  employmentIndexed_ = false;
  states.clear();
  areaCodes.clear();
  for (StateRow& row : rows) {
    StateEntry state;
    state.fullName = ansi::Lower(ansi::FromUtf8(row.fullName));
    // "new york" gives "york"; a name without a blank is its own last word.
    std::size_t lastBlank = state.fullName.find_last_of(' ');
    state.lastWord = lastBlank == std::string::npos ? state.fullName : state.fullName.substr(lastBlank + 1);
    // The code keeps its case, which is why codes are searched in the text as written and full
    // names in the lowered text.
    state.code = ansi::FromUtf8(row.shortName).substr(0, 2);
    // "NY" gives "N.Y."; for a shorter code the dotted form stays empty, and the index never finds
    // an empty phrase.
    if (state.code.size() == 2) state.dotted = {state.code[0], '.', state.code[1], '.'};
    // states.size() is the index this state is about to get, so its area codes must be added
    // before it is pushed.
    for (const std::string& area : row.areaCodes)
      areaCodes.push_back({static_cast<int>(states.size()), ansi::FromUtf8(area).substr(0, 3)});
    states.push_back(std::move(state));
  }
  // Sorted for StateOfAreaCode; being stable, the sort keeps states that share a code in row
  // order.
  std::stable_sort(areaCodes.begin(), areaCodes.end(),
                   [](const AreaCodeEntry& a, const AreaCodeEntry& b) { return LessNoCase(a.code, b.code); });
  // Codes fill the first half and dotted codes the second. The views are taken after the last
  // push, since a growing `states` would move the strings they point into.
  std::vector<std::string_view> marks(states.size() * 2);
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    marks[i] = states[i].code;
    marks[states.size() + i] = states[i].dotted;
    names.push_back(states[i].fullName);
  }
  stateMarks = PhraseIndex(marks);
  stateNames = PhraseIndex(names);
}

// Marks in `named` each state whose code or dotted code stands as a word.
auto ReferenceTables::MarkVisit(std::string_view text, std::vector<bool>& named) const {
  return [this, text, &named](int match, std::size_t pos) {
    auto phrase = static_cast<std::size_t>(match);
    // With 50 states, match 3 is the code of state 3 and match 53 its dotted code. The remainder
    // needs at least one state, which the callers check before they scan.
    std::size_t state = phrase % states.size();
    const std::string& mark = phrase < states.size() ? states[state].code : states[state].dotted;
    if (wordtest::IsWholeWord(text, pos, mark.size())) named[state] = true;
    return false;
  };
}

// Marks in `named` each state whose full name stands as a word.
auto ReferenceTables::NameVisit(std::string_view lower, std::vector<bool>& named) const {
  return [this, lower, &named](int match, std::size_t pos) {
    auto state = static_cast<std::size_t>(match);
    if (wordtest::IsWholeWord(lower, pos, states[state].fullName.size())) named[state] = true;
    // Returning false keeps the search going, so that every state named in the text gets marked.
    return false;
  };
}

std::vector<bool> ReferenceTables::StatesNamedIn(std::string_view text, std::string_view lower) const {
  std::vector<bool> named(states.size());
  if (states.empty()) return named;
  stateMarks.Scan(text, true, MarkVisit(text, named));
  stateNames.Scan(lower, true, NameVisit(lower, named));
  return named;
}

// One set of starts serves both texts, so `lower` must match `text` byte for byte in position.
std::vector<bool> ReferenceTables::StatesNamedIn(std::string_view text, std::string_view lower,
                                                 const WordStarts& starts) const {
  std::vector<bool> named(states.size());
  if (states.empty()) return named;
  stateMarks.Scan(text, starts, MarkVisit(text, named));
  stateNames.Scan(lower, starts, NameVisit(lower, named));
  return named;
}

auto ReferenceTables::CountryAccept(std::string_view lower) const {
  return [this, lower](int entry, std::size_t pos) {
    const std::string& name = countries[static_cast<std::size_t>(entry)].search;
    // A home country never counts, nor does a name that is also a state's full name, as "georgia"
    // would be with both tables holding it. The state comparison runs last, as it goes through the
    // whole list.
    if (homeCountries[static_cast<std::size_t>(entry)] || !wordtest::IsWholeWord(lower, pos, name.size())) return false;
    return std::none_of(states.begin(), states.end(), [&](const StateEntry& state) { return state.fullName == name; });
  };
}

bool ReferenceTables::CountryNamedIn(std::string_view lower) const {
  return countries.AnyMatch(lower, CountryAccept(lower));
}

bool ReferenceTables::CountryNamedIn(std::string_view lower, const WordStarts& starts) const {
  return countries.AnyMatch(lower, starts, CountryAccept(lower));
}

// Only adds marks: what `named` already holds stays, and it must have one element for each state.
void ReferenceTables::MarkStatesCodedIn(std::string_view text, const WordStarts& starts,
                                        std::vector<bool>& named) const {
  if (!states.empty()) stateMarks.Scan(text, starts, MarkVisit(text, named));
}

// Call after the tables are set. Phrases are laid out in bands, each starting where the one before
// ends: with 3 skills, 2 titles and 4 countries, titles start at 3, countries at 5 and states at
// 9. A name in two tables gets a number in each band, and both are reported.
void ReferenceTables::IndexEmployment() {
  std::vector<std::string_view> phrases;
  phrases.reserve(skills.Size() + titles.Size() + countries.Size() + states.size());
  for (const VocabularyEntry& entry : skills.Entries()) phrases.push_back(entry.search);
  employmentTitles_ = static_cast<int>(phrases.size());
  for (const VocabularyEntry& entry : titles.Entries()) phrases.push_back(entry.search);
  employmentCountries_ = static_cast<int>(phrases.size());
  for (const VocabularyEntry& entry : countries.Entries()) phrases.push_back(entry.search);
  employmentStates_ = static_cast<int>(phrases.size());
  for (const StateEntry& state : states) phrases.push_back(state.fullName);
  employmentCompanies_ = static_cast<int>(phrases.size());
  const std::vector<VocabularyEntry>& companyEntries = companies.Entries();
  // Companies and suffixes join together or not at all; one name with an unusual blank keeps both
  // out, and their bands are then empty.
  employmentHoldsCompanies_ =
      std::all_of(companyEntries.begin(), companyEntries.end(),
                  [](const VocabularyEntry& entry) { return BlanksBetweenWords(entry.search); }) &&
      std::all_of(words::CorporateSuffixes.begin(), words::CorporateSuffixes.end(), BlanksBetweenWords);
  if (employmentHoldsCompanies_)
    for (const VocabularyEntry& entry : companyEntries) phrases.push_back(entry.search);
  employmentSuffixes_ = static_cast<int>(phrases.size());
  if (employmentHoldsCompanies_)
    phrases.insert(phrases.end(), words::CorporateSuffixes.begin(), words::CorporateSuffixes.end());
  employment_ = PhraseIndex(phrases);
  employmentIndexed_ = true;
}

// The joint index finds what each table's own index finds: it searches the
// same places (a phrase that begins with no blank is never found at a
// blank, where an index with such phrases looks too), with the same word
// test, and gives the matches by phrase, then position.
ReferenceTables::EmploymentFinds ReferenceTables::FindInEmployment(std::string_view lower,
                                                                   const WordStarts& starts) const {
  EmploymentFinds finds;
  FindInEmployment(lower, starts, finds);
  return finds;
}

void ReferenceTables::FindInEmployment(std::string_view lower, const WordStarts& starts, EmploymentFinds& finds) const {
  finds.skills.clear();
  finds.titles.clear();
  finds.country = false;
  finds.statesByName.assign(states.size(), false);
  finds.companiesFound = false;
  finds.companies.clear();
  finds.suffixes.clear();
  auto nameVisit = NameVisit(lower, finds.statesByName);
  // On this path companiesFound stays false, which tells the caller that companies and suffixes
  // were not searched for.
  if (!employmentIndexed_) {
    skills.FindAll(lower, starts, finds.skills);
    titles.FindAll(lower, starts, finds.titles);
    finds.country = CountryNamedIn(lower, starts);
    if (!states.empty()) stateNames.Scan(lower, starts, nameVisit);
    return;
  }
  auto countryAccept = CountryAccept(lower);
  // The joint search's matches, their room kept on each thread.
  thread_local std::vector<PhraseIndex::Match> all;
  // Clears the last call's matches first, so nothing carries over between texts.
  employment_.FindAll(lower, starts, all);
  finds.companiesFound = employmentHoldsCompanies_;
  // Matches come ordered by phrase, then position, so each list is filled in its own table's
  // order. The tests go up through the band starts, and subtracting the start gives the entry's
  // index: with 3 skills, phrase 4 is title 1.
  for (const PhraseIndex::Match& match : all) {
    auto pos = static_cast<std::size_t>(match.pos);
    if (match.phrase < employmentTitles_)
      finds.skills.push_back(match);
    else if (match.phrase < employmentCountries_)
      finds.titles.push_back({match.phrase - employmentTitles_, match.pos});
    else if (match.phrase < employmentStates_)
      finds.country = finds.country || countryAccept(match.phrase - employmentCountries_, pos);
    else if (match.phrase < employmentCompanies_)
      nameVisit(match.phrase - employmentStates_, pos);
    else if (match.phrase < employmentSuffixes_)
      finds.companies.push_back({match.phrase - employmentCompanies_, match.pos});
    else
      finds.suffixes.push_back({match.phrase - employmentSuffixes_, match.pos});
  }
}

void ReferenceTables::SetLocations(std::vector<LocationEntry> rows) { locations = std::move(rows); }

void ReferenceTables::Free() {
  skills = titles = companies = educations = subjects = countries = names = Vocabulary();
  homeCountries.clear();
  states.clear();
  stateMarks = stateNames = PhraseIndex();
  employment_ = PhraseIndex();
  // With the flag down, a later FindInEmployment goes to the emptied tables instead of the joint
  // numbering.
  employmentIndexed_ = false;
  employmentHoldsCompanies_ = false;
  areaCodes.clear();
  locations.clear();
}

// Compares whole codes without regard to case and gives null when none matches. Where states share
// a code, the one set first wins. The pointer leads into `states`, so it lasts only until the
// states are set again or freed.
const StateEntry* ReferenceTables::StateOfAreaCode(std::string_view code) const {
  auto it = std::lower_bound(areaCodes.begin(), areaCodes.end(), code,
                             [](const AreaCodeEntry& e, std::string_view c) { return LessNoCase(e.code, c); });
  if (it == areaCodes.end() || !ansi::EqualsNoCase(it->code, code)) return nullptr;
  return &states[static_cast<std::size_t>(it->state)];
}
