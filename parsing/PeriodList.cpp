#include "parsing/PeriodList.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"

using namespace std::string_view_literals;

namespace {

constexpr int kMostHeadLines = 3;
constexpr std::ptrdiff_t kMostHeadWords = 10;
constexpr std::ptrdiff_t kShortWord = 3;
// A position's range stands at most this many lines under its employer's.
constexpr int kMostLinesToAPosition = 2;
// Dates that come last in a job's lines stand at most this many lines under its head.
constexpr int kMostLinesUnderAHead = 4;

// Whether a word is written as in a name: a capital or a digit first, or
// a short word ("of", "at", "iOS"); any word in a text written without
// capitals ("home health aide - sandia home care").
bool IsNameLikeWord(std::string_view word, bool lowerCaseText) {
  if (lowerCaseText || word.empty() || !ansi::IsLetter(word.front()) || ansi::IsUpper(word.front())) return true;
  return std::count_if(word.begin(), word.end(), ansi::IsLetter) <= kShortWord;
}

// Where the words of a head's title and employer end: before a place that
// ends the line (", Baton Rouge, LA": a city and a state's two capitals after
// the last commas), which is none of them.
std::size_t EndOfNamedParts(std::string_view text) {
  std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos || comma == 0) return text.size();
  std::string_view code = text.substr(comma + 1);
  code.remove_prefix(std::min(code.find_first_not_of(' '), code.size()));
  if (code.size() != 2 || !ansi::IsUpper(code[0]) || !ansi::IsUpper(code[1])) return text.size();
  std::size_t city = text.rfind(',', comma - 1);
  return city == std::string_view::npos ? comma : city;
}

// Whether the text holds an e-mail address: an "@" right after a word
// ("dana@example.com"). One between blanks joins a title to its employer
// ("Product Designer @ Lumen Health").
bool HoldsEmailSign(std::string_view text) {
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1))
    if (at > 0 && text[at - 1] != ' ') return true;
  return false;
}

// A line that may be part of a job's head: a few words as names are written
// (a title, an employer, a place), no heading, no bullet before them, no
// sentence ended after them ("Acme Inc." may end so).
bool IsHeadLine(const LineRecord& line, bool lowerCaseText) {
  std::string_view text = line.text;
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  // Markdown's marks of a heading or of bold type before the head ("### ", "**").
  text.remove_prefix(std::min(text.find_first_not_of("#*_ "), text.size()));
  if (line.kind != -1 || text.empty() || !ansi::IsAlnum(text.front()) || HoldsEmailSign(text)) return false;
  std::ptrdiff_t words = 0;
  const std::size_t namedEnd = EndOfNamedParts(text);
  for (std::size_t from = 0; from < text.size();) {
    std::size_t blank = std::min(text.find(' ', from), text.size());
    std::string_view word = text.substr(from, blank - from);
    if (!IsNameLikeWord(word, lowerCaseText)) return false;
    // A mark between the parts ("—", "|", "·") is no word of them.
    if (from < namedEnd && std::any_of(word.begin(), word.end(), ansi::IsAlnum) && ++words > kMostHeadWords)
      return false;
    from = blank + 1;
  }
  char last = text.back();
  if (last == ':' || last == '!' || last == '?') return false;
  if (last != '.') return true;
  std::size_t blank = text.find_last_of(' ');
  std::string word = ansi::Lower(text.substr(blank == std::string_view::npos ? 0 : blank + 1));
  word.pop_back();
  // Initials written with dots ("Saguaro Animal Hospital, P.C.") end no sentence.
  if (word.find('.') != std::string::npos) return true;
  const words::Table& abbreviations = words::AddressAbbreviations;
  return std::find(abbreviations.begin(), abbreviations.end(), word) != abbreviations.end();
}

// A table's column label alone on its line ("Dates", "Employer", "Role"):
// no part of a job's head.
bool IsColumnLabel(const LineRecord& line) {
  static constexpr std::array kLabels = {"dates"sv,    "date"sv,       "employer"sv,  "company"sv, "role"sv,
                                         "position"sv, "title"sv,      "job title"sv, "period"sv,  "organization"sv,
                                         "location"sv, "duration"sv,   "start"sv,     "end"sv,     "from"sv,
                                         "to"sv,       "start date"sv, "end date"sv};
  constexpr std::size_t kLongestLabel = 16;  // with blanks and a colon after it
  if (line.text.size() > kLongestLabel) return false;
  std::string lower = ansi::Lower(line.text);
  std::string_view trimmed = lower;
  trimmed = trimmed.substr(0, trimmed.find_last_not_of(" :") + 1);
  return std::find(kLabels.begin(), kLabels.end(), trimmed) != kLabels.end();
}

// How many lines directly above `line`, none above `lowest`, are lines of a
// job's head; at most `most`.
int HeadLineCount(const LineSet& lines, int line, int lowest, int most, bool lowerCaseText) {
  int count = 0;
  while (count < most && line - count - 1 >= lowest) {
    const LineRecord& above = lines.lines[static_cast<std::size_t>(line - count - 1)];
    if (!IsHeadLine(above, lowerCaseText) || IsColumnLabel(above)) break;
    ++count;
  }
  return count;
}

// A text written without capitals, as some mails are.
bool WithoutCapitals(const LineSet& lines) {
  return std::none_of(lines.lines.begin(), lines.lines.end(), [](const LineRecord& line) {
    return std::any_of(line.text.begin(), line.text.end(), ansi::IsUpper);
  });
}

MonthYear MonthAfter(const MonthYear& month) {
  return month.month == 11 ? MonthYear{0, month.year + 1} : MonthYear{month.month + 1, month.year};
}

}  // namespace

// "Harbor & Pike CPAs, Seattle, WA  August 2016 – February 2021" /
// "Staff Accountant  January 2019 – February 2021": a range right under the
// open period's dates, inside them and sharing their end or their begin,
// dates a position at that employer (the newest or the first); the
// employer's own range is no job of its own. A shorter job inside a longer
// one that shares neither is a job beside it.
bool PeriodList::DatesAPosition(const DateRange& range, int line) const {
  if (!open_) return false;
  const PeriodRecord& employer = periods_.back();
  bool inside = employer.begin <= range.begin && range.end <= employer.end;
  bool sharesBound = employer.begin == range.begin || employer.end == range.end;
  return line - employer.datesLine <= kMostLinesToAPosition && inside && sharesBound;
}

void PeriodList::Open(const DateRange& range, int line, const LineSet& lines, bool inEmployment, bool datesAlone) {
  if (open_ && Count() >= kSlots) return;
  if (DatesAPosition(range, line)) {
    // The employer's lines head its first position; when that is the first
    // job, they are as many lines as its head holds above its dates.
    const int first = periods_.back().firstLine;
    periods_.pop_back();
    if (periods_.empty()) headLines_ = std::max(headLines_, std::min(line - first, kMostHeadLines));
    open_ = false;
    OpenAt(range, first, line);
    return;
  }
  int first = line - HeadLinesAbove(line, lines, inEmployment, datesAlone);
  if (open_) {
    PeriodRecord& current = periods_.back();
    current.lastLine = first;
    Close(current, first - 1, first > 0 ? lines.EndOf(first - 1) : lines.OffsetOf(first), lines);
  }
  OpenAt(range, first, line);
}

void PeriodList::OpenOver(const DateRange& range, int first, int last, const LineSet& lines) {
  if (open_) Close(periods_.back(), first - 1, lines.EndOf(first - 1), lines);
  OpenAt(range, first, first);
  periods_.back().lastLine = last;
}

void PeriodList::OpenAt(const DateRange& range, int first, int line) {
  PeriodRecord period;
  period.begin = range.begin;
  period.end = range.end;
  period.endYearOnly = range.endYearOnly;
  period.firstLine = first;
  period.lastLine = period.datesLine = line;
  periods_.push_back(std::move(period));
  open_ = true;
}

// The first job sets how many lines of its head stand above its range; a
// later one takes up to as many, below the range of the job before it.
int PeriodList::HeadLinesAbove(int line, const LineSet& lines, bool inEmployment, bool datesAlone) {
  if (!Started()) {
    lowerCaseText_ = inEmployment && WithoutCapitals(lines);
    headLines_ = inEmployment ? HeadLineCount(lines, line, 0, kMostHeadLines, lowerCaseText_) : 0;
    if (headLines_ == 0 && inEmployment && datesAlone) {
      int heading = line - 1;
      while (heading >= 0 && line - heading <= kMostLinesUnderAHead &&
             lines.lines[static_cast<std::size_t>(heading)].kind == -1)
        --heading;
      if (heading >= 0 && lines.lines[static_cast<std::size_t>(heading)].kind != -1)
        headLines_ = LinesFromHeadAfter(heading, line, lines);
      datesLast_ = headLines_ > 0;
    }
    return headLines_;
  }
  int above = HeadLineCount(lines, line, periods_.back().datesLine + 1, headLines_, lowerCaseText_);
  if (above == 0 && datesLast_ && datesAlone) return LinesFromHeadAfter(periods_.back().datesLine, line, lines);
  if (above == 0 && headLines_ > 0 && datesAlone) return HeadAboveBullets(periods_.back().datesLine, line, lines);
  return above;
}

// "Beta — Teacher" / "• Taught math" / "Jan 2001 – Dec 2003": where the first
// job's head stands above its dates, a later job's dates alone under its
// bullets close it; the lines from its head on are its own, when the head
// stands below the dates of the job before.
int PeriodList::HeadAboveBullets(int above, int line, const LineSet& lines) const {
  int head = line - 1;
  while (head > above && line - head <= kMostLinesUnderAHead && lines.IsBullet(head)) --head;
  if (head == line - 1 || head <= above) return 0;
  return IsHeadLine(lines.lines[static_cast<std::size_t>(head)], lowerCaseText_) ? line - head : 0;
}

// The lines from the one after `above` (and after a table's column labels
// there) to the one before `line` when the first of them is a job's head and
// the others are what the job was; else 0.
int PeriodList::LinesFromHeadAfter(int above, int line, const LineSet& lines) const {
  while (above + 1 < line && IsColumnLabel(lines.lines[static_cast<std::size_t>(above + 1)])) ++above;
  // "Key achievements" / "• Opened 41 new accounts" / "Outside Sales Rep · Acme" /
  // "• Copiers": bullets of the job before under its dates; the head follows the last of them.
  for (int l = line - 1; l > above + 1; --l) {
    if (lines.FollowsBullets(l)) {
      above = l - 1;
      break;
    }
  }
  const int count = line - above - 1;
  if (count < 2 || count > kMostLinesUnderAHead) return 0;
  return IsHeadLine(lines.lines[static_cast<std::size_t>(above + 1)], lowerCaseText_) ? count : 0;
}

void PeriodList::SetLastLine(int line) {
  if (open_) periods_.back().lastLine = line;
}

std::optional<std::pair<int, int>> PeriodList::OpenLines() const {
  if (!open_) return std::nullopt;
  return std::pair{periods_.back().datesLine, periods_.back().lastLine};
}

void PeriodList::CloseLast(const LineSet& lines) {
  if (!open_) return;
  PeriodRecord& current = periods_.back();
  Close(current, current.lastLine, lines.EndOf(current.lastLine), lines);
  open_ = false;
}

// "Carolina Textile Group — Human Resources" / "JANUARY 2022 - PRESENT" /
// "Generalist": a head wrapped in a table's cell whose dates stand at the
// right of its first line, the text giving them between the head's two
// lines. The line under the dates is one word with a capital first, the head
// line above them ends in a letter, and the dates line holds no full stop or
// comma of a sentence.
bool PeriodList::TitleWrappedUnderDates(const PeriodRecord& period, int lastLine, const LineSet& lines) {
  const int dates = period.datesLine;
  if (dates <= period.firstLine || dates + 1 > lastLine || dates + 1 >= lines.Count()) return false;
  std::string_view word = lines.lines[static_cast<std::size_t>(dates) + 1].text;
  word = word.substr(0, word.find_last_not_of(' ') + 1);
  if (word.empty() || !ansi::IsUpper(word.front()) || !std::all_of(word.begin(), word.end(), ansi::IsLetter))
    return false;
  std::string_view head = lines.lines[static_cast<std::size_t>(dates) - 1].text;
  head = head.substr(0, head.find_last_not_of(' ') + 1);
  if (head.empty() || !ansi::IsLetter(head.back())) return false;
  std::string_view range = lines.lines[static_cast<std::size_t>(dates)].text;
  return std::none_of(range.begin(), range.end(), [](char c) { return c == '.' || c == ','; });
}

void PeriodList::Close(PeriodRecord& period, int lastLine, int endOffset, const LineSet& lines) {
  period.beginOffset = lines.OffsetOf(period.firstLine);
  period.endOffset = endOffset;
  period.text.clear();
  period.others.clear();
  period.lineEnds.clear();
  period.lineEnds.reserve(static_cast<std::size_t>(std::max(lastLine - period.firstLine + 1, 0)));
  std::size_t length = 0;
  for (int l = period.firstLine; l <= lastLine && l < lines.Count(); ++l)
    length += lines.lines[static_cast<std::size_t>(l)].text.size();
  period.text.reserve(length);
  const int wrapped = TitleWrappedUnderDates(period, lastLine, lines) ? period.datesLine : -1;
  for (int l = period.firstLine; l <= lastLine && l < lines.Count(); ++l) {
    // The end of a title wrapped under its dates reads before them.
    const int taken = wrapped < 0 ? l : l == wrapped ? l + 1 : l == wrapped + 1 ? wrapped : l;
    const LineRecord& line = lines.lines[static_cast<std::size_t>(taken)];
    for (const ansi::OtherLetter& other : line.others)
      period.others.push_back({period.text.size() + other.position, other.code});
    period.text += line.text;
    period.lineEnds.push_back(period.text.size());
  }
  // The lines above the dates and the dates' own; where the dates come
  // first, the line after them too.
  period.headLines = period.datesLine - period.firstLine + (period.datesLine == period.firstLine ? 2 : 1);
}

void PeriodList::Sort() {
  std::stable_sort(periods_.begin(), periods_.end(), [](const PeriodRecord& a, const PeriodRecord& b) {
    if (a.end != b.end) return a.end > b.end;
    return a.begin > b.begin;
  });
}

// A gap lies between an older period and the earliest begin of all newer
// ones, so a long job that spans shorter ones leaves no gap inside it.
void PeriodList::SortWithGaps() {
  Sort();
  std::size_t jobs = periods_.size();
  double gapYears = 0;
  std::vector<PeriodRecord> gaps;
  MonthYear earliestBegin{};
  for (std::size_t i = 0; i + 1 < jobs; ++i) {
    earliestBegin = i == 0 ? periods_[0].begin : std::min(earliestBegin, periods_[i].begin);
    const PeriodRecord& older = periods_[i + 1];
    if (jobs + gaps.size() >= kSlots - 1) break;
    MonthYear firstFree = MonthAfter(older.endYearOnly ? MonthYear{11, older.end.year} : older.end);
    if (!(firstFree < earliestBegin)) continue;
    PeriodRecord gap;
    gap.gap = true;
    gap.begin = firstFree;
    gap.end = earliestBegin;
    gap.text = kGapFound;
    gap.skills = std::string(kGapFound);
    gapYears += Years(gap.begin, gap.end);
    gaps.push_back(std::move(gap));
  }
  gaps_ = static_cast<int>(gaps.size());
  if (jobs > 0) {
    MonthYear begin = periods_[0].begin;
    for (std::size_t i = 0; i < jobs; ++i) begin = std::min(begin, periods_[i].begin);
    experience_ = Years(begin, periods_[0].end) - gapYears;
  }
  for (PeriodRecord& gap : gaps) periods_.push_back(std::move(gap));
  Sort();
}

double PeriodList::Tenure() const {
  int jobs = Count() - gaps_;
  return jobs > 0 ? experience_ / jobs : 0.0;
}
