/*
 * Holds the calendar's range of days and signals its views after each SetDateRange, even when the
 * range is unchanged.
 */
#include "manager/shell/ManagerDoc.h"

CManagerDoc::CManagerDoc(QObject* parent)
    : QObject(parent), m_dtFrom(QDate::currentDate().startOfDay()), m_dtTo(m_dtFrom) {}

void CManagerDoc::SetDateRange(const QDateTime& from, const QDateTime& to) {
  m_dtFrom = from;
  m_dtTo = to;
  emit ViewsUpdate(nullptr, 0);
}
