/*
 * Draws one planner view from rectangles that PlannerLayout has already computed, so nothing here
 * decides where a day or an item lies. Paint fills the background and branches on the layout: day
 * views go through columns, time bar, headers and strip, while week and month views go through
 * boxes and captions. Both then hand the placed items to PaintItems, which picks the grid or the
 * bar form. Later steps cover earlier ones, so the order of calls matters. The helpers share one
 * painter and bracket most lasting changes of clip, brush or rotation with save and restore.
 * PaintTimes, PaintMarks and PaintBarItem pass along an x position that moves right as marks are
 * drawn.
 */
#include "ui/PlannerPainter.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>

#include "ui/PlannerTime.h"

namespace {

using PlannerTime::IsWorkingDay;
using PlannerTime::kMinutesPerDay;
using PlannerTime::MinuteOfDay;

// The text of a grid item is inset by this width plus three pixels, so a wider bar moves the text
// along with it.
constexpr int kBusyBarWidth = 6;
constexpr int kClockSize = 15;
constexpr int kImageSize = 16;

// These colours are fixed and do not follow the palette; only the selection tints, button areas,
// window background and default text colours do.
const QColor kHourLine(165, 176, 198);
const QColor kSlotLine(222, 227, 236);
const QColor kItemBorder(92, 104, 128);
const QColor kStripFill(221, 228, 240);
const QColor kTodayFill(255, 213, 140);

// `base` with `share` of the highlight colour mixed in.
QColor Tinted(const QColor& base, const QColor& highlight, double share) {
  // Each channel moves linearly from base to highlight: a channel of 1.0 mixed with 0.2 at a share
  // of 0.45 gives 1.0 - 0.8 * 0.45 = 0.64. Alpha is not passed on, so the result is opaque.
  return QColor::fromRgbF(base.redF() + (highlight.redF() - base.redF()) * share,
                          base.greenF() + (highlight.greenF() - base.greenF()) * share,
                          base.blueF() + (highlight.blueF() - base.blueF()) * share);
}

// Day and month names are written in US English whatever the user's locale is; clock times follow
// the default locale instead.
QLocale Names() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// A format with an am/pm marker, such as "h:mm AP", contains an A in one case or the other; a
// 24-hour one such as "HH:mm" has none.
bool TwelveHourClock() { return QLocale().timeFormat(QLocale::ShortFormat).contains('a', Qt::CaseInsensitive); }

}  // namespace

// The items must be the list the layout was built from, in the same order: PlacedItem::index is
// used to look them up without a further check.
PlannerPainter::PlannerPainter(QPainter& painter, const PlannerLayout& layout, const QList<PlannerItem>& items,
                               const Look& look)
    : painter_(painter), layout_(layout), items_(items), look_(look) {}

// The locale's short time without seconds (some locales' short form has them).
QString PlannerPainter::TimeText(const QTime& time) {
  // Takes out the run of s together with the separator before it, so "h:mm:ss AP" becomes "h:mm
  // AP" and no colon is left dangling. Being static, the pattern is compiled once.
  static const QRegularExpression seconds("[:.]?s+");
  const QLocale locale;
  return locale.toString(time, locale.timeFormat(QLocale::ShortFormat).remove(seconds));
}

QColor PlannerPainter::Working() const { return look_.background.isValid() ? look_.background : QColor(Qt::white); }

// With a background set, the closed shade is derived from it by dividing its brightness by 1.12,
// so the two shades stay related; otherwise a fixed pale blue goes with the white of Working.
QColor PlannerPainter::Closed() const {
  return look_.background.isValid() ? look_.background.darker(112) : QColor(236, 240, 247);
}

// Selection goes by id and not by rectangle, so an item placed as several rectangles is marked in
// each of them.
bool PlannerPainter::IsSelected(qint64 id) const { return look_.selectedItems.contains(id); }

// Answers for all-day selections only. The end is exclusive: from the 3rd at 0:00 to the 5th at
// 0:00 covers the 3rd and the 4th, but not the 5th.
bool PlannerPainter::SelectionCovers(const QDate& date) const {
  if (!look_.selectionAllDay || !look_.selectionStart.isValid()) return false;
  return QDateTime(date, QTime(0, 0)) >= look_.selectionStart && QDateTime(date, QTime(0, 0)) < look_.selectionEnd;
}

void PlannerPainter::Paint() {
  painter_.save();
  // Widths are measured with this same font in the helpers, so it has to be set on the painter
  // before any text is drawn.
  painter_.setFont(layout_.options().font);
  painter_.fillRect(QRect(QPoint(0, 0), layout_.options().size), look_.palette.window());
  if (layout_.IsTimeGrid())
    PaintTimeGrid();
  else
    PaintBoxes();
  painter_.restore();
}

// The headers and the strip are painted after the columns and the time bar, and the items last, so
// that they lie on top of the backgrounds of their days.
void PlannerPainter::PaintTimeGrid() {
  for (const PlannerLayout::Column& column : layout_.columns()) PaintColumn(column);
  PaintTimeBar();
  for (const PlannerLayout::Column& column : layout_.columns()) {
    PaintHeader(column.header, column.date, true);
    painter_.fillRect(column.allDay, kStripFill);
    if (SelectionCovers(column.date))
      painter_.fillRect(column.allDay.adjusted(1, 1, -1, -1),
                        Tinted(kStripFill, look_.palette.highlight().color(), 0.45));
    painter_.setPen(kHourLine);
    painter_.drawLine(column.allDay.topLeft(), column.allDay.bottomLeft());
    painter_.drawLine(column.allDay.bottomLeft(), column.allDay.bottomRight());
  }
  if (!layout_.columns().isEmpty()) {
    // The corner above the time bar belongs to no column: it is as wide as the bar and reaches
    // from the top of the viewport down to where the bar starts.
    const QRect corner(0, 0, layout_.TimeBar().width(), layout_.TimeBar().top());
    painter_.fillRect(corner, look_.palette.button());
    painter_.setPen(kHourLine);
    painter_.drawLine(corner.topRight(), corner.bottomRight());
    painter_.drawLine(corner.bottomLeft(), corner.bottomRight());
  }
  // Strip items lie outside the time grid and are drawn unclipped. Grid items need the clip,
  // because a scrolled item's rectangle can reach over the headers and the strip.
  PaintItems(false);
  painter_.save();
  painter_.setClipRect(layout_.GridViewport());
  PaintItems(true);
  painter_.restore();
}

void PlannerPainter::PaintColumn(const PlannerLayout::Column& column) {
  // The column's grid is the height of a whole day and mostly out of view, so everything below
  // works on the part that shows.
  const QRect visible = column.grid.intersected(layout_.GridViewport());
  if (visible.isEmpty()) return;
  const PlannerLayout::Options& options = layout_.options();
  painter_.save();
  painter_.setClipRect(visible);
  // The whole column is painted as closed first and the working hours are laid over it, so a day
  // off simply skips the second step. The clip cuts off whatever part of the band is scrolled
  // away.
  painter_.fillRect(visible, Closed());
  if (IsWorkingDay(column.date)) {
    const int top = layout_.YOfMinute(options.workFirst);
    const int bottom = layout_.YOfMinute(options.workLast);
    painter_.fillRect(QRect(visible.left(), top, visible.width(), bottom - top), Working());
  }
  // A timed selection may run over several days, so each column cuts out its own share: from 22:00
  // to 2:00 gives minutes 1320 to 1440 in the first column and 0 to 120 in the next. Columns
  // outside it end up with from not before to and paint nothing.
  if (!look_.selectionAllDay && look_.selectionStart.isValid()) {
    const QDateTime dayStart(column.date, QTime(0, 0));
    const QDateTime dayEnd(column.date.addDays(1), QTime(0, 0));
    const QDateTime from = qMax(look_.selectionStart, dayStart);
    const QDateTime to = qMin(look_.selectionEnd, dayEnd);
    if (from < to) {
      const int first = MinuteOfDay(from);
      // The midnight that ends the day counts as minute 1440 here. Taken as a minute of its own
      // day it would be 0, and the band would have no height.
      const int last = to == dayEnd ? kMinutesPerDay : MinuteOfDay(to);
      const int top = layout_.YOfMinute(first);
      painter_.fillRect(QRect(visible.left(), top, visible.width(), layout_.YOfMinute(last) - top),
                        Tinted(Working(), look_.palette.highlight().color(), 0.45));
    }
  }
  const int scale = options.timeScale;
  // Skips the slots scrolled off the top. With minute 0 at y = -200, a visible top of 60 and slots
  // 20 high, this starts at slot 260 / 20 = 13. The slot height must not be zero.
  const int firstSlot = qMax(0, (visible.top() - layout_.YOfMinute(0)) / layout_.SlotHeight());
  for (int slot = firstSlot; slot * scale < kMinutesPerDay; ++slot) {
    const int y = layout_.YOfMinute(slot * scale);
    if (y > visible.bottom()) break;
    // Full hours get the darker line: at 30 minutes per slot, every second one. The lines come
    // after the selection fill, so they stay visible through it.
    painter_.setPen((slot * scale) % 60 == 0 ? kHourLine : kSlotLine);
    painter_.drawLine(visible.left(), y, visible.right(), y);
  }
  painter_.setPen(kHourLine);
  painter_.drawLine(visible.left(), visible.top(), visible.left(), visible.bottom());
  painter_.restore();
}

// Walks the slots the same way as PaintColumn, so the marks of the bar line up with the lines of
// the grid.
void PlannerPainter::PaintTimeBar() {
  const QRect bar = layout_.TimeBar();
  if (bar.isEmpty()) return;
  const int scale = layout_.options().timeScale;
  const bool twelveHours = TwelveHourClock();
  const QFont font = layout_.options().font;
  const QFont hourFont = PlannerLayout::HourFont(font);
  // One width for both kinds of text keeps the minute column in place whether a row says "00" or
  // "am".
  const int minuteWidth = qMax(QFontMetrics(font).horizontalAdvance("00"), QFontMetrics(font).horizontalAdvance("am"));
  painter_.save();
  painter_.setClipRect(bar);
  painter_.fillRect(bar, look_.palette.button());
  painter_.setPen(look_.palette.buttonText().color());
  const int firstSlot = qMax(0, (bar.top() - layout_.YOfMinute(0)) / layout_.SlotHeight());
  for (int slot = firstSlot; slot * scale < kMinutesPerDay; ++slot) {
    const int minute = slot * scale;
    const int y = layout_.YOfMinute(minute);
    if (y > bar.bottom()) break;
    const int hour = minute / 60;
    // Hours 0 and 12 both read 12 on a twelve-hour clock and 13 reads 1; on a 24-hour clock the
    // hour is padded to two digits, as in 09.
    const QString hourText = twelveHours ? QString::number(hour % 12 == 0 ? 12 : hour % 12)
                                         : QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    // On a twelve-hour clock a full hour shows am or pm in place of "00", so 13:00 reads "1 pm",
    // while the 13:30 slot still reads "30".
    const QString minuteText = twelveHours && minute % 60 == 0
                                   ? QString(hour < 12 ? "am" : "pm")
                                   : QStringLiteral("%1").arg(minute % 60, 2, 10, QLatin1Char('0'));
    const QRect minuteRect(bar.right() - 4 - minuteWidth, y + 1, minuteWidth, layout_.SlotHeight() - 2);
    if (minute % 60 == 0) {
      painter_.setPen(kHourLine);
      painter_.drawLine(bar.left() + 4, y, bar.right() - 4, y);
      // Lines and text share the painter's pen, so the text colour has to be put back after each
      // line.
      painter_.setPen(look_.palette.buttonText().color());
      // An hour of several slots shows its number large, over two slots.
      const int hourHeight = scale < 60 ? 2 * layout_.SlotHeight() : layout_.SlotHeight();
      painter_.setFont(scale < 60 ? hourFont : font);
      painter_.drawText(QRect(bar.left(), y + 1, minuteRect.left() - bar.left() - 2, hourHeight - 2),
                        Qt::AlignRight | Qt::AlignTop, hourText);
      // The minute text below is drawn for hour rows too and needs the normal font again.
      painter_.setFont(font);
    } else {
      painter_.setPen(kSlotLine.darker(115));
      painter_.drawLine(minuteRect.left(), y, bar.right() - 4, y);
      painter_.setPen(look_.palette.buttonText().color());
    }
    painter_.drawText(minuteRect, Qt::AlignRight | Qt::AlignTop, minuteText);
  }
  painter_.setPen(kHourLine);
  painter_.drawLine(bar.topRight(), bar.bottomRight());
  painter_.restore();
}

void PlannerPainter::PaintHeader(const QRect& rect, const QDate& date, bool longForm) {
  painter_.fillRect(rect, date == look_.today ? QBrush(kTodayFill) : look_.palette.button());
  painter_.setPen(kHourLine);
  // A one-pixel pen draws the right and bottom edges just outside the given rectangle; taking one
  // off keeps the frame within the header.
  painter_.drawRect(rect.adjusted(0, 0, -1, -1));
  const QLocale names = Names();
  const QRect text = rect.adjusted(4, 0, -4, 0);
  const QFontMetrics metrics(layout_.options().font);
  // The forms run from longest to shortest and the first that fits is shown. The bare day number
  // comes last and is used even when it does not fit.
  QStringList forms;
  if (longForm)
    forms = {names.toString(date, "dddd, MMMM d"), names.toString(date, "ddd, MMM d"), names.toString(date, "ddd d")};
  else if (date.day() == 1 || layout_.boxes().value(0).date == date)
    forms = {names.toString(date, "MMMM d"), names.toString(date, "MMM d")};
  forms.append(QString::number(date.day()));
  QString shown = forms.last();
  for (const QString& form : forms)
    if (metrics.horizontalAdvance(form) <= text.width()) {
      shown = form;
      break;
    }
  painter_.setPen(look_.palette.buttonText().color());
  const Qt::Alignment alignment = layout_.IsTimeGrid() ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
  painter_.drawText(text, alignment, shown);
}

void PlannerPainter::PaintBoxes() {
  if (layout_.options().view == PlannerViewType::Month) PaintWeekdayNames();
  // All boxes come before any item, since an item's rectangle may cover several days and a later
  // box would paint over it. The more marks follow the items so that they stay on top.
  for (const PlannerLayout::DayBox& box : layout_.boxes()) PaintBox(box);
  PaintItems(false);
  for (const PlannerLayout::DayBox& box : layout_.boxes())
    if (!box.more.isNull()) PaintMoreMark(box.more);
}

void PlannerPainter::PaintWeekdayNames() {
  const QRect names = layout_.WeekdayNames();
  painter_.fillRect(names, look_.palette.button());
  const QLocale english = Names();
  const QFontMetrics metrics(layout_.options().font);
  painter_.setPen(look_.palette.buttonText().color());
  // The first seven boxes are one week, so their dates give the names in the right order whatever
  // day the week starts on.
  for (int day = 0; day < 7 && day < layout_.boxes().size(); ++day) {
    const PlannerLayout::DayBox& box = layout_.boxes()[day];
    // Two days share a column when their boxes start at the same x, as in a compressed weekend.
    // The first of them then writes both names, such as "Sat/Sun".
    const bool shared =
        day < 6 && layout_.boxes().size() > day + 1 && layout_.boxes()[day + 1].rect.left() == box.rect.left();
    // The seventh day's name has already been written together with the sixth's.
    if (day == 6 && layout_.boxes()[5].rect.left() == box.rect.left()) continue;
    const QRect cell(box.rect.left(), names.top(), box.rect.width(), names.height());
    const int weekday = box.date.dayOfWeek();
    QString text = english.dayName(weekday, QLocale::LongFormat);
    if (shared)
      text = english.dayName(weekday, QLocale::ShortFormat) + "/" +
             english.dayName(layout_.boxes()[day + 1].date.dayOfWeek(), QLocale::ShortFormat);
    else if (metrics.horizontalAdvance(text) > cell.width() - 6)
      text = english.dayName(weekday, QLocale::ShortFormat);
    painter_.drawText(cell, Qt::AlignCenter, text);
    painter_.setPen(kHourLine);
    painter_.drawLine(cell.topLeft(), cell.bottomLeft());
    painter_.setPen(look_.palette.buttonText().color());
  }
  painter_.setPen(kHourLine);
  painter_.drawLine(names.bottomLeft(), names.bottomRight());
}

void PlannerPainter::PaintBox(const PlannerLayout::DayBox& box) {
  const QDate focus = layout_.options().focusMonth;
  // The year is compared as well, so the same month of another year is dimmed too. A null focus
  // month dims nothing.
  const bool dimmed = focus.isValid() && (box.date.month() != focus.month() || box.date.year() != focus.year());
  painter_.fillRect(box.body, dimmed ? Closed() : Working());
  // The tint is mixed into the working colour even for a dimmed day, so selected days look alike
  // in and out of the focus month.
  if (SelectionCovers(box.date)) painter_.fillRect(box.body, Tinted(Working(), look_.palette.highlight().color(), 0.2));
  PaintHeader(box.caption, box.date, layout_.options().view == PlannerViewType::Week);
  painter_.setPen(kHourLine);
  // Unlike the header's frame this one is not reduced, so its right and bottom lines fall one
  // pixel outside the box.
  painter_.drawRect(box.rect);
}

void PlannerPainter::PaintItems(bool gridItems) {
  for (const PlannerLayout::PlacedItem& placed : layout_.placed()) {
    // Strip and Row both count as bar items; only Grid is drawn in the tall form. Each call
    // handles one group and passes over the other.
    if ((placed.place == PlannerLayout::Place::Grid) != gridItems) continue;
    const PlannerItem& item = items_[placed.index];
    if (gridItems)
      PaintGridItem(placed, item);
    else
      PaintBarItem(placed, item);
  }
}

void PlannerPainter::PaintGridItem(const PlannerLayout::PlacedItem& placed, const PlannerItem& item) {
  const QRect rect = placed.rect;
  painter_.fillRect(rect, item.background.isValid() ? item.background : QColor(Qt::white));
  const QRect bar(rect.left(), rect.top(), kBusyBarWidth, rect.height());
  painter_.fillRect(bar, Qt::white);
  // The rectangle may be taller than the item's real duration, and the coloured part shows the
  // exact times. In a rectangle from 100 to 119, a busy range of 100 to 110 leaves the lower half
  // of the bar white. An item without duration still gets one pixel, and the intersection keeps
  // the colour inside the bar.
  const QRect busy =
      QRect(bar.left(), placed.busyTop, bar.width(), qMax(1, placed.busyBottom - placed.busyTop)).intersected(bar);
  if (item.busyColor.isValid()) painter_.fillRect(busy, item.busyColor);
  painter_.setPen(kItemBorder);
  painter_.drawLine(bar.topRight(), bar.bottomRight());
  painter_.setPen(IsSelected(item.id) ? QPen(Qt::black, 2) : QPen(kItemBorder));
  painter_.drawRect(rect.adjusted(0, 0, -1, -1));

  // An item scrolled partly out of view writes its text in the part shown.
  QRect text = rect.adjusted(kBusyBarWidth + 3, 2, -3, -2);
  text.setTop(qMax(text.top(), layout_.GridViewport().top() + 2));
  const QFontMetrics metrics(layout_.options().font);
  const int firstLineCenter = text.top() + metrics.height() / 2;
  // PaintMarks returns the x after the last mark, so the difference is the width the marks take:
  // zero when there are none.
  const int indent = PaintMarks(item, text.left(), firstLineCenter) - text.left();
  QString content = item.subject;
  // Gives "Subject (Location)", or the location alone without brackets when the subject is empty.
  if (!item.location.isEmpty()) content += content.isEmpty() ? item.location : " (" + item.location + ")";
  // The text wraps over the height, its first line after the marks, or below
  // them when its first word would not fit beside them.
  const QString firstWord = content.section(' ', 0, 0);
  const bool belowMarks = indent > 0 && indent + metrics.horizontalAdvance(firstWord) > text.width();
  QTextLayout wrapped(content, layout_.options().font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  wrapped.setTextOption(option);
  wrapped.beginLayout();
  // Starting one line down also switches off the indent in the loop, which applies only to a line
  // at y = 0.
  int y = belowMarks ? metrics.height() : 0;
  for (QTextLine line = wrapped.createLine(); line.isValid(); line = wrapped.createLine()) {
    const int offset = y == 0 ? indent : 0;
    // Marks wider than the text area would leave a negative width, so a line is given at least one
    // pixel.
    line.setLineWidth(qMax(1, text.width() - offset));
    line.setPosition(QPointF(offset, y));
    y += metrics.height();
  }
  wrapped.endLayout();
  painter_.save();
  // Setting a clip replaces the one set by PaintTimeGrid, so the grid viewport has to be part of
  // it again. Lines wrapped beyond the item's height are cut off here.
  painter_.setClipRect(text.intersected(layout_.GridViewport()));
  painter_.setPen(item.foreground.isValid() ? item.foreground : look_.palette.text().color());
  wrapped.draw(&painter_, text.topLeft());
  painter_.restore();
}

void PlannerPainter::PaintBarItem(const PlannerLayout::PlacedItem& placed, const PlannerItem& item) {
  const QRect rect = placed.rect;
  const bool selected = IsSelected(item.id);
  // Long or coloured items are drawn as filled bars. Others are plain text on the day's background
  // and get a frame only while selected.
  if (item.IsLong() || item.background.isValid()) {
    painter_.fillRect(rect, item.background.isValid() ? item.background : QColor(Qt::white));
    painter_.setPen(selected ? QPen(Qt::black, 2) : QPen(kItemBorder));
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
  } else if (selected) {
    painter_.setPen(QPen(Qt::black, 2));
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  int left = rect.left() + 3;
  int right = rect.right() - 3;
  // Each arrow is 8 pixels wide and takes 10 from the text's room, on the side where the item runs
  // on.
  if (placed.continuesBefore) {
    PaintContinuation(QRect(left, rect.top(), 8, rect.height()), true);
    left += 10;
  }
  if (placed.continuesAfter) {
    PaintContinuation(QRect(right - 8, rect.top(), 8, rect.height()), false);
    right -= 10;
  }
  // A long item shows no times. From here on left is whatever the previous helper returned, so
  // times, marks and text follow one another without overlapping.
  if (!item.IsLong()) left = PaintTimes(item, left, rect);
  left = PaintMarks(item, left, rect.center().y());
  QString content = item.subject;
  if (!item.location.isEmpty()) content += content.isEmpty() ? item.location : " (" + item.location + ")";
  const QRect text(QPoint(left, rect.top()), QPoint(right, rect.bottom()));
  // Measured against the room left after arrows, times and marks, so long text ends in an ellipsis
  // instead of running past the bar.
  const QString shown = QFontMetrics(layout_.options().font).elidedText(content, Qt::ElideRight, text.width());
  painter_.setPen(item.foreground.isValid() ? item.foreground : look_.palette.text().color());
  painter_.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Returns where the next thing may start. With clocks for start and end, x moves by 2 * (15 + 2) +
// 2 = 36 pixels.
int PlannerPainter::PaintTimes(const PlannerItem& item, int x, const QRect& rect) {
  QList<QTime> times{item.start.time()};
  if (look_.showEndTime) times.append(item.end.time());
  painter_.setPen(look_.palette.text().color());
  for (const QTime& time : times) {
    if (look_.timeAsClocks) {
      PaintClock(QRect(x, rect.center().y() - kClockSize / 2, kClockSize, kClockSize), time);
      x += kClockSize + 2;
    } else {
      const QString text = TimeText(time);
      const int width = QFontMetrics(layout_.options().font).horizontalAdvance(text);
      painter_.drawText(QRect(x, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
      x += width + 4;
    }
  }
  return x + 2;
}

int PlannerPainter::PaintMarks(const PlannerItem& item, int x, int centerY) {
  for (int image : item.images) {
    // An image number outside the list is skipped and takes up no room.
    if (image < 0 || image >= look_.images.size()) continue;
    look_.images[image].paint(&painter_, QRect(x, centerY - kImageSize / 2, kImageSize, kImageSize));
    x += kImageSize + 1;
  }
  if (item.recurrence == PlannerItem::Recurrence::None) return x;
  // Two arrows chasing round a circle; a changed occurrence is struck through.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(x + 2, centerY - 5, 10, 10);
  painter_.setPen(QPen(kItemBorder.darker(130), 1.5));
  // Arc angles count in sixteenths of a degree, counterclockwise from the right. The arcs run from
  // 30 to 170 and from 210 to 350 degrees, which leaves gaps of 40 degrees at the left and right
  // for the arrowheads.
  painter_.drawArc(circle, 30 * 16, 140 * 16);
  painter_.drawArc(circle, 210 * 16, 140 * 16);
  painter_.setBrush(kItemBorder.darker(130));
  // The head on the right points down and the one on the left points up, so both turn clockwise.
  painter_.drawPolygon(QPolygonF({QPointF(circle.right() + 1.5, circle.center().y() - 3),
                                  QPointF(circle.right() - 2.5, circle.center().y() - 3),
                                  QPointF(circle.right(), circle.center().y())}));
  painter_.drawPolygon(
      QPolygonF({QPointF(circle.left() - 1.5, circle.center().y() + 3),
                 QPointF(circle.left() + 2.5, circle.center().y() + 3), QPointF(circle.left(), circle.center().y())}));
  if (item.recurrence == PlannerItem::Recurrence::ChangedOccurrence) {
    painter_.setPen(QPen(QColor(200, 40, 40), 1.5));
    painter_.drawLine(circle.bottomLeft(), circle.topRight());
  }
  // The brush must not outlive the mark: the frames of items drawn later with drawRect would be
  // filled with it and hide their contents.
  painter_.restore();
  return x + 15;
}

void PlannerPainter::PaintClock(const QRect& rect, const QTime& time) {
  const int minutes = time.msecsSinceStartOfDay() / 60000;
  // Icons are used only when there is exactly one for every five minutes of the day, 288 in order
  // from midnight; 14:37 is minute 877 and takes icon 175. With any other number the clock is
  // drawn by hand.
  if (look_.clockIcons.size() == kMinutesPerDay / 5) {
    painter_.drawPixmap(rect, look_.clockIcons[minutes / 5]);
    return;
  }
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(kItemBorder);
  // A shaded face tells afternoon from morning, which the hands alone cannot.
  painter_.setBrush(time.hour() < 12 ? QColor(Qt::white) : QColor(214, 222, 236));
  painter_.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
  painter_.translate(QRectF(rect).center());
  // The hour hand's turn is undone before the minute hand is drawn, or the two angles would add
  // up. Both hands are drawn pointing to twelve and then rotated.
  painter_.save();
  // Half a degree per minute lets the hour hand creep between the hours: 15:30 is 930 % 720 = 210
  // minutes, or 105 degrees.
  painter_.rotate((minutes % 720) * 0.5);
  painter_.setPen(QPen(Qt::black, 1.6));
  painter_.drawLine(QPointF(0, 0), QPointF(0, -rect.height() * 0.27));
  painter_.restore();
  painter_.rotate(time.minute() * 6.0);
  painter_.setPen(QPen(Qt::black, 1.0));
  painter_.drawLine(QPointF(0, 0), QPointF(0, -rect.height() * 0.4));
  painter_.restore();
}

void PlannerPainter::PaintMoreMark(const QRect& rect) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(kItemBorder.darker(120));
  // The triangle has a fixed size, 10 wide and 6 high with its tip down, and sits in the middle of
  // whatever rectangle the layout gives.
  const QPointF center = QRectF(rect).center();
  painter_.drawPolygon(QPolygonF({QPointF(center.x() - 5, center.y() - 3), QPointF(center.x() + 5, center.y() - 3),
                                  QPointF(center.x(), center.y() + 3)}));
  painter_.restore();
}

void PlannerPainter::PaintContinuation(const QRect& rect, bool before) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(kItemBorder);
  const QPointF center = QRectF(rect).center();
  // The tip lies on the side where the item goes on: left when it began earlier, right when it
  // ends later. The base takes the opposite edge.
  const qreal tip = before ? rect.left() : rect.right();
  const qreal back = before ? rect.right() : rect.left();
  painter_.drawPolygon(
      QPolygonF({QPointF(tip, center.y()), QPointF(back, center.y() - 4), QPointF(back, center.y() + 4)}));
  painter_.restore();
}
