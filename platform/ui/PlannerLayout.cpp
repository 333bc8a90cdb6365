/*
 * Turns the planner's options and items into rectangles, and points back into days, slots and
 * items. Build clears the last result, measures the font and then follows one of two paths:
 * columns with an all-day strip and a scrolled time grid, or day boxes filled row by row. Both
 * append to one list of placed items, which the hit tests and rectangle lookups only read. The
 * scroll offset is already worked into the grid's rectangles, so Build has to run again after a
 * change of scroll, size, days or items.
 */
#include "ui/PlannerLayout.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/PlannerTime.h"

namespace {

using PlannerTime::At;
using PlannerTime::IsWorkingDay;
using PlannerTime::kMinutesPerDay;
using PlannerTime::MinuteOfDay;

constexpr int kEdge = 4;     // how near an item's edge a press starts a resize
constexpr int kGridGap = 8;  // room right of a column's items for selecting its slots
constexpr int kMoreWidth = 18;

// Items of several days: the days of a row of boxes they cover.
struct Bar {
  // Index into the item list; the two day numbers count from the first day of the row and are both
  // inclusive.
  int index;
  int first;
  int last;
};

// Lanes for bars so that no two in a lane share a day; returns each bar's lane.
QList<int> AssignLanes(QList<Bar>& bars, const QList<PlannerItem>& items, int* laneCount) {
  // Sorts the caller's list in place, so the lanes returned match the bars in their new order.
  // Among bars that begin together the longer comes first, which gives it the upper lane.
  std::stable_sort(bars.begin(), bars.end(), [&](const Bar& a, const Bar& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.last - a.first != b.last - b.first) return a.last - a.first > b.last - b.first;
    return items[a.index].start < items[b.index].start;
  });
  QList<int> laneEnds;
  QList<int> lanes;
  // Takes the first lane whose last bar ended before this one begins; sharing even one day counts
  // as a clash. Bars over days 0-2, 0-0 and 1-3 get lanes 0, 1 and 1.
  for (const Bar& bar : bars) {
    int lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] >= bar.first) ++lane;
    if (lane == laneEnds.size())
      laneEnds.append(bar.last);
    else
      laneEnds[lane] = bar.last;
    lanes.append(lane);
  }
  *laneCount = laneEnds.size();
  return lanes;
}

bool ByStart(const PlannerItem& a, const PlannerItem& b) {
  if (a.start != b.start) return a.start < b.start;
  return a.end > b.end;
}

}  // namespace

void PlannerLayout::Build(const Options& options, const QList<PlannerItem>& items) {
  options_ = options;
  // The scale divides in the conversions between minutes and pixels, so it must be above zero.
  if (options_.timeScale <= 0) options_.timeScale = 30;
  columns_.clear();
  boxes_.clear();
  placed_.clear();
  timeBar_ = gridViewport_ = weekdayNames_ = QRect();
  const QFontMetrics metrics(options_.font);
  lineHeight_ = metrics.height();
  rowHeight_ = lineHeight_ + 4;
  slotHeight_ = lineHeight_ + 6;
  gridTop_ = 0;
  if (options_.days.isEmpty()) return;
  if (IsTimeGrid()) {
    BuildTimeGrid(items);
    return;
  }
  if (options_.view == PlannerViewType::Week)
    BuildWeekBoxes();
  else
    BuildMonthCells();
  PlaceBoxItems(items);
}

bool PlannerLayout::IsTimeGrid() const {
  return options_.view == PlannerViewType::Day || options_.view == PlannerViewType::WorkWeek;
}

int PlannerLayout::GridHeight() const {
  // Rounds up, so a scale that does not divide the day still gets a slot for the rest: at 50
  // minutes, 1440 needs 29 slots.
  const int slotCount = (kMinutesPerDay + options_.timeScale - 1) / options_.timeScale;
  return slotCount * slotHeight_;
}

int PlannerLayout::YOfMinute(int minute) const {
  // With the grid at 60, a scroll of 10, slots 20 pixels high and a scale of 30, minute 45 lies at
  // 60 - 10 + 30 = 80.
  return gridTop_ - options_.scroll + minute * slotHeight_ / options_.timeScale;
}

// The inverse of YOfMinute, so 80 in its example gives minute 45 again. Points above or below the
// day are held to 0 and 1439, which keeps the result a valid time of day.
int PlannerLayout::MinuteAtY(int y) const {
  const int offset = qMax(0, y - gridTop_ + options_.scroll);
  return qMin(kMinutesPerDay - 1, offset * options_.timeScale / slotHeight_);
}

QDate PlannerLayout::WeekStart(const QDate& date, Qt::DayOfWeek firstDay) {
  // Adding 7 keeps the remainder from going negative: for a Monday (1) with weeks starting on
  // Sunday (7), 1 - 7 + 7 = 1 day back.
  return date.addDays(-((date.dayOfWeek() - firstDay + 7) % 7));
}

QFont PlannerLayout::HourFont(const QFont& font) {
  QFont hour(font);
  // A font set in pixels reports no positive point size, so it is scaled by its pixel size
  // instead.
  if (font.pointSizeF() > 0)
    hour.setPointSizeF(font.pointSizeF() * 1.5);
  else
    hour.setPixelSize(font.pixelSize() * 3 / 2);
  return hour;
}

// The order matters: the strip reads the column headers, its lane count fixes gridTop_, and
// YOfMinute needs gridTop_ before any timed item can be placed.
void PlannerLayout::BuildTimeGrid(const QList<PlannerItem>& items) {
  const QFontMetrics metrics(options_.font);
  const QFontMetrics hourMetrics(HourFont(options_.font));
  const int barWidth =
      hourMetrics.horizontalAdvance("00") + qMax(metrics.horizontalAdvance("00"), metrics.horizontalAdvance("am")) + 14;
  const int width = options_.size.width();
  const int height = options_.size.height();
  const int count = options_.days.size();
  const int columnsWidth = qMax(0, width - barWidth);
  const int headerHeight = lineHeight_ + 6;
  for (int i = 0; i < count; ++i) {
    // Each edge is computed from the full width, so rounding leaves no gaps: 100 pixels over 3
    // days split at 0, 33, 66 and 100.
    const int left = barWidth + columnsWidth * i / count;
    const int right = barWidth + columnsWidth * (i + 1) / count;
    Column column;
    column.date = options_.days[i];
    column.header = QRect(left, 0, right - left, headerHeight);
    columns_.append(column);
  }
  const int lanes = PlaceStrip(items, headerHeight);
  // A free row below the bars, for selecting whole days.
  const int stripHeight = (lanes + 1) * rowHeight_ + 2;
  gridTop_ = headerHeight + stripHeight + 1;
  for (Column& column : columns_) {
    column.allDay = QRect(column.header.left(), headerHeight, column.header.width(), stripHeight);
    column.grid = QRect(column.header.left(), gridTop_ - options_.scroll, column.header.width(), GridHeight());
  }
  timeBar_ = QRect(0, gridTop_, barWidth, qMax(0, height - gridTop_));
  gridViewport_ = QRect(barWidth, gridTop_, columnsWidth, qMax(0, height - gridTop_));
  for (const Column& column : columns_) {
    QList<int> indexes;
    for (int i = 0; i < items.size(); ++i)
      if (!items[i].IsLong() && items[i].start.date() == column.date) indexes.append(i);
    PlaceGridColumn(items, indexes, column);
  }
}

int PlannerLayout::PlaceStrip(const QList<PlannerItem>& items, int top) {
  const QDate first = options_.days.first();
  const QDate last = options_.days.last();
  QList<Bar> bars;
  for (int i = 0; i < items.size(); ++i) {
    const PlannerItem& item = items[i];
    if (!item.IsLong()) continue;
    // Clipped to the shown days, because DayIndex gives -1 outside them and the result indexes
    // columns_. An item wholly outside ends up with `from` after `to` and is skipped.
    const QDate from = qMax(item.start.date(), first);
    const QDate to = qMin(item.LastDay(), last);
    if (from > to) continue;
    bars.append({i, DayIndex(from), DayIndex(to)});
  }
  int laneCount = 0;
  const QList<int> lanes = AssignLanes(bars, items, &laneCount);
  for (int b = 0; b < bars.size(); ++b) {
    const PlannerItem& item = items[bars[b].index];
    PlacedItem placed;
    placed.index = bars[b].index;
    placed.id = item.id;
    placed.place = Place::Strip;
    const int y = top + 3 + lanes[b] * rowHeight_;
    placed.rect = QRect(QPoint(columns_[bars[b].first].header.left() + 2, y),
                        QPoint(columns_[bars[b].last].header.right() - 2, y + rowHeight_ - 3));
    placed.day = options_.days[bars[b].first];
    placed.continuesBefore = item.start.date() < first;
    placed.continuesAfter = item.LastDay() > last;
    placed_.append(placed);
  }
  return laneCount;
}

void PlannerLayout::PlaceGridColumn(const QList<PlannerItem>& items, const QList<int>& indexes, const Column& column) {
  const int scale = options_.timeScale;
  struct Span {
    int index;
    int first;  // exact minutes
    int last;
    int top;  // whole slots
    int bottom;
  };
  QList<Span> spans;
  for (int index : indexes) {
    const PlannerItem& item = items[index];
    const int first = MinuteOfDay(item.start);
    // An item that ends on a later date here ends at the next midnight, whose minute of day would
    // be 0; it counts as 1440 instead. An end before the start is raised to the start.
    const int last = qMax(first, item.end.date() > item.start.date() ? kMinutesPerDay : MinuteOfDay(item.end));
    // Items are drawn over whole slots: at scale 30, 09:10 to 09:40 (550 to 580) takes 540 to 600.
    // An item of no length still gets one slot, and the day's end caps a slot that a scale such as
    // 50 would push past 1440.
    const int top = first / scale * scale;
    const int bottom = qMin(kMinutesPerDay, qMax(top + scale, (last + scale - 1) / scale * scale));
    spans.append({index, first, last, top, bottom});
  }
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.top != b.top ? a.top < b.top : a.bottom > b.bottom; });
  // Overlapping items form a cluster whose members share the column's width.
  const int usable = qMax(1, column.header.width() - 1 - kGridGap);
  for (int k = 0; k < spans.size();) {
    QList<int> columnEnds;
    QList<int> columnOf;
    int clusterEnd = 0;
    int j = k;
    // Overlap may run through a neighbour: 09:00-10:00, 09:30-11:00 and 10:30-11:30 form one
    // cluster although the first and last do not meet. The third goes back to column 0, free since
    // 10:00, so the cluster has two shares of half the width. The test on k lets the first span in
    // while clusterEnd is still 0.
    for (; j < spans.size() && (j == k || spans[j].top < clusterEnd); ++j) {
      int c = 0;
      while (c < columnEnds.size() && columnEnds[c] > spans[j].top) ++c;
      if (c == columnEnds.size())
        columnEnds.append(spans[j].bottom);
      else
        columnEnds[c] = spans[j].bottom;
      columnOf.append(c);
      clusterEnd = qMax(clusterEnd, spans[j].bottom);
    }
    const int shares = columnEnds.size();
    for (int m = k; m < j; ++m) {
      const Span& span = spans[m];
      const int c = columnOf[m - k];
      const int left = column.header.left() + 1 + usable * c / shares;
      const int right = column.header.left() + 1 + usable * (c + 1) / shares;
      PlacedItem placed;
      placed.index = span.index;
      placed.id = items[span.index].id;
      placed.place = Place::Grid;
      placed.rect =
          QRect(left, YOfMinute(span.top), qMax(1, right - left - 1), YOfMinute(span.bottom) - YOfMinute(span.top));
      placed.day = column.date;
      // The exact times, not the slots: for 09:10 to 09:40 the busy range covers only that part of
      // the item's rectangle.
      placed.busyTop = YOfMinute(span.first);
      placed.busyBottom = YOfMinute(span.last);
      placed_.append(placed);
    }
    k = j;
  }
}

void PlannerLayout::BuildWeekBoxes() {
  // Three days down the left half, two and the last two halved down the right.
  const int width = options_.size.width();
  const int height = options_.size.height();
  const int half = width / 2;
  const int third = height / 3;
  const int twoThirds = height * 2 / 3;
  const int lastSplit = twoThirds + (height - twoThirds) / 2;
  const QRect rects[7] = {
      QRect(QPoint(0, 0), QPoint(half - 1, third - 1)),
      QRect(QPoint(0, third), QPoint(half - 1, twoThirds - 1)),
      QRect(QPoint(0, twoThirds), QPoint(half - 1, height - 1)),
      QRect(QPoint(half, 0), QPoint(width - 1, third - 1)),
      QRect(QPoint(half, third), QPoint(width - 1, twoThirds - 1)),
      QRect(QPoint(half, twoThirds), QPoint(width - 1, lastSplit - 1)),
      QRect(QPoint(half, lastSplit), QPoint(width - 1, height - 1)),
  };
  const int captionHeight = lineHeight_ + 4;
  for (int i = 0; i < qMin<qsizetype>(7, options_.days.size()); ++i) {
    DayBox box;
    box.date = options_.days[i];
    box.rect = rects[i];
    box.caption = QRect(box.rect.left(), box.rect.top(), box.rect.width(), captionHeight);
    box.body = box.rect.adjusted(0, captionHeight, 0, 0);
    boxes_.append(box);
  }
}

void PlannerLayout::BuildMonthCells() {
  const int width = options_.size.width();
  const int height = options_.size.height();
  weekdayNames_ = QRect(0, 0, width, lineHeight_ + 6);
  // Saturday and Sunday share a column only when each week begins on Monday, since the code below
  // takes positions 5 and 6 as the weekend.
  const bool compress = options_.compressWeekend && options_.days.first().dayOfWeek() == Qt::Monday;
  const int columnCount = compress ? 6 : 7;
  const int weeks = (options_.days.size() + 6) / 7;
  const int top = weekdayNames_.bottom() + 1;
  const int captionHeight = lineHeight_ + 2;
  for (int week = 0; week < weeks; ++week) {
    const int rowTop = top + (height - top) * week / weeks;
    const int rowBottom = top + (height - top) * (week + 1) / weeks;
    for (int day = 0; day < 7 && week * 7 + day < options_.days.size(); ++day) {
      const int column = compress ? qMin(day, 5) : day;
      const int left = width * column / columnCount;
      const int right = width * (column + 1) / columnCount;
      int cellTop = rowTop;
      int cellBottom = rowBottom;
      // Saturday takes the upper half and Sunday the rest, so an odd pixel goes to Sunday: a row
      // of 101 splits into 50 and 51.
      if (compress && day == 5) cellBottom = rowTop + (rowBottom - rowTop) / 2;
      if (compress && day == 6) cellTop = rowTop + (rowBottom - rowTop) / 2;
      DayBox box;
      box.date = options_.days[week * 7 + day];
      box.rect = QRect(QPoint(left, cellTop), QPoint(right - 1, cellBottom - 1));
      box.caption = QRect(box.rect.left(), box.rect.top(), box.rect.width(), captionHeight);
      box.body = box.rect.adjusted(0, captionHeight, 0, 0);
      boxes_.append(box);
    }
  }
}

void PlannerLayout::PlaceBoxItems(const QList<PlannerItem>& items) {
  if (options_.view == PlannerViewType::Week) {
    // Neighbouring days are not all side by side in this view, so each box is a row of its own and
    // a long item gets a separate bar per day.
    for (int i = 0; i < boxes_.size(); ++i) PlaceBoxRow(items, i, 1);
    return;
  }
  for (int first = 0; first < boxes_.size(); first += 7)
    PlaceBoxRow(items, first, qMin<qsizetype>(7, boxes_.size() - first));
}

// Items of several days keep one lane across the row so that their bars run
// straight; single-day items fill the rows left free in each box.
void PlannerLayout::PlaceBoxRow(const QList<PlannerItem>& items, int firstBox, int count) {
  const QDate rowFirst = boxes_[firstBox].date;
  const QDate rowLast = boxes_[firstBox + count - 1].date;
  QList<Bar> bars;
  QList<QList<int>> timed(count);
  for (int i = 0; i < items.size(); ++i) {
    const PlannerItem& item = items[i];
    if (item.IsLong()) {
      const QDate from = qMax(item.start.date(), rowFirst);
      const QDate to = qMin(item.LastDay(), rowLast);
      if (from <= to) bars.append({i, int(rowFirst.daysTo(from)), int(rowFirst.daysTo(to))});
    } else {
      const qint64 day = rowFirst.daysTo(item.start.date());
      if (day >= 0 && day < count) timed[day].append(i);
    }
  }
  int laneCount = 0;
  const QList<int> lanes = AssignLanes(bars, items, &laneCount);
  // visible[b][d]: bar b is drawn in box d.
  QList<QList<bool>> visible(bars.size(), QList<bool>(count, false));
  // Each box first settles how many rows it can show, then which bars and single-day items fill
  // them. Bars are only marked here, because their rectangles may span boxes not yet decided.
  for (int d = 0; d < count; ++d) {
    DayBox& box = boxes_[firstBox + d];
    QList<int>& dayItems = timed[d];
    std::stable_sort(dayItems.begin(), dayItems.end(), [&](int a, int b) { return ByStart(items[a], items[b]); });
    QList<int> barsHere;
    for (int b = 0; b < bars.size(); ++b)
      if (bars[b].first <= d && d <= bars[b].last) barsHere.append(b);
    // Counts what would stay undrawn with this many rows. With 3 rows, bars in lanes 0 and 3 and
    // three single-day items, lane 3 is hidden, two rows are free and one item finds none: 2
    // hidden.
    const auto hiddenWith = [&](int rows) {
      QList<bool> used(rows, false);
      int hidden = 0;
      for (int b : barsHere) {
        if (lanes[b] < rows)
          used[lanes[b]] = true;
        else
          ++hidden;
      }
      const int free = int(std::count(used.begin(), used.end(), false));
      return hidden + qMax(0, int(dayItems.size()) - free);
    };
    int rows = qMax(0, box.body.height() / rowHeight_);
    if (rows > 0 && hiddenWith(rows) > 0) --rows;  // the last row holds the more mark
    // Counted again, as giving up a row may hide one more: 4 rows and 5 items hide 1, but the mark
    // leaves 3 rows and hides 2.
    box.hiddenItems = hiddenWith(rows);
    QList<bool> used(rows, false);
    for (int b : barsHere)
      if (lanes[b] < rows) {
        used[lanes[b]] = true;
        visible[b][d] = true;
      }
    int row = 0;
    for (int index : dayItems) {
      while (row < rows && used[row]) ++row;
      if (row >= rows) break;
      used[row] = true;
      PlacedItem placed;
      placed.index = index;
      placed.id = items[index].id;
      placed.place = Place::Row;
      placed.rect =
          QRect(box.body.left() + 2, box.body.top() + row * rowHeight_ + 1, box.body.width() - 4, rowHeight_ - 2);
      placed.day = box.date;
      placed_.append(placed);
    }
    // The mark sits just below the rows drawn. A body too short for even one row puts it at the
    // left of the caption instead.
    if (box.hiddenItems > 0) {
      if (rows > 0 || box.body.height() >= rowHeight_)
        box.more = QRect(box.body.right() - kMoreWidth, box.body.top() + rows * rowHeight_, kMoreWidth, rowHeight_);
      else
        box.more = QRect(box.caption.left() + 2, box.caption.top(), kMoreWidth, box.caption.height());
    }
  }
  // A bar's drawn days in boxes side by side make one rectangle.
  for (int b = 0; b < bars.size(); ++b) {
    const PlannerItem& item = items[bars[b].index];
    for (int d = bars[b].first; d <= bars[b].last;) {
      if (!visible[b][d]) {
        ++d;
        continue;
      }
      // Joins boxes only while they have the same top and touch. With the weekend halved, a Friday
      // to Sunday bar becomes one piece over Friday and Saturday and another in Sunday's lower
      // cell.
      int last = d;
      while (last + 1 <= bars[b].last && visible[b][last + 1] &&
             boxes_[firstBox + last + 1].rect.top() == boxes_[firstBox + last].rect.top() &&
             boxes_[firstBox + last + 1].rect.left() == boxes_[firstBox + last].rect.right() + 1)
        ++last;
      const DayBox& from = boxes_[firstBox + d];
      const DayBox& to = boxes_[firstBox + last];
      const int y = from.body.top() + lanes[b] * rowHeight_ + 1;
      PlacedItem placed;
      placed.index = bars[b].index;
      placed.id = item.id;
      placed.place = Place::Row;
      placed.rect = QRect(QPoint(from.body.left() + 2, y), QPoint(to.body.right() - 2, y + rowHeight_ - 3));
      placed.day = from.date;
      // Measured against this piece, not the row, so PartAt offers a resize only at the item's
      // real first and last day.
      placed.continuesBefore = item.start.date() < from.date;
      placed.continuesAfter = item.LastDay() > to.date;
      placed_.append(placed);
      d = last + 1;
    }
  }
}

int PlannerLayout::DayIndex(const QDate& date) const {
  if (options_.days.isEmpty()) return -1;
  // Assumes the shown days follow one another without gaps, as the index is a plain day count from
  // the first.
  const qint64 index = options_.days.first().daysTo(date);
  return index >= 0 && index < options_.days.size() ? int(index) : -1;
}

int PlannerLayout::ColumnAtX(int x) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (x >= columns_[i].header.left() && x <= columns_[i].header.right()) return i;
  return -1;
}

int PlannerLayout::BoxAt(const QPoint& point) const {
  for (int i = 0; i < boxes_.size(); ++i)
    if (boxes_[i].rect.contains(point)) return i;
  return -1;
}

PlannerHit PlannerLayout::SlotHit(int column, int y) const {
  const int scale = options_.timeScale;
  const int slot = MinuteAtY(y) / scale * scale;
  PlannerHit hit;
  hit.area = PlannerArea::TimeSlot;
  hit.date = columns_[column].date;
  hit.slotStart = At(hit.date, slot);
  // Judged by the slot's start alone: workFirst is inside, workLast is not.
  hit.workingTime = IsWorkingDay(hit.date) && slot >= options_.workFirst && slot < options_.workLast;
  return hit;
}

PlannerHit PlannerLayout::DayHit(PlannerArea area, const QDate& date) const {
  PlannerHit hit;
  hit.area = area;
  hit.date = date;
  hit.slotStart = QDateTime(date, QTime(0, 0));
  return hit;
}

PlannerItemPart PlannerLayout::PartAt(const PlacedItem& item, const QPoint& point) const {
  const QRect& rect = item.rect;
  if (item.place == Place::Grid) {
    // Too small an item would be all edge, so below 12 pixels it can only be moved.
    if (rect.height() < 3 * kEdge) return PlannerItemPart::Body;
    if (point.y() - rect.top() < kEdge) return PlannerItemPart::StartEdge;
    if (rect.bottom() - point.y() < kEdge) return PlannerItemPart::EndEdge;
    return PlannerItemPart::Body;
  }
  if (rect.width() < 3 * kEdge) return PlannerItemPart::Body;
  if (point.x() - rect.left() < kEdge && !item.continuesBefore) return PlannerItemPart::StartEdge;
  if (rect.right() - point.x() < kEdge && !item.continuesAfter) return PlannerItemPart::EndEdge;
  return PlannerItemPart::Body;
}

PlannerHit PlannerLayout::HitTest(const QPoint& point) const {
  // Searches backwards, so where rectangles overlap the item placed last wins.
  for (int i = placed_.size() - 1; i >= 0; --i) {
    const PlacedItem& item = placed_[i];
    if (!item.rect.contains(point)) continue;
    // Timed items scrolled under the header or strip keep their rectangles there and must not
    // catch the point.
    if (item.place == Place::Grid && !gridViewport_.contains(point)) continue;
    // A bar may cover several days, so the date comes from the column or box under the point, not
    // from the item.
    const int column = ColumnAtX(point.x());
    const int box = BoxAt(point);
    if (IsTimeGrid() ? column < 0 : box < 0) continue;
    PlannerHit hit;
    if (item.place == Place::Grid)
      hit = SlotHit(column, point.y());
    else if (IsTimeGrid())
      hit = DayHit(PlannerArea::AllDay, columns_[column].date);
    else
      hit = DayHit(PlannerArea::Day, boxes_[box].date);
    hit.area = PlannerArea::Item;
    hit.itemId = item.id;
    hit.part = PartAt(item, point);
    return hit;
  }
  if (IsTimeGrid()) {
    if (timeBar_.contains(point) && !columns_.isEmpty()) {
      PlannerHit hit = SlotHit(0, point.y());
      hit.area = PlannerArea::TimeBar;
      hit.workingTime = false;
      return hit;
    }
    const int column = ColumnAtX(point.x());
    if (column < 0) return {};
    if (columns_[column].header.contains(point)) return DayHit(PlannerArea::Header, columns_[column].date);
    if (columns_[column].allDay.contains(point)) return DayHit(PlannerArea::AllDay, columns_[column].date);
    if (gridViewport_.contains(point)) return SlotHit(column, point.y());
    return {};
  }
  const int box = BoxAt(point);
  if (box < 0) return {};
  // Tested before the caption, since the mark may lie on it.
  if (boxes_[box].more.contains(point)) return DayHit(PlannerArea::More, boxes_[box].date);
  if (boxes_[box].caption.contains(point)) return DayHit(PlannerArea::Header, boxes_[box].date);
  return DayHit(PlannerArea::Day, boxes_[box].date);
}

// Ignores items and pulls a point outside back to the nearest edge, so a drag that leaves the
// planner still follows the pointer. With `timeGrid` false only the day counts.
PlannerHit PlannerLayout::PositionAt(const QPoint& point, bool timeGrid) const {
  if (IsTimeGrid()) {
    if (columns_.isEmpty()) return {};
    const int x = qBound(columns_.first().header.left(), point.x(), columns_.last().header.right());
    const int column = ColumnAtX(x);
    if (!timeGrid) return DayHit(PlannerArea::AllDay, columns_[column].date);
    const int y = qBound(gridViewport_.top(), point.y(), qMax(gridViewport_.top(), gridViewport_.bottom()));
    return SlotHit(column, y);
  }
  if (boxes_.isEmpty()) return {};
  QRect area = boxes_.first().rect;
  for (const DayBox& box : boxes_) area = area.united(box.rect);
  const QPoint inside(qBound(area.left(), point.x(), area.right()), qBound(area.top(), point.y(), area.bottom()));
  // The area around all boxes may hold spots without one, as after the last day of an incomplete
  // week; the null hit makes PlannerDrag report no change.
  const int box = BoxAt(inside);
  return box < 0 ? PlannerHit() : DayHit(PlannerArea::Day, boxes_[box].date);
}

QRect PlannerLayout::SlotRect(const QDateTime& slotStart) const {
  const int column = DayIndex(slotStart.date());
  if (!IsTimeGrid() || column < 0) return {};
  // Any time inside a slot finds that slot: 09:40 at scale 30 is 580 / 30 = 19, so the one at 570.
  const int slot = MinuteOfDay(slotStart) / options_.timeScale;
  const QRect& header = columns_[column].header;
  return QRect(header.left(), YOfMinute(slot * options_.timeScale), header.width(), slotHeight_);
}

QRect PlannerLayout::HeaderRect(const QDate& date) const {
  for (const Column& column : columns_)
    if (column.date == date) return column.header;
  for (const DayBox& box : boxes_)
    if (box.date == date) return box.caption;
  return {};
}

QRect PlannerLayout::AllDayRect(const QDate& date) const {
  for (const Column& column : columns_)
    if (column.date == date) return column.allDay;
  return {};
}

QRect PlannerLayout::DayRect(const QDate& date) const {
  for (const Column& column : columns_)
    if (column.date == date) return column.grid.intersected(gridViewport_);
  for (const DayBox& box : boxes_)
    if (box.date == date) return box.rect;
  return {};
}

QRect PlannerLayout::MoreRect(const QDate& date) const {
  for (const DayBox& box : boxes_)
    if (box.date == date) return box.more;
  return {};
}

QList<QRect> PlannerLayout::ItemRects(qint64 id) const {
  QList<QRect> rects;
  // An id may give several pieces. A timed item scrolled out of view still adds its rectangle,
  // empty after the clipping.
  for (const PlacedItem& item : placed_)
    if (item.id == id) rects.append(item.place == Place::Grid ? item.rect.intersected(gridViewport_) : item.rect);
  return rects;
}
