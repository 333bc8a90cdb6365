/*
 * Keeps one date range and passes it, option changes and whole calendars on to the registered
 * views. Everything that reaches the views goes through CalendarViews, which leaves out those
 * already destroyed. The views hold the appointments themselves; the document only collects them
 * for the archive and hands them back.
 */
#include "manager/calendar/ManagerDoc.h"

#include <QDataStream>

#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/PlannerFileFormat.h"

// The end copies the start, which works because m_dtFrom is declared before m_dtTo.
CManagerDoc::CManagerDoc(QObject* parent)
    : QObject(parent), m_dtFrom(QDate::currentDate().startOfDay()), m_dtTo(m_dtFrom) {}

void CManagerDoc::AddView(CCalendarView* view) {
  if (view && !views_.contains(view)) views_.append(view);
}

QList<CCalendarView*> CManagerDoc::CalendarViews() const {
  QList<CCalendarView*> views;
  // The document does not own its views: a destroyed one leaves a null QPointer in the list, which
  // is skipped here.
  for (const QPointer<CCalendarView>& view : views_)
    if (view) views.append(view);
  return views;
}

void CManagerDoc::SetDateRange(const QDateTime& from, const QDateTime& to) {
  m_dtFrom = from;
  m_dtTo = to;
  UpdateAllViews(nullptr, 0);
}

void CManagerDoc::UpdateAllViews(CCalendarView* sender, int /*hint*/) {
  for (CCalendarView* view : CalendarViews())
    if (view != sender) view->SetDateRange(m_dtFrom.date(), m_dtTo.date());
}

void CManagerDoc::ApplyPlannerOptions() {
  for (CCalendarView* view : CalendarViews()) view->ApplyOptions(true);
}

bool CManagerDoc::OnNewDocument() {
  for (CCalendarView* view : CalendarViews()) view->ReplaceAppointments({});
  return true;
}

bool CManagerDoc::Serialize(QDataStream& archive, bool storing) {
  const QList<CCalendarView*> views = CalendarViews();
  if (storing) {
    // One byte array per view and no count, so loading must happen with the same number of views
    // in the same order.
    for (CCalendarView* view : views) archive << CPlannerFileFormat::Encode(view->Book().Appointments());
    return archive.status() == QDataStream::Ok;
  }
  std::vector<std::vector<CAppointment>> read;
  for (int index = 0; index < views.size(); ++index) {
    QByteArray content;
    archive >> content;
    // An archive that ends early fails here, before any view has been touched.
    if (archive.status() != QDataStream::Ok) return false;
    std::optional<std::vector<CAppointment>> appointments = CPlannerFileFormat::Decode(content, nullptr);
    if (!appointments) return false;
    read.push_back(std::move(*appointments));
  }
  // Only a whole archive replaces what the views hold.
  for (int index = 0; index < views.size(); ++index) views[index]->ReplaceAppointments(std::move(read[index]));
  return true;
}
