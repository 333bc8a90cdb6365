#include "parsing/AsWritten.h"

#include <algorithm>

#include "parsing/AddressLine.h"
#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"

namespace {

constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kShortYearDigits = 2;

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
  if (!std::all_of(word.begin(), word.end(), ansi::IsUpper)) return false;
  return length != 2 || !address_line::IsStateCodeAt(written_, pos, states_);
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
