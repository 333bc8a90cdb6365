#pragma once
// The client's single document: the range of days the calendar shows. Its
// views follow it through ViewsUpdate.

#include <QDateTime>
#include <QObject>

class CManagerDoc : public QObject {
  Q_OBJECT

 public:
  // Both dates are today at 00:00:00.
  explicit CManagerDoc(QObject* parent = nullptr);

  const QDateTime& GetDateFrom() const { return m_dtFrom; }
  const QDateTime& GetDateTo() const { return m_dtTo; }
  // Stores the range and tells every view (UpdateAllViews: no sender, hint 0).
  void SetDateRange(const QDateTime& from, const QDateTime& to);

 signals:
  void ViewsUpdate(QObject* sender, int hint);

 private:
  QDateTime m_dtFrom;
  QDateTime m_dtTo;
};
