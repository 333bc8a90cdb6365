#include "parsing/PeriodList.h"

#include <algorithm>

void PeriodList::Open(const DateRange& range, int line, const LineSet& lines) {
  if (open_) {
    if (Count() >= kSlots) return;
    PeriodRecord& current = periods_.back();
    current.lastLine = line;
    Close(current, line - 1, lines.OffsetOf(line), lines);
  }
  PeriodRecord period;
  period.begin = range.begin;
  period.end = range.end;
  period.firstLine = period.lastLine = line;
  periods_.push_back(std::move(period));
  open_ = true;
}

void PeriodList::SetLastLine(int line) {
  if (open_) periods_.back().lastLine = line;
}

void PeriodList::CloseLast(const LineSet& lines) {
  if (!open_) return;
  PeriodRecord& current = periods_.back();
  Close(current, current.lastLine, lines.OffsetOf(current.lastLine + 1), lines);
  open_ = false;
}

void PeriodList::Close(PeriodRecord& period, int lastLine, int endOffset, const LineSet& lines) {
  period.beginOffset = lines.OffsetOf(period.firstLine);
  period.endOffset = endOffset;
  period.text.clear();
  period.others.clear();
  for (int l = period.firstLine; l <= lastLine && l < lines.Count(); ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    for (const ansi::OtherLetter& other : line.others)
      period.others.push_back({period.text.size() + other.position, other.code});
    period.text += line.text;
  }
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
    if (!(older.end < earliestBegin)) continue;
    PeriodRecord gap;
    gap.gap = true;
    gap.begin = older.end;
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
