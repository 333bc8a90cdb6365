#pragma once
// Recognises a date range ("Jan 2001 - Present", "06/1998 - 12/2000",
// "Summer 2003 - Fall 2004", "1998-99", "2017-07-01 - 2020-12-01") at a
// position of a lower-cased line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct MonthYear {
  int month = 0;  // 0 = January
  int year = 0;

  friend bool operator==(const MonthYear&, const MonthYear&) = default;
  friend auto operator<=>(const MonthYear& a, const MonthYear& b) {
    return a.year != b.year ? a.year <=> b.year : a.month <=> b.month;
  }
};

struct DateRange {
  MonthYear begin;
  MonthYear end;
  // The end was written as a year alone: it stands for January of that year
  // but may lie as late as December.
  bool endYearOnly = false;
  // A season with its year and no end ("Summer 2021"): weaker evidence of a
  // job than a range.
  bool seasonAlone = false;
};

class DateRangeParser {
 public:
  // `reference`: the date an open end ("present") stands for; no date may lie after it.
  explicit DateRangeParser(MonthYear reference) : reference_(reference) {}

  // Numeric dates are read day first from here on ("01/03/2019" as March).
  void ReadDaysFirst() { daysFirst_ = true; }

  // The range whose begin starts at `start` (a token's start) of `line`;
  // `end` receives the position just after the range.
  std::optional<DateRange> Parse(std::string_view line, std::size_t start, std::size_t* end = nullptr) const;
  // A begin alone at `start`, its month and year written ("Mar 2021",
  // "09/2023"), as a range open to the reference date; `end` receives the
  // position just after the begin.
  std::optional<DateRange> ParseBeginAlone(std::string_view line, std::size_t start, std::size_t* end) const;
  // False when no date can begin at `start`: no digit there or next, and no
  // month word's first two bytes within reach. A cheap test for the many
  // words of a line that begin none; Parse and ParseBeginAlone find nothing
  // where it is false.
  static bool MayBeginDate(std::string_view line, std::size_t start);

 private:
  enum class Mode { Begin, End };
  struct Part {
    int month = 0;
    int year = 0;
    bool monthWithoutYear = false;
    std::size_t end = 0;
    bool open = false;      // "present": the reference date
    bool yearOnly = false;  // a year without a month
    bool season = false;    // a season's name and a year
    // "26/08/2004": day, month and year, the first number no month.
    bool dayFirst = false;
    // "05/09/2001": the month if the date is read day first, or -1.
    int dayFirstMonth = -1;
  };
  enum class MonthSearch { Found, None, Refused };
  struct MonthWord {
    std::string_view word;
    int month;
    bool season;
    bool abbreviation;
  };
  static constexpr std::size_t kMostMonthWords = 32;  // bits of a std::uint32_t

  std::optional<Part> ParseDate(std::string_view line, std::size_t start, Mode mode) const;
  std::optional<Part> ParseEnd(std::string_view line, std::size_t pos) const;
  Part SeasonEnd(const Part& season) const;
  MonthSearch ParseMonthWords(std::string_view line, std::size_t start, Mode mode, std::optional<Part>& part) const;
  std::optional<MonthSearch> TryMonthWord(std::string_view line, std::size_t pos, const MonthWord& word, Mode mode,
                                          std::optional<Part>& part) const;
  static std::span<const MonthWord> MonthWords();
  static const std::array<std::uint32_t, 256>& MonthWordsByFirstByte();
  static const std::array<std::uint32_t, 256>& MonthWordsBySecondByte();
  std::optional<Part> YearAfterMonth(std::string_view line, std::size_t pos, int month) const;
  std::optional<Part> ParseNumeric(std::string_view line, std::size_t start, Mode mode) const;
  std::optional<Part> ParseMonthNumber(std::string_view line, std::size_t pos, int digits, Mode mode) const;
  static std::optional<Part> DayMonthYear(int first, int second, int year, std::size_t end);
  static void ReadBothDayFirst(Part& begin, Part& end);
  // "05/09/2001" read day first: the 5th of September.
  static void TakeDayFirst(Part& part);
  static std::optional<Part> MonthWordAfterYear(std::string_view line, std::size_t pos);
  std::optional<Part> ParseYearMonth(std::string_view line, std::size_t pos, Mode mode) const;
  std::optional<Part> SeasonAlone(std::string_view line, std::size_t start, const Part& begin) const;
  bool IsVersionNumber(std::string_view line, std::size_t start) const;
  static bool IsCountedNumber(std::string_view line, std::size_t start);
  static bool CountsWhatFollows(std::string_view line, std::size_t after);
  static bool IsCountedRange(std::string_view line, std::size_t start, const Part& last);
  bool AcceptBegin(const Part& begin) const;
  bool AcceptEnd(const Part& begin, const Part& end) const;
  Part OpenEnd(std::size_t end) const { return {reference_.month, reference_.year, false, end, true}; }
  static Part YearAlone(int year, std::size_t end) { return {0, year, false, end, false, true}; }

  MonthYear reference_;
  // The document writes its dates day first: a date read so was seen, or it
  // is a Europass CV. Later dates that may be read either way are read so.
  mutable bool daysFirst_ = false;
};
