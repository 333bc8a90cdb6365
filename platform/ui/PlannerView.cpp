/*
 * Runs a planner widget that holds the shown days, the items fetched for them, a selection of
 * slots or days and a separate selection of items. A change of view or date goes through ShowDays
 * to Reload, which asks the source for items, and on to Relayout, which builds the geometry that
 * painting and hit testing share. Mouse and key input becomes a new selection or a signal. A drag
 * alters only the drawn copy of the items until it is dropped; it is then reported by signal and
 * the items are fetched again.
 */
#include "ui/PlannerView.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "ui/PlannerItemSource.h"
#include "ui/PlannerPainter.h"
#include "ui/PlannerTime.h"

namespace {

using PlannerTime::AddClockMinutes;
using PlannerTime::At;
using PlannerTime::FloorToScale;
using PlannerTime::kMinutesPerDay;
using PlannerTime::MinuteOfDay;

constexpr int kTimeScales[] = {5, 6, 10, 15, 20, 30, 60};
constexpr int kToolTipIconSize = 32;

bool IsTimeGrid(PlannerViewType view) { return view == PlannerViewType::Day || view == PlannerViewType::WorkWeek; }

// The week and month views write times in their lists and keep their own
// choices of how: 0 and 1; the day views -1.
int ListViewIndex(PlannerViewType view) {
  if (view == PlannerViewType::Week) return 0;
  return view == PlannerViewType::Month ? 1 : -1;
}

QList<QDate> DaysFrom(const QDate& first, int count) {
  QList<QDate> days;
  for (int i = 0; i < count; ++i) days.append(first.addDays(i));
  return days;
}

QString TimesOf(const PlannerItem& item) {
  // Month names come out in English whatever the system locale is.
  const QLocale names(QLocale::English, QLocale::UnitedStates);
  if (item.allDay) {
    if (item.LastDay() == item.start.date()) return QObject::tr("All day");
    return names.toString(item.start.date(), "MMM d") + " - " + names.toString(item.LastDay(), "MMM d");
  }
  const QString from = PlannerPainter::TimeText(item.start.time());
  const QString to = PlannerPainter::TimeText(item.end.time());
  if (!item.IsLong()) return from + " - " + to;
  return names.toString(item.start.date(), "MMM d ") + from + " - " + names.toString(item.end.date(), "MMM d ") + to;
}

// One limit in pixels for the planner views of the whole process, read each time a tip is shown; 0
// means no limit.
int maxToolTipWidth = 0;

// The width the tip's text takes on one line each, in the tooltip's font.
int NaturalTextWidth(const PlannerToolTip& tip) {
  QFont bold = QToolTip::font();
  bold.setBold(true);
  int width = QFontMetrics(bold).horizontalAdvance(tip.title);
  const QFontMetrics plain(QToolTip::font());
  for (const QString& line : tip.description.split('\n')) width = std::max(width, plain.horizontalAdvance(line));
  return width;
}

QString ToolTipHtml(const PlannerToolTip& tip) {
  QString text = "<b>" + tip.title.toHtmlEscaped() + "</b>";
  // Escaping comes before the line breaks are put in; the other way round, the <br> tags would
  // themselves be escaped and show as text.
  if (!tip.description.isEmpty()) text += "<br>" + tip.description.toHtmlEscaped().replace('\n', "<br>");
  // A cell of fixed width makes the rich text wrap there.
  const bool wraps = maxToolTipWidth > 0 && NaturalTextWidth(tip) > maxToolTipWidth;
  const QString width = wraps ? QString(" width=%1").arg(maxToolTipWidth) : QString();
  if (tip.icon.isNull()) return wraps ? "<table><tr><td" + width + ">" + text + "</td></tr></table>" : text;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  tip.icon.pixmap(kToolTipIconSize, kToolTipIconSize).save(&buffer, "PNG");
  // The image goes in first, and Base64 has no percent sign that a later arg() could take for a
  // marker. Width and text go in with a single call, so a "%1" in an item's subject stays as it
  // is.
  return QStringLiteral(
             "<table><tr><td><img src=\"data:image/png;base64,%1\" width=%2 height=%2></td>"
             "<td style=\"padding-left:6px\"%3>%4</td></tr></table>")
      .arg(QString::fromLatin1(png.toBase64()))
      .arg(kToolTipIconSize)
      .arg(width, text);
}

}  // namespace

PlannerView::PlannerView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  date_ = QDate::currentDate();
  days_ = DaysFor(view_, date_);
  // Dividing and multiplying by the scale drops to the start of a slot: working hours from 08:20,
  // minute 500, at a scale of 30 give 16 * 30 = 480, so the slot at 08:00 is selected.
  SetSelectionPoints(At(date_, workFirst_ / scale_ * scale_), At(date_, workFirst_ / scale_ * scale_), false);
  Relayout();
}

PlannerView::~PlannerView() = default;

// A null source empties the view and its item selection, since Reload then has nothing to fetch.
void PlannerView::SetItemSource(PlannerItemSource* source) {
  source_ = source;
  Reload();
}

void PlannerView::Refresh() { Reload(); }

QList<QDate> PlannerView::DaysFor(PlannerViewType view, const QDate& date) const {
  switch (view) {
    case PlannerViewType::Day:
      return {date};
    case PlannerViewType::WorkWeek: {
      const QDate start = PlannerLayout::WeekStart(date, firstDay_);
      // Steps on to the first Monday at or after the week's start: from a Sunday, day 7, (1 - 7 +
      // 7) % 7 is 1 day, from a Wednesday 5 days. Adding 7 keeps the left side of % from going
      // negative.
      return DaysFrom(start.addDays((Qt::Monday - start.dayOfWeek() + 7) % 7), 5);
    }
    case PlannerViewType::Week:
      return DaysFrom(PlannerLayout::WeekStart(date, firstDay_), 7);
    case PlannerViewType::Month: {
      // Compressed weekends force weeks to begin on Monday whatever firstDay_ says, so that
      // Saturday and Sunday stand side by side at the end.
      const Qt::DayOfWeek first = compressWeekend_ ? Qt::Monday : firstDay_;
      const QDate start = PlannerLayout::WeekStart(QDate(date.year(), date.month(), 1), first);
      const QDate last = QDate(date.year(), date.month(), date.daysInMonth());
      // Covers whole weeks, including days of the neighbouring months. A month of 30 days that
      // begins on a Wednesday, with weeks from Monday, starts 2 days early and ends 3 days late:
      // 35 days.
      return DaysFrom(start, int(start.daysTo(PlannerLayout::WeekStart(last, first).addDays(6))) + 1);
    }
  }
  return {date};
}

void PlannerView::ShowDays(const QList<QDate>& days, const QDate& focusMonth) {
  // The layout still carries the options of its last build, so this has to be worked out before
  // Reload builds it again. It also catches a switch of view that leaves the days the same.
  const bool changed = days != days_ || layout_.options().view != view_;
  days_ = days;
  focusMonth_ = focusMonth;
  Reload();
  if (changed && !days_.isEmpty()) emit ViewChanged(view_, days_.first(), days_.last());
}

void PlannerView::SetViewType(PlannerViewType view) {
  // The selection decides which day the new view shows, not date_. It is read before ShowDays and
  // replaced only afterwards.
  const QDate day = SelectionStart().date().isValid() ? SelectionStart().date() : date_;
  view_ = view;
  date_ = day;
  ShowDays(DaysFor(view_, date_), view_ == PlannerViewType::Month ? date_ : QDate());
  if (IsTimeGrid(view_)) {
    const QDateTime slot = At(day, workFirst_ / scale_ * scale_);
    SetSelectionPoints(slot, slot, false);
    // The bar counts pixels, so the slots before working hours are multiplied by the slot height.
    // This must follow ShowDays, which gives the bar the range and the layout the slot height of
    // the new view.
    verticalScrollBar()->setValue(workFirst_ / scale_ * layout_.SlotHeight());
  } else {
    SetSelectionPoints(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(0, 0)), true);
  }
}

void PlannerView::SetDate(const QDate& date) {
  if (!date.isValid()) return;
  date_ = date;
  // SetViewType takes its day from the selection, so the new date has to be selected first;
  // otherwise the view would stay at the old selection. In a time grid this day selection then
  // gives way to the first working slot.
  SetSelectionPoints(QDateTime(date, QTime(0, 0)), QDateTime(date, QTime(0, 0)), true);
  SetViewType(view_);
}

void PlannerView::SetToday() { SetDate(QDate::currentDate()); }

// Takes the two dates in either order. More than 7 days become a month view of whole weeks without
// a focus month: Thursday to the next Thursday, with weeks from Monday, shows 14 days. A shorter
// interval keeps the current view if that would show just these days, and otherwise becomes a day
// view with one entry in days_ for each date.
void PlannerView::SetDateInterval(const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid()) return;
  const QDate first = qMin(from, to);
  const QDate last = qMax(from, to);
  const int count = int(first.daysTo(last)) + 1;
  const QList<QDate> interval = DaysFrom(first, count);
  date_ = first;
  if (count > 7) {
    view_ = PlannerViewType::Month;
    const Qt::DayOfWeek weekStart = compressWeekend_ ? Qt::Monday : firstDay_;
    const QDate start = PlannerLayout::WeekStart(first, weekStart);
    ShowDays(DaysFrom(start, int(start.daysTo(PlannerLayout::WeekStart(last, weekStart).addDays(6))) + 1), QDate());
  } else if (view_ != PlannerViewType::Month && DaysFor(view_, first) == interval) {
    ShowDays(interval, QDate());
  } else {
    view_ = PlannerViewType::Day;
    ShowDays(interval, QDate());
  }
  if (IsTimeGrid(view_)) {
    const QDateTime slot = At(first, workFirst_ / scale_ * scale_);
    SetSelectionPoints(slot, slot, false);
  } else {
    SetSelectionPoints(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)), true);
  }
}

bool PlannerView::SetTimeScale(int minutes) {
  if (std::find(std::begin(kTimeScales), std::end(kTimeScales), minutes) == std::end(kTimeScales)) return false;
  // Remembers the time at the top, as the same pixel means another time once the scale changes.
  // With slots 20 pixels high, 480 pixels at a scale of 30 are minute 720; at a scale of 60 noon
  // is slot 12, so the bar goes to 240.
  const int topMinute = verticalScrollBar()->value() * scale_ / qMax(1, layout_.SlotHeight());
  scale_ = minutes;
  // Fits both ends to the new slots: 09:30 becomes 09:00 at a scale of 60.
  SetSelectionPoints(selection_.anchor, selection_.active, selection_.byDays);
  Relayout();
  verticalScrollBar()->setValue(topMinute / scale_ * layout_.SlotHeight());
  return true;
}

// The last minute is exclusive and may be 1440 for midnight. Hours that are empty, reversed or out
// of range are refused and the old ones stay.
bool PlannerView::SetWorkingHours(int firstMinute, int lastMinute) {
  if (firstMinute < 0 || lastMinute > kMinutesPerDay || firstMinute >= lastMinute) return false;
  workFirst_ = firstMinute;
  workLast_ = lastMinute;
  Relayout();
  return true;
}

void PlannerView::SetFirstDayOfWeek(Qt::DayOfWeek day) {
  firstDay_ = day;
  // A day view keeps its days because SetDateInterval may have given it several, which DaysFor
  // would cut down to one.
  ShowDays(view_ == PlannerViewType::Day ? days_ : DaysFor(view_, date_), focusMonth_);
}

void PlannerView::SetBackgroundColor(const QColor& colour) {
  background_ = colour;
  viewport()->update();
}

void PlannerView::SetShowEndTime(PlannerViewType view, bool show) {
  // The day views have no such choice: setting it there is ignored and reading it gives false.
  if (const int index = ListViewIndex(view); index >= 0) showEndTime_[index] = show;
  viewport()->update();
}

bool PlannerView::ShowEndTime(PlannerViewType view) const {
  const int index = ListViewIndex(view);
  return index >= 0 && showEndTime_[index];
}

void PlannerView::SetTimeAsClocks(PlannerViewType view, bool clocks) {
  if (const int index = ListViewIndex(view); index >= 0) timeAsClocks_[index] = clocks;
  viewport()->update();
}

bool PlannerView::TimeAsClocks(PlannerViewType view) const {
  const int index = ListViewIndex(view);
  return index >= 0 && timeAsClocks_[index];
}

void PlannerView::SetCompressWeekend(bool compress) {
  compressWeekend_ = compress;
  if (view_ == PlannerViewType::Month) ShowDays(DaysFor(view_, date_), date_);
}

void PlannerView::SetImages(const QList<QIcon>& images) {
  images_ = images;
  viewport()->update();
}

void PlannerView::SetClockIcons(const QList<QPixmap>& icons) {
  clockIcons_ = icons;
  viewport()->update();
}

// Items

void PlannerView::Reload() {
  items_.clear();
  // Asks for the time from the first day's midnight up to the midnight after the last day.
  if (source_ && !days_.isEmpty())
    items_ =
        source_->ItemsBetween(QDateTime(days_.first(), QTime(0, 0)), QDateTime(days_.last().addDays(1), QTime(0, 0)));
  // Items that were not fetched again leave the selection, so selectedItems_ names loaded items
  // only. Listeners hear of it only if the list really changed.
  QList<qint64> kept;
  for (qint64 id : selectedItems_)
    if (ItemById(id)) kept.append(id);
  SetSelectedItems(kept);
  Relayout();
}

// The pointer leads into items_ and is good only until the next Reload. Null means that the id is
// not among the items of the shown days.
const PlannerItem* PlannerView::ItemById(qint64 id) const {
  for (const PlannerItem& item : items_)
    if (item.id == id) return &item;
  return nullptr;
}

PlannerLayout::Options PlannerView::LayoutOptions() const {
  PlannerLayout::Options options;
  options.view = view_;
  options.days = days_;
  options.focusMonth = focusMonth_;
  options.timeScale = scale_;
  options.workFirst = workFirst_;
  options.workLast = workLast_;
  options.compressWeekend = compressWeekend_;
  options.font = font();
  options.size = viewport()->size();
  // Relayout asks for the options before UpdateScrollBar resets the bar, so the position left over
  // from a time grid must not reach a week or month layout.
  options.scroll = IsTimeGrid(view_) ? verticalScrollBar()->value() : 0;
  return options;
}

void PlannerView::Relayout() {
  // The preview of a drag is written into a copy; items_ keeps the stored times, and dropping the
  // preview is enough to undo it.
  drawn_ = items_;
  if (preview_)
    for (PlannerItem& item : drawn_)
      if (item.id == preview_->id) {
        item.start = preview_->newStart;
        item.end = preview_->newEnd;
      }
  layout_.Build(LayoutOptions(), drawn_);
  UpdateScrollBar();
  viewport()->update();
}

void PlannerView::UpdateScrollBar() {
  const bool grid = IsTimeGrid(view_);
  const Qt::ScrollBarPolicy policy = grid ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  QScrollBar* bar = verticalScrollBar();
  const int maximum = grid ? qMax(0, layout_.GridHeight() - layout_.GridViewport().height()) : 0;
  const int before = bar->value();
  // The scroll area must see the range change to show or hide its bar; the
  // scrolling it may cause is laid out here, once.
  settingRange_ = true;
  bar->setRange(0, maximum);
  bar->setPageStep(qMax(1, layout_.GridViewport().height()));
  bar->setSingleStep(qMax(1, layout_.SlotHeight()));
  settingRange_ = false;
  // Both the bar's value and the viewport's size feed the layout. If the maximum falls from 600 to
  // 400, a value of 600 is cut to 400; if the bar appears, the viewport gets narrower. Either way
  // the geometry just built is out of date.
  if (bar->value() != before || layout_.options().size != viewport()->size()) layout_.Build(LayoutOptions(), drawn_);
}

void PlannerView::EnsureTimeVisible(const QTime& time) {
  if (!IsTimeGrid(view_) || !time.isValid()) return;
  const int minute = (time.hour() * 60 + time.minute()) / scale_ * scale_;
  // Scrolls no further than needed to show the whole slot. At a scale of 30 with slots 20 pixels
  // high, 09:40 lies in the slot of minute 570, whose top is at 380; a grid 300 pixels high that
  // stands at 0 moves to 380 + 20 - 300 = 100.
  const int top = minute * layout_.SlotHeight() / scale_;
  const int visible = layout_.GridViewport().height();
  QScrollBar* bar = verticalScrollBar();
  if (top < bar->value())
    bar->setValue(top);
  else if (top + layout_.SlotHeight() > bar->value() + visible)
    bar->setValue(top + layout_.SlotHeight() - visible);
}

// Selection

int PlannerView::SelectionUnitMinutes() const { return selection_.byDays ? kMinutesPerDay : scale_; }

// The anchor stays where a selection began while the active end moves, so either may be the
// earlier one.
QDateTime PlannerView::SelectionStart() const { return qMin(selection_.anchor, selection_.active); }

QDateTime PlannerView::SelectionEnd() const {
  // Both ends name the start of a slot or day, so one unit is added to take in the last one: a
  // single slot at 09:00 with a scale of 30 ends at 09:30.
  return AddClockMinutes(qMax(selection_.anchor, selection_.active), SelectionUnitMinutes());
}

void PlannerView::SetSelection(const QDateTime& start, const QDateTime& end, bool allDay) {
  // Turns the exclusive end into a point within the last slot or day. 09:00 to 10:00 at a scale of
  // 30 gives 09:59, which is floored to 09:30, and SelectionEnd makes 10:00 of it again. An end
  // that is not after the start selects the one slot or day at the start.
  const QDateTime last = end > start ? AddClockMinutes(end, -1) : start;
  SetSelectionPoints(start, last, allDay);
}

// Every change of the slot or day selection passes through here, which keeps both ends on the
// start of a slot or day. The new selection is stored before the signal goes out, so a listener
// that asks for it gets the new one, and setting the same selection again is silent.
void PlannerView::SetSelectionPoints(const QDateTime& anchor, const QDateTime& active, bool byDays) {
  Selection selection;
  selection.byDays = byDays;
  selection.anchor = byDays ? QDateTime(anchor.date(), QTime(0, 0)) : FloorToScale(anchor, scale_);
  selection.active = byDays ? QDateTime(active.date(), QTime(0, 0)) : FloorToScale(active, scale_);
  const bool changed = selection.anchor != selection_.anchor || selection.active != selection_.active ||
                       selection.byDays != selection_.byDays;
  selection_ = selection;
  if (!changed) return;
  viewport()->update();
  emit SelectionChanged(SelectionStart(), SelectionEnd(), selection_.byDays);
}

void PlannerView::SelectHit(const PlannerHit& hit, bool extend) {
  const bool byDays = hit.area != PlannerArea::TimeSlot;
  const QDateTime point = byDays ? QDateTime(hit.date, QTime(0, 0)) : hit.slotStart;
  // A range needs two ends of the same kind. Extending from a slot to a whole day, or the other
  // way round, starts a new selection at the hit.
  if (extend && selection_.byDays == byDays)
    SetSelectionPoints(selection_.anchor, point, byDays);
  else
    SetSelectionPoints(point, point, byDays);
}

bool PlannerView::DaysSelectedOnly() const { return selection_.byDays || !IsTimeGrid(view_); }

void PlannerView::MoveSelection(int key, bool extend) {
  QDateTime active = selection_.active;
  bool byDays = selection_.byDays;
  if (IsTimeGrid(view_) && !byDays) {
    const int minute = MinuteOfDay(active);
    // The last slot that starts within the day: 1439 / 60 * 60 = 1380, or 23:00, at a scale of 60.
    // Up, Down and the page keys stop at the ends of the day; only Left and Right change the date.
    const int lastSlot = (kMinutesPerDay - 1) / scale_ * scale_;
    // A page is the number of whole slots that fit in the grid, at least one: 300 pixels with
    // slots of 20 make 15 slots, or 450 minutes at a scale of 30.
    const int page = qMax(1, layout_.GridViewport().height() / qMax(1, layout_.SlotHeight())) * scale_;
    switch (key) {
      case Qt::Key_Up:
        active = At(active.date(), qMax(0, minute - scale_));
        break;
      case Qt::Key_Down:
        active = At(active.date(), qMin(lastSlot, minute + scale_));
        break;
      case Qt::Key_PageUp:
        active = At(active.date(), qMax(0, minute - page));
        break;
      case Qt::Key_PageDown:
        active = At(active.date(), qMin(lastSlot, minute + page));
        break;
      case Qt::Key_Home:
        active = At(active.date(), workFirst_ / scale_ * scale_);
        break;
      case Qt::Key_End:
        // One minute is taken off because workLast_ is exclusive: work until 17:00, minute 1020,
        // at a scale of 30 gives 1019 / 30 * 30 = 990, the slot at 16:30.
        active = At(active.date(), qMax(0, (workLast_ - 1) / scale_ * scale_));
        break;
      case Qt::Key_Left:
        active = active.addDays(-1);
        break;
      case Qt::Key_Right:
        active = active.addDays(1);
        break;
      default:
        return;
    }
  } else if (IsTimeGrid(view_)) {
    switch (key) {
      case Qt::Key_Left:
        active = active.addDays(-1);
        break;
      case Qt::Key_Right:
        active = active.addDays(1);
        break;
      case Qt::Key_Down:
        // From the all-day strip into the time grid.
        active = At(active.date(), workFirst_ / scale_ * scale_);
        byDays = false;
        // The anchor is a whole day and cannot be one end of a range of slots, so the selection
        // starts afresh even with Shift held.
        extend = false;
        break;
      default:
        return;
    }
  } else {
    const bool month = view_ == PlannerViewType::Month;
    int days = 0;
    switch (key) {
      case Qt::Key_Left:
        days = month ? -1 : -3;
        break;
      case Qt::Key_Right:
        days = month ? 1 : 3;
        break;
      case Qt::Key_Up:
        days = month ? -7 : -1;
        break;
      case Qt::Key_Down:
        days = month ? 7 : 1;
        break;
      default:
        return;
    }
    active = active.addDays(days);
  }
  SetSelectionPoints(extend ? selection_.anchor : active, active, byDays);
  ClearItemSelection();
  FollowSelection();
}

// Shows the days that hold the selection's active end when it left them.
void PlannerView::FollowSelection() {
  const QDate day = selection_.active.date();
  // A month view also moves on when the day is in sight but belongs to a neighbouring month.
  // Without a focus month, as after SetDateInterval, it moves only when the day is not shown.
  if (!days_.contains(day) ||
      (view_ == PlannerViewType::Month && focusMonth_.isValid() && day.month() != focusMonth_.month())) {
    date_ = day;
    ShowDays(DaysFor(view_, date_), view_ == PlannerViewType::Month ? date_ : QDate());
  }
  if (!selection_.byDays) EnsureTimeVisible(selection_.active.time());
}

void PlannerView::SetSelectedItems(const QList<qint64>& ids) {
  if (ids == selectedItems_) return;
  selectedItems_ = ids;
  viewport()->update();
  emit ItemSelectionChanged(selectedItems_);
}

// Ids that are not loaded are ignored, and adding an item that is already selected does not list
// it twice.
void PlannerView::SelectItem(qint64 id, bool addToSelection) {
  if (!ItemById(id)) return;
  QList<qint64> ids = addToSelection ? selectedItems_ : QList<qint64>();
  if (!ids.contains(id)) ids.append(id);
  SetSelectedItems(ids);
}

void PlannerView::ClearItemSelection() { SetSelectedItems({}); }

// Painting and geometry

void PlannerView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // PlannerPainter keeps a reference to this and not a copy, so it has to live until Paint
  // returns.
  PlannerPainter::Look look;
  look.palette = palette();
  look.background = background_;
  look.selectionStart = SelectionStart();
  look.selectionEnd = SelectionEnd();
  look.selectionAllDay = selection_.byDays;
  look.selectedItems = selectedItems_;
  look.today = QDate::currentDate();
  look.showEndTime = ShowEndTime(view_);
  look.timeAsClocks = TimeAsClocks(view_);
  look.images = images_;
  look.clockIcons = clockIcons_;
  PlannerPainter(painter, layout_, drawn_, look).Paint();
}

void PlannerView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
}

void PlannerView::scrollContentsBy(int, int) {
  // Scrolling builds the layout anew at the new position instead of shifting pixels. While
  // UpdateScrollBar sets the range this is held back, as it would start a Relayout inside the one
  // under way.
  if (!settingRange_) Relayout();
}

// Mouse

void PlannerView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Pressing another button during a drag must not drop the drag.
  if (press_ && press_->dragging) return;
  press_.reset();
  const QPoint point = event->position().toPoint();
  const PlannerHit hit = layout_.HitTest(point);
  const bool toggle = event->modifiers() & Qt::ControlModifier;
  if (event->button() != Qt::LeftButton) return;
  if (hit.IsItem()) {
    if (toggle) {
      QList<qint64> ids = selectedItems_;
      if (!ids.removeOne(hit.itemId)) ids.append(hit.itemId);
      SetSelectedItems(ids);
      return;
    }
    // Pressing an item that is already selected keeps the whole selection.
    if (!selectedItems_.contains(hit.itemId)) SetSelectedItems({hit.itemId});
    const PlannerItem* item = ItemById(hit.itemId);
    if (readOnly_ || !item) return;
    // Week and month views show no slots to aim at and long items span days, so these are dragged
    // by whole days; other items move in steps of the scale.
    const bool byDays = !IsTimeGrid(view_) || item->IsLong();
    // This only prepares a drag. It begins in mouseMoveEvent once the pointer has gone far enough,
    // so a plain click moves nothing.
    press_ = Press{point, hit, false, PlannerDrag(*item, hit.part, layout_.PositionAt(point, !byDays), byDays, scale_),
                   false};
    return;
  }
  if (hit.area == PlannerArea::More) {
    // Set before SetDate, which passes view_ on to SetViewType. ShowDays still notices the switch,
    // since it compares with the view of the last layout.
    view_ = PlannerViewType::Day;
    SetDate(hit.date);
    return;
  }
  ClearItemSelection();
  if (hit.area == PlannerArea::TimeSlot || hit.area == PlannerArea::AllDay || hit.area == PlannerArea::Header ||
      hit.area == PlannerArea::Day) {
    SelectHit(hit, event->modifiers() & Qt::ShiftModifier);
    press_ = Press{point, hit, true, std::nullopt, false};
  }
}

void PlannerView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (!press_) {
    const PlannerHit hit = layout_.HitTest(point);
    const bool edge = hit.IsItem() && hit.part != PlannerItemPart::Body && !readOnly_;
    const bool vertical = hit.area == PlannerArea::Item && hit.slotStart.time() != QTime(0, 0);
    viewport()->setCursor(!edge ? Qt::ArrowCursor
                                : (IsTimeGrid(view_) && vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor));
    return;
  }
  // Comes before the positions are read: scrolling lays the grid out again, and PositionAt must
  // answer for what is then under the pointer.
  ScrollTowards(point);
  if (press_->selecting) {
    const PlannerHit position = layout_.PositionAt(point, !selection_.byDays);
    const QDateTime active = selection_.byDays ? QDateTime(position.date, QTime(0, 0)) : position.slotStart;
    if (active.isValid()) SetSelectionPoints(selection_.anchor, active, selection_.byDays);
    return;
  }
  if (!press_->drag) return;
  // Once a drag has begun the distance no longer counts, so an item can be brought back close to
  // where it was picked up.
  if (!press_->dragging && (point - press_->point).manhattanLength() < QApplication::startDragDistance()) return;
  press_->dragging = true;
  preview_ = press_->drag->ChangeAt(layout_.PositionAt(point, !press_->drag->ByDays()));
  Relayout();
}

// A selection or drag in the time grid that reaches past its top or bottom
// scrolls it a slot further.
void PlannerView::ScrollTowards(const QPoint& point) {
  const QRect grid = layout_.GridViewport();
  if (!IsTimeGrid(view_) || grid.isEmpty()) return;
  const bool inGrid = press_->selecting ? !selection_.byDays : (press_->drag && !press_->drag->ByDays());
  if (!inGrid) return;
  if (point.y() < grid.top())
    verticalScrollBar()->setValue(verticalScrollBar()->value() - layout_.SlotHeight());
  else if (point.y() > grid.bottom())
    verticalScrollBar()->setValue(verticalScrollBar()->value() + layout_.SlotHeight());
}

void PlannerView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (press_ && press_->dragging)
    FinishDrag();
  else
    press_.reset();
}

void PlannerView::FinishDrag() {
  // The change is copied and the drag state cleared before the signal, so a listener that calls
  // Refresh finds no drag in progress. A drop at the old times is not reported. Reload then shows
  // what the source holds, so a change it did not take up springs back.
  const std::optional<PlannerItemChange> change = preview_;
  press_.reset();
  preview_.reset();
  if (change && (change->newStart != change->oldStart || change->newEnd != change->oldEnd)) emit ItemChanged(*change);
  Reload();
}

void PlannerView::CancelPress() {
  press_.reset();
  preview_.reset();
  Relayout();
}

void PlannerView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  press_.reset();
  const PlannerHit hit = layout_.HitTest(event->position().toPoint());
  if (hit.IsItem()) {
    emit ItemOpenRequested(hit.itemId);
    return;
  }
  // A month day's caption only names the day.
  if (readOnly_ || (view_ == PlannerViewType::Month && hit.area == PlannerArea::Header)) return;
  if (hit.area == PlannerArea::TimeSlot) {
    const bool inside = !selection_.byDays && hit.slotStart >= SelectionStart() && hit.slotStart < SelectionEnd();
    // The clicked slot is selected unless the selection already holds it, so the requested times
    // cover it in either case.
    if (!inside) SelectHit(hit, false);
    emit NewItemRequested(SelectionStart(), SelectionEnd(), false);
  } else if (hit.area == PlannerArea::AllDay || hit.area == PlannerArea::Header || hit.area == PlannerArea::Day) {
    const QDateTime day(hit.date, QTime(0, 0));
    const bool inside = selection_.byDays && day >= SelectionStart() && day < SelectionEnd();
    if (!inside) SelectHit(hit, false);
    emit NewItemRequested(SelectionStart(), SelectionEnd(), true);
  }
}

void PlannerView::contextMenuEvent(QContextMenuEvent* event) {
  if (press_ && press_->dragging) return;
  const PlannerHit hit = layout_.HitTest(event->pos());
  if (hit.IsItem()) {
    // A menu opened on one of several selected items keeps them all, so that a command can act on
    // the whole group. In the same way, a click inside the selected slots or days leaves that
    // range alone.
    if (!selectedItems_.contains(hit.itemId)) SetSelectedItems({hit.itemId});
  } else if (hit.area == PlannerArea::TimeSlot || hit.area == PlannerArea::AllDay || hit.area == PlannerArea::Day ||
             hit.area == PlannerArea::Header) {
    ClearItemSelection();
    const bool byDays = hit.area != PlannerArea::TimeSlot;
    const QDateTime point = byDays ? QDateTime(hit.date, QTime(0, 0)) : hit.slotStart;
    if (selection_.byDays != byDays || point < SelectionStart() || point >= SelectionEnd()) SelectHit(hit, false);
  }
  emit ContextMenuRequested(hit, event->globalPos());
}

void PlannerView::wheelEvent(QWheelEvent* event) {
  if (IsTimeGrid(view_)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Qt reports 120 for one notch of a common wheel, positive when turned away from the user, which
  // goes back in time: 240 moves a week view 14 days back. The selection stays where it is.
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0) return;
  date_ = view_ == PlannerViewType::Month ? date_.addMonths(-steps) : date_.addDays(-7 * steps);
  ShowDays(DaysFor(view_, date_), view_ == PlannerViewType::Month ? date_ : QDate());
}

// Keys and commands

void PlannerView::keyPressEvent(QKeyEvent* event) {
  // During a drag keys have no effect other than Escape, so a command cannot change the items or
  // days under it.
  if (press_ && press_->dragging) {
    if (event->key() == Qt::Key_Escape) CancelPress();
    return;
  }
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::Paste)) return Paste();
  const int key = event->key();
  if (key == Qt::Key_Delete) return DeleteSelected();
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      MoveSelection(key, extend);
      return;
    default:
      break;
  }
  const QString text = event->text();
  // Enter or a plain letter or digit opens the selected item if there is exactly one, and
  // otherwise asks for a new one at the selection. With Ctrl or Alt held, a character is left to
  // the base class.
  const bool typed = key == Qt::Key_Return || key == Qt::Key_Enter ||
                     (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
                      text.at(0).isLetterOrNumber());
  if (!typed || readOnly_) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (selectedItems_.size() == 1)
    emit ItemOpenRequested(selectedItems_.first());
  else
    emit NewItemRequested(SelectionStart(), SelectionEnd(), DaysSelectedOnly());
}

// The commands remove or insert nothing here; they only pass on the ids or the selected times. A
// read-only view still allows Copy.
void PlannerView::Cut() {
  if (!readOnly_ && !selectedItems_.isEmpty()) emit CutRequested(selectedItems_);
}

void PlannerView::Copy() {
  if (!selectedItems_.isEmpty()) emit CopyRequested(selectedItems_);
}

void PlannerView::Paste() {
  if (!readOnly_) emit PasteRequested(SelectionStart(), SelectionEnd(), selection_.byDays);
}

void PlannerView::DeleteSelected() {
  if (!readOnly_ && !selectedItems_.isEmpty()) emit DeleteRequested(selectedItems_);
}

// Tooltips

void PlannerView::SetMaxToolTipWidth(int pixels) { maxToolTipWidth = std::max(0, pixels); }
int PlannerView::MaxToolTipWidth() { return maxToolTipWidth; }

std::optional<PlannerToolTip> PlannerView::ToolTipAt(const QPoint& point) const {
  const PlannerHit hit = layout_.HitTest(point);
  const PlannerItem* item = hit.IsItem() ? ItemById(hit.itemId) : nullptr;
  if (!item) return std::nullopt;
  PlannerToolTip standard;
  standard.title = TimesOf(*item) + "  " + item->subject;
  standard.description = item->location;
  // The source is handed the standard tip and decides what is shown; without a source the standard
  // one is used.
  return source_ ? source_->ToolTip(*item, standard) : standard;
}

bool PlannerView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // No tip appears while a button press is being followed, where it would cover the selection or
  // the dragged item.
  const std::optional<PlannerToolTip> tip = showToolTips_ && !press_ ? ToolTipAt(help->pos()) : std::nullopt;
  if (tip)
    QToolTip::showText(help->globalPos(), ToolTipHtml(*tip), viewport());
  else
    QToolTip::hideText();
  // The event counts as handled even without a tip, so the base class does not see it.
  return true;
}
