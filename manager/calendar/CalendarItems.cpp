/*
 * Turns the book's occurrences into planner items and leads item ids back to appointments.
 * ItemsBetween gives each occurrence an id through ItemIdOf; when the planner later hands an id
 * back, Resolve takes it apart and looks the appointment up in the book afresh. Nothing is cached
 * here, so an id whose appointment is gone resolves to nothing.
 */
#include "manager/calendar/CalendarItems.h"

#include <QApplication>
#include <QStyle>

#include "manager/calendar/AppointmentBook.h"

namespace {

constexpr int kDayBits = 24;  // Julian days of the coming millennia fit in 24 bits
constexpr qint64 kDayMask = (qint64(1) << kDayBits) - 1;

// An unchanged occurrence points at the series' own appointment; a different pointer means that
// the day has an appointment of its own.
PlannerItem::Recurrence RecurrenceOf(const COccurrence& occurrence) {
  if (!occurrence.IsRecurrenceClone()) return PlannerItem::Recurrence::None;
  return occurrence.appointment == occurrence.series ? PlannerItem::Recurrence::Occurrence
                                                     : PlannerItem::Recurrence::ChangedOccurrence;
}

PlannerItem ItemOf(const COccurrence& occurrence) {
  const CAppointment& shown = *occurrence.appointment;
  PlannerItem item;
  item.id = CCalendarItems::ItemIdOf(occurrence);
  item.start = occurrence.start;
  item.end = occurrence.finish;
  item.allDay = shown.AllDay;
  item.subject = shown.Description;
  item.location = shown.Location;
  item.background = shown.BackgroundColor;
  item.busyColor = shown.DurationColor;
  for (int image : shown.Images) item.images.append(image);
  item.recurrence = RecurrenceOf(occurrence);
  return item;
}

}  // namespace

QList<PlannerItem> CCalendarItems::ItemsBetween(const QDateTime& from, const QDateTime& to) const {
  QList<PlannerItem> items;
  const std::vector<COccurrence> found = book_.OccurrencesBetween(from, to);
  items.reserve(qsizetype(found.size()));
  for (const COccurrence& occurrence : found) items.append(ItemOf(occurrence));
  return items;
}

PlannerToolTip CCalendarItems::ToolTip(const PlannerItem& item, const PlannerToolTip& standard) const {
  PlannerToolTip tip = standard;
  if (!ownToolTips_) return tip;
  const std::optional<CAppointment> shown = Resolve(item.id);
  if (!shown) return tip;
  tip.description = shown->Memo.isEmpty() ? QStringLiteral("No description") : shown->Memo;
  QStyle* style = QApplication::style();
  // An appointment with both images gets the meeting icon; with neither, the standard icon stays.
  if (shown->HasImage(CAppointment::kImageMeeting)) {
    tip.icon = style->standardIcon(QStyle::SP_FileDialogInfoView);
  } else if (shown->HasImage(CAppointment::kImagePrivate)) {
    tip.icon = style->standardIcon(QStyle::SP_MessageBoxWarning);
  }
  return tip;
}

qint64 CCalendarItems::ItemIdOf(const COccurrence& occurrence) {
  if (!occurrence.IsRecurrenceClone()) return occurrence.appointment->Id;
  // Series 5 on 1 January 2024 (Julian day 2460311) gives 5 * 2^24 + 2460311 = 86346391, stored as
  // -86346391.
  return -((occurrence.series->Id << kDayBits) | (occurrence.date.toJulianDay() & kDayMask));
}

std::optional<CAppointment> CCalendarItems::Resolve(qint64 itemId) const {
  if (itemId > 0) {
    const CAppointment* plain = book_.Find(itemId);
    if (!plain || plain->IsSeriesMaster()) return std::nullopt;
    return *plain;
  }
  const qint64 code = -itemId;
  const CAppointment* series = book_.Find(code >> kDayBits);
  if (!series || !series->IsSeriesMaster()) return std::nullopt;
  // The low 24 bits are the day: 86346391 gives series 5 and day 2460311 again.
  const QDate day = QDate::fromJulianDay(code & kDayMask);
  if (series->RemovedOccurrences.count(day)) return std::nullopt;
  return series->OccurrenceOn(day);
}
