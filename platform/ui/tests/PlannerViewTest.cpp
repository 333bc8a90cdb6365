/*
 * Drives a planner view with mouse clicks, drags and key presses over a fixed set of appointments
 * in March 2026, and checks what it shows, selects and reports. Most tests first call Show with a
 * view type and a day, then take points and rectangles from Layout() and compare them with what
 * Hit, the selection or the drawn texts give back. Expected positions thus come from the planner's
 * own geometry and not from fixed pixels. Since scrolling, scale and view type move that geometry,
 * rectangles have to be read after the change they are meant to check.
 */
#include <QLocale>
#include <QScrollBar>
#include <functional>

#include "PlannerViewFixture.h"
#include "testing/gui/DrawnTexts.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// The 9th is a Monday. A number outside 1 to 31 gives an invalid QDate, so days of other months
// are written out with QDate itself.
QDate Day(int day) { return QDate(2026, 3, day); }

// Steps with addDays, so a run may cross month ends: 42 days from 23 February 2026 end on 5 April.
// A count of 0 gives an empty list.
QList<QDate> Days(const QDate& first, int count) {
  QList<QDate> days;
  for (int i = 0; i < count; ++i) days.append(first.addDays(i));
  return days;
}

// A point found by the planner's geometry and what must lie under it.
struct Probe {
  // The parameters hide the members of the same name, so each std::move here takes from the
  // parameter. Leaving out id and slot gives 0 and an invalid time.
  Probe(const char* label, std::function<QPoint()> point, PlannerArea area, qint64 id = 0, QDateTime slot = {})
      : label(label), point(std::move(point)), area(area), id(id), slot(std::move(slot)) {}

  // Just the pointer is kept, so the text must outlive the probe, as string literals do.
  const char* label;
  // Called when the probe is checked and not when the list is built, so the point fits the layout
  // as it stands at that moment.
  std::function<QPoint()> point;
  PlannerArea area;
  // Compared for probes of area Item alone; the other areas leave it 0.
  qint64 id;
  QDateTime slot;  // compared when valid
};

class PlannerViewTest : public PlannerViewFixture {
 protected:
  // Finds each point and hits it at once, before the next point is worked out. The checks are
  // EXPECTs, so one wrong probe does not hide the results of those after it.
  void ExpectProbes(const QList<Probe>& probes) {
    for (const Probe& probe : probes) {
      const PlannerHit hit = Hit(probe.point());
      EXPECT_EQ(hit.area, probe.area) << probe.label;
      if (probe.area == PlannerArea::Item) {
        EXPECT_EQ(hit.itemId, probe.id) << probe.label;
      }
      if (probe.slot.isValid()) {
        EXPECT_EQ(hit.slotStart, probe.slot) << probe.label;
      }
    }
  }
  // The item is drawn in one segment per day given, each inside that day's box.
  void ExpectSegmentsIn(qint64 id, const QList<int>& days) {
    // Segment i is held against days[i], so the rectangles must come in the order of the days.
    const QList<QRect> segments = Layout().ItemRects(id);
    // Guards the indexing below. A failed ASSERT returns from this helper but not from the test
    // that called it, which goes on with its next line.
    ASSERT_EQ(segments.size(), days.size()) << "item " << id;
    for (int i = 0; i < days.size(); ++i)
      EXPECT_TRUE(Layout().DayRect(Day(days[i])).contains(segments[i])) << "item " << id << " day " << days[i];
  }
  // One bar from the first day's column or cell to the last one's.
  void ExpectBar(qint64 id, int first, int last, bool cells) {
    const QList<QRect> segments = Layout().ItemRects(id);
    // The bar must be one unbroken rectangle, so this helper suits items that stay within one
    // week's row.
    ASSERT_EQ(segments.size(), 1) << "item " << id;
    // Month cells are measured by DayRect; for bars in the strip above the time grid the header
    // gives the column's left and right edges.
    const QRect from = cells ? Layout().DayRect(Day(first)) : Layout().HeaderRect(Day(first));
    const QRect to = cells ? Layout().DayRect(Day(last)) : Layout().HeaderRect(Day(last));
    EXPECT_GE(segments[0].left(), from.left()) << "item " << id;
    // The bar may stand in by up to 4 pixels at either end. A bar that is a whole column too short
    // or too long falls outside these limits.
    EXPECT_LE(segments[0].left(), from.left() + 4) << "item " << id;
    EXPECT_LE(segments[0].right(), to.right()) << "item " << id;
    EXPECT_GE(segments[0].right(), to.right() - 4) << "item " << id;
  }
};

// Items 1 (9:00 to 10:00), 2 (9:30 to 11:00) and 3 (one slot from 9:30) overlap, so they share the
// column in thirds. The probes aim at 0.15, 0.5 and 0.85 of its width, one in each third. At 10:00
// the left third is free again although item 2 still runs, and hits the slot itself.
TEST_F(PlannerViewTest, DayViewPutsItemsInTheirSlotsAndOverlappingOnesSideBySide) {
  Show(PlannerViewType::Day);
  EXPECT_EQ(view_.ShownDays(), QList<QDate>{Day(9)});
  // The grid opens at the start of the working hours, unless the end of the
  // day comes into view first.
  const int lastTop = Layout().GridViewport().bottom() + 1 - Layout().SlotHeight();
  // bottom() is the last row inside a QRect, hence the + 1 in lastTop: with rows 100 to 499 in
  // view and slots 20 high, the 23:30 slot has to start at 480 to end the grid exactly.
  EXPECT_TRUE(Layout().SlotRect(March(9, 9)).top() == Layout().GridViewport().top() ||
              Layout().SlotRect(March(9, 23, 30)).top() == lastTop);
  // In either case the 9:00 slot has to be in view.
  EXPECT_TRUE(Layout().GridViewport().contains(Layout().SlotRect(March(9, 9)).topLeft()));
  ExpectProbes({
      {"first of three at 9:00", [&] { return InSlot(March(9, 9), 0.15); }, PlannerArea::Item, 1},
      {"second at 9:30", [&] { return InSlot(March(9, 9, 30), 0.5); }, PlannerArea::Item, 2},
      {"third at 9:30", [&] { return InSlot(March(9, 9, 30), 0.85); }, PlannerArea::Item, 3},
      {"free beside the meeting at 10:00", [&] { return InSlot(March(9, 10), 0.15); }, PlannerArea::TimeSlot, 0,
       March(9, 10)},
      {"the meeting still at 10:30", [&] { return InSlot(March(9, 10, 30), 0.5); }, PlannerArea::Item, 2},
      {"after the meeting", [&] { return InSlot(March(9, 11), 0.5); }, PlannerArea::TimeSlot, 0, March(9, 11)},
      {"early morning", [&] { return InSlot(March(9, 6, 30), 0.5); }, PlannerArea::TimeSlot, 0, March(9, 6, 30)},
      {"the day's caption", [&] { return InHeader(9); }, PlannerArea::Header, 0, March(9)},
      {"the empty all-day strip", [&] { return InAllDay(9); }, PlannerArea::AllDay, 0, March(9)},
      {"the time bar at 12:00", [&] { return QPoint(Layout().TimeBar().center().x(), InSlot(March(9, 12)).y()); },
       PlannerArea::TimeBar, 0, March(9, 12)},
  });

  // Scrolling moves the slots and the items with them, so the time is brought into view before any
  // of the rectangles compared below is read.
  view_.EnsureTimeVisible(QTime(9, 0));
  const QRect first = Layout().ItemRects(1).value(0);
  const QRect second = Layout().ItemRects(2).value(0);
  const QRect third = Layout().ItemRects(3).value(0);
  EXPECT_EQ(first.top(), Layout().SlotRect(March(9, 9)).top());
  // The + 1 turns the last row inside the item into the first row after it: the item ends exactly
  // where the 10:00 slot begins, with no gap and no overlap.
  EXPECT_EQ(first.bottom() + 1, Layout().SlotRect(March(9, 10)).top());
  EXPECT_EQ(second.top(), Layout().SlotRect(March(9, 9, 30)).top());
  EXPECT_EQ(second.bottom() + 1, Layout().SlotRect(March(9, 11)).top());
  EXPECT_EQ(third.height(), Layout().SlotHeight());
  EXPECT_LT(first.right(), second.left());
  EXPECT_LT(second.right(), third.left());
  // A width that does not divide by three leaves columns that differ by a pixel.
  EXPECT_LE(qAbs(first.width() - third.width()), 1);
  // Three columns give about a third each, 200 of 600 pixels, where a split into four would give
  // no more than 150.
  EXPECT_GT(first.width(), Layout().SlotRect(March(9, 9)).width() / 4);
}

// Items 4 (10th to 12th) and 5 (11th to 13th) overlap, so each needs a lane of its own in the
// strip. The bar probes take x from a day's header and y from the middle of the item's bar. The
// same height on Monday, before item 4 begins, must hit the bare strip.
TEST_F(PlannerViewTest, WorkWeekViewShowsMondayToFridayWithLongItemsInTheAllDayStrip) {
  Show(PlannerViewType::WorkWeek, 11);
  // The 11th is a Wednesday; the view goes back to that week's Monday.
  EXPECT_EQ(view_.ShownDays(), Days(Day(9), 5));
  ExpectBar(4, 10, 12, false);
  ExpectBar(5, 11, 13, false);
  EXPECT_TRUE(Layout().ItemRects(8).isEmpty());  // Saturday is not shown
  ExpectProbes({
      {"lunch on Wednesday", [&] { return InSlot(March(11, 12, 30), 0.3); }, PlannerArea::Item, 6},
      {"the assessment centre all Thursday", [&] { return InSlot(March(12, 16), 0.3); }, PlannerArea::Item, 9},
      {"Tuesday's short call", [&] { return InSlot(March(10, 11), 0.3); }, PlannerArea::Item, 10},
      {"the review on Friday", [&] { return InSlot(March(13, 16, 30), 0.3); }, PlannerArea::Item, 7},
      {"Friday morning is free", [&] { return InSlot(March(13, 9), 0.3); }, PlannerArea::TimeSlot, 0, March(13, 9)},
      {"the fair's bar on Wednesday",
       [&] { return QPoint(InHeader(11).x(), Layout().ItemRects(4).value(0).center().y()); }, PlannerArea::Item, 4},
      {"the conference's bar on Friday",
       [&] { return QPoint(InHeader(13).x(), Layout().ItemRects(5).value(0).center().y()); }, PlannerArea::Item, 5},
      {"the fair's lane on Monday is the strip",
       [&] { return QPoint(InHeader(9).x(), Layout().ItemRects(4).value(0).center().y()); }, PlannerArea::AllDay, 0,
       March(9)},
  });
}

TEST_F(PlannerViewTest, WeekViewListsEachDaysItemsInItsBox) {
  Show(PlannerViewType::Week, 12);
  EXPECT_EQ(view_.ShownDays(), Days(Day(9), 7));
  ExpectSegmentsIn(1, {9});
  ExpectSegmentsIn(2, {9});
  ExpectSegmentsIn(3, {9});
  // Here an item of several days is listed once in each day's box, unlike the single bar of the
  // work week and month views.
  ExpectSegmentsIn(4, {10, 11, 12});
  ExpectSegmentsIn(5, {11, 12, 13});
  ExpectSegmentsIn(8, {14});
  for (qint64 id : {1, 2, 3, 6, 7, 8, 9, 10}) EXPECT_EQ(Hit(InItem(id)).itemId, id) << id;
  ExpectProbes({
      {"empty Sunday", [&] { return InDay(15); }, PlannerArea::Day, 0, March(15)},
      {"Tuesday's caption", [&] { return InHeader(10); }, PlannerArea::Header, 0, March(10)},
  });
  // The weekend shares the last box: Saturday above Sunday.
  EXPECT_EQ(Layout().DayRect(Day(14)).left(), Layout().DayRect(Day(15)).left());
  EXPECT_LT(Layout().DayRect(Day(14)).bottom(), Layout().DayRect(Day(15)).top());

  // With weeks starting on Sunday, the week around the 12th runs from the 8th to the 14th, and the
  // 15th drops out.
  view_.SetFirstDayOfWeek(Qt::Sunday);
  EXPECT_EQ(view_.ShownDays(), Days(Day(8), 7));
}

TEST_F(PlannerViewTest, MonthViewRunsItemsOfSeveralDaysAsBarsAcrossTheWeek) {
  Show(PlannerViewType::Month, 12);
  // March 2026 starts on a Sunday and ends on a Tuesday: six weeks from Monday 23 February.
  EXPECT_EQ(view_.ShownDays(), Days(QDate(2026, 2, 23), 42));
  ExpectBar(4, 10, 12, true);
  ExpectBar(5, 11, 13, true);
  ExpectSegmentsIn(1, {9});
  ExpectSegmentsIn(8, {14});
  for (qint64 id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(Hit(InItem(id)).itemId, id) << id;
  ExpectProbes({
      {"an empty day", [&] { return InDay(20); }, PlannerArea::Day, 0, March(20)},
      {"a day's caption", [&] { return InHeader(9); }, PlannerArea::Header, 0, March(9)},
      {"the weekday names", [&] { return Layout().WeekdayNames().center(); }, PlannerArea::Nowhere},
  });

  // Saturday and Sunday now share a cell, one above the other. The Saturday item must stay in the
  // upper part, and a hit in the lower part must still give Sunday's date.
  view_.SetCompressWeekend(true);
  EXPECT_EQ(Layout().DayRect(Day(14)).left(), Layout().DayRect(Day(15)).left());
  EXPECT_LT(Layout().DayRect(Day(14)).bottom(), Layout().DayRect(Day(15)).top());
  ExpectSegmentsIn(8, {14});
  EXPECT_EQ(Hit(InDay(15)).date, Day(15));
}

// Twelve items of 45 minutes, with ids 107 to 118 after their starting hours, are more than one
// box holds. How many fit depends on the box height, so the test fixes the sum of shown and hidden
// items and not either number: 5 shown would need 7 hidden.
TEST_F(PlannerViewTest, ADayWithMoreItemsThanRoomShowsTheMoreMarkThatOpensTheDay) {
  for (int hour = 7; hour < 19; ++hour)
    source_.items.append(MakeItem(100 + hour, QString("Slot %1").arg(hour), March(18, hour), March(18, hour, 45)));
  // The month view comes last and is still showing after the loop; the click below lands on its
  // mark.
  for (PlannerViewType type : {PlannerViewType::Week, PlannerViewType::Month}) {
    Show(type, 18);
    ASSERT_FALSE(Layout().MoreRect(Day(18)).isNull());
    EXPECT_TRUE(Layout().MoreRect(Day(17)).isNull());
    int shown = 0;
    // An item without room has no rectangle and adds 0; a shown one adds 1.
    for (int hour = 7; hour < 19; ++hour) shown += Layout().ItemRects(100 + hour).size();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 12);
    int hidden = 0;
    for (const PlannerLayout::DayBox& box : Layout().boxes())
      if (box.date == Day(18)) hidden = box.hiddenItems;
    EXPECT_EQ(shown + hidden, 12);
    // The first hours are the ones shown.
    EXPECT_EQ(Layout().ItemRects(107).size(), 1);
    EXPECT_TRUE(Layout().ItemRects(118).isEmpty());
    EXPECT_EQ(Hit(Layout().MoreRect(Day(18)).center()).area, PlannerArea::More);
    WindowSnapshots::Save(&view_, type == PlannerViewType::Week ? "week-more" : "month-more");
  }
  Click(Layout().MoreRect(Day(18)).center());
  EXPECT_EQ(view_.ViewType(), PlannerViewType::Day);
  EXPECT_EQ(view_.ShownDays(), QList<QDate>{Day(18)});
}

TEST_F(PlannerViewTest, ADateIntervalShowsJustThoseDays) {
  // The ends come in the wrong order on purpose: the interval must be read as the 3rd to the 5th,
  // three days.
  view_.SetDateInterval(Day(5), Day(3));
  EXPECT_EQ(view_.ViewType(), PlannerViewType::Day);
  EXPECT_EQ(view_.ShownDays(), Days(Day(3), 3));
  view_.SetViewType(PlannerViewType::WorkWeek);
  // Monday to Friday fits the work week, so the view type stays.
  view_.SetDateInterval(Day(9), Day(13));
  EXPECT_EQ(view_.ViewType(), PlannerViewType::WorkWeek);
  // Nineteen days are too many for day columns. The month view takes over and fills up whole
  // weeks, Monday the 2nd to Sunday the 22nd, which makes 21 days.
  view_.SetDateInterval(Day(2), Day(20));
  EXPECT_EQ(view_.ViewType(), PlannerViewType::Month);
  EXPECT_EQ(view_.ShownDays(), Days(Day(2), 21));
}

// Key presses and clicks after each of which the selection is [start, end).
struct SelectionStep {
  const char* label;
  std::function<void()> act;
  QDateTime start;
  // The first moment after the selection: one slot at 9:00 ends at 9:30, and a selected 10 March
  // ends at the start of 11 March.
  QDateTime end;
  bool allDay;
};

// Each step starts from the selection the step before it left, so steps cannot be reordered or
// dropped without working out the later ones again.
TEST_F(PlannerViewTest, SlotsAndDaysAreSelectedWithTheMouseAndTheKeys) {
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&view_, k, modifiers); };
  Show(PlannerViewType::Day);
  const QPoint at14 = InSlot(March(9, 14));
  const QPoint at15 = InSlot(March(9, 15));
  // A drag takes in the slots at both of its ends, so 15:00 up to 14:00 gives 14:00 to 15:30. A
  // plain arrow key goes on from the slot reached last, here 14:00, and shrinks the selection to
  // the one slot it lands on, 14:30.
  const QList<SelectionStep> daySteps = {
      {"click a slot", [&] { Click(InSlot(March(9, 9), 0.95)); }, March(9, 9), March(9, 9, 30), false},
      {"shift-click a later one", [&] { Click(InSlot(March(9, 10, 30), 0.95), Qt::ShiftModifier); }, March(9, 9),
       March(9, 11), false},
      {"drag from 15:00 up to 14:00", [&] { Drag(at15, at14); }, March(9, 14), March(9, 15, 30), false},
      {"down", [&] { key(Qt::Key_Down); }, March(9, 14, 30), March(9, 15), false},
      {"shift-down twice",
       [&] {
         // With Shift the start stays at 14:30 and the end moves a slot per key: 15:00, 15:30,
         // 16:00. The Up key after it starts from the last slot, 15:30, and lands on 15:00.
         key(Qt::Key_Down, Qt::ShiftModifier);
         key(Qt::Key_Down, Qt::ShiftModifier);
       },
       March(9, 14, 30), March(9, 16), false},
      {"up", [&] { key(Qt::Key_Up); }, March(9, 15), March(9, 15, 30), false},
      {"right goes to the next day", [&] { key(Qt::Key_Right); }, March(10, 15), March(10, 15, 30), false},
      {"home: the first working slot", [&] { key(Qt::Key_Home); }, March(10, 9), March(10, 9, 30), false},
      {"end: the last working slot", [&] { key(Qt::Key_End); }, March(10, 17, 30), March(10, 18), false},
      {"click the all-day strip", [&] { Click(InAllDay(10)); }, March(10), March(11), true},
      {"down from the strip into the grid", [&] { key(Qt::Key_Down); }, March(10, 9), March(10, 9, 30), false},
  };
  for (const SelectionStep& step : daySteps) {
    step.act();
    EXPECT_EQ(view_.SelectionStart(), step.start) << step.label;
    EXPECT_EQ(view_.SelectionEnd(), step.end) << step.label;
    EXPECT_EQ(view_.IsSelectionAllDay(), step.allDay) << step.label;
  }
  // The Right key left the 9th, and the one-day view has followed the selection to the 10th.
  EXPECT_EQ(view_.ShownDays(), QList<QDate>{Day(10)});

  Show(PlannerViewType::Month, 11);
  // Items 4, 5 and 6 lie on the 11th, so the click goes a third of the cell's height below InDay's
  // point to reach the day itself. Shift-Left keeps the 18th and adds the 17th, giving 17 to 19
  // March with the end left out.
  const QList<SelectionStep> monthSteps = {
      {"click a day", [&] { Click(InDay(11) + QPoint(0, Layout().DayRect(Day(11)).height() / 3)); }, March(11),
       March(12), true},
      {"down: a week later", [&] { key(Qt::Key_Down); }, March(18), March(19), true},
      {"shift-left", [&] { key(Qt::Key_Left, Qt::ShiftModifier); }, March(17), March(19), true},
      {"up three weeks leaves March",
       [&] {
         // Each key goes back a week from the 17th, the day reached last: the 10th, the 3rd, then
         // 24 February.
         for (int i = 0; i < 3; ++i) key(Qt::Key_Up);
       },
       QDateTime(QDate(2026, 2, 24), QTime(0, 0)), QDateTime(QDate(2026, 2, 25), QTime(0, 0)), true},
  };
  for (const SelectionStep& step : monthSteps) {
    step.act();
    EXPECT_EQ(view_.SelectionStart(), step.start) << step.label;
    EXPECT_EQ(view_.SelectionEnd(), step.end) << step.label;
    EXPECT_EQ(view_.IsSelectionAllDay(), step.allDay) << step.label;
  }
  // 1 February 2026 is a Sunday, so its week begins on Monday 26 January.
  EXPECT_EQ(view_.ShownDays().first(), QDate(2026, 1, 26));  // February's weeks

  // In this view Down goes to the next day, 11th to 12th, while Right goes three days on, 12th to
  // 15th.
  Show(PlannerViewType::Week, 11);
  key(Qt::Key_Down);
  EXPECT_EQ(view_.SelectionStart(), March(12));
  key(Qt::Key_Right);
  EXPECT_EQ(view_.SelectionStart(), March(15));
}

TEST_F(PlannerViewTest, SelectingPastTheTopOfTheGridScrollsItASlotAMove) {
  Show(PlannerViewType::Day, 10);
  QScrollBar* bar = view_.verticalScrollBar();
  const int slotHeight = Layout().SlotHeight();
  // There must be two slots above the rows in view, or the two moves below could not both scroll.
  ASSERT_GE(bar->value(), 2 * slotHeight);
  const int scrolled = bar->value();
  const QPoint nine = InSlot(March(10, 9));
  const QPoint above(nine.x(), Layout().GridViewport().top() - 5);
  Press(nine);
  // The pointer rests on one spot above the grid, yet each move event scrolls by one more slot.
  MoveTo(above);
  MoveTo(above);
  Release(above);
  EXPECT_EQ(bar->value(), scrolled - 2 * slotHeight);
  // The selection reaches the slot at the top of the grid.
  const int topSlot = (scrolled - 2 * slotHeight) / slotHeight;
  // With slots 20 high and the bar at 360, two moves leave it at 320. That is slot 16, so the
  // selection starts at 16 times 30 minutes, 8:00. It still ends at 9:30, because the 9:00 slot
  // where the button went down stays selected.
  EXPECT_EQ(view_.SelectionStart(), March(10, 0).addSecs(topSlot * 30 * 60));
  EXPECT_EQ(view_.SelectionEnd(), March(10, 9, 30));
}

TEST_F(PlannerViewTest, ClickingItemsSelectsThemAndControlAddsOne) {
  Show(PlannerViewType::Day);
  QList<QList<qint64>> reported;
  QObject::connect(&view_, &PlannerView::ItemSelectionChanged, [&](const QList<qint64>& ids) { reported.append(ids); });
  Click(InSlot(March(9, 9), 0.15));
  Click(InSlot(March(9, 9, 30), 0.85), Qt::ControlModifier);
  EXPECT_EQ(view_.SelectedItems(), (QList<qint64>{1, 3}));
  // A second Control-click on a selected item takes it out again and leaves the others.
  Click(InSlot(March(9, 9, 30), 0.85), Qt::ControlModifier);
  EXPECT_EQ(view_.SelectedItems(), (QList<qint64>{1}));
  // Nothing is planned at 14:00; a click on a free slot clears the selection of items.
  Click(InSlot(March(9, 14)));
  EXPECT_TRUE(view_.SelectedItems().isEmpty());
  // Four clicks make four reports, each holding the whole selection after the click and not just
  // what changed.
  EXPECT_EQ(reported, (QList<QList<qint64>>{{1}, {1, 3}, {1}, {}}));
}

TEST_F(PlannerViewTest, TheTimeScaleSetsWhatEachSlotHolds) {
  Show(PlannerViewType::Day, 10);
  // 60 has to stay last, since the check after the refused scales expects it to be still in force.
  for (int scale : {5, 6, 10, 15, 20, 30, 60}) {
    ASSERT_TRUE(view_.SetTimeScale(scale));
    EXPECT_EQ(view_.TimeScale(), scale);
    const QPoint ten = InSlot(March(10, 10));
    EXPECT_EQ(Hit(ten).slotStart, March(10, 10)) << scale;
    EXPECT_EQ(Hit(ten + QPoint(0, Layout().SlotHeight())).slotStart, March(10, 10).addSecs(scale * 60)) << scale;
    // Each of these scales divides the 1440 minutes of a day, so the division is exact: 288 slots
    // at 5 minutes, 24 at 60.
    EXPECT_EQ(Layout().GridHeight(), 24 * 60 / scale * Layout().SlotHeight()) << scale;
  }
  // Dividing the day evenly is not enough: 45 minutes would give 32 slots, yet it is refused
  // because it does not divide the hour.
  for (int refused : {0, 7, 45, 120}) EXPECT_FALSE(view_.SetTimeScale(refused)) << refused;
  EXPECT_EQ(view_.TimeScale(), 60);

  ASSERT_TRUE(view_.SetTimeScale(30));
  // The same point of the window is asked again after the change. With 15-minute slots it must
  // stand for another time than 12:00.
  const QPoint fixed = InSlot(March(10, 12));
  const QImage before = Picture();
  ASSERT_TRUE(view_.SetTimeScale(15));
  EXPECT_NE(Picture(), before);
  EXPECT_NE(Hit(fixed).slotStart, March(10, 12));
}

TEST_F(PlannerViewTest, WorkingHoursAreKeptToTheMinuteInShadeAndHits) {
  Show(PlannerViewType::Day, 10);
  // Working hours are counted in minutes from midnight, here 570 to 1020. The first is inside and
  // the last outside, so the 16:30 slot is working time and the 17:00 slot is not.
  ASSERT_TRUE(view_.SetWorkingHours(9 * 60 + 30, 17 * 60));
  const QList<std::pair<QDateTime, bool>> slotsWorking = {
      {March(10, 9), false}, {March(10, 9, 30), true}, {March(10, 16, 30), true}, {March(10, 17), false}};
  for (const auto& [slot, working] : slotsWorking)
    EXPECT_EQ(Hit(InSlot(slot)).workingTime, working) << slot.toString().toStdString();
  Show(PlannerViewType::Day, 14);  // a Saturday
  EXPECT_FALSE(Hit(InSlot(March(14, 10))).workingTime);

  // These are an end before its start, an empty span, a start before midnight and an end past
  // minute 1440. After each refusal the earlier 570 and 1020 must still stand.
  for (const auto& [first, last] : QList<std::pair<int, int>>{{600, 540}, {600, 600}, {-1, 60}, {0, 1441}})
    EXPECT_FALSE(view_.SetWorkingHours(first, last)) << first << "-" << last;
  EXPECT_EQ(view_.WorkingHoursFirst(), 9 * 60 + 30);
  EXPECT_EQ(view_.WorkingHoursLast(), 17 * 60);

  // From 2:30 on an hour scale: the 2:00 slot is shaded closed above and working below.
  Show(PlannerViewType::Day, 10);
  const QColor working(255, 255, 213);
  // A set background gives the pixel checks below an exact colour to compare with.
  view_.SetBackgroundColor(working);
  ASSERT_TRUE(view_.SetTimeScale(60));
  ASSERT_TRUE(view_.SetWorkingHours(2 * 60 + 30, 17 * 60));
  // Selecting the whole day keeps the selection in the strip, so no slot of the grid is painted as
  // selected where the pixels are read.
  view_.SetSelection(March(10), March(11), true);
  // A hit judges a slot by its start: 2:00 lies before 2:30, so the whole slot counts as closed
  // although its lower half is painted as working.
  EXPECT_FALSE(Hit(InSlot(March(10, 2))).workingTime);
  EXPECT_TRUE(Hit(InSlot(March(10, 3))).workingTime);
  const QRect slot = Layout().SlotRect(March(10, 2));
  const QImage picture = Picture();
  const int x = slot.right() - 30;
  // A quarter down the hour is 2:15, still closed and darker; three quarters down is 2:45, in
  // plain working colour.
  EXPECT_EQ(picture.pixel(x, slot.top() + slot.height() / 4), working.darker(112).rgb());
  EXPECT_EQ(picture.pixel(x, slot.top() + slot.height() * 3 / 4), working.rgb());
}

TEST_F(PlannerViewTest, WeekAndMonthViewsKeepTheirOwnWayOfWritingTimes) {
  EXPECT_TRUE(view_.ShowEndTime(PlannerViewType::Week));
  EXPECT_TRUE(view_.ShowEndTime(PlannerViewType::Month));
  EXPECT_FALSE(view_.TimeAsClocks(PlannerViewType::Week));
  EXPECT_FALSE(view_.TimeAsClocks(PlannerViewType::Month));
  view_.SetShowEndTime(PlannerViewType::Week, false);
  view_.SetTimeAsClocks(PlannerViewType::Month, true);
  // The call is accepted without effect: the day view still answers false below.
  view_.SetShowEndTime(PlannerViewType::Day, true);  // the day views write no times
  EXPECT_FALSE(view_.ShowEndTime(PlannerViewType::Week));
  EXPECT_TRUE(view_.ShowEndTime(PlannerViewType::Month));
  EXPECT_FALSE(view_.TimeAsClocks(PlannerViewType::Week));
  EXPECT_TRUE(view_.TimeAsClocks(PlannerViewType::Month));
  EXPECT_FALSE(view_.ShowEndTime(PlannerViewType::Day));

  Show(PlannerViewType::Week);
  const QImage startOnly = Picture();
  view_.SetShowEndTime(PlannerViewType::Week, true);
  const QImage withEnd = Picture();
  EXPECT_NE(withEnd, startOnly);
  // Changing the month view's setting must leave the week picture as it was, pixel for pixel.
  view_.SetTimeAsClocks(PlannerViewType::Month, false);  // not the view shown
  EXPECT_EQ(Picture(), withEnd);
}

// What each view of the week must show where: the captions of its days and
// each item's text in its own rectangle, in its day's column or box and, on
// the time grid, from the row of its start. The pictures are kept as well.
TEST_F(PlannerViewTest, PicturesOfTheFourViewsWithAWeekOfAppointments) {
  // Captions and times are written by locale, so this has to come before the first Show for the
  // expected English texts to match on any machine.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  struct Shown {
    qint64 id;
    // The day the item starts on, also for those that run on: item 4 is looked for on the 10th.
    int day;
    QString text;
    QDateTime start = {};  // on the time grid: the row the item starts in
  };
  struct View {
    PlannerViewType type;
    QString name;
    QList<std::pair<int, QString>> captions;
    QList<Shown> items;
    QStringList absent;  // drawn nowhere
  };
  // The same item reads differently by view: the week view puts "09:00 10:00" before item 1's
  // text, while the time grid writes none because the row tells the time. An item without a start
  // is checked for its day and text but not for its row.
  const QList<View> views = {
      {PlannerViewType::Day,
       "day",
       {{9, "Monday, March 9"}},
       {{1, 9, "Interview: Ann Lee (Room 2)", March(9, 9)},
        {2, 9, "Team meeting", March(9, 9, 30)},
        {3, 9, "Phone screen", March(9, 9, 30)}},
       {"Job fair", "Call back candidate"}},
      {PlannerViewType::WorkWeek,
       "work-week",
       {{9, "Monday, March 9"}, {11, "Wednesday, March 11"}, {13, "Friday, March 13"}},
       {{4, 10, "Job fair"},
        {10, 10, "Call back candidate", March(10, 11)},
        {5, 11, "Recruiting conference (Boston)"},
        {6, 11, "Lunch with client (Cafe Rouge)", March(11, 12)},
        {9, 12, "Assessment centre"},  // from 8:00, above the rows shown
        {7, 13, "Weekly review", March(13, 16)}},
       {"Birthday: Bob"}},
      {PlannerViewType::Week,
       "week",
       {{9, "Monday, March 9"}, {14, "Saturday, March 14"}, {15, "Sunday, March 15"}},
       {{1, 9, "09:00 10:00 Interview: Ann Lee (Room 2)"},
        {10, 10, "11:00 11:15 Call back candidate"},
        {4, 10, "Job fair"},
        {8, 14, "Birthday: Bob"}},
       {}},
      {PlannerViewType::Month,
       "month",
       {{1, "March 1"}, {9, "9"}, {15, "15"}, {31, "31"}},
       {{2, 9, "Team meeting"}, {6, 11, "Lunch with client (Cafe Rouge)"}, {8, 14, "Birthday: Bob"}},
       {}},
  };
  for (const View& shown : views) {
    const std::string name = shown.name.toStdString();
    Show(shown.type);
    view_.SelectItem(1);
    // Lets pending layout and paint events run before the window is saved and its texts are
    // collected.
    QApplication::processEvents();
    WindowSnapshots::Save(&view_, shown.name);
    const std::vector<DrawnText> texts = DrawnTexts(*Port());
    for (const auto& [day, caption] : shown.captions)
      EXPECT_EQ(TextIn(texts, Layout().HeaderRect(Day(day))).toStdString(), caption.toStdString())
          << name << " " << day;
    for (const Shown& item : shown.items) {
      // value(0) gives a null rectangle for an item that is not shown, where an index would read
      // past the end of an empty list.
      const QRect rect = Layout().ItemRects(item.id).value(0);
      EXPECT_TRUE(ShowsText(texts, rect, item.text))
          << name << " item " << item.id << " shows: " << TextIn(texts, rect).toStdString();
      // It starts in its day; on the time grid it stays in its day's column.
      const QRect day = Layout().DayRect(Day(item.day));
      // Just the left edge is checked here, as a bar may run on into later days.
      EXPECT_TRUE(day.left() <= rect.left() && rect.left() < day.right()) << name << " item " << item.id;
      if (item.start.isValid()) {
        EXPECT_LE(rect.right(), day.right()) << name << " item " << item.id;
        EXPECT_EQ(rect.top(), Layout().SlotRect(item.start).top()) << name << " " << item.id;
      }
    }
    for (const QString& text : shown.absent)
      EXPECT_FALSE(TextIn(texts, Port()->rect()).contains(text)) << name << " " << text.toStdString();
  }
  // The day view's time bar writes the hour large and its minutes beside it.
  Show(PlannerViewType::Day);
  // The row of 9:00 has to be in view before its rectangle is read, or there would be no drawn
  // text to find in it.
  view_.EnsureTimeVisible(QTime(9, 0));
  const QRect nine = Layout().SlotRect(March(9, 9));
  const QRect bar = Layout().TimeBar();
  // The rectangle joins the time bar's width with the height of the 9:00 row, so no other hour's
  // text falls into it.
  EXPECT_EQ(TextIn(DrawnTexts(*Port()), QRect(bar.left(), nine.top(), bar.width(), nine.height())).toStdString(),
            "09 00");

  // Clocks instead of times; Saturday and Sunday in one column; one-hour rows.
  view_.SetTimeAsClocks(PlannerViewType::Week, true);
  Show(PlannerViewType::Week);
  WindowSnapshots::Save(&view_, "week-clocks");
  // With clocks the times are no longer drawn as text: the "09:00 10:00" seen earlier in this view
  // is gone and the item's own text is left.
  EXPECT_EQ(TextIn(DrawnTexts(*Port()), Layout().ItemRects(1).value(0)).toStdString(), "Interview: Ann Lee (Room 2)");
  view_.SetCompressWeekend(true);
  view_.SetShowEndTime(PlannerViewType::Month, false);
  Show(PlannerViewType::Month);
  WindowSnapshots::Save(&view_, "month-compressed");
  EXPECT_EQ(TextIn(DrawnTexts(*Port()), Layout().WeekdayNames()).toStdString(),
            "Monday Tuesday Wednesday Thursday Friday Sat/Sun");
  view_.SetTimeScale(60);
  Show(PlannerViewType::WorkWeek);
  WindowSnapshots::Save(&view_, "work-week-hours");
  // 11:00 and 12:00 are neighbouring rows at a scale of 60; at 30 the 11:30 row would lie between
  // them.
  EXPECT_EQ(Layout().SlotRect(March(10, 12)).top(), Layout().SlotRect(March(10, 11)).bottom() + 1);
  EXPECT_EQ(Layout().ItemRects(6).value(0).top(), Layout().SlotRect(March(11, 12)).top());
  // The default locale belongs to the whole process and would reach later tests. The checks above
  // are EXPECTs, which do not return early, so a failed one still gets here.
  QLocale::setDefault(QLocale::system());
}

}  // namespace
