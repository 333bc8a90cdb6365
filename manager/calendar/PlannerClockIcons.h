#pragma once
// The clock pictures the planner can draw instead of start and end times:
// one 15-pixel icon for each five minutes of a day, 288 in all. Mornings
// and afternoons have different faces; the hour hand takes two positions per
// hour (the second from twenty-five past), the minute hand one per five
// minutes.

#include <QImage>
#include <QTime>

class CPlannerClockIcons {
 public:
  static constexpr int kSize = 15;
  static constexpr int kCount = 24 * 12;

  // The icon of a time of day: hour × 12 + minute / 5.
  static int IndexOf(const QTime& time) { return time.hour() * 12 + time.minute() / 5; }
  static QImage Icon(int index);
  // All icons side by side, index order.
  static QImage Strip();
};
