#include "parsing/AsWritten.h"

#include <algorithm>

#include "parsing/AddressLine.h"
#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"

namespace {

constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kShortYearDigits = 2;
// An abbreviation of this many letters names its entry in small letters as an
// item of a list: two letters are a state code or a word ("or", "pa").
constexpr std::size_t kListedAbbreviation = 3;

bool IsSeason(std::string_view word) {
  return std::any_of(words::Seasons.begin(), words::Seasons.end(),
                     [&](const words::Season& season) { return season.word == word; });
}

}  // namespace

bool AsWritten::Names(const VocabularyEntry& entry, std::size_t pos) const {
  std::size_t length = entry.search.size();
  if (IsSeason(entry.search) && YearFollows(pos + length)) return false;
  if (!entry.capitals) return true;
  std::string_view word = written_.substr(pos, length);
  if (!std::all_of(word.begin(), word.end(), ansi::IsUpper))
    return length == kListedAbbreviation && std::none_of(word.begin(), word.end(), ansi::IsUpper) &&
           IsListItem(pos, length);
  return length != 2 || !address_line::IsStateCodeAt(written_, pos, states_);
}

// "phlebotomy, hipaa, bls": the word at `pos` is a whole item of a list, a
// comma or semicolon on one side and another or the line's end on the other.
bool AsWritten::IsListItem(std::size_t pos, std::size_t length) const {
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t before = pos == 0 ? kNone : written_.find_last_not_of(' ', pos - 1);
  std::size_t after = written_.find_first_not_of(' ', pos + length);
  auto separator = [&](std::size_t at) { return at != kNone && (written_[at] == ',' || written_[at] == ';'); };
  auto lineEdge = [&](std::size_t at) { return at == kNone || written_[at] == '\n'; };
  bool separatorBefore = separator(before);
  bool separatorAfter = separator(after);
  bool edgeBefore = lineEdge(before) || written_[before] == ':';
  return (separatorBefore && (separatorAfter || lineEdge(after))) || (edgeBefore && separatorAfter);
}

// A year after blanks: four digits ("2020") or an apostrophe and two ("'20").
bool AsWritten::YearFollows(std::size_t pos) const {
  pos = std::min(written_.find_first_not_of(' ', pos), written_.size());
  std::size_t digits = kYearDigits;
  if (pos < written_.size() && (written_[pos] == '\'' || written_[pos] == ansi::kRightQuote)) {
    ++pos;
    digits = kShortYearDigits;
  }
  std::size_t count = 0;
  while (pos + count < written_.size() && ansi::IsDigit(written_[pos + count])) ++count;
  return count == digits;
}
