#pragma once
// Employment periods cut out of the resume by date ranges, sorted newest
// first with the gaps between them, and the experience they add up to.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parsing/DateRangeParser.h"
#include "parsing/LineRecord.h"

inline constexpr std::string_view kGapFound = "Gap found";

struct PeriodRecord {
  MonthYear begin;
  MonthYear end;
  bool endYearOnly = false;  // the end was a year alone: it may lie as late as December
  int beginOffset = 0;
  int endOffset = 0;
  int firstLine = 0;
  int lastLine = 0;
  int datesLine = 0;  // the line of its date range
  bool gap = false;
  std::string text;                   // the period's lines (Windows-1252) while it is analysed
  ansi::OtherLetters others;          // the letters of `text` that Windows-1252 lacks
  std::vector<std::size_t> lineEnds;  // where each of its lines ends in `text`
  int headLines = 0;                  // its first lines that head it: title, employer, dates
  std::optional<std::string> skills;  // UTF-8 results
  std::optional<std::string> titles;
  std::optional<std::string> company;
};

class PeriodList {
 public:
  static constexpr int kSlots = 50;

  bool Started() const { return !periods_.empty(); }
  int Count() const { return static_cast<int>(periods_.size()); }
  // Opens a period at a range found on `line`; the open one is closed first.
  // From the 50th range on ranges open no period. When the first range of
  // the employment section (`inEmployment`) has lines of a job's head above
  // it (title, employer, place), that layout holds for the whole section:
  // each period begins with as many such lines above its range. A range
  // right under the open period's dates, inside them and sharing their end or
  // begin, dates a position at that employer: it takes the open period's
  // place, lines and all. Dates alone on their line (`datesAlone`) may come
  // last in a job's lines: when the first job's head stands right under the
  // section's heading with what the job was between it and the dates, each
  // job begins at the head right after the dates before it.
  void Open(const DateRange& range, int line, const LineSet& lines, bool inEmployment, bool datesAlone = false);
  // Opens a period at `range` over the lines `first` to `last`, its dates
  // printed apart from them (a column of dates beside the jobs): the lines
  // head it. The open one is closed first.
  void OpenOver(const DateRange& range, int first, int last, const LineSet& lines);
  // Every line of the employment section belongs to the open period.
  void SetLastLine(int line);
  // The open period: its dates line and its last line; nullopt when none is open.
  std::optional<std::pair<int, int>> OpenLines() const;
  // Closes the open period with its lines up to and including its last line.
  void CloseLast(const LineSet& lines);
  // Sorts newest first and adds the gaps; then the experience is known. A
  // gap is a run of months without work: from the month after a job's last
  // month (December of its year when its end is a year alone) to the begin
  // of the jobs after it. Jobs back to back ("Dec 2018", then "Jan 2019")
  // leave none.
  void SortWithGaps();

  // Years (months as twelfths) from the earliest begin to the newest end,
  // less the gaps; 0 without periods.
  double Experience() const { return experience_; }
  // Experience divided by the number of periods that are no gaps.
  double Tenure() const;

  std::vector<PeriodRecord>& Periods() { return periods_; }
  const std::vector<PeriodRecord>& Periods() const { return periods_; }

  static double Years(const MonthYear& begin, const MonthYear& end) {
    return (end.year - begin.year) + (end.month - begin.month) / 12.0;
  }

 private:
  bool DatesAPosition(const DateRange& range, int line) const;
  void OpenAt(const DateRange& range, int first, int line);
  void Close(PeriodRecord& period, int lastLine, int endOffset, const LineSet& lines);
  static bool TitleWrappedUnderDates(const PeriodRecord& period, int lastLine, const LineSet& lines);
  int HeadLinesAbove(int line, const LineSet& lines, bool inEmployment, bool datesAlone);
  int LinesFromHeadAfter(int above, int line, const LineSet& lines) const;
  int HeadAboveBullets(int above, int line, const LineSet& lines) const;
  void Sort();

  std::vector<PeriodRecord> periods_;
  bool open_ = false;
  int headLines_ = 0;           // lines of a job's head above its range, as the first job shows them
  bool datesLast_ = false;      // the first job's dates came after its head and what the job was
  bool lowerCaseText_ = false;  // the text is written without capitals: any word may name a job
  double experience_ = 0;
  int gaps_ = 0;
};
