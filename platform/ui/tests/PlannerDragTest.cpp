/*
 * Checks how a planner drag turns a press and a release into new times, with no widget or layout
 * involved. Each test builds a PlannerDrag from an item, the part grabbed, the press, the day or
 * slot mode and the scale in minutes, then asks ChangeAt for the change at the release. The hits
 * are made by hand, and the table rows give the expected start and end as clock times. The last
 * test repeats the sums over a day that is only 23 hours long.
 */
#include <gtest/gtest.h>

#include "PlannerTestSource.h"
#include "testing/TimeZoneScope.h"
#include "ui/PlannerDrag.h"

namespace {

// Only the area, date and slot are filled in; the date comes from the slot, so the two cannot
// disagree.
PlannerHit At(const QDateTime& slotStart) {
  PlannerHit hit;
  hit.area = PlannerArea::TimeSlot;
  hit.date = slotStart.date();
  hit.slotStart = slotStart;
  return hit;
}

// The slot start of a day hit is that day's midnight.
PlannerHit OnDay(int day) {
  PlannerHit hit;
  hit.area = PlannerArea::Day;
  hit.date = QDate(2026, 3, day);
  hit.slotStart = March(day);
  return hit;
}

struct DragCase {
  const char* label;
  PlannerItem item;
  PlannerItemPart part;
  PlannerHit press;
  PlannerHit release;
  // True counts whole days and keeps clock times; false counts in slots of the scale.
  bool byDays;
  int scale;
  QDateTime newStart;
  QDateTime newEnd;
};

TEST(PlannerDragTest, NewTimesKeepToTheScaleOrToWholeDaysAndNeverEndBeforeTheStart) {
  const PlannerItem interview = MakeItem(1, "Interview", March(9, 9), March(9, 10));
  const PlannerItem offGrid = MakeItem(2, "Call", March(9, 9, 10), March(9, 9, 50));
  // Ends are exclusive: the fair covers the 10th to the 12th, so its end edge is grabbed on the
  // 12th.
  const PlannerItem fair = MakeItem(3, "Fair", March(10), March(13), {}, true);
  const PlannerItem review = MakeItem(4, "Review", March(13, 16), March(13, 17));
  using P = PlannerItemPart;
  // A move adds the distance from press slot to release slot: 09:30 to 09:00 next day is 23 h 30
  // min, so 09:00 becomes 08:30. A dragged end takes in the whole release slot, 12:00 giving
  // 12:30, and a day end released on the 13th becomes midnight of the 14th.
  const DragCase cases[] = {
      {"move two slots down", interview, P::Body, At(March(9, 9)), At(March(9, 11)), false, 30, March(9, 11),
       March(9, 12)},
      {"move to the next day, a slot up", interview, P::Body, At(March(9, 9, 30)), At(March(10, 9)), false, 30,
       March(10, 8, 30), March(10, 9, 30)},
      {"an item off the scale lands on it", offGrid, P::Body, At(March(9, 9)), At(March(9, 9, 30)), false, 30,
       March(9, 9, 30), March(9, 10, 10)},
      {"released in the slot it was grabbed in", interview, P::Body, At(March(9, 9, 30)), At(March(9, 9, 30)), false,
       30, March(9, 9), March(9, 10)},
      {"end dragged down takes the whole slot", interview, P::EndEdge, At(March(9, 9, 30)), At(March(9, 12)), false, 30,
       March(9, 9), March(9, 12, 30)},
      {"end dragged above the start keeps one slot", interview, P::EndEdge, At(March(9, 9, 30)), At(March(9, 7)), false,
       30, March(9, 9), March(9, 9, 30)},
      {"end dragged to the last slot ends at midnight", interview, P::EndEdge, At(March(9, 9, 30)),
       At(March(9, 23, 30)), false, 30, March(9, 9), March(10)},
      {"start dragged up", interview, P::StartEdge, At(March(9, 9)), At(March(9, 8)), false, 30, March(9, 8),
       March(9, 10)},
      {"start dragged below the end keeps one slot", interview, P::StartEdge, At(March(9, 9)), At(March(9, 11)), false,
       30, March(9, 9, 30), March(9, 10)},
      {"a quarter-hour scale moves by quarters", interview, P::Body, At(March(9, 9)), At(March(9, 9, 15)), false, 15,
       March(9, 9, 15), March(9, 10, 15)},
      {"five-minute scale", interview, P::EndEdge, At(March(9, 9, 55)), At(March(9, 10, 20)), false, 5, March(9, 9),
       March(9, 10, 25)},
      {"all-day item moved a day", fair, P::Body, OnDay(10), OnDay(11), true, 30, March(11), March(14)},
      {"all-day item's end one day later", fair, P::EndEdge, OnDay(12), OnDay(13), true, 30, March(10), March(14)},
      {"all-day item's end before its start keeps one day", fair, P::EndEdge, OnDay(12), OnDay(9), true, 30, March(10),
       March(11)},
      {"all-day item's start a day earlier", fair, P::StartEdge, OnDay(10), OnDay(9), true, 30, March(9), March(13)},
      {"all-day item's start after its end keeps one day", fair, P::StartEdge, OnDay(10), OnDay(14), true, 30,
       March(12), March(13)},
      {"timed item moved by days keeps its times", review, P::Body, OnDay(13), OnDay(9), true, 30, March(9, 16),
       March(9, 17)},
      {"timed item's end two days later", review, P::EndEdge, OnDay(13), OnDay(15), true, 30, March(13, 16),
       March(15, 17)},
      {"timed item's start cannot pass its end", review, P::StartEdge, OnDay(13), OnDay(14), true, 30, March(13, 16),
       March(13, 17)},
  };
  for (const DragCase& c : cases) {
    const PlannerDrag drag(c.item, c.part, c.press, c.byDays, c.scale);
    const PlannerItemChange change = drag.ChangeAt(c.release);
    EXPECT_EQ(change.id, c.item.id) << c.label;
    EXPECT_EQ(change.oldStart, c.item.start) << c.label;
    EXPECT_EQ(change.oldEnd, c.item.end) << c.label;
    EXPECT_EQ(change.newStart, c.newStart) << c.label;
    EXPECT_EQ(change.newEnd, c.newEnd) << c.label;
  }
}

TEST(PlannerDragTest, TheOperationFollowsThePartGrabbed) {
  const PlannerItem item = MakeItem(1, "Interview", March(9, 9), March(9, 10));
  const QList<std::pair<PlannerItemPart, PlannerItemChange::Operation>> parts = {
      {PlannerItemPart::Body, PlannerItemChange::Operation::Move},
      {PlannerItemPart::StartEdge, PlannerItemChange::Operation::ResizeStart},
      {PlannerItemPart::EndEdge, PlannerItemChange::Operation::ResizeEnd},
  };
  // Released an hour earlier, the end edge lies above the item's start, yet the operation must
  // still be ResizeEnd.
  for (const auto& [part, operation] : parts)
    EXPECT_EQ(PlannerDrag(item, part, At(March(9, 9)), false, 30).ChangeAt(At(March(9, 8))).operation, operation);
}

TEST(PlannerDragTest, ItemsKeepTheirClockTimesOverTheChangeToSummerTime) {
  // In London the clocks went from 01:00 to 02:00 on Sunday 29 March 2026.
  const TimeZoneScope london("Europe/London");
  // March makes local times, so the items are built while the London zone is in force.
  const PlannerItem interview = MakeItem(1, "Interview", March(28, 9), March(28, 10));
  // Adding 24 real hours to 09:00 would give 10:00 summer time; the day must be added to the clock
  // time instead.
  const PlannerItemChange byDay =
      PlannerDrag(interview, PlannerItemPart::Body, OnDay(28), true, 30).ChangeAt(OnDay(29));
  EXPECT_EQ(byDay.newStart, March(29, 9));
  EXPECT_EQ(byDay.newEnd, March(29, 10));
  // From 09:00 to 11:00 next day is 26 hours by the clock but 25 in real time; the item must land
  // on the slot pointed at.
  const PlannerItemChange bySlot =
      PlannerDrag(interview, PlannerItemPart::Body, At(March(28, 9)), false, 30).ChangeAt(At(March(29, 11)));
  EXPECT_EQ(bySlot.newStart, March(29, 11));
  EXPECT_EQ(bySlot.newEnd, March(29, 12));
  // The item itself spans the change: three hours by the clock, two in real time.
  const PlannerItem night = MakeItem(2, "Night shift", March(29, 0), March(29, 3));
  const PlannerItemChange stretched =
      PlannerDrag(night, PlannerItemPart::EndEdge, At(March(29, 2, 30)), false, 30).ChangeAt(At(March(29, 4)));
  EXPECT_EQ(stretched.newEnd, March(29, 4, 30));
}

}  // namespace
