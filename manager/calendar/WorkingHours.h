#pragma once
// The working hours of the calendar options: the 48 half-hour labels the
// options offer, and the record's hour values (hour.minutes: 9.3 is 9:30)
// turned into minutes after midnight and back, so that 2:30 stays 2:30
// instead of being read as two and three tenths of an hour.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class CWorkingHours {
 public:
  static constexpr int kLabelCount = 48;

  // Label i is the time i/2 hours, plus 30 minutes when i is odd, in the
  // locale's short time format without seconds.
  static QStringList Labels(const QLocale& locale = QLocale());
  // 9.3 → 570; the minutes are the two decimals.
  static int MinutesOf(double hourValue);
  // 570 → 9.3.
  static double HourValueOf(int minutes);
  // The label shown for an hour value: the half past label when the hour
  // has minutes, else the full hour's.
  static int LabelIndexOf(double hourValue);
  // The minutes a label stands for; nothing when `text` is no label (a time
  // typed by hand that matches none is refused, not taken as midnight).
  static std::optional<int> MinutesOfLabel(const QString& text, const QLocale& locale = QLocale());

  // The new first working hour for the chosen `text`: nothing when it is no
  // label or not before `hourLast`.
  static std::optional<double> ChooseFirst(const QString& text, double hourLast, const QLocale& locale = QLocale());
  // The new last working hour: nothing when no label or not after `hourFirst`.
  static std::optional<double> ChooseLast(const QString& text, double hourFirst, const QLocale& locale = QLocale());
};
