/*
 * Drives the appointment, recurrence and occurrence-or-series dialogs through their child widgets,
 * found by object name, and checks what the dialogs give back. A test starts from sample data such
 * as Interview, Weekdays or NewDaily, enters changes as a user would, presses a button, then reads
 * the appointment, the rule or the dialog's result. EditDialog and RecurrenceDialog each own one
 * shown dialog and shorten the lookups. Message boxes are answered by a ModalScript that has to be
 * in place before the click or show() that raises them; their texts come back as a list, so an
 * empty list means that nothing was objected to. Table-driven tests build a fresh dialog for each
 * case, so no entry carries over to the next.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>
#include <string>
#include <vector>

#include "ChildWidgets.h"
#include "manager/calendar/AppointmentDlg.h"
#include "manager/calendar/DurationEdit.h"
#include "manager/calendar/RecurrenceConfirmDlg.h"
#include "manager/calendar/RecurrenceDlg.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Ten seconds in milliseconds, shared by the modal scripts and the wait in the test of new
// recurring appointments.
constexpr int kLimitMs = 10000;
// Boxes are compared as "title: text", so the expected strings carry the window title as well. A
// change of the title breaks these comparisons just as a change of the wording does.
const char kNotValid[] = "Hirobe 3.4: The recurrence pattern is not valid.";
const char kEndBeforeStart[] = "Hirobe 3.4: The end date you entered occured before the start date.";

// Expects yyyy-MM-dd. Qt reports a malformed string by returning an invalid date, not by failing,
// so a mistyped literal shows up as a puzzling mismatch further on.
QDate D(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }
// The strings used here carry no zone suffix, so Qt reads them as local time.
QDateTime T(const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); }

// Selects an entry by its exact, case-sensitive text, so that the tests don't depend on the order
// of the entries. The assertion leaves this helper but not the calling test, which goes on with
// the old selection after the failure is recorded.
void Pick(QWidget& window, const char* name, const QString& entry) {
  auto* list = Child<QComboBox>(window, name);
  const int index = list->findText(entry);
  ASSERT_GE(index, 0) << entry.toStdString();
  list->setCurrentIndex(index);
}

// Clicks `button`, answering each message box it raises with the button
// named `answer`; returns the boxes ("title: text").
std::vector<std::string> ClickAnswering(QAbstractButton* button, const QString& answer = "OK") {
  // The script has to exist before the click, because the boxes are answered while click() is
  // still running.
  ModalScript script(
      [&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box, answer);
        // A window that is not a message box fails the test, and is closed as well so that the
        // click can return instead of being held up by it.
        ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
        modal.close();
      },
      kLimitMs);
  button->click();
  // Read after click() has returned, when the boxes raised by it have been answered. An empty list
  // means that the click raised none.
  return script.Boxes();
}

// ---- the edit dialog -------------------------------------------------------

CAppointment Interview() {
  // The sample that most edit tests start from: a timed appointment of 45 minutes on Monday
  // 2024-03-04. Its values are repeated as literals in the tests, for example 15:16 as one minute
  // past the end, so changing them here means changing them there.
  CAppointment appointment;
  appointment.Id = 4;
  appointment.Description = "Interview";
  appointment.Location = "Room 2";
  appointment.Memo = "Bring the CV";
  appointment.Start = T("2024-03-04T14:30:00");
  appointment.Finish = T("2024-03-04T15:15:00");
  appointment.BackgroundColor = QColor(132, 156, 231);  // Business
  appointment.DurationColor = QColor(178, 207, 251);    // Tentative
  // The meeting image has a check box in the dialog, while image 4 has none. The pair lets the
  // save test see what happens to an image that the user cannot edit.
  appointment.Images = {CAppointment::kImageMeeting, 4};
  return appointment;
}

// Owns an edit dialog that is already shown, with short names for the lookups the tests repeat.
struct EditDialog {
  // The two fixed false arguments describe an ordinary opening.
  // ANewRecurringAppointmentGoesStraightToItsRecurrence passes true for the second of them and
  // therefore builds its dialog itself.
  explicit EditDialog(const CAppointment& appointment, std::optional<CRecurrenceRule> rule = std::nullopt,
                      bool readOnly = false)
      : dialog(appointment, std::move(rule), false, false, readOnly) {
    // Needed before Shown() can mean anything: Qt reports a child widget as not visible while its
    // window is hidden.
    dialog.show();
  }
  // Answers OK to each box and returns the boxes. Whether the save went through is told by
  // dialog.result(), not by this list alone.
  std::vector<std::string> Save() { return ClickAnswering(Child<QPushButton>(dialog, "save")); }
  int Index(const char* list) { return Child<QComboBox>(dialog, list)->currentIndex(); }
  bool Checked(const char* box) { return Child<QCheckBox>(dialog, box)->isChecked(); }
  // Tells real visibility, which depends on the parents too, so it is of use only while the dialog
  // is open. Once the dialog has closed, it gives false for every child.
  bool Shown(const char* name) { return Child<QWidget>(dialog, name)->isVisible(); }

  CAppointmentDlg dialog;
};

TEST(AppointmentDialogsTest, TheEditDialogShowsTheAppointmentAndGivesBackTheEdits) {
  EditDialog edit(Interview());
  WindowSnapshots::Save(&edit.dialog, "AppointmentDlg");
  EXPECT_EQ(edit.dialog.windowTitle(), "Edit Appointment");
  EXPECT_EQ(Child<QLineEdit>(edit.dialog, "subject")->text(), "Interview");
  EXPECT_EQ(Child<QLineEdit>(edit.dialog, "location")->text(), "Room 2");
  EXPECT_EQ(Child<QPlainTextEdit>(edit.dialog, "memo")->toPlainText(), "Bring the CV");
  // The appointment stores a colour, not an entry number. The dialog has to find the entry whose
  // colour is (132, 156, 231), which is Business at index 2.
  EXPECT_EQ(edit.Index("label"), 2);
  EXPECT_EQ(Child<QComboBox>(edit.dialog, "label")->currentText(), "Business");
  EXPECT_EQ(edit.Index("showTimeAs"), 1);
  EXPECT_TRUE(edit.Checked("meeting"));
  EXPECT_FALSE(edit.Checked("private"));
  EXPECT_EQ(Child<QTimeEdit>(edit.dialog, "startTime")->time(), QTime(14, 30));
  EXPECT_EQ(Child<QTimeEdit>(edit.dialog, "endTime")->time(), QTime(15, 15));

  // From here each field shown above is changed except the start time, which has to come back
  // untouched.
  Type(edit.dialog, "subject", "Interview: Ann Lee");
  Type(edit.dialog, "location", "Room 3");
  Pick(edit.dialog, "label", "Important");
  Pick(edit.dialog, "showTimeAs", "Out of office");
  Child<QCheckBox>(edit.dialog, "private")->setChecked(true);
  Child<QCheckBox>(edit.dialog, "meeting")->setChecked(false);
  Child<QTimeEdit>(edit.dialog, "endTime")->setTime(QTime(16, 0));
  Child<QPlainTextEdit>(edit.dialog, "memo")->setPlainText("Second interview");
  // No box may appear, since the new end of 16:00 still lies after the start of 14:30.
  EXPECT_EQ(edit.Save(), std::vector<std::string>{});
  ASSERT_EQ(edit.dialog.result(), QDialog::Accepted);
  const CAppointment& saved = edit.dialog.GetAppointment();
  EXPECT_EQ(saved.Description, "Interview: Ann Lee");
  EXPECT_EQ(saved.Location, "Room 3");
  EXPECT_EQ(saved.Memo, "Second interview");
  // The picked entries come back as colours: Important as (255, 148, 132) and Out of office as
  // (128, 0, 128).
  EXPECT_EQ(saved.BackgroundColor, QColor(255, 148, 132));
  EXPECT_EQ(saved.DurationColor, QColor(128, 0, 128));
  // Image 4, which the dialog never sets, goes with the others.
  EXPECT_EQ(saved.Images, std::set<int>{CAppointment::kImagePrivate});
  EXPECT_EQ(saved.Start, T("2024-03-04T14:30:00"));
  EXPECT_EQ(saved.Finish, T("2024-03-04T16:00:00"));
  EXPECT_FALSE(edit.dialog.IsDeleted());
}

// Checks how a fresh appointment maps to the two lists. Blue selects Busy at index 2 and an
// invalid colour selects Free at index 0, while the label colour is left at its default and shows
// as None.
TEST(AppointmentDialogsTest, NewAppointmentsOpenWithNoneAndBusyOrFree) {
  struct Case {
    const char* label;
    bool allDay;
    QColor duration;
    int showTimeAs;
  } cases[] = {
      {"timed: Busy", false, QColor(0, 0, 255), 2},
      {"all day: Free", true, QColor(), 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    CAppointment fresh;
    fresh.Start = T("2024-03-05T09:00:00");
    // An all-day appointment ends at midnight after its last day, so the finish is exclusive:
    // 2024-03-06T00:00 stands for an appointment that covers 5 March alone.
    fresh.Finish = test.allDay ? T("2024-03-06T00:00:00") : T("2024-03-05T10:00:00");
    fresh.AllDay = test.allDay;
    fresh.DurationColor = test.duration;
    EditDialog edit(fresh);
    EXPECT_EQ(edit.Index("label"), 0);
    EXPECT_EQ(edit.Index("showTimeAs"), test.showTimeAs);
    // An all-day appointment hides the time field and keeps the date field.
    EXPECT_EQ(edit.Shown("startTime"), !test.allDay);
    EXPECT_TRUE(edit.Shown("startDate"));
    if (test.allDay) {
      EXPECT_EQ(Child<QDateEdit>(edit.dialog, "endDate")->date(), D("2024-03-05")) << "the last day, shown inclusive";
      WindowSnapshots::Save(&edit.dialog, "AppointmentDlg-allDay");
    }
  }
}

// Saving compares the start with the end before anything is stored. With the end at 15:15, a start
// of 15:16 is refused and a start of 15:15 is accepted, so an appointment of zero length is
// allowed.
TEST(AppointmentDialogsTest, AStartAfterTheEndIsRefusedAndChangesNothing) {
  struct Case {
    const char* label;
    std::function<void(QWidget&)> enter;
    bool accepted;
  } cases[] = {
      {"start one minute after the end",
       [](QWidget& dialog) { Child<QTimeEdit>(dialog, "startTime")->setTime(QTime(15, 16)); }, false},
      {"all day, ending the day before it starts",
       [](QWidget& dialog) {
         // Switches to whole days first, so that the comparison is between dates: an end on 3
         // March lies before the start on 4 March.
         Child<QCheckBox>(dialog, "allDay")->setChecked(true);
         Child<QDateEdit>(dialog, "endDate")->setDate(D("2024-03-03"));
       },
       false},
      {"start equal to the end", [](QWidget& dialog) { Child<QTimeEdit>(dialog, "startTime")->setTime(QTime(15, 15)); },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    EditDialog edit(Interview());
    // A valid edit made next to the invalid one. If a refused save stored the fields one by one,
    // this subject would turn up in GetAppointment().
    Type(edit.dialog, "subject", "Changed");
    test.enter(edit.dialog);
    const std::vector<std::string> boxes = edit.Save();
    if (test.accepted) {
      EXPECT_EQ(boxes, std::vector<std::string>{});
      EXPECT_EQ(edit.dialog.result(), QDialog::Accepted);
      // The checks below hold for a refused save only.
      continue;
    }
    EXPECT_EQ(boxes, std::vector<std::string>{kEndBeforeStart});
    EXPECT_TRUE(edit.dialog.isVisible()) << "the dialog stays open";
    // Compares the whole appointment with a new copy of the sample, so a partly applied edit fails
    // here whichever compared field it touched.
    EXPECT_EQ(edit.dialog.GetAppointment(), Interview()) << "nothing changed, the all-day flag included";
  }
}

// A stored colour may match no entry of the list. The list then has no selection, index -1, and
// saving must keep the stored colour instead of replacing it with that of some entry.
TEST(AppointmentDialogsTest, AColourNoEntryHasIsKeptUnlessAnEntryIsChosen) {
  CAppointment odd = Interview();
  odd.BackgroundColor = QColor(1, 2, 3);
  odd.DurationColor = QColor(4, 5, 6);
  {
    EditDialog edit(odd);
    EXPECT_EQ(edit.Index("label"), -1);
    EXPECT_EQ(edit.Index("showTimeAs"), -1);
    // Saved without touching either list, so both still stand at -1 when the dialog collects its
    // values.
    edit.Save();
    EXPECT_EQ(edit.dialog.GetAppointment().BackgroundColor, QColor(1, 2, 3));
    EXPECT_EQ(edit.dialog.GetAppointment().DurationColor, QColor(4, 5, 6));
  }
  EditDialog edit(odd);
  // The same odd colours again, now with an entry chosen in each list. An explicit choice has to
  // win over the kept colour, even where the choice stands for an invalid colour.
  Pick(edit.dialog, "label", "None");
  Pick(edit.dialog, "showTimeAs", "Free");
  edit.Save();
  EXPECT_FALSE(edit.dialog.GetAppointment().BackgroundColor.isValid()) << "None is the planner's default";
  EXPECT_FALSE(edit.dialog.GetAppointment().DurationColor.isValid());
}

// Delete ends the dialog with Rejected, the same result as a cancel. A caller therefore has to ask
// IsDeleted() as well and cannot go by the result alone.
TEST(AppointmentDialogsTest, DeleteClosesTheDialogMarkedDeleted) {
  EditDialog edit(Interview());
  Child<QPushButton>(edit.dialog, "delete")->click();
  EXPECT_TRUE(edit.dialog.IsDeleted());
  EXPECT_EQ(edit.dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(edit.dialog.isVisible());
}

TEST(AppointmentDialogsTest, ReadOnlyOffersNeitherSaveNorDelete) {
  // Read-only is the last argument, so the rule before it has to be spelled out as empty.
  EditDialog edit(Interview(), std::nullopt, true);
  EXPECT_FALSE(Child<QPushButton>(edit.dialog, "save")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(edit.dialog, "delete")->isEnabled());
}

// A series on each weekday from Monday 2024-03-04, 9:00 to 9:30. Its times differ from those of
// Interview on purpose of the tests: they show whether a time came from the rule or from the
// appointment.
CRecurrenceRule Weekdays() {
  CRecurrenceRule rule(CRecurrenceRule::Daily);
  // For a daily rule, Type 1 means every weekday and Type 0 every Span days, as the cases of
  // EachPatternPageGivesItsRule confirm.
  rule.Type = 1;
  rule.DateStart = D("2024-03-04");
  // Rules hold their times as minutes since midnight: 9:00 is 540 and 9:30 is 570.
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 9 * 60 + 30;
  return rule;
}

TEST(AppointmentDialogsTest, ASeriesOpensWithoutItsTimesAndAnOccurrenceWithThem) {
  CAppointment series = Interview();
  series.Recurrence = Weekdays();
  // The rule is given both inside the appointment and as an argument of its own.
  EditDialog master(series, Weekdays());
  WindowSnapshots::Save(&master.dialog, "AppointmentDlg-series");
  // The times of a series belong to its rule, so the dialog hides all five date and time controls.
  for (const char* name : {"startDate", "startTime", "endDate", "endTime", "allDay"})
    EXPECT_FALSE(master.Shown(name)) << name;
  // Derives the single appointment of Tuesday 5 March from the series. It has fields of its own
  // for date and time, which the dialog shows again.
  CAppointment occurrence = series.OccurrenceOn(D("2024-03-05"));
  EditDialog one(occurrence, Weekdays());
  EXPECT_TRUE(one.Shown("startTime"));
  // 9:00 comes from the rule. The sample's own start of 14:30 would mean that the occurrence had
  // ignored it.
  EXPECT_EQ(Child<QTimeEdit>(one.dialog, "startTime")->time(), QTime(9, 0));
  EXPECT_EQ(Child<QDateEdit>(one.dialog, "startDate")->date(), D("2024-03-05"));
}

// A new recurring appointment opens the recurrence dialog at once.
TEST(AppointmentDialogsTest, ANewRecurringAppointmentGoesStraightToItsRecurrence) {
  struct Case {
    const char* label;
    bool confirm;
  } cases[] = {{"cancelled: a plain appointment", false}, {"confirmed: a daily series", true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    CAppointment fresh;
    fresh.Start = T("2024-03-06T10:00:00");
    fresh.Finish = T("2024-03-06T11:30:00");
    // The fourth argument marks the appointment as a new recurring one. No rule is passed, since
    // the recurrence dialog is yet to supply it.
    CAppointmentDlg dialog(fresh, std::nullopt, false, true, false);
    bool sawRecurrence = false;
    // Installed before show(), because the recurrence dialog opens without any click from the
    // test.
    ModalScript script(
        [&](QWidget& modal) {
          auto* recurrence = qobject_cast<CRecurrenceDlg*>(&modal);
          // Leaves only this callback when it fails. sawRecurrence then stays false, so the wait
          // below runs out and ends the test.
          ASSERT_NE(recurrence, nullptr);
          sawRecurrence = true;
          EXPECT_TRUE(Child<QRadioButton>(modal, "daily")->isChecked());
          // The proposed rule takes its times from the appointment: 10:00 to 11:30 gives a
          // duration of 90 minutes.
          EXPECT_EQ(Child<QTimeEdit>(modal, "startTime")->time(), QTime(10, 0));
          EXPECT_EQ(Child<CDurationEdit>(modal, "duration")->Minutes(), 90);
          test.confirm ? recurrence->accept() : recurrence->reject();
        },
        kLimitMs);
    dialog.show();
    // Waits for both conditions, since the flag is set before the recurrence dialog is accepted or
    // rejected. The flag alone could let the checks below run while that dialog is still open.
    ASSERT_TRUE(WaitUntil([&] { return sawRecurrence && !QApplication::activeModalWidget(); }, kLimitMs));
    // Cancelling the recurrence leaves a plain appointment with its date fields in view.
    // Confirming it leaves a rule and hides them.
    EXPECT_EQ(dialog.GetRule().has_value(), test.confirm);
    EXPECT_EQ(Child<QWidget>(dialog, "startDate")->isVisible(), !test.confirm);
    Child<QPushButton>(dialog, "save")->click();
    // The times have to survive a save on both paths, with and without a rule.
    EXPECT_EQ(dialog.GetAppointment().Start, T("2024-03-06T10:00:00"));
    EXPECT_EQ(dialog.GetAppointment().Finish, T("2024-03-06T11:30:00"));
  }
}

TEST(AppointmentDialogsTest, RemovingTheRecurrenceLeavesNoRule) {
  CAppointment series = Interview();
  series.Recurrence = Weekdays();
  EditDialog edit(series, Weekdays());
  // Set up before the click on the recurrence button, which opens the dialog that this script
  // handles.
  ModalScript script(
      [](QWidget& modal) {
        // The button is enabled because the appointment came with a rule; a new recurrence has it
        // disabled.
        EXPECT_TRUE(Child<QPushButton>(modal, "removeRecurrence")->isEnabled());
        Child<QPushButton>(modal, "removeRecurrence")->click();
      },
      kLimitMs);
  Child<QPushButton>(edit.dialog, "recurrence")->click();
  // The removal has to reach the edit dialog, whose own rule is now empty.
  EXPECT_FALSE(edit.dialog.GetRule().has_value());
}

// ---- the recurrence dialog -------------------------------------------------

// Every day 9:00–10:00 from Wednesday 2024-01-03, no end.
CRecurrenceRule NewDaily(const char* start = "2024-01-03") {
  CRecurrenceRule rule(CRecurrenceRule::Daily);
  // The first day is a parameter because some patterns are judged against it: February 29 is
  // accepted from 2024 and refused from 2025.
  rule.DateStart = D(start);
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 10 * 60;
  return rule;
}

// Owns a shown recurrence dialog. With hadRule the recurrence can be removed; with exceptions,
// pressing OK first asks whether they may be lost.
struct RecurrenceDialog {
  explicit RecurrenceDialog(const CRecurrenceRule& rule, bool hadRule = false, bool exceptions = false)
      : dialog(rule, hadRule, exceptions) {
    dialog.show();
  }
  // Looks the button box up by type, without a name, so it relies on the dialog having a single
  // one.
  QAbstractButton* Ok() { return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
  std::vector<std::string> PressOk(const QString& answer = "OK") { return ClickAnswering(Ok(), answer); }
  // Uses click() and not setChecked(), so the dialog receives the same clicked signal as from a
  // user.
  void Choose(const char* name) { Child<QRadioButton>(dialog, name)->click(); }
  bool Checked(const char* name) { return Child<QAbstractButton>(dialog, name)->isChecked(); }
  QString Text(const char* name) { return Child<QLineEdit>(dialog, name)->text(); }
  // Asks for both the result and the closing, since either one alone would let a half-finished
  // accept pass.
  bool Accepted() { return dialog.result() == QDialog::Accepted && !dialog.isVisible(); }
  // Each pattern has a page named after it, such as "dailyPage". Fields should be looked up inside
  // their page because names repeat: "span" exists on the daily and weekly pages, "day" on the
  // monthly and yearly ones.
  QWidget& Page(const char* pattern) { return *Child<QWidget>(dialog, (std::string(pattern) + "Page").c_str()); }

  CRecurrenceDlg dialog;
};

TEST(AppointmentDialogsTest, ANewRecurrenceStartsDailyWithoutEnd) {
  RecurrenceDialog recurrence(NewDaily());
  EXPECT_EQ(recurrence.dialog.windowTitle(), "Appointment Recurrence");
  EXPECT_TRUE(recurrence.Checked("daily"));
  EXPECT_FALSE(Child<QPushButton>(recurrence.dialog, "removeRecurrence")->isEnabled());
  EXPECT_TRUE(recurrence.Checked("noEnd"));
  // The fields of the other two limits are filled in although No end is selected: a count of 10
  // and an end date one year after the start.
  EXPECT_EQ(recurrence.Text("count"), "10");
  EXPECT_EQ(Child<QDateEdit>(recurrence.dialog, "endByDate")->date(), D("2025-01-03"));
  EXPECT_EQ(Child<QDateEdit>(recurrence.dialog, "rangeStart")->date(), D("2024-01-03"));
  EXPECT_EQ(Child<QTimeEdit>(recurrence.dialog, "endTime")->time(), QTime(10, 0));
  EXPECT_EQ(Child<CDurationEdit>(recurrence.dialog, "duration")->Minutes(), 60);
  EXPECT_TRUE(recurrence.Checked("every"));
  EXPECT_EQ(Child<QLineEdit>(recurrence.Page("daily"), "span")->text(), "1");
  WindowSnapshots::Save(&recurrence.dialog, "RecurrenceDlg-daily");
}

TEST(AppointmentDialogsTest, OtherPatternsStartFromTheSeriesFirstDayAndKeepTheirEntries) {
  RecurrenceDialog recurrence(NewDaily());  // a Wednesday
  recurrence.Choose("weekly");
  // The page is kept by reference and read again at the end, so it has to live on while other
  // patterns are shown.
  QWidget& weekly = *Child<QWidget>(recurrence.dialog, "weeklyPage");
  // The check boxes count from Monday as day0, so Wednesday, the weekday of 2024-01-03, is day2
  // and the only one ticked.
  for (int day = 0; day < 7; ++day)
    EXPECT_EQ(Child<QCheckBox>(weekly, QString("day%1").arg(day).toUtf8())->isChecked(), day == 2) << day;
  // Ticks Friday as an entry of the user's own, to be looked for after the visits to the other
  // pages.
  Child<QCheckBox>(weekly, "day4")->setChecked(true);
  WindowSnapshots::Save(&recurrence.dialog, "RecurrenceDlg-weekly");

  recurrence.Choose("monthly");
  QWidget& monthly = *Child<QWidget>(recurrence.dialog, "monthlyPage");
  // Day 3, Wednesday and, on the yearly page, January are all taken from the first day,
  // 2024-01-03.
  EXPECT_EQ(Child<QLineEdit>(monthly, "day")->text(), "3");
  EXPECT_EQ(Child<QLineEdit>(monthly, "daySpan")->text(), "1");
  EXPECT_TRUE(Child<QRadioButton>(monthly, "byDay")->isChecked());
  // Each of the two radio buttons enables its own fields and disables those of the other.
  EXPECT_FALSE(Child<QComboBox>(monthly, "ordinal")->isEnabled());
  // Day and month names are taken from QLocale, so the test doesn't depend on the language it runs
  // in.
  EXPECT_EQ(Child<QComboBox>(monthly, "dayType")->currentText(), QLocale().dayName(Qt::Wednesday));
  Child<QRadioButton>(monthly, "byDayType")->click();
  EXPECT_TRUE(Child<QComboBox>(monthly, "ordinal")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>(monthly, "day")->isEnabled());
  WindowSnapshots::Save(&recurrence.dialog, "RecurrenceDlg-monthly");

  recurrence.Choose("yearly");
  QWidget& yearly = *Child<QWidget>(recurrence.dialog, "yearlyPage");
  EXPECT_EQ(Child<QLineEdit>(yearly, "day")->text(), "3");
  EXPECT_EQ(Child<QComboBox>(yearly, "dayMonth")->currentText(), QLocale().monthName(1));
  EXPECT_EQ(Child<QComboBox>(yearly, "dayType")->currentText(), QLocale().dayName(Qt::Wednesday));
  EXPECT_EQ(Child<QComboBox>(yearly, "dayTypeMonth")->currentIndex(), 0);
  WindowSnapshots::Save(&recurrence.dialog, "RecurrenceDlg-yearly");

  // Going back must not fill the page in afresh, which would drop the Friday ticked earlier.
  recurrence.Choose("weekly");
  EXPECT_TRUE(Child<QCheckBox>(weekly, "day2")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(weekly, "day4")->isChecked()) << "the entries made before";
  EXPECT_FALSE(monthly.isVisible());
}

TEST(AppointmentDialogsTest, EachPatternPageGivesItsRule) {
  struct Case {
    const char* label;
    const char* pattern;
    // Receives the page and not the dialog, so that repeated names such as "span" are found on the
    // right page.
    std::function<void(QWidget& page)> enter;
    std::function<void(const CRecurrenceRule&)> check;
  } cases[] = {
      {"every 3 days", "daily", [](QWidget& page) { Type(page, "span", "3"); },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.GetID(), CRecurrenceRule::Daily);
         EXPECT_EQ(rule.Span, 3u);
         EXPECT_EQ(rule.Type, 0);
       }},
      {"every weekday", "daily", [](QWidget& page) { Child<QRadioButton>(page, "everyWeekday")->click(); },
       [](const CRecurrenceRule& rule) { EXPECT_EQ(rule.Type, 1); }},
      {"every 2 weeks on Monday and Thursday", "weekly",
       [](QWidget& page) {
         Type(page, "span", "2");
         Child<QCheckBox>(page, "day0")->setChecked(true);
         // Wednesday is already ticked from the first day and has to be cleared, or its bit would
         // turn up in the mask.
         Child<QCheckBox>(page, "day2")->setChecked(false);
         Child<QCheckBox>(page, "day3")->setChecked(true);
       },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.GetID(), CRecurrenceRule::Weekly);
         EXPECT_EQ(rule.Span, 2u);
         // One bit for each weekday, with Monday lowest: Monday is 0x01 and Thursday 0x08,
         // together 0x09.
         EXPECT_EQ(rule.Days, 0x09u);
       }},
      {"day 15 every 2 months", "monthly",
       [](QWidget& page) {
         Type(page, "day", "15");
         Type(page, "daySpan", "2");
       },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.GetID(), CRecurrenceRule::Monthly);
         EXPECT_EQ(rule.Type, 0);
         EXPECT_EQ(rule.Day, 15);
         EXPECT_EQ(rule.DaySpan, 2u);
       }},
      {"the last Friday of every 3 months", "monthly",
       [](QWidget& page) {
         Child<QRadioButton>(page, "byDayType")->click();
         Pick(page, "ordinal", "last");
         Pick(page, "dayType", QLocale().dayName(Qt::Friday));
         Type(page, "dayTypeSpan", "3");
       },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.Type, 1);
         EXPECT_EQ(rule.DayTypeDay, CRecurrenceRule::Last);
         // Weekdays follow Monday in order, so four further on is Friday.
         EXPECT_EQ(rule.DayTypeWeekDay, CRecurrenceRule::Monday + 4);
         EXPECT_EQ(rule.DayTypeSpan, 3u);
         // The engine reads the values as meant: the last Fridays of 2024's quarters.
         EXPECT_EQ(rule.NthDate(0), D("2024-01-26"));
         // Three months after January comes April, whose last Friday in 2024 is the 26th.
         EXPECT_EQ(rule.NthDate(1), D("2024-04-26"));
       }},
      {"every March 10", "yearly",
       [](QWidget& page) {
         Pick(page, "dayMonth", QLocale().monthName(3));
         Type(page, "day", "10");
       },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.GetID(), CRecurrenceRule::Yearly);
         EXPECT_EQ(rule.Type, 0);
         EXPECT_EQ(rule.DayMonth, 3);
         EXPECT_EQ(rule.Day, 10);
       }},
      {"the second weekend day of November", "yearly",
       [](QWidget& page) {
         Child<QRadioButton>(page, "byDayType")->click();
         Pick(page, "ordinal", "second");
         Pick(page, "dayType", "weekend day");
         Pick(page, "dayTypeMonth", QLocale().monthName(11));
       },
       [](const CRecurrenceRule& rule) {
         EXPECT_EQ(rule.Type, 1);
         EXPECT_EQ(rule.DayTypeDay, CRecurrenceRule::Second);
         EXPECT_EQ(rule.DayTypeWeekDay, CRecurrenceRule::WeekendDay);
         EXPECT_EQ(rule.DayTypeMonth, 11);
         EXPECT_EQ(rule.NthDate(0), D("2024-11-03"));  // Saturday the 2nd, Sunday the 3rd
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    RecurrenceDialog recurrence(NewDaily());
    recurrence.Choose(test.pattern);
    test.enter(*Child<QWidget>(recurrence.dialog, (std::string(test.pattern) + "Page").c_str()));
    EXPECT_EQ(recurrence.PressOk(), std::vector<std::string>{});
    // Stops the test here, because the rule of a dialog that was not accepted says nothing about
    // the page.
    ASSERT_TRUE(recurrence.Accepted());
    const std::optional<CRecurrenceRule> rule = recurrence.dialog.GetRule();
    ASSERT_TRUE(rule.has_value());
    // Choosing a pattern must leave the rest alone: first day, times and the open end are the same
    // in every case.
    EXPECT_EQ(rule->DateStart, D("2024-01-03"));
    EXPECT_EQ(rule->TimeStart, 9 * 60);
    EXPECT_EQ(rule->TimeFinish, 10 * 60);
    EXPECT_EQ(rule->LimitType, CRecurrenceRule::NoEndDate);
    test.check(*rule);
  }
}

// Presses OK on entries at or beyond the limits. The boxes and the acceptance are listed apart
// because a box doesn't always mean a refusal: monthly day 31 raises one and is accepted all the
// same.
TEST(AppointmentDialogsTest, PatternsAndRangesOutOfBoundsAreRefused) {
  struct Case {
    const char* label;
    const char* start;
    std::function<void(RecurrenceDialog&)> enter;
    std::vector<std::string> boxes;
    bool accepted;
  } cases[] = {
      {"every 0 days",
       "2024-01-03",
       [](RecurrenceDialog& r) { Type(r.Page("daily"), "span", "0"); },
       {kNotValid},
       false},
      {"every 1001 days",
       "2024-01-03",
       [](RecurrenceDialog& r) { Type(r.Page("daily"), "span", "1001"); },
       {kNotValid},
       false},
      {"weekly without a day",
       "2024-01-03",
       [](RecurrenceDialog& r) {
         r.Choose("weekly");
         // Clears the one day that was ticked from the start date, which leaves a weekly rule
         // without any day.
         Child<QCheckBox>(r.dialog, "day2")->setChecked(false);
       },
       {kNotValid},
       false},
      {"monthly day 0",
       "2024-01-03",
       [](RecurrenceDialog& r) {
         r.Choose("monthly");
         Type(*Child<QWidget>(r.dialog, "monthlyPage"), "day", "0");
       },
       {kNotValid},
       false},
      {"monthly day 32",
       "2024-01-03",
       [](RecurrenceDialog& r) {
         r.Choose("monthly");
         Type(*Child<QWidget>(r.dialog, "monthlyPage"), "day", "32");
       },
       {kNotValid},
       false},
      {"monthly day 31 is told and accepted",
       "2024-01-03",
       [](RecurrenceDialog& r) {
         r.Choose("monthly");
         // Day 31 is a valid entry that merely calls for a notice. PressOk answers it with OK, and
         // the dialog then closes.
         Type(*Child<QWidget>(r.dialog, "monthlyPage"), "day", "31");
       },
       {"Hirobe 3.4: Some months have fewer than 31 days. For these months, the occurrence will fall on the last day "
        "of the month."},
       true},
      {"yearly February 29 from a common year",
       "2025-01-03",
       [](RecurrenceDialog& r) {
         r.Choose("yearly");
         QWidget& page = *Child<QWidget>(r.dialog, "yearlyPage");
         Pick(page, "dayMonth", QLocale().monthName(2));
         // The start lies in 2025, which has no February 29, so the date is refused.
         Type(page, "day", "29");
       },
       {kNotValid},
       false},
      {"yearly February 29 from a leap year",
       "2024-01-03",
       [](RecurrenceDialog& r) {
         // Makes the same entries as the case before. Only the start differs, and 2024 has a
         // February 29.
         r.Choose("yearly");
         QWidget& page = *Child<QWidget>(r.dialog, "yearlyPage");
         Pick(page, "dayMonth", QLocale().monthName(2));
         Type(page, "day", "29");
       },
       {},
       true},
      {"an end-by date a day before the start",
       "2024-01-03",
       [](RecurrenceDialog& r) { Child<QDateEdit>(r.dialog, "endByDate")->setDate(D("2024-01-02")); },
       {kNotValid},
       false},
      {"an end-by date on the start",
       "2024-01-03",
       [](RecurrenceDialog& r) { Child<QDateEdit>(r.dialog, "endByDate")->setDate(D("2024-01-03")); },
       {},
       true},
      {"a count of 0",
       "2024-01-03",
       [](RecurrenceDialog& r) { Type(r.dialog, "count", "0"); },
       {"Hirobe 3.4: Please enter an integer between 1 and 999."},
       false},
      {"a count of 1000",
       "2024-01-03",
       [](RecurrenceDialog& r) { Type(r.dialog, "count", "1000"); },
       {"Hirobe 3.4: Please enter an integer between 1 and 999."},
       false},
      {"a count of 999", "2024-01-03", [](RecurrenceDialog& r) { Type(r.dialog, "count", "999"); }, {}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    RecurrenceDialog recurrence(NewDaily(test.start));
    test.enter(recurrence);
    // Compares the whole list, so a second box after the expected one fails too.
    EXPECT_EQ(recurrence.PressOk(), test.boxes);
    EXPECT_EQ(recurrence.Accepted(), test.accepted);
    EXPECT_EQ(recurrence.dialog.isVisible(), !test.accepted);
  }
}

// Follows one dialog through a chain of edits, where each step starts from the values that the
// last one left. The order of the steps therefore matters.
TEST(AppointmentDialogsTest, TheRangeAndTimeFieldsFollowEachOther) {
  RecurrenceDialog recurrence(NewDaily());
  auto* start = Child<QTimeEdit>(recurrence.dialog, "startTime");
  auto* end = Child<QTimeEdit>(recurrence.dialog, "endTime");
  auto* duration = Child<CDurationEdit>(recurrence.dialog, "duration");
  // The series ran from 9:00 to 10:00. Its 60 minutes are kept, so a start of 11:00 moves the end
  // to 12:00.
  start->setTime(QTime(11, 0));
  EXPECT_EQ(end->time(), QTime(12, 0)) << "the start moves the end by the duration";
  // 10:30 lies before the start of 11:00, so the end is set to 11:00 and the duration falls to 0.
  end->setTime(QTime(10, 30));
  EXPECT_EQ(end->time(), QTime(11, 0)) << "an end before the start moves to the start";
  EXPECT_EQ(duration->Minutes(), 0);
  // Works in the other direction: the start stays at 11:00 and the end becomes 11:45.
  duration->SetMinutes(45);
  EXPECT_EQ(end->time(), QTime(11, 45));

  // Sends real key presses, since the point is that typing by itself selects the limit. The number
  // typed is of no interest here.
  QTest::keyClicks(Child<QLineEdit>(recurrence.dialog, "count"), "5");
  EXPECT_TRUE(recurrence.Checked("endAfter")) << "typing a count selects End after";
  Child<QDateEdit>(recurrence.dialog, "endByDate")->setDate(D("2024-06-30"));
  EXPECT_TRUE(recurrence.Checked("endBy")) << "picking an end date selects End by";
  // Choosing another limit puts the one left behind back to its default, so the count returns to
  // 10. The same holds for the end date below, which returns to one year after the start.
  EXPECT_EQ(recurrence.Text("count"), "10");
  recurrence.Choose("endAfter");
  EXPECT_EQ(Child<QDateEdit>(recurrence.dialog, "endByDate")->date(), D("2025-01-03"));
  Type(recurrence.dialog, "count", "7");
  EXPECT_EQ(recurrence.PressOk(), std::vector<std::string>{});
  ASSERT_TRUE(recurrence.Accepted());
  const CRecurrenceRule rule = *recurrence.dialog.GetRule();
  EXPECT_EQ(rule.LimitType, CRecurrenceRule::EndAfterCount);
  EXPECT_EQ(rule.LimitCount, 7);
  // Minutes since midnight: 11:00 is 660 and 11:45 is 705.
  EXPECT_EQ(rule.TimeStart, 11 * 60);
  EXPECT_EQ(rule.TimeFinish, 11 * 60 + 45);
}

TEST(AppointmentDialogsTest, ASeriesWithALimitShowsItAndCanLoseItsRecurrence) {
  CRecurrenceRule limited = NewDaily();
  limited.LimitType = CRecurrenceRule::EndAfterCount;
  limited.LimitCount = 4;
  // The second argument says that the series already had this rule, which makes Remove Recurrence
  // available.
  RecurrenceDialog recurrence(limited, true);
  EXPECT_TRUE(recurrence.Checked("endAfter"));
  EXPECT_EQ(recurrence.Text("count"), "4");
  Child<QPushButton>(recurrence.dialog, "removeRecurrence")->click();
  // Removing counts as accepting. An accepted dialog may thus have no rule, and a caller has to
  // check GetRule() before using it.
  EXPECT_TRUE(recurrence.Accepted());
  EXPECT_FALSE(recurrence.dialog.GetRule().has_value());
}

TEST(AppointmentDialogsTest, APatternEditAsksBeforeExceptionsAreLost) {
  // Both flags are set: the series had a rule, and some of its occurrences are exceptions to it.
  RecurrenceDialog recurrence(NewDaily(), true, true);
  const std::string question =
      "Hirobe 3.4: Any exceptions associated with this recurring appointment will be lost. Is this OK?";
  // Cancel answers the question and not the dialog, which stays open. The next OK asks again, so
  // an earlier answer is not remembered.
  EXPECT_EQ(recurrence.PressOk("Cancel"), std::vector<std::string>{question});
  EXPECT_TRUE(recurrence.dialog.isVisible());
  EXPECT_EQ(recurrence.PressOk("OK"), std::vector<std::string>{question});
  EXPECT_TRUE(recurrence.Accepted());
}

// One dialog serves both opening and deleting, and the flag chooses the wording. The occurrence is
// preselected in both.
TEST(AppointmentDialogsTest, TheConfirmationAsksOccurrenceOrSeries) {
  struct Case {
    bool openForm;
    const char* title;
    const char* text;
    // The ampersands mark the keyboard shortcuts, and QRadioButton::text() returns them along with
    // the label.
    const char* occurrence;
    const char* series;
  } cases[] = {
      {true, "Open Recurring Item",
       "\"Standup\" is a recurring appointment. Do you want to open only this occurrence or the series?",
       "Open this &occurrence.", "Open the &series."},
      {false, "Confirm Delete",
       "Do you want to delete all occurrences of the recurring appointment \"Standup\", or just this one?",
       "Delete this &occurrence.", "Delete the &series."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.title);
    CRecurrenceConfirmDlg confirm("Standup", test.openForm);
    confirm.show();
    WindowSnapshots::Save(&confirm, QString("RecurrenceConfirmDlg-") + (test.openForm ? "open" : "delete"));
    EXPECT_EQ(confirm.windowTitle(), test.title);
    EXPECT_EQ(Child<QLabel>(confirm, "text")->text(), test.text);
    EXPECT_EQ(Child<QRadioButton>(confirm, "occurrence")->text(), test.occurrence);
    EXPECT_TRUE(Child<QRadioButton>(confirm, "occurrence")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(confirm, "series")->text(), test.series);
    // Moves away from the preselected occurrence, so that IsOccurrence() has to reflect the choice
    // made and not the default.
    Child<QRadioButton>(confirm, "series")->click();
    confirm.accept();
    EXPECT_FALSE(confirm.IsOccurrence());
  }
}

}  // namespace
