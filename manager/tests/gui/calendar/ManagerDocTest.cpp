// The client's document and the calendar views it holds: a new range, new
// options, a new document and the archive reach every view.

#include <gtest/gtest.h>

#include <QDataStream>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/CalendarItems.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/ManagerDoc.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/calendar/PlannerOptions.h"
#include "ui/PlannerView.h"

namespace {

QDate March(int day) { return QDate(2026, 3, day); }

// Meetings run from 10:00 to 11:00 on the given day, well inside it, so ranges bounded by two
// midnights count them whole.
CAppointment Meeting(qint64 id, int day, const QString& subject) {
  CAppointment appointment;
  appointment.Id = id;
  appointment.Description = subject;
  appointment.Start = QDateTime(March(day), QTime(10, 0));
  appointment.Finish = QDateTime(March(day), QTime(11, 0));
  return appointment;
}

// Keeps the book's own order, so comparing the result checks the order of the appointments as well
// as their content.
QStringList Subjects(const CCalendarView& view) {
  QStringList subjects;
  for (const CAppointment& appointment : view.Book().Appointments()) subjects << appointment.Description;
  return subjects;
}

class ManagerDocTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // A calendar view of `doc` over a file holding `stored`.
  CCalendarView& AddView(CManagerDoc& doc, const QString& name, const std::vector<CAppointment>& stored = {}) {
    const QString path = dir_.filePath(name);
    // With nothing stored no file is made, so the view starts over a path that does not exist yet.
    if (!stored.empty()) {
      QString error;
      EXPECT_TRUE(CPlannerFile(path).Save(stored, &error)) << error.toStdString();
    }
    // The file has to be saved before this point: neither the constructor nor AddView is handed
    // the appointments, so the path is the view's only source. The fixture owns the view and the
    // document gets a plain pointer.
    views_.push_back(std::make_unique<CCalendarView>(options_, path));
    doc.AddView(views_.back().get());
    return *views_.back();
  }

  QTemporaryDir dir_;
  CPlannerOptions options_;
  CManagerDoc doc_;
  // Declared last and so destroyed first, before the document, the options and the folder that the
  // views were made with.
  std::vector<std::unique_ptr<CCalendarView>> views_;
};

TEST_F(ManagerDocTest, ANewRangeIsShownByEveryView) {
  const QDateTime today = QDate::currentDate().startOfDay();
  EXPECT_EQ(doc_.GetDateFrom(), today);
  EXPECT_EQ(doc_.GetDateTo(), today);
  CCalendarView& first = AddView(doc_, "first.dat");
  CCalendarView& second = AddView(doc_, "second.dat");

  // Both ends are midnights and the last day counts: March 2 to March 4 shows three days, not two.
  doc_.SetDateRange(March(2).startOfDay(), March(4).startOfDay());
  const QList<QDate> days = {March(2), March(3), March(4)};
  EXPECT_EQ(first.Planner()->ShownDays(), days);
  EXPECT_EQ(second.Planner()->ShownDays(), days);
  EXPECT_EQ(doc_.GetDateFrom(), March(2).startOfDay());
  EXPECT_EQ(doc_.GetDateTo(), March(4).startOfDay());

  // A view that is gone is left out.
  views_.pop_back();
  // The second view was destroyed without a word to the document, which must have dropped its
  // pointer by now.
  doc_.SetDateRange(March(9).startOfDay(), March(9).startOfDay());
  EXPECT_EQ(first.Planner()->ShownDays(), QList<QDate>{March(9)});
  EXPECT_EQ(doc_.CalendarViews().size(), 1);
}

TEST_F(ManagerDocTest, TheOptionsRecordReachesEveryView) {
  CCalendarView& first = AddView(doc_, "first.dat");
  CCalendarView& second = AddView(doc_, "second.dat");
  options_.Type = 3;
  // The digits after the point are minutes: 8.3 gives 8 * 60 + 30 = 510 minutes, where 8.3 real
  // hours would be 498.
  options_.HourFirst = 8.3;  // 8:30
  options_.TimeScale = 3;    // 15 minutes
  // Only the shared record was changed and nothing is passed here, so each view has to read
  // options_ itself.
  doc_.ApplyPlannerOptions();
  for (CCalendarView* view : {&first, &second}) {
    EXPECT_EQ(view->Planner()->ViewType(), PlannerViewType::Month);
    EXPECT_EQ(view->Planner()->WorkingHoursFirst(), 8 * 60 + 30);
    EXPECT_EQ(view->Planner()->TimeScale(), 15);
  }
}

// A new document empties what the views show; the range stays, and the
// calendar file is written only with the next change.
TEST_F(ManagerDocTest, ANewDocumentEmptiesTheViewsAndKeepsTheRange) {
  CCalendarView& view = AddView(doc_, "planner.dat", {Meeting(1, 10, "Interview"), Meeting(2, 11, "Client call")});
  doc_.SetDateRange(March(9).startOfDay(), March(13).startOfDay());
  const QDateTime from = March(9).startOfDay();
  // March 13 is the last day shown, so the search has to end at the midnight after it to take in
  // that whole day.
  const QDateTime to = March(14).startOfDay();
  // Without two items here, the checks for emptiness after the new document would prove nothing.
  ASSERT_EQ(view.Items().ItemsBetween(from, to).size(), 2);

  EXPECT_TRUE(doc_.OnNewDocument());
  EXPECT_TRUE(view.Items().ItemsBetween(from, to).isEmpty());
  EXPECT_TRUE(view.Book().Appointments().empty());
  EXPECT_EQ(doc_.GetDateFrom(), from);
  EXPECT_EQ(view.Planner()->ShownDays().front(), March(9));
  EXPECT_EQ(view.Planner()->ShownDays().back(), March(13));
  // Reads the file afresh from disk: both appointments still being there shows that emptying the
  // view did not save it.
  EXPECT_EQ(CPlannerFile(dir_.filePath("planner.dat")).Load().appointments.size(), 2u);
}

// The archive holds each view's appointments in view order and gives them
// back to the views of another document; one cut short changes nothing.
TEST_F(ManagerDocTest, TheArchiveCarriesEveryViewsAppointmentsInViewOrder) {
  AddView(doc_, "first.dat", {Meeting(1, 10, "Interview"), Meeting(2, 11, "Client call")});
  AddView(doc_, "second.dat", {Meeting(1, 12, "Job fair")});
  QByteArray archive;
  {
    QDataStream out(&archive, QIODevice::WriteOnly);
    // The second argument picks the direction: true writes the archive, false reads it.
    ASSERT_TRUE(doc_.Serialize(out, true));
  }

  CManagerDoc other;
  // "Old" shows both outcomes: it must survive the failed read and be replaced, not joined, by the
  // good one.
  CCalendarView& first = AddView(other, "other-first.dat", {Meeting(1, 9, "Old")});
  CCalendarView& second = AddView(other, "other-second.dat");

  // The bytes are missing at the end, so a reader that filled views as it went could already have
  // replaced "Old" before failing.
  QByteArray cut = archive.left(archive.size() - 10);
  QDataStream shortIn(&cut, QIODevice::ReadOnly);
  EXPECT_FALSE(other.Serialize(shortIn, false));
  EXPECT_EQ(Subjects(first), QStringList{"Old"});
  EXPECT_TRUE(Subjects(second).isEmpty());

  // A new stream starts again at the first byte; the one above has already read up to the cut.
  QDataStream in(&archive, QIODevice::ReadOnly);
  ASSERT_TRUE(other.Serialize(in, false));
  EXPECT_EQ(Subjects(first), (QStringList{"Interview", "Client call"}));
  EXPECT_EQ(Subjects(second), QStringList{"Job fair"});
  // Checks the items the view shows, besides the book: the meeting on March 12 lies between that
  // midnight and the next.
  EXPECT_EQ(second.Items().ItemsBetween(March(12).startOfDay(), March(13).startOfDay()).size(), 1);
}

}  // namespace
