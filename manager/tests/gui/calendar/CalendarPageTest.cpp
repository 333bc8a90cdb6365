// The calendar page with its two bars, driven as the user drives it: the
// planner's mouse and commands, the edit and recurrence dialogs answered by a
// script, and the calendar file read back from disk after each change.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <memory>
#include <set>

#include "FrameTestFixture.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/calendar/AppointmentDlg.h"
#include "manager/calendar/CalendarBar.h"
#include "manager/calendar/CalendarItems.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/ManagerDoc.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/calendar/PlannerOptionsBar.h"
#include "manager/calendar/RecurrenceConfirmDlg.h"
#include "manager/calendar/WorkingHours.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/PageView.h"
#include "testing/gui/DrawnTexts.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/ShownToolTip.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/MultiDayCalendar.h"
#include "ui/PlannerView.h"
#include "ui/PropertyGrid.h"

namespace {

using namespace cmd::toolbar;

constexpr int kLimitMs = 20000;

QDate March(int day) { return QDate(2026, 3, day); }
QDateTime At(int day, int hour, int minute = 0) { return QDateTime(March(day), QTime(hour, minute)); }

struct Expected {
  QDateTime start;
  QDateTime finish;
};

class CalendarPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The page with its bars side by side, over a file holding `stored`.
  void Open(const QString& name, const std::vector<CAppointment>& stored = {}) {
    path_ = dir_.filePath(name);
    if (!stored.empty()) {
      CPlannerFile file(path_);
      QString error;
      ASSERT_TRUE(file.Save(stored, &error)) << error.toStdString();
    }
    page_ = std::make_unique<QWidget>();
    calendarBar_ = new CCalendarBar(page_.get());
    view_ = new CCalendarView(options_, path_, page_.get());
    optionsBar_ = new CPlannerOptionsBar(options_, page_.get());
    auto* layout = new QHBoxLayout(page_.get());
    layout->addWidget(calendarBar_);
    layout->addWidget(view_, 1);
    layout->addWidget(optionsBar_);
    optionsBar_->setFixedWidth(300);
    CCalendarView::BindBars(doc_, *view_, *calendarBar_, *optionsBar_);
    QObject::connect(calendarBar_, &CCalendarBar::DateRangeSelected, &doc_, [this](const QDate& from, const QDate& to) {
      doc_.SetDateRange(from.startOfDay(), to.startOfDay());
    });
    page_->resize(1500, 820);
    page_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
  }

  std::vector<CAppointment> Stored() const { return CPlannerFile(path_).Load().appointments; }
  PlannerView& Planner() { return *view_->Planner(); }
  QWidget* Port() { return Planner().viewport(); }

  void Show(PlannerViewType type, const QDate& day) {
    view_->OnCommand(kDayView + int(type));
    Planner().SetDate(day);
    QApplication::processEvents();
  }

  // The id of the item on `day` (the first when several).
  qint64 ItemOn(const QDate& day) {
    const QList<PlannerItem> items =
        view_->Items().ItemsBetween(QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)));
    EXPECT_FALSE(items.isEmpty()) << day.toString(Qt::ISODate).toStdString();
    return items.isEmpty() ? 0 : items.front().id;
  }
  // The id of the item on `day` with this subject.
  qint64 ItemCalled(const QDate& day, const QString& subject) {
    for (const PlannerItem& item :
         view_->Items().ItemsBetween(QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))))
      if (item.subject == subject) return item.id;
    ADD_FAILURE() << "no " << subject.toStdString() << " on " << day.toString(Qt::ISODate).toStdString();
    return 0;
  }
  QRect ItemRect(qint64 id) {
    const QList<QRect> rects = Planner().Layout().ItemRects(id);
    EXPECT_FALSE(rects.isEmpty()) << id;
    return rects.value(0);
  }
  QPoint InSlot(const QDateTime& slot) {
    Planner().EnsureTimeVisible(slot.time());
    const QRect rect = Planner().Layout().SlotRect(slot);
    return QPoint(rect.left() + rect.width() / 3, rect.center().y());
  }
  QPoint InDay(const QDate& day) { return Planner().Layout().DayRect(day).center(); }

  void Drag(const QPoint& from, const QPoint& to) {
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    for (const QPoint& step : {(from + to) / 2 + QPoint(0, 1), to}) {
      QMouseEvent move(QEvent::MouseMove, step, Port()->mapToGlobal(step), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(Port(), &move);
    }
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
    QApplication::processEvents();
  }

  // Runs `command` answering the confirmation (occurrence or series) and the
  // edit dialog (typing `subject`, then the button named `button`).
  void RunEditing(int command, const QString& subject, const char* button = "save", const char* choice = nullptr) {
    ModalScript script(
        [&](QWidget& modal) {
          if (auto* ask = qobject_cast<CRecurrenceConfirmDlg*>(&modal)) {
            ASSERT_NE(choice, nullptr) << "an unexpected question";
            ask->findChild<QRadioButton*>(choice)->setChecked(true);
            ask->accept();
          } else if (auto* edit = qobject_cast<CAppointmentDlg*>(&modal)) {
            auto* field = edit->findChild<QLineEdit*>("subject");
            field->clear();
            QTest::keyClicks(field, subject);
            WindowSnapshots::Save(edit, "calendar-edit-" + subject);
            edit->findChild<QPushButton*>(button)->click();
          } else {
            ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
            modal.close();
          }
        },
        kLimitMs);
    view_->OnCommand(command);
  }

  // Deletes the selected item, answering the confirmation with `choice`.
  void DeleteSelected(const char* choice) {
    ModalScript script(
        [&](QWidget& modal) {
          auto* ask = qobject_cast<CRecurrenceConfirmDlg*>(&modal);
          ASSERT_NE(ask, nullptr) << modal.metaObject()->className();
          ask->findChild<QRadioButton*>(choice)->setChecked(true);
          ask->accept();
        },
        kLimitMs);
    view_->OnCommand(kPlannerDelete);
  }

  QTemporaryDir dir_;
  QString path_;
  CPlannerOptions options_;
  CManagerDoc doc_;
  std::unique_ptr<QWidget> page_;
  CCalendarBar* calendarBar_ = nullptr;
  CCalendarView* view_ = nullptr;
  CPlannerOptionsBar* optionsBar_ = nullptr;
};

void ExpectTimes(const std::vector<CAppointment>& stored, const Expected& expected, const char* step) {
  ASSERT_EQ(stored.size(), 1u) << step;
  EXPECT_EQ(stored[0].Start, expected.start) << step;
  EXPECT_EQ(stored[0].Finish, expected.finish) << step;
  EXPECT_FALSE(stored[0].AllDay) << step;
}

CAppointment Standup() {
  CRecurrenceRule daily(CRecurrenceRule::Daily);
  daily.DateStart = March(9);
  daily.TimeStart = 9 * 60;
  daily.TimeFinish = 9 * 60 + 30;
  daily.LimitType = CRecurrenceRule::EndByDate;
  daily.LimitDate = March(13);
  CAppointment series;
  series.Id = 1;
  series.Description = "Standup";
  series.Start = At(9, 9);
  series.Finish = At(9, 9, 30);
  series.Recurrence = daily;
  return series;
}

std::vector<CAppointment> AWeek() {
  std::vector<CAppointment> week = {Standup()};
  const struct {
    int day, hour, minutes;
    const char* subject;
    bool allDay;
  } rows[] = {{9, 10, 60, "Interview: J. Smith", false},
              {10, 13, 90, "Client call", false},
              {11, 11, 45, "Interview: A. Jones", false},
              {11, 14, 60, "Shortlist review", false},
              {12, 0, 0, "Job fair", true},
              {13, 15, 30, "Offer letter", false}};
  qint64 id = 1;
  for (const auto& row : rows) {
    CAppointment appointment;
    appointment.Id = ++id;
    appointment.Description = row.subject;
    appointment.AllDay = row.allDay;
    appointment.Start = At(row.day, row.hour);
    appointment.Finish = row.allDay ? At(row.day + 1, 0) : appointment.Start.addSecs(row.minutes * 60);
    week.push_back(appointment);
  }
  return week;
}

// In each view: New on a selection, a drag of the item, a drag of its end
// edge and Delete, each reaching the file at once.
TEST_F(CalendarPageTest, CreateMoveResizeAndDeleteInEachView) {
  struct Case {
    PlannerViewType view;
    // The selection New starts from, and what it makes.
    QDateTime selectFrom, selectTo;
    bool byDays;
    Expected created;
    // Where the body is dropped and where the end edge is dropped.
    bool timeGrid;
    QDateTime moveToSlot;
    QDate moveToDay;
    Expected moved;
    QDateTime endToSlot;
    QDate endToDay;
    Expected resized;
  };
  const Case cases[] = {
      // Day and work week: the selected slots; moves by slots of 60 minutes.
      {PlannerViewType::Day,
       At(11, 10),
       At(11, 11),
       false,
       {At(11, 10), At(11, 11)},
       true,
       At(11, 13),
       {},
       {At(11, 13), At(11, 14)},
       At(11, 15),
       {},
       {At(11, 13), At(11, 16)}},
      {PlannerViewType::WorkWeek,
       At(11, 10),
       At(11, 11),
       false,
       {At(11, 10), At(11, 11)},
       true,
       At(12, 8),
       {},
       {At(12, 8), At(12, 9)},
       At(12, 10),
       {},
       {At(12, 8), At(12, 11)}},
      // Week and month: one selected day gives the first working hour; moves
      // and resizes by whole days.
      {PlannerViewType::Week,
       At(11, 0),
       At(12, 0),
       true,
       {At(11, 9), At(11, 10)},
       false,
       {},
       March(10),
       {At(10, 9), At(10, 10)},
       {},
       March(12),
       {At(10, 9), At(12, 10)}},
      {PlannerViewType::Month,
       At(11, 0),
       At(12, 0),
       true,
       {At(11, 9), At(11, 10)},
       false,
       {},
       March(17),
       {At(17, 9), At(17, 10)},
       {},
       March(19),
       {At(17, 9), At(19, 10)}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.view));
    Open(QString("planner_%1.dat").arg(++n));
    Show(c.view, March(11));
    Planner().SetSelection(c.selectFrom, c.selectTo, c.byDays);
    RunEditing(kPlannerNew, "Interview");
    ASSERT_NO_FATAL_FAILURE(ExpectTimes(Stored(), c.created, "created"));
    EXPECT_EQ(Stored()[0].Description, "Interview");

    const qint64 id = Stored()[0].Id;
    if (c.timeGrid) {
      Drag(InSlot(c.created.start), InSlot(c.moveToSlot));
    } else {
      Drag(ItemRect(id).center(), InDay(c.moveToDay));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTimes(Stored(), c.moved, "moved"));

    const QRect item = ItemRect(id);
    if (c.timeGrid) {
      Drag(QPoint(item.center().x(), item.bottom() - 1), InSlot(c.endToSlot));
    } else {
      Drag(QPoint(item.right() - 1, item.center().y()), InDay(c.endToDay));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTimes(Stored(), c.resized, "resized"));

    Planner().SelectItem(id);
    view_->OnCommand(kPlannerDelete);
    EXPECT_TRUE(Stored().empty());
  }
}

// Cancel adds nothing; Delete in the dialog of a new appointment stores nothing.
TEST_F(CalendarPageTest, CancelledOrDeletedNewAppointmentLeavesTheFileAlone) {
  Open("planner_1.dat", {Standup()});
  Show(PlannerViewType::Day, March(11));
  Planner().SetSelection(At(11, 14), At(11, 15), false);
  const std::vector<CAppointment> before = Stored();
  RunEditing(kPlannerNew, "Never", "delete");
  ModalScript cancel([](QWidget& modal) { modal.close(); }, kLimitMs);
  view_->OnCommand(kPlannerNew);
  EXPECT_EQ(Stored(), before);
}

// An all-day event made a timed appointment takes the day's working hours
// from the options, not midnight to midnight.
TEST_F(CalendarPageTest, AnAllDayEventUncheckedTakesTheWorkingHours) {
  options_.HourFirst = 8.3;  // 8:30
  options_.HourLast = 17.0;
  Open("planner_1.dat");
  Show(PlannerViewType::Day, March(11));
  Planner().SetSelection(At(11, 14), At(11, 15), false);
  QTime shownStart;
  QTime shownEnd;
  ModalScript script(
      [&](QWidget& modal) {
        auto* edit = qobject_cast<CAppointmentDlg*>(&modal);
        ASSERT_NE(edit, nullptr) << modal.metaObject()->className();
        edit->findChild<QCheckBox*>("allDay")->click();
        shownStart = edit->findChild<QTimeEdit*>("startTime")->time();
        shownEnd = edit->findChild<QTimeEdit*>("endTime")->time();
        WindowSnapshots::Save(edit, "calendar-allDayUnchecked");
        edit->findChild<QPushButton*>("save")->click();
      },
      kLimitMs);
  view_->OnCommand(cmd::kNewAllDayEvent);
  EXPECT_EQ(shownStart, QTime(8, 30));
  EXPECT_EQ(shownEnd, QTime(17, 0));
  ExpectTimes(Stored(), {At(11, 8, 30), At(11, 17)}, "saved");
}

// One occurrence edited alone becomes an exception; edited as the series the
// master changes and the exception stays; a moved occurrence is an exception
// on its own day; deleting asks occurrence or series.
TEST_F(CalendarPageTest, RecurringSeriesEditedAsOneOccurrenceAndAsTheSeries) {
  Open("planner_1.dat", {Standup()});
  Show(PlannerViewType::Week, March(11));

  Planner().SelectItem(ItemOn(March(11)));
  RunEditing(CCalendarView::kOpenCommand, "Standup with the client", "save", "occurrence");
  std::vector<CAppointment> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Description, "Standup");
  ASSERT_EQ(stored[0].ChangedOccurrences.size(), 1u);
  EXPECT_EQ(stored[0].ChangedOccurrences[0].OccurrenceDate, March(11));
  EXPECT_EQ(stored[0].ChangedOccurrences[0].Description, "Standup with the client");

  Planner().SelectItem(ItemOn(March(12)));
  RunEditing(CCalendarView::kOpenCommand, "Daily standup", "save", "series");
  stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Description, "Daily standup");
  EXPECT_EQ(stored[0].ChangedOccurrences.size(), 1u);

  Drag(ItemRect(ItemOn(March(10))).center(), InDay(March(14)));
  stored = Stored();
  ASSERT_EQ(stored[0].ChangedOccurrences.size(), 2u);
  const CAppointment& moved = stored[0].ChangedOccurrences[1];
  EXPECT_EQ(moved.OccurrenceDate, March(10));
  EXPECT_EQ(moved.Start, At(14, 9));
  EXPECT_EQ(moved.Finish, At(14, 9, 30));

  Planner().SelectItem(ItemOn(March(13)));
  DeleteSelected("occurrence");
  stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].RemovedOccurrences, std::set<QDate>{March(13)});

  Planner().SelectItem(ItemOn(March(9)));
  DeleteSelected("series");
  EXPECT_TRUE(Stored().empty());
}

// Delete in the edit dialog of an occurrence, opened alone or as the series,
// asks as the Delete command does: this occurrence, the series, or (Cancel)
// nothing.
TEST_F(CalendarPageTest, DeleteInTheDialogOfARecurringAppointmentAsksOccurrenceOrSeries) {
  const struct {
    const char* opened;   // the answer to "Open Recurring Item"
    const char* deleted;  // the answer to "Confirm Delete"; null: Cancel
    std::set<QDate> removedDays;
    bool seriesKept;
  } cases[] = {
      {"occurrence", "occurrence", {March(11)}, true},
      {"series", "occurrence", {March(11)}, true},
      {"series", nullptr, {}, true},
      {"occurrence", "series", {}, false},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opened) + " then " + (c.deleted ? c.deleted : "cancel"));
    Open(QString("planner_%1.dat").arg(++file), {Standup()});
    Show(PlannerViewType::Week, March(11));
    Planner().SelectItem(ItemOn(March(11)));
    std::vector<std::string> questions;
    ModalScript script(
        [&](QWidget& modal) {
          if (auto* ask = qobject_cast<CRecurrenceConfirmDlg*>(&modal)) {
            questions.push_back(ask->windowTitle().toStdString() + ": " +
                                ask->findChild<QLabel*>("text")->text().toStdString());
            const char* choice = questions.size() == 1 ? c.opened : c.deleted;
            if (!choice) return ask->reject();
            ask->findChild<QRadioButton*>(choice)->setChecked(true);
            ask->accept();
          } else if (auto* edit = qobject_cast<CAppointmentDlg*>(&modal)) {
            edit->findChild<QPushButton*>("delete")->click();
          } else {
            ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
            modal.close();
          }
        },
        kLimitMs);
    view_->OnCommand(CCalendarView::kOpenCommand);
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "Open Recurring Item: \"Standup\" is a recurring appointment. Do you want to open only this "
                  "occurrence or the series?",
                  "Confirm Delete: Do you want to delete all occurrences of the recurring appointment \"Standup\", or "
                  "just this one?"}));
    const std::vector<CAppointment> stored = Stored();
    ASSERT_EQ(stored.size(), c.seriesKept ? 1u : 0u);
    if (c.seriesKept) {
      EXPECT_EQ(stored[0].RemovedOccurrences, c.removedDays);
    }
  }
}

// The options bar changes the time scale and the working hours and the
// planner follows; a start not before the end is refused and shown back.
TEST_F(CalendarPageTest, OptionsBarChangesTimeScaleAndWorkingHours) {
  Open("planner_1.dat", AWeek());
  Show(PlannerViewType::Day, March(11));
  EXPECT_EQ(Planner().TimeScale(), 60);
  auto* scale = qobject_cast<QComboBox*>(optionsBar_->Grid()->Editor(CPlannerOptionsBar::kTimeScale));
  ASSERT_NE(scale, nullptr);
  for (int step = 0; step < 3; ++step) QTest::keyClick(scale, Qt::Key_Down);
  EXPECT_EQ(options_.TimeScale, 3);
  EXPECT_EQ(Planner().TimeScale(), 15);
  EXPECT_EQ(Planner().Layout().SlotRect(At(11, 9, 15)).top(), Planner().Layout().SlotRect(At(11, 9)).bottom() + 1);

  const QStringList labels = CWorkingHours::Labels();
  const auto typeHour = [&](CPlannerOptionsBar::Property property, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(optionsBar_->Grid()->Editor(property));
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  };
  typeHour(CPlannerOptionsBar::kStartTime, labels[16]);  // 8:00
  typeHour(CPlannerOptionsBar::kEndTime, labels[33]);    // 16:30
  // Hours and minutes, as every time of the calendar, whatever the locale.
  EXPECT_EQ(optionsBar_->Grid()->Text(CPlannerOptionsBar::kStartTime).count(':'), 1);
  EXPECT_DOUBLE_EQ(options_.HourFirst, 8.0);
  EXPECT_DOUBLE_EQ(options_.HourLast, 16.3);
  EXPECT_EQ(Planner().WorkingHoursFirst(), 8 * 60);
  EXPECT_EQ(Planner().WorkingHoursLast(), 16 * 60 + 30);
  EXPECT_TRUE(Planner().HitTest(InSlot(At(11, 16))).workingTime);
  EXPECT_FALSE(Planner().HitTest(InSlot(At(11, 16, 30))).workingTime);

  // Refused: a start at 17:00 (not before 16:30) and a typed text that is no label.
  for (const QString& text : {labels[34], QString("25:99")}) {
    typeHour(CPlannerOptionsBar::kStartTime, text);
    EXPECT_DOUBLE_EQ(options_.HourFirst, 8.0) << text.toStdString();
    EXPECT_EQ(optionsBar_->Grid()->Text(CPlannerOptionsBar::kStartTime), labels[16]);
    EXPECT_EQ(Planner().WorkingHoursFirst(), 8 * 60);
  }

  // The view's own change of type shows in the grid.
  view_->OnCommand(kMonthView);
  EXPECT_EQ(optionsBar_->Grid()->Text(CPlannerOptionsBar::kView), "Month");
}

// A click and a shift-click in the month picker show those days.
TEST_F(CalendarPageTest, CalendarBarSelectingDaysShowsThem) {
  Open("planner_1.dat", AWeek());
  Show(PlannerViewType::Month, March(11));
  MultiDayCalendar* picker = calendarBar_->Picker();
  picker->setCurrentPage(2026, 3);
  auto* days = picker->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  const auto cellOf = [days](int day) {
    for (int row = 1; row < days->model()->rowCount(); ++row)
      for (int column = 1; column < days->model()->columnCount(); ++column) {
        const QModelIndex index = days->model()->index(row, column);
        if (index.data().toInt() == day) return days->visualRect(index).center();
      }
    return QPoint();
  };
  QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cellOf(10));
  QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellOf(12));
  EXPECT_EQ(Planner().ShownDays(), (QList<QDate>{March(10), March(11), March(12)}));
  EXPECT_EQ(picker->SelectedDays(), (QList<QDate>{March(10), March(11), March(12)}));
  EXPECT_EQ(view_->Items().ItemsBetween(At(10, 0), At(13, 0)).size(), 3 + 4);
  WindowSnapshots::Save(page_.get(), "calendar-bar-three-days");
}

// An appointment's tooltip on the page wraps its memo at 150 pixels.
TEST_F(CalendarPageTest, AnAppointmentsToolTipWrapsItsMemo) {
  CAppointment briefing;
  briefing.Id = 1;
  briefing.Description = "Briefing";
  briefing.Memo = QString("Bring the printed CV, two references and the signed form. ").repeated(6);
  briefing.Start = At(11, 10);
  briefing.Finish = At(11, 11);
  Open("planner_1.dat", {briefing});
  Show(PlannerViewType::Day, March(11));
  const QPoint over = ItemRect(ItemOn(March(11))).center();
  QHelpEvent help(QEvent::ToolTip, over, Port()->mapToGlobal(over));
  QApplication::sendEvent(Port(), &help);
  QLabel* tip = ShownToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->text().contains("Bring the printed CV"));
  EXPECT_LE(tip->sizeHint().width(), CCalendarView::kToolTipWidth + 20);  // and the label's margins
  QToolTip::hideText();
}

// The page in its four views over a week of appointments, with both bars:
// each view captions its days and writes each appointment in its own
// rectangle, in the column or box of its day and, on the time grid, from
// the row of its start.
TEST_F(CalendarPageTest, FourViewsPictured) {
  Open("planner_1.dat", AWeek());
  struct Shown {
    int day;
    QString subject;
    int hour = -1;  // on the time grid: the row the appointment starts in
  };
  const struct {
    PlannerViewType view;
    const char* name;
    std::vector<std::pair<int, QString>> captions;
    std::vector<Shown> shown;
    QStringList absent;
  } views[] = {
      {PlannerViewType::Day,
       "day",
       {{11, "Wednesday, March 11"}},
       {{11, "Standup", 9}, {11, "Interview: A. Jones", 11}, {11, "Shortlist review", 14}},
       {"Client call", "Job fair", "Offer letter"}},
      {PlannerViewType::WorkWeek,
       "work-week",
       {{9, "Monday, March 9"}, {13, "Friday, March 13"}},
       {{9, "Interview: J. Smith", 10},
        {10, "Client call", 13},
        {11, "Shortlist review", 14},
        {12, "Job fair"},
        {13, "Offer letter", 15}},
       {}},
      {PlannerViewType::Week,
       "week",
       {{9, "Monday, March 9"}, {11, "Wednesday, March 11"}},
       {{9, "Standup"}, {10, "Client call"}, {11, "Interview: A. Jones"}, {12, "Job fair"}, {13, "Offer letter"}},
       {}},
      {PlannerViewType::Month,
       "month",
       {{1, "March 1"}, {11, "11"}},
       {{10, "Client call"}, {12, "Job fair"}, {13, "Offer letter"}},
       {}},
  };
  for (const auto& shown : views) {
    Show(shown.view, March(11));
    Planner().EnsureTimeVisible(QTime(8, 0));
    WindowSnapshots::Save(page_.get(), QString("calendar-%1").arg(shown.name));
    const PlannerLayout& layout = Planner().Layout();
    const std::vector<DrawnText> texts = DrawnTexts(*Port());
    for (const auto& [day, caption] : shown.captions)
      EXPECT_EQ(TextIn(texts, layout.HeaderRect(March(day))).toStdString(), caption.toStdString())
          << shown.name << " " << day;
    for (const Shown& item : shown.shown) {
      const QRect rect = ItemRect(ItemCalled(March(item.day), item.subject));
      const std::string what = std::string(shown.name) + " " + item.subject.toStdString();
      EXPECT_TRUE(ShowsText(texts, rect, item.subject)) << what << " shows: " << TextIn(texts, rect).toStdString();
      // It starts in its day; on the time grid it stays in its day's column.
      const QRect day = layout.DayRect(March(item.day));
      EXPECT_TRUE(day.left() <= rect.left() && rect.left() < day.right()) << what;
      if (item.hour >= 0) {
        EXPECT_LE(rect.right(), day.right()) << what;
        EXPECT_EQ(rect.top(), layout.SlotRect(At(item.day, item.hour)).top()) << what;
      }
    }
    for (const QString& text : shown.absent)
      EXPECT_FALSE(TextIn(texts, Port()->rect()).contains(text)) << shown.name << " " << text.toStdString();
  }
}

QString MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QString("-") : action->text());
  return texts.join('|');
}

// Which menu a right click opens, by the view and the place clicked.
TEST_F(CalendarPageTest, ContextMenusByViewAndPlace) {
  const QString newItems = "New &Appointment|New All Day &Event|-|New Recurring A&ppointment|New Recurring E&vent";
  const QString scales = "6&0 Minutes|&30 Minutes|&20 Minutes|&15 Minutes|10 &Minutes|&6 Minutes|&5 Minutes";
  const QString dayMenu = newItems + "|Edit|T&oday|Go &to Date...";
  const QString weekMenu = newItems + "|Edit|Go to This &Day|T&oday|Go &to Date...|Show End Time|Show Time As Clocks";
  const QString itemMenu = "&Open|-|Cu&t|&Copy|-|&Delete";
  const struct {
    PlannerViewType view;
    PlannerArea area;
    QString menu;  // empty: none
  } cases[] = {
      {PlannerViewType::Day, PlannerArea::Item, itemMenu},
      {PlannerViewType::Month, PlannerArea::Item, itemMenu},
      {PlannerViewType::Day, PlannerArea::TimeBar, newItems + "|-|" + scales},
      {PlannerViewType::WorkWeek, PlannerArea::TimeSlot, newItems + "|-|" + scales},
      {PlannerViewType::Day, PlannerArea::Header, dayMenu},
      {PlannerViewType::WorkWeek, PlannerArea::AllDay, dayMenu},
      {PlannerViewType::Week, PlannerArea::Day, weekMenu},
      {PlannerViewType::Week, PlannerArea::Header, weekMenu},
      {PlannerViewType::Month, PlannerArea::Day, weekMenu + "|&Compress &Weekend Days"},
      {PlannerViewType::Month, PlannerArea::More, weekMenu + "|&Compress &Weekend Days"},
      {PlannerViewType::Month, PlannerArea::Header, ""},
      {PlannerViewType::Week, PlannerArea::Nowhere, ""},
  };
  Open("planner_1.dat", AWeek());
  for (const auto& c : cases) {
    Show(c.view, March(11));
    PlannerHit hit;
    hit.area = c.area;
    hit.date = March(12);
    hit.slotStart = At(12, 10);
    hit.itemId = c.area == PlannerArea::Item ? ItemOn(March(11)) : 0;
    const std::unique_ptr<QMenu> menu = view_->MakeContextMenu(hit);
    EXPECT_EQ(menu ? MenuTexts(*menu) : QString(), c.menu) << int(c.view) << " " << int(c.area);
  }
}

// "Go to This Day" from a day of the week view shows that day alone in the day view.
// A copy pasted on a day of the week or month view keeps its time of day; in
// the day view it starts at the chosen slot.
TEST_F(CalendarPageTest, APastedCopyStartsAtTheChosenDayOrSlot) {
  struct Case {
    PlannerViewType view;
    bool slot;  // a time slot is chosen, else a whole day
    QDateTime target;
    QDateTime start;
  };
  const Case cases[] = {
      {PlannerViewType::Week, false, At(12, 0), At(12, 13)},
      {PlannerViewType::Month, false, At(13, 0), At(13, 13)},
      {PlannerViewType::Day, true, At(13, 16), At(13, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toString(Qt::ISODate).toStdString());
    Open("planner_1.dat", AWeek());
    Show(PlannerViewType::Day, March(10));
    Planner().SelectItem(ItemCalled(March(10), "Client call"));
    view_->OnCommand(cmd::kCopy);
    Show(c.view, c.target.date());
    QTest::mouseClick(Port(), Qt::LeftButton, {}, c.slot ? InSlot(c.target) : InDay(c.target.date()));
    view_->OnCommand(cmd::kPaste);
    std::vector<QDateTime> copies;
    for (const CAppointment& stored : Stored())
      if (stored.Description == "Client call" && stored.Start.date() != March(10)) copies.push_back(stored.Start);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], c.start);
  }
}

TEST_F(CalendarPageTest, GoToThisDayShowsTheDayClicked) {
  Open("planner_1.dat", AWeek());
  Show(PlannerViewType::Week, March(11));
  PlannerHit hit;
  hit.area = PlannerArea::Day;
  hit.date = March(12);
  hit.slotStart = At(12, 0);
  const std::unique_ptr<QMenu> menu = view_->MakeContextMenu(hit);
  ASSERT_NE(menu, nullptr);
  for (QAction* action : menu->actions())
    if (action->text() == "Go to This &Day") action->trigger();
  EXPECT_EQ(Planner().ViewType(), PlannerViewType::Day);
  EXPECT_EQ(Planner().ShownDays(), QList<QDate>{March(12)});
  EXPECT_EQ(options_.Type, 0);
  EXPECT_EQ(optionsBar_->Grid()->Text(CPlannerOptionsBar::kView), "Day");
  EXPECT_EQ(calendarBar_->Picker()->SelectedDays(), QList<QDate>{March(12)});
}

class CalendarFrameTest : public FrameTest {};

// The main window makes the calendar page at start with its two bars bound
// to it; the planner toolbar's view commands reach it and show their marks.
TEST_F(CalendarFrameTest, ThePlannerPageIsTheCalendarWithItsBars) {
  const CPlannerOptions kept = PlannerOptionsRecord();
  {
    auto frame = MakeFrame(kAdministrator);
    CCalendarView* view = frame->CalendarView();
    ASSERT_NE(view, nullptr);
    frame->show();
    frame->SwitchPage(24);
    EXPECT_EQ(frame->ViewManager().ActiveView(), view);
    EXPECT_TRUE(frame->CalendarBar()->isVisible());

    frame->Command(kMonthView)->trigger();
    EXPECT_EQ(view->Planner()->ViewType(), PlannerViewType::Month);
    EXPECT_TRUE(frame->Command(kMonthView)->isChecked());
    EXPECT_FALSE(frame->Command(kDayView)->isChecked());
    EXPECT_EQ(frame->PlannerOptionsBar()->Grid()->Text(CPlannerOptionsBar::kView), "Month");

    auto* scale = qobject_cast<QComboBox*>(frame->PlannerOptionsBar()->Grid()->Editor(CPlannerOptionsBar::kTimeScale));
    ASSERT_NE(scale, nullptr);
    scale->setCurrentIndex(0);
    QTest::keyClick(scale, Qt::Key_Down);  // 30 minutes
    EXPECT_EQ(view->Planner()->TimeScale(), 30);
    WindowSnapshots::Save(frame.get(), "calendar-main-window");
  }
  PlannerOptionsRecord() = kept;
}

// The days chosen in the calendar bar become the document's range, which the
// calendar page shows.
TEST_F(CalendarFrameTest, TheCalendarBarsDaysAreTheDocumentsRange) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  frame->SwitchPage(24);
  emit frame->CalendarBar()->Picker()->DaysSelected(March(16), March(18));
  EXPECT_EQ(frame->Document().GetDateFrom(), March(16).startOfDay());
  EXPECT_EQ(frame->Document().GetDateTo(), March(18).startOfDay());
  EXPECT_EQ(frame->CalendarView()->Planner()->ShownDays(), (QList<QDate>{March(16), March(17), March(18)}));
  EXPECT_EQ(frame->Document().CalendarViews(), QList<CCalendarView*>{frame->CalendarView()});
}

// Closing the properties bar by its close button keeps it hidden on the
// calendar page from then on.
TEST_F(CalendarFrameTest, ThePropertiesBarClosedStaysHidden) {
  const auto stored = [] {
    return CRegistrySettings(settings::kKeyOptions).GetDword(settings::kShowCalendarPropertyBar);
  };
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  frame->SwitchPage(24);
  auto* bar = frame->findChild<QDockWidget*>("PropertiesBar");
  ASSERT_NE(bar, nullptr);
  frame->Command(cmd::kPropertiesBar)->trigger();
  ASSERT_TRUE(bar->isVisible());
  ASSERT_EQ(stored(), 1u);
  frame->SwitchPage(5);
  frame->SwitchPage(24);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(stored(), 1u);  // hidden by the page switch, not closed

  bar->close();
  EXPECT_EQ(stored(), 0u);
  frame->SwitchPage(5);
  frame->SwitchPage(24);
  EXPECT_FALSE(bar->isVisible());
}

}  // namespace
