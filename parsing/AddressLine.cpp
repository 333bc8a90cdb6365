/*
 * Finds postal addresses and places in resume text by cutting a line into blank-separated words
 * and testing each word with its neighbours. The search for an address start goes from left to
 * right and stops at the first house number with a street word or the first accepted state,
 * stepping back from the state to its city. The test of a state code at a position works on the
 * raw text instead, and the test for a line that is only a place splits at commas. Nothing is kept
 * between calls; the caller passes the state table each time.
 */
#include "parsing/AddressLine.h"

#include <algorithm>

#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"

namespace address_line {
namespace {

// In "4100 Elvis Presley Blvd" the suffix is the third word after the number, so one more word
// still fits.
constexpr std::size_t kStreetWordsReach = 4;  // words after the house number
constexpr std::size_t kCityWords = 2;

// Both views point into the line passed to Words, so a Word must not outlive that text. `text`
// holds at least one character; `bare` is empty for a word made only of punctuation, such as a
// lone dash.
struct Word {
  std::size_t start;
  std::string_view text;  // as written
  std::string_view bare;  // without trailing punctuation
};

std::vector<Word> Words(std::string_view line) {
  std::vector<Word> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    pos = line.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = std::min(line.find(' ', pos), line.size());
    std::string_view text = line.substr(pos, end - pos);
    std::string_view bare = text;
    while (!bare.empty() && ansi::IsPunctuation(bare.back())) bare.remove_suffix(1);
    words.push_back({pos, text, bare});
    pos = end;
  }
  return words;
}

// Looks at `text` because `bare` has already lost its comma.
bool EndsWithComma(const Word& word) { return word.text.back() == ','; }

// "4100", "12B".
bool IsHouseNumber(std::string_view word) {
  if (word.empty() || !ansi::IsDigit(word.front())) return false;
  std::size_t digits = 0;
  while (digits < word.size() && ansi::IsDigit(word[digits])) ++digits;
  return digits == word.size() || (digits + 1 == word.size() && ansi::IsLetter(word.back()));
}

// "38116", "38116-4102".
bool IsZip(std::string_view word) {
  auto digits = [&](std::size_t from, std::size_t count) {
    return word.size() >= from + count &&
           std::all_of(word.begin() + static_cast<std::ptrdiff_t>(from),
                       word.begin() + static_cast<std::ptrdiff_t>(from + count), ansi::IsDigit);
  };
  return (word.size() == 5 && digits(0, 5)) || (word.size() == 10 && digits(0, 5) && word[5] == '-' && digits(6, 4));
}

// `number` must be a valid index, since the subtraction relies on `words` not being empty. The
// suffix is tested before the comma, so "Blvd," still counts, while a comma after an earlier word
// ends the search.
bool StreetWordFollows(const std::vector<Word>& words, std::size_t number) {
  std::size_t last = std::min(words.size() - 1, number + kStreetWordsReach);
  for (std::size_t i = number + 1; i <= last; ++i) {
    if (words::IsStreetSuffix(words[i].bare)) return true;
    if (EndsWithComma(words[i])) return false;
  }
  return false;
}

bool IsStateCode(std::string_view word, const std::vector<StateEntry>& states) {
  if (word.size() != 2 || !ansi::IsUpper(word[0]) || !ansi::IsUpper(word[1])) return false;
  return std::any_of(states.begin(), states.end(), [&](const StateEntry& state) { return state.code == word; });
}

// Number of words of a state's full name that end at word `last`; 0 when none does.
std::size_t StateNameWords(const std::vector<Word>& words, std::size_t last, const std::vector<StateEntry>& states) {
  for (const StateEntry& state : states) {
    if (!ansi::EqualsNoCase(words[last].bare, state.lastWord)) continue;
    // One blank in the full name means two words: for "new york" ending at word 2, words 1 and 2
    // are joined and compared.
    std::size_t count = static_cast<std::size_t>(std::count(state.fullName.begin(), state.fullName.end(), ' ')) + 1;
    // Without this check a name longer than the words available would make the unsigned start
    // index below wrap round.
    if (count > last + 1) continue;
    std::string name;
    for (std::size_t i = last + 1 - count; i <= last; ++i) {
      if (!name.empty()) name += ' ';
      name += ansi::Lower(words[i].bare);
    }
    // The joined words are in lower case and this comparison is exact, so it matches only full
    // names the table holds in lower case.
    if (name == state.fullName) return count;
  }
  return 0;
}

// The first word of the city before word `state`: its last word (which may
// end with the comma before the state) and the words before it up to a comma.
std::size_t CityStart(const std::vector<Word>& words, std::size_t state) {
  // A state that opens the line has no city before it, so the address begins at the state itself.
  if (state == 0) return 0;
  std::size_t first = state - 1;
  while (first > 0 && state - first < kCityWords && !EndsWithComma(words[first - 1])) --first;
  return first;
}

// The word that ends just before `end`.
std::string_view WordBefore(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && text[start - 1] != ' ') --start;
  return text.substr(start, end - start);
}

// The word that begins at `start`, without trailing punctuation.
std::string_view BareWordAt(std::string_view text, std::size_t start) {
  std::string_view word = text.substr(start, std::min(text.find(' ', start), text.size()) - start);
  while (!word.empty() && ansi::IsPunctuation(word.back())) word.remove_suffix(1);
  return word;
}

// A city's last word; an abbreviation in capitals is a word of a list ("SEO, SEM, GA").
bool IsCityWord(std::string_view word) {
  return std::any_of(word.begin(), word.end(), ansi::IsLetter) && !(word.size() <= 3 && ansi::IsCapitals(word));
}

// "Hope Castillo, MS, RD": after a comma, an abbreviation in capitals that
// is no country makes the word before it a credential of a list, no state.
bool CredentialFollows(const std::vector<Word>& words, std::size_t state) {
  constexpr std::size_t kLongestCredential = 5;
  // A five-digit ZIP after "TN," also passes this test, because text without letters counts as
  // capitals; Start still accepts that state through its ZIP check.
  if (!EndsWithComma(words[state]) || state + 1 >= words.size()) return false;
  std::string_view next = words[state + 1].bare;
  return next.size() >= 2 && next.size() <= kLongestCredential && ansi::IsCapitals(next) && next != "US" &&
         next != "USA";
}

}  // namespace

bool IsStateCodeAt(std::string_view text, std::size_t pos, const std::vector<StateEntry>& states) {
  // A letter or digit right after the two letters means they are part of a longer word. `pos` must
  // not lie past the end of `text`, or substr throws.
  if (!IsStateCode(text.substr(pos, 2), states) || (pos + 2 < text.size() && ansi::IsAlnum(text[pos + 2])))
    return false;
  std::size_t after = text.find_first_not_of(' ', pos + 2);
  if (after != std::string_view::npos && after > pos + 2 && IsZip(BareWordAt(text, after))) return true;
  // In "Portland, OR" the code is at 10; stepping over the blank gives 9, the comma is at 8, and
  // the word ending there is "Portland".
  std::size_t before = pos;
  while (before > 0 && text[before - 1] == ' ') --before;
  return before > 0 && text[before - 1] == ',' && IsCityWord(WordBefore(text, before - 1));
}

std::size_t Start(std::string_view line, const std::vector<StateEntry>& states) {
  std::vector<Word> words = Words(line);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (IsHouseNumber(words[i].bare) && StreetWordFollows(words, i)) return words[i].start;
    bool zipFollows = i + 1 < words.size() && IsZip(words[i + 1].bare);
    // Without a ZIP code, a word in capitals before the comma is not taken for a city: "MEMPHIS,
    // TN" is passed over, but "MEMPHIS, TN 38116" is found.
    bool afterCity =
        i > 0 && EndsWithComma(words[i - 1]) && !ansi::IsCapitals(words[i - 1].bare) && !CredentialFollows(words, i);
    if (IsStateCode(words[i].bare, states) && (zipFollows || afterCity)) return words[CityStart(words, i)].start;
    // `i` is the last word of the state's name, so its first is i + 1 - count. In "Albany, New
    // York 12207", i is 2 and count 2, which puts the state at word 1 and the city at word 0.
    if (std::size_t count = zipFollows ? StateNameWords(words, i, states) : 0)
      return words[CityStart(words, i + 1 - count)].start;
  }
  return npos;
}

namespace {

std::string_view TrimmedPart(std::string_view part) {
  std::size_t first = part.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return part.substr(first, part.find_last_not_of(' ') - first + 1);
}

bool IsCountry(std::string_view part) {
  std::string lower = ansi::Lower(part);
  return lower == "united states" || lower == "united states of america" || lower == "usa" || lower == "us" ||
         lower == "u.s." || lower == "u.s.a.";
}

// "Seattle", "Baton Rouge": capitalised words without digits.
bool IsCity(std::string_view part) {
  std::size_t words = 0;
  for (std::size_t at = 0; at < part.size(); ++at) {
    if (ansi::IsDigit(part[at])) return false;
    bool starts = part[at] != ' ' && (at == 0 || part[at - 1] == ' ');
    // The word count rises only for a capitalised word, and a third one fails the test. A hyphen
    // starts no new word.
    if (starts && (!ansi::IsUpper(part[at]) || ++words > kCityWords)) return false;
  }
  return words > 0;
}

}  // namespace

// The result points into `states`, so it is valid only as long as that vector is left unchanged.
const StateEntry* StateOfPlace(std::string_view line, const std::vector<StateEntry>& states) {
  // Most lines hold no comma, or more than a place's two.
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return nullptr;
  const std::size_t second = line.find(',', first + 1);
  if (second != std::string_view::npos && line.find(',', second + 1) != std::string_view::npos) return nullptr;
  if (!IsCity(TrimmedPart(line.substr(0, first)))) return nullptr;
  // A comma with nothing after it fails here too, as an empty part is no country.
  if (second != std::string_view::npos && !IsCountry(TrimmedPart(line.substr(second + 1)))) return nullptr;
  const std::string_view state = TrimmedPart(
      line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
  // Two capitals are looked up only as a code; an unknown pair gives nullptr without trying the
  // full names.
  if (state.size() == 2 && ansi::IsUpper(state[0]) && ansi::IsUpper(state[1])) {
    auto found =
        std::find_if(states.begin(), states.end(), [&](const StateEntry& entry) { return entry.code == state; });
    return found == states.end() ? nullptr : &*found;
  }
  auto found = std::find_if(states.begin(), states.end(),
                            [&](const StateEntry& entry) { return ansi::EqualsNoCase(entry.fullName, state); });
  return found == states.end() ? nullptr : &*found;
}

}  // namespace address_line
