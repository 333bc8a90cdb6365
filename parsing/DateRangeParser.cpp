#include "parsing/DateRangeParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

constexpr int kReach = 4;
constexpr int kEndSlack = 5;
constexpr int kSeasonLength = 3;  // months
constexpr std::size_t npos = std::string_view::npos;

bool IsSeparator(char c) {
  switch (c) {
    case ' ':
    case '.':
    case '-':
    case ':':
    case ';':
    case ',':
    case '\\':
    case '/':
    case '\'':
    case ansi::kLeftQuote:
    case ansi::kRightQuote:
    case ansi::kEnDash:
    case ansi::kEmDash:
      return true;
    default:
      return false;
  }
}

bool IsDash(char c) { return c == '-' || c == ansi::kEnDash; }

bool IsAnyDash(char c) { return IsDash(c) || c == ansi::kEmDash; }

bool IsApostrophe(char c) { return c == '\'' || c == ansi::kLeftQuote || c == ansi::kRightQuote; }

std::size_t SkipSeparators(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  return pos;
}

// "Acme | Engineer | Since 2022", "Since March 2019": "since" right before
// the begin, at the line's start or after a mark between the parts of a
// job's head, leaves the end open. In a sentence ("led it since 2019") a
// word stands before it.
bool SinceBefore(std::string_view line, std::size_t start) {
  constexpr std::string_view kSince = "since";
  std::string_view before = line.substr(0, start);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  if (before.size() < kSince.size() || before.substr(before.size() - kSince.size()) != kSince) return false;
  std::size_t at = before.size() - kSince.size();
  if (!wordtest::IsWholeWord(line, at, kSince.size())) return false;
  before = before.substr(0, at);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  if (before.empty()) return true;
  const char mark = before.back();
  return IsAnyDash(mark) || mark == '|' || mark == ',' || mark == ';' || mark == '(' || mark == '\xB7';  // "·"
}

int DigitCount(std::string_view line, std::size_t pos) {
  int count = 0;
  while (pos + static_cast<std::size_t>(count) < line.size() &&
         ansi::IsDigit(line[pos + static_cast<std::size_t>(count)]))
    ++count;
  return count;
}

int NumberAt(std::string_view line, std::size_t pos, int digits) {
  int value = 0;
  for (int i = 0; i < digits; ++i) value = value * 10 + (line[pos + static_cast<std::size_t>(i)] - '0');
  return value;
}

int FullYear(int twoDigits) { return twoDigits < 51 ? 2000 + twoDigits : 1900 + twoDigits; }

std::size_t LetterRunEnd(std::string_view line, std::size_t pos) {
  while (pos < line.size() && ansi::IsLetter(line[pos])) ++pos;
  return pos;
}

// Words that join a begin to its end: "-", "to", "through", "thru" and the
// like, and a sign alone that Windows-1252 lacks: the arrow themes print
// between the dates ("2021-06-01 → 2021-08-20").
bool IsConnector(std::string_view word) {
  if (word.size() == 1 && word.front() == ansi::kForeignCharacter) return true;
  for (std::string_view connector : {"-", "to", "to:", "through", "thru", "till", "until", "\x96", "\x97"})
    if (word == connector) return true;
  return false;
}

// Words before two-digit numbers that they count ("grades 10-12").
constexpr std::array<std::string_view, 3> kCountingWords = {"grade", "grades", "ages"};

std::string_view WordAt(std::string_view line, std::size_t pos) {
  std::size_t end = line.find(' ', pos);
  return line.substr(pos, (end == npos ? line.size() : end) - pos);
}

// Words after a count that make it a rate: "a month", "per day", "weekly".
constexpr std::array<std::string_view, 4> kRateWords = {"a", "per", "each", "every"};
constexpr std::array<std::string_view, 7> kRateUnits = {"hour", "shift", "day", "week", "month", "quarter", "year"};
constexpr std::array<std::string_view, 4> kRateAdverbs = {"daily", "weekly", "monthly", "yearly"};
constexpr int kMostWordsBeforeRate = 5;

bool IsRateUnit(std::string_view word) {
  return std::find(kRateUnits.begin(), kRateUnits.end(), word) != kRateUnits.end();
}

// "60-70 files a month", "14-18 consults a day": the words after a range end
// in a rate within a few words, before any mark that ends the phrase.
bool RateFollows(std::string_view line, std::size_t pos) {
  bool rateWord = false;
  for (int words = 0; words <= kMostWordsBeforeRate; ++words) {
    pos = wordtest::SkipBlanks(line, pos);
    std::size_t end = LetterRunEnd(line, pos);
    if (end == pos) return false;
    std::string_view word = line.substr(pos, end - pos);
    if (rateWord && IsRateUnit(word)) return true;
    if (std::find(kRateAdverbs.begin(), kRateAdverbs.end(), word) != kRateAdverbs.end()) return true;
    rateWord = std::find(kRateWords.begin(), kRateWords.end(), word) != kRateWords.end();
    pos = end;
    if (pos < line.size() && line[pos] == '-') ++pos;  // "purchase-money loans"
  }
  return false;
}

}  // namespace

std::optional<DateRange> DateRangeParser::Parse(std::string_view line, std::size_t start, std::size_t* end) const {
  if (start >= line.size()) return std::nullopt;
  // Most words begin no date: the version test, dearer, only follows a begin.
  auto begin = ParseDate(line, start, Mode::Begin);
  if (!begin || IsVersionNumber(line, start) || IsCountedNumber(line, start)) return std::nullopt;
  // A date alone read day first ("Date of birth 14/08/1990") shows how the document writes them.
  daysFirst_ = daysFirst_ || begin->dayFirst;
  std::optional<Part> last;
  if (begin->monthWithoutYear) {
    last = ParseEnd(line, begin->end);
    if (!last) return std::nullopt;
    // A begin month without a year takes the end's year; before an open end,
    // the latest such month not after the reference date.
    begin->year = last->year;
    if (begin->month > last->month) begin->year = last->year - 1;
  }
  if (!AcceptBegin(*begin)) return std::nullopt;
  if (!last) last = ParseEnd(line, begin->end);
  if (last) ReadBothDayFirst(*begin, *last);
  if (last && last->dayFirst) daysFirst_ = true;
  if (daysFirst_) {
    TakeDayFirst(*begin);
    if (last) TakeDayFirst(*last);
  }
  if (!last && SinceBefore(line, start)) last = OpenEnd(begin->end);
  if (last && last->season) last = SeasonEnd(*last);
  bool seasonAlone = !last && begin->season;
  if (seasonAlone) last = SeasonAlone(line, start, *begin);
  if (!last || !AcceptBegin(*begin) || !AcceptEnd(*begin, *last)) return std::nullopt;
  if (IsCountedRange(line, start, *last)) return std::nullopt;
  if (end) *end = last->end;
  return DateRange{{begin->month, begin->year}, {last->month, last->year}, last->yearOnly, seasonAlone};
}

std::optional<DateRange> DateRangeParser::ParseBeginAlone(std::string_view line, std::size_t start,
                                                          std::size_t* end) const {
  if (start >= line.size()) return std::nullopt;
  auto begin = ParseDate(line, start, Mode::Begin);
  if (!begin || begin->monthWithoutYear || begin->yearOnly || begin->season || IsVersionNumber(line, start))
    return std::nullopt;
  if (daysFirst_) TakeDayFirst(*begin);
  if (!AcceptBegin(*begin)) return std::nullopt;
  *end = begin->end;
  return DateRange{{begin->month, begin->year}, reference_};
}

bool DateRangeParser::MayBeginDate(std::string_view line, std::size_t start) {
  if (start >= line.size()) return false;
  if (ansi::IsDigit(line[start]) || (start + 1 < line.size() && ansi::IsDigit(line[start + 1]))) return true;
  // The positions ParseMonthWords looks at, with its tables.
  static const std::array<std::uint32_t, 256>& byFirstByte = MonthWordsByFirstByte();
  static const std::array<std::uint32_t, 256>& bySecondByte = MonthWordsBySecondByte();
  std::string_view window = line.substr(start, kReach + 12);
  for (std::size_t at = 0; at <= kReach && at + 1 < window.size(); ++at)
    if ((byFirstByte[static_cast<unsigned char>(window[at])] &
         bySecondByte[static_cast<unsigned char>(window[at + 1])]) != 0)
      return true;
  return false;
}

// A season with its year and no end ("Summer 2021") stands for its three
// months, June to August, as they would be written; an end that would lie
// after the reference date is the reference date. Only where the season stands apart from other
// words of its line (at the start, or with nothing after it), so that a
// season named in a sentence opens no period.
std::optional<DateRangeParser::Part> DateRangeParser::SeasonAlone(std::string_view line, std::size_t start,
                                                                  const Part& begin) const {
  auto alnum = [](char c) { return ansi::IsAlnum(c); };
  std::string_view before = line.substr(0, start);
  std::string_view after = line.substr(begin.end);
  if (std::any_of(before.begin(), before.end(), alnum) && std::any_of(after.begin(), after.end(), alnum))
    return std::nullopt;
  return SeasonEnd(begin);
}

// The last month of a season ("Spring 2020" ends in May 2020).
DateRangeParser::Part DateRangeParser::SeasonEnd(const Part& season) const {
  int lastMonth = season.month + kSeasonLength - 1;
  MonthYear last{lastMonth % 12, season.year + lastMonth / 12};
  if (last >= reference_) return OpenEnd(season.end);
  return Part{last.month, last.year, false, season.end};
}

bool DateRangeParser::IsVersionNumber(std::string_view line, std::size_t start) const {
  std::string_view before = line.substr(0, start);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  for (std::string_view word : words::VersionWords)
    if (before.size() >= word.size() && before.substr(before.size() - word.size()) == word) return true;
  return wordtest::StartsWithAny(line.substr(start), words::VersionNumbers);
}

// "grades 10-12", "ages 18-24": two digits after a word that counts them
// are no year; nor are two numbers of two digits joined by a dash between
// words of a sentence ("coordinate 60–80 truckloads a week"), which count
// what the word after them names.
bool DateRangeParser::IsCountedNumber(std::string_view line, std::size_t start) {
  if (DigitCount(line, start) != 2) return false;
  std::string_view before = line.substr(0, start);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  for (std::string_view word : kCountingWords)
    if (before.ends_with(word) &&
        (before.size() == word.size() || !ansi::IsLetter(before[before.size() - word.size() - 1])))
      return true;
  return !before.empty() && ansi::IsLetter(before.back()) && CountsWhatFollows(line, start + 2);
}

// "–80 truckloads": a dash, two digits, a blank and a letter, after two
// digits that end at `after`.
bool DateRangeParser::CountsWhatFollows(std::string_view line, std::size_t after) {
  if (after >= line.size() || !IsDash(line[after]) || DigitCount(line, after + 1) != 2) return false;
  const std::size_t end = after + 3;
  return end + 1 < line.size() && line[end] == ' ' && ansi::IsLetter(line[end + 1]);
}

// "Underwrote 60-70 files a month": two numbers of two digits each, no
// apostrophe, that a rate after them counts are no years.
bool DateRangeParser::IsCountedRange(std::string_view line, std::size_t start, const Part& last) {
  if (DigitCount(line, start) != 2 || !last.yearOnly || last.end < 2) return false;
  if (start > 0 && IsApostrophe(line[start - 1])) return false;
  bool endOfTwoDigits = last.end < 3 || !ansi::IsDigit(line[last.end - 3]);
  return endOfTwoDigits && RateFollows(line, last.end);
}

// The end after a begin: a written date first; failing that, an open-end word
// ("present", "current" …) later on the line. A written end date is never
// overridden by an open-end word that follows it.
std::optional<DateRangeParser::Part> DateRangeParser::ParseEnd(std::string_view line, std::size_t pos) const {
  // "July 2019Present", "February 2015June 2019": a web page that prints each
  // date in an element of its own and the dash between them by its style
  // sheet reads, flattened, with the end glued to the begin's year.
  if (pos > 0 && pos < line.size() && ansi::IsDigit(line[pos - 1]) && ansi::IsLetter(line[pos])) {
    auto glued = ParseEnd(line.substr(pos), 0);
    if (glued) glued->end += pos;
    return glued;
  }
  std::size_t at = SkipSeparators(line, pos);
  std::size_t separated = at;  // the end of the separators before any connector word
  bool connectorWord = false;
  for (int words = 0; words < 2 && at < line.size(); ++words) {
    std::string_view word = WordAt(line, at);
    if (!IsConnector(word)) break;
    connectorWord = true;
    at = SkipSeparators(line, at + word.size());
  }
  for (std::string_view open : words::OpenEndWords) {
    if (ansi::StartsWith(line.substr(at), open) && wordtest::IsWholeWord(line, at, open.size()))
      return OpenEnd(at + open.size());
  }
  // "2019 - now", "Oct 2019 – ongoing": an open end only right after the
  // connector; later on the line ("now part of Acme") the words tell no end.
  for (std::string_view open : {"now", "ongoing"}) {
    if (!ansi::StartsWith(line.substr(at), open) || !wordtest::IsWholeWord(line, at, open.size())) continue;
    std::string_view separators = line.substr(pos, separated - pos);
    if (connectorWord || std::any_of(separators.begin(), separators.end(), IsAnyDash)) return OpenEnd(at + open.size());
  }
  // "2023, 2024": dates listed, no range; a range's dates have a dash or a
  // word between them.
  std::string_view separators = line.substr(pos, separated - pos);
  const bool listed = !connectorWord && separators.find(',') != std::string_view::npos &&
                      std::none_of(separators.begin(), separators.end(), IsAnyDash);
  if (auto written = listed ? std::nullopt : ParseDate(line, at, Mode::End)) {
    std::string_view after = line.substr(wordtest::SkipBlanks(line, written->end));
    for (std::string_view word : {"through", "thru"})
      if (ansi::StartsWith(after, word)) written->end = line.size() - after.size() + word.size();
    return written;
  }
  for (std::string_view open : words::OpenEndWords) {
    std::size_t found = wordtest::FindWord(line, open, pos);
    if (found != npos) return OpenEnd(found + open.size());
  }
  // A dash that ends the line leaves the end open ("2021-01-01 —"), as web
  // pages print a job that goes on.
  std::string_view rest = line.substr(pos);
  if (at >= line.size() && std::any_of(rest.begin(), rest.end(), IsAnyDash)) return OpenEnd(line.size());
  return std::nullopt;
}

std::optional<DateRangeParser::Part> DateRangeParser::ParseDate(std::string_view line, std::size_t start,
                                                                Mode mode) const {
  std::optional<Part> part;
  switch (ParseMonthWords(line, start, mode, part)) {
    case MonthSearch::Found:
      return part;
    case MonthSearch::Refused:
      return std::nullopt;
    case MonthSearch::None:
      return ParseNumeric(line, start, mode);
  }
  return std::nullopt;
}

// The month words a date may begin with, month by month, in the order they
// are tried: the name, then the abbreviation (unless the name stands within
// reach); after January's, the seasons.
std::span<const DateRangeParser::MonthWord> DateRangeParser::MonthWords() {
  static const std::vector<MonthWord> list = [] {
    std::vector<MonthWord> made;
    for (std::size_t month = 0; month < 12; ++month) {
      made.push_back({words::MonthNames[month], static_cast<int>(month), false, false});
      made.push_back({words::MonthAbbreviations[month], static_cast<int>(month), false, true});
      if (month != 0) continue;
      for (const words::Season& season : words::Seasons) made.push_back({season.word, season.month, true, false});
    }
    if (made.size() > kMostMonthWords) throw std::logic_error("more month words than bits to hold them");
    return made;
  }();
  return list;
}

// The words of MonthWords() by their first byte, as bits of their indexes.
const std::array<std::uint32_t, 256>& DateRangeParser::MonthWordsByFirstByte() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    std::span<const MonthWord> list = MonthWords();
    for (std::size_t i = 0; i < list.size(); ++i)
      made[static_cast<unsigned char>(list[i].word.front())] |= std::uint32_t{1} << i;
    return made;
  }();
  return table;
}

// The words of MonthWords() by their second byte, as bits of their indexes.
const std::array<std::uint32_t, 256>& DateRangeParser::MonthWordsBySecondByte() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    std::span<const MonthWord> list = MonthWords();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].word.size() < 2) throw std::logic_error("a month word of one byte");
      made[static_cast<unsigned char>(list[i].word[1])] |= std::uint32_t{1} << i;
    }
    return made;
  }();
  return table;
}

// A month word counts where it first occurs in the window, and only within
// reach of the start; the first word in the list's order that does ends the
// search: with its date, or refused when it stands inside a word. One walk
// over the positions within reach finds where each word first occurs.
DateRangeParser::MonthSearch DateRangeParser::ParseMonthWords(std::string_view line, std::size_t start, Mode mode,
                                                              std::optional<Part>& part) const {
  std::size_t reach = mode == Mode::Begin ? kReach : kEndSlack;
  std::string_view window = line.substr(start, reach + 12);
  // Held here once made: most words of a job's lines come here, and asking
  // for the tables each time costs a call and a guard apiece.
  static const std::span<const MonthWord> list = MonthWords();
  std::array<std::size_t, kMostMonthWords> firstAt;  // set for the bits of `within` alone
  std::uint32_t within = 0;
  static const std::array<std::uint32_t, 256>& byFirstByte = MonthWordsByFirstByte();
  static const std::array<std::uint32_t, 256>& bySecondByte = MonthWordsBySecondByte();
  // Only the words whose first two bytes stand there are compared.
  for (std::size_t at = 0; at <= reach && at + 1 < window.size(); ++at) {
    std::uint32_t candidates =
        byFirstByte[static_cast<unsigned char>(window[at])] & bySecondByte[static_cast<unsigned char>(window[at + 1])];
    for (std::uint32_t bits = candidates & ~within; bits != 0; bits &= bits - 1) {
      auto i = static_cast<std::size_t>(std::countr_zero(bits));
      if (!ansi::StartsWith(window.substr(at), list[i].word)) continue;
      firstAt[i] = at;
      within |= std::uint32_t{1} << i;
    }
  }
  if (within == 0) return MonthSearch::None;
  auto found = [&](std::size_t i) { return (within >> i & 1) != 0; };
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!found(i)) continue;
    const MonthWord& word = list[i];
    // The name was tried where it stands; a name out of reach ("Jun 2001 -
    // June 2003") does not hide the abbreviation at the start.
    if (word.abbreviation && found(i - 1)) continue;
    std::optional<MonthSearch> ended = TryMonthWord(line, start + firstAt[i], word, mode, part);
    if (ended) return *ended;
  }
  return MonthSearch::None;
}

// The date that begins with a month word at `pos`; nothing when the search
// goes on with the next word.
std::optional<DateRangeParser::MonthSearch> DateRangeParser::TryMonthWord(std::string_view line, std::size_t pos,
                                                                          const MonthWord& word, Mode mode,
                                                                          std::optional<Part>& part) const {
  std::size_t length = word.word.size();
  if (!wordtest::IsWholeWordAllowDigit(line, pos, length)) {
    if (word.word == "sep" && ansi::StartsWith(line.substr(pos), "sept") &&
        wordtest::IsWholeWordAllowDigit(line, pos, 4))
      length = 4;
    else
      return MonthSearch::Refused;
  }
  std::size_t after = pos + length;
  if (mode == Mode::Begin) {
    std::size_t next = wordtest::SkipBlanks(line, after);
    std::string_view nextWord = WordAt(line, next);
    if (IsConnector(nextWord) && nextWord != "till" && nextWord != "until") {
      std::size_t following = wordtest::SkipBlanks(line, next + nextWord.size());
      if (following < line.size() && ansi::IsLetter(line[following])) {
        part = Part{word.month, 0, true, next};
        return MonthSearch::Found;
      }
    }
  }
  part = YearAfterMonth(line, after, word.month);
  if (!part) return std::nullopt;
  part->season = word.season;
  return MonthSearch::Found;
}

std::optional<DateRangeParser::Part> DateRangeParser::YearAfterMonth(std::string_view line, std::size_t pos,
                                                                     int month) const {
  std::size_t first = SkipSeparators(line, pos);
  int digits = DigitCount(line, first);
  if (digits == 4) return Part{month, NumberAt(line, first, 4), false, first + 4};
  if (digits != 1 && digits != 2) return std::nullopt;
  std::size_t second = SkipSeparators(line, first + static_cast<std::size_t>(digits));
  int secondDigits = DigitCount(line, second);
  if (secondDigits == 4) return Part{month, NumberAt(line, second, 4), false, second + 4};
  if (secondDigits == 2) return Part{month, FullYear(NumberAt(line, second, 2)), false, second + 2};
  if (digits == 2) return Part{month, FullYear(NumberAt(line, first, 2)), false, first + 2};
  return std::nullopt;
}

std::optional<DateRangeParser::Part> DateRangeParser::ParseNumeric(std::string_view line, std::size_t start,
                                                                   Mode mode) const {
  std::size_t pos = start;
  if (mode == Mode::Begin) {
    if (!(pos < line.size() && ansi::IsDigit(line[pos])) && !(pos + 1 < line.size() && ansi::IsDigit(line[pos + 1])))
      return std::nullopt;
    if (!ansi::IsDigit(line[pos])) ++pos;
  } else {
    pos = SkipSeparators(line, pos);
    std::size_t wordEnd = LetterRunEnd(line, pos);
    std::size_t length = wordEnd - pos;
    if (length > 0) {
      if (length > 4 || (length >= 3 && line[pos] != 't')) return std::nullopt;
      pos = SkipSeparators(line, wordEnd);
    }
  }
  if (pos >= line.size() || !ansi::IsDigit(line[pos])) return std::nullopt;
  if (pos > 0 && ansi::IsLetter(line[pos - 1])) return std::nullopt;
  int digits = DigitCount(line, pos);
  std::size_t after = pos + static_cast<std::size_t>(digits);
  char next = after < line.size() ? line[after] : ' ';
  if (digits == 4) {
    if (auto yearMonth = ParseYearMonth(line, pos, mode)) return yearMonth;
    return YearAlone(NumberAt(line, pos, 4), after);
  }
  if (digits == 1 && next == '-') return std::nullopt;
  // "10-2001": a month of two digits before a year, joined by a dash.
  if (digits == 2 && next == '-' && DigitCount(line, after + 1) == 4 && NumberAt(line, pos, 2) >= 1 &&
      NumberAt(line, pos, 2) <= 12)
    return Part{NumberAt(line, pos, 2) - 1, NumberAt(line, after + 1, 4), false, after + 5};
  if (digits == 2 && IsDash(next)) return YearAlone(FullYear(NumberAt(line, pos, 2)), after);
  if (digits == 2 && NumberAt(line, pos, 2) > 50 && after + 1 < line.size() && IsDash(line[after + 1]))
    return YearAlone(FullYear(NumberAt(line, pos, 2)), after);
  if (digits != 1 && digits != 2) return std::nullopt;
  // A two-digit number alone is a year only as an end ("98 - 01") or written
  // with an apostrophe ("'01"); in a sentence ("from 61 to 98") it is none.
  bool apostrophe = pos > 0 && IsApostrophe(line[pos - 1]);
  return ParseMonthNumber(line, pos, digits, apostrophe ? Mode::End : mode);
}

// "2017-07-01" and "2017-07", "2017/07/01", "2017.07": a year, a month of
// two digits and perhaps a day, joined by "-", "/" or ".". A begin of year
// and month alone needs a range's connector after it, since "2010-12" is
// also the years 2010 to 2012.
std::optional<DateRangeParser::Part> DateRangeParser::ParseYearMonth(std::string_view line, std::size_t pos,
                                                                     Mode mode) const {
  std::size_t monthAt = pos + 5;
  if (monthAt > line.size()) return std::nullopt;
  char separator = line[pos + 4];
  if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
  if (auto named = MonthWordAfterYear(line, pos)) return named;
  if (DigitCount(line, monthAt) != 2) return std::nullopt;
  int month = NumberAt(line, monthAt, 2);
  if (month < 1 || month > 12) return std::nullopt;
  std::size_t end = monthAt + 2;
  Part part{month - 1, NumberAt(line, pos, 4), false, end};
  if (end < line.size() && line[end] == separator && DigitCount(line, end + 1) == 2) {
    part.end = end + 3;
    return part;
  }
  if (mode == Mode::End) return part;
  std::size_t next = wordtest::SkipBlanks(line, end);
  if (next < line.size() && (IsAnyDash(line[next]) || IsConnector(WordAt(line, next)))) return part;
  return std::nullopt;
}

// "2021-Sep", "2018-June": a year, then its month's name or abbreviation
// (as some web themes print dates); no season.
std::optional<DateRangeParser::Part> DateRangeParser::MonthWordAfterYear(std::string_view line, std::size_t pos) {
  std::size_t monthAt = pos + 5;
  std::size_t length = LetterRunEnd(line, monthAt) - monthAt;
  if (length < 3) return std::nullopt;
  std::string_view word = line.substr(monthAt, length);
  for (const MonthWord& month : MonthWords()) {
    if (!month.season && (word == month.word || (word == "sept" && month.word == "sep")))
      return Part{month.month, NumberAt(line, pos, 4), false, monthAt + length};
  }
  return std::nullopt;
}

// "06/1998", "06/98", "06/15/98", "6.2001": a month number, then a year
// (with a day between them or not). Three numbers joined by dots are a day,
// a month and a year ("31.03.2004"), as they are written where dots join
// them, unless the second can be no month ("06.15.1998").
std::optional<DateRangeParser::Part> DateRangeParser::ParseMonthNumber(std::string_view line, std::size_t pos,
                                                                       int digits, Mode mode) const {
  int month = NumberAt(line, pos, digits) - 1;
  std::size_t after = pos + static_cast<std::size_t>(digits);
  char separator = after < line.size() ? line[after] : ' ';
  if (separator == '.') {
    int monthDigits = DigitCount(line, after + 1);
    std::size_t yearAt = after + 1 + static_cast<std::size_t>(monthDigits);
    bool dayFirst = (monthDigits == 1 || monthDigits == 2) && yearAt < line.size() && line[yearAt] == '.' &&
                    DigitCount(line, yearAt + 1) == 4 && NumberAt(line, after + 1, monthDigits) <= 12;
    if (dayFirst)
      return Part{NumberAt(line, after + 1, monthDigits) - 1, NumberAt(line, yearAt + 1, 4), false, yearAt + 5};
  }
  std::size_t second = after;
  if (second < line.size() && IsSeparator(line[second])) {
    ++second;
    if (second < line.size() && (line[second] == '\\' || line[second] == '/')) ++second;
    if (second < line.size() && line[second] == ' ' && separator != ' ') ++second;
  }
  int secondDigits = second > after ? DigitCount(line, second) : 0;
  if (secondDigits == 0)
    return digits == 2 && mode == Mode::End ? std::optional<Part>(YearAlone(FullYear(month + 1), after)) : std::nullopt;
  std::size_t secondEnd = second + static_cast<std::size_t>(secondDigits);
  if (secondDigits == 4) return Part{month, NumberAt(line, second, 4), false, secondEnd};
  if (secondDigits > 2) return std::nullopt;
  std::string_view rest = line.substr(secondEnd);
  if (separator == ':') return std::nullopt;
  for (std::string_view clock : {"pm", "am", " pm", " am"})
    if (ansi::StartsWith(rest, clock)) return std::nullopt;
  if (separator == '.' && ansi::StartsWith(rest, ",")) return std::nullopt;
  if (separator == '.' && mode == Mode::Begin && wordtest::SkipBlanks(rest, 0) < rest.size() &&
      ansi::StartsWith(rest.substr(wordtest::SkipBlanks(rest, 0)), "and"))
    return std::nullopt;
  if (!rest.empty() && IsSeparator(rest[0]) && rest[0] != ' ') {
    int thirdDigits = DigitCount(line, secondEnd + 1);
    int middle = NumberAt(line, second, secondDigits);
    if (thirdDigits == 4) return DayMonthYear(month + 1, middle, NumberAt(line, secondEnd + 1, 4), secondEnd + 5);
    if (thirdDigits == 2)
      return DayMonthYear(month + 1, middle, FullYear(NumberAt(line, secondEnd + 1, 2)), secondEnd + 3);
  }
  if (secondDigits != 2) return std::nullopt;
  return Part{month, FullYear(NumberAt(line, second, 2)), false, secondEnd};
}

// Three numbers with a year last: month, day and year, unless the first
// can be no month and the second can ("26/08/2004" is day, month and year).
std::optional<DateRangeParser::Part> DateRangeParser::DayMonthYear(int first, int second, int year, std::size_t end) {
  auto isMonth = [](int number) { return number >= 1 && number <= 12; };
  Part part{first - 1, year, false, end};
  if (!isMonth(second)) return part;
  if (isMonth(first)) {
    part.dayFirstMonth = second - 1;
  } else {
    part.month = second - 1;
    part.dayFirst = true;
  }
  return part;
}

// Both dates of a range are written one way: where one of them must be read
// day first, so is the other when it can be ("05/09/2001 - 14/06/2004").
void DateRangeParser::ReadBothDayFirst(Part& begin, Part& end) {
  for (auto [shown, other] : {std::pair{&begin, &end}, std::pair{&end, &begin}})
    if (shown->dayFirst) TakeDayFirst(*other);
}

void DateRangeParser::TakeDayFirst(Part& part) {
  if (part.dayFirstMonth < 0) return;
  part.month = part.dayFirstMonth;
  part.dayFirstMonth = -1;
  part.dayFirst = true;
}

bool DateRangeParser::AcceptBegin(const Part& begin) const {
  if (begin.month < 0 || begin.month > 11 || begin.year < 1950) return false;
  return MonthYear{begin.month, begin.year} <= reference_;
}

bool DateRangeParser::AcceptEnd(const Part& begin, const Part& end) const {
  if (end.open) return true;
  MonthYear last{end.month, end.year};
  if (end.month < 0 || end.month > 11 || end.year < 1950) return false;
  if (end.year < begin.year || last >= reference_) return false;
  return end.year != begin.year || end.month > begin.month;
}
