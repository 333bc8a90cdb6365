#pragma once
// The client's single document: the range of days the calendar shows, and
// the calendar views that show it. A new range, new options, a new document
// and the archive reach every calendar view through it.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

class CCalendarView;
class QDataStream;

class CManagerDoc : public QObject {
  Q_OBJECT

 public:
  // Both dates are today at 00:00:00.
  explicit CManagerDoc(QObject* parent = nullptr);

  // A calendar view of this document, from now until it is destroyed.
  void AddView(CCalendarView* view);
  QList<CCalendarView*> CalendarViews() const;

  const QDateTime& GetDateFrom() const { return m_dtFrom; }
  const QDateTime& GetDateTo() const { return m_dtTo; }
  // Stores the range and has every view show it (UpdateAllViews: no sender, hint 0).
  void SetDateRange(const QDateTime& from, const QDateTime& to);
  // Every view but `sender` shows the document's range again.
  void UpdateAllViews(CCalendarView* sender, int hint);

  // Applies the planner options record (the one the views were made with)
  // to every view and redraws it.
  void ApplyPlannerOptions();
  // Empties every view's calendar and redraws it; the range stays.
  bool OnNewDocument();
  // Storing: every view's appointments, in view order. Loading: the same,
  // read back into the views. False when what is read is no calendar.
  bool Serialize(QDataStream& archive, bool storing);

 private:
  QList<QPointer<CCalendarView>> views_;
  QDateTime m_dtFrom;
  QDateTime m_dtTo;
};
