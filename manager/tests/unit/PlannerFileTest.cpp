/*
 * Checks that a calendar survives being written to disk and read back, and that a file which
 * cannot be read or written does no harm to what is already stored. The tests go through
 * CPlannerFile directly or through a CAppointmentBook that is given one and saves through it at
 * each change. Damaged input is made by encoding good appointments and then altering the bytes or
 * the JSON. The fixture's temporary folder holds the files, and a copy set aside is found there by
 * the start of its name.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "common/LogFile.h"
#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/calendar/PlannerFileFormat.h"
#include "manager/controls/ClientHelpers.h"
#include "testing/TemporaryFolder.h"

namespace {

QDate D(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }
QDateTime T(const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); }

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so callers compare the content with something
  // known not to be empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  // ASSERT_TRUE returns from this helper only. The calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

CAppointment Interview() {
  CAppointment appointment;
  appointment.Description = "Interview: Ann Lee";
  appointment.Location = "Room 2, \"north\" wing";
  // The quotes above, the line break and the non-ASCII letters here are characters a text format
  // has to escape or encode, so equality after a reload covers them too.
  appointment.Memo = "Two lines\nof notes – ünïcode";
  appointment.Start = T("2024-03-04T14:30:00");
  appointment.Finish = T("2024-03-04T15:15:00");
  appointment.BackgroundColor = QColor(255, 148, 132);
  appointment.DurationColor = QColor(0, 0, 255);
  appointment.Images = {CAppointment::kImagePrivate, CAppointment::kImageMeeting};
  return appointment;
}

// Despite the name, the rule is a monthly one. It is built with one removed and one moved
// occurrence, so that a saved series carries both kinds of exception.
CAppointment WeeklySeries() {
  CAppointment series;
  series.Description = "Team meeting";
  series.Start = T("2024-03-05T09:00:00");
  series.Finish = T("2024-03-05T09:30:00");
  CRecurrenceRule rule(CRecurrenceRule::Monthly);
  rule.DateStart = D("2024-03-05");
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 9 * 60 + 30;
  rule.Type = 1;
  rule.DayTypeDay = CRecurrenceRule::Last;
  // Monday + 4 is Friday. With Last above and the span of 2 below, the rule means the last Friday
  // of every second month: 2024-03-29, then 2024-05-31, and so on up to the limit date.
  rule.DayTypeWeekDay = CRecurrenceRule::Monday + 4;
  rule.DayTypeSpan = 2;
  rule.LimitType = CRecurrenceRule::EndByDate;
  rule.LimitDate = D("2025-03-05");
  series.Recurrence = rule;
  // Exceptions are keyed by the day the rule gives, so this must be a day the series really falls
  // on.
  series.RemovedOccurrences.insert(D("2024-05-31"));
  CAppointment moved = series.OccurrenceOn(D("2024-03-29")).CreateCopy();
  // Stays at the rule's day although Start moves to the 28th. This date ties the changed copy to
  // the occurrence it replaces.
  moved.OccurrenceDate = D("2024-03-29");
  moved.Start = T("2024-03-28T16:00:00");
  moved.Finish = T("2024-03-28T17:00:00");
  moved.Memo = "moved a day earlier";
  series.ChangedOccurrences.push_back(moved);
  return series;
}

class PlannerFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name = "planner_12.dat") const { return QString::fromStdString(folder_.Join(name)); }

  // Names in the folder that start with `prefix`.
  QStringList Named(const QString& prefix) const {
    // Lists plain files only, sorted by name, and gives bare names without the folder.
    return QDir(QString::fromStdString(folder_.path())).entryList({prefix + "*"}, QDir::Files, QDir::Name);
  }

  TemporaryFolder folder_{"kvplanner"};
};

TEST_F(PlannerFileTest, TheFileNameCarriesTheUserId) {
  EXPECT_TRUE(CPlannerFile::PathForUser(12).endsWith("/planner_12.dat"));
  EXPECT_NE(CPlannerFile::PathForUser(1), CPlannerFile::PathForUser(2));
}

TEST_F(PlannerFileTest, EveryChangeIsSavedAndReloadsTheSame) {
  CPlannerFile file(Path());
  // The book is handed a pointer to the file object, so the file is declared first and outlives
  // it.
  CAppointmentBook book(&file);
  EXPECT_EQ(book.Open(), "") << "no file yet is no warning";
  const qint64 interview = book.Add(Interview());
  EXPECT_TRUE(QFile::exists(Path())) << "saved at the change, not at closing";
  const qint64 series = book.Add(WeeklySeries());
  CAppointment allDay;
  allDay.Description = "Job fair";
  allDay.AllDay = true;
  allDay.Start = T("2024-03-06T00:00:00");
  // An all-day appointment ends at midnight of the following day: one day on the 6th finishes on
  // the 7th at 00:00.
  allDay.Finish = T("2024-03-07T00:00:00");
  book.Add(allDay);
  ASSERT_TRUE(book.Remove(interview));
  EXPECT_EQ(book.LastSaveError(), "");

  // A second file object and a second book, so that what is compared below can only have come from
  // the disk.
  CPlannerFile again(Path());
  CAppointmentBook reloaded(&again);
  EXPECT_EQ(reloaded.Open(), "");
  ASSERT_EQ(reloaded.Appointments().size(), 2u);
  // The interview, added first, was removed again, so the series has moved up to position 0.
  EXPECT_EQ(reloaded.Appointments()[0], *book.Find(series));
  EXPECT_EQ(reloaded.Appointments()[1].Description, "Job fair");
  EXPECT_TRUE(reloaded.Appointments()[1].AllDay);
  // The moved occurrence and the removed one come back as they were left.
  const auto march = reloaded.OccurrencesBetween(T("2024-03-01T00:00:00"), T("2024-06-01T00:00:00"));
  // The rule gives 29 March and 31 May in this window. The first was moved to the 28th and the
  // second removed, which leaves one meeting and the job fair.
  ASSERT_EQ(march.size(), 2u);
  EXPECT_EQ(march[0].start, T("2024-03-06T00:00:00"));
  EXPECT_EQ(march[1].start, T("2024-03-28T16:00:00"));
  EXPECT_EQ(march[1].appointment->Memo, "moved a day earlier");
  // The occurrence still reports the day the rule gave it, while its start is a day earlier.
  EXPECT_EQ(march[1].date, D("2024-03-29"));
}

// A user's first use: no file, no warning, and nothing in the log.
TEST_F(PlannerFileTest, NoFileYetIsAnEmptyCalendarAndNoLogLine) {
  LogFileOptions options;
  options.flavour = LogFlavour::Client;
  CLogFile log("Manager", folder_.path(), options);
  ASSERT_TRUE(log.Open());
  CLogFile* before = g_pLogFile;
  // The log is reached through a global pointer. It is swapped for the local log during the load
  // and put back before that log is destroyed.
  g_pLogFile = &log;
  std::ifstream in(log.GetFilePath());
  // Opening the log may already write to it, so its content at this point is the baseline, not an
  // empty string.
  const std::string opened((std::istreambuf_iterator<char>(in)), {});
  const CPlannerFile::Loaded loaded = CPlannerFile(Path("planner_7.dat")).Load();
  g_pLogFile = before;
  EXPECT_TRUE(loaded.appointments.empty());
  EXPECT_TRUE(loaded.warning.isEmpty());
  std::ifstream again(log.GetFilePath());
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), opened);
}

TEST_F(PlannerFileTest, AMissingFolderIsMade) {
  // Neither Documents nor sub exists in the fresh folder, so two levels have to be made.
  const QString path = Path("Documents/sub/planner_3.dat");
  CPlannerFile file(path);
  QString error;
  ASSERT_TRUE(file.Save({Interview()}, &error)) << error.toStdString();
  EXPECT_EQ(file.Load().appointments.size(), 1u);
}

TEST_F(PlannerFileTest, AnUnreadableFileIsKeptAsideReportedAndNeverOverwritten) {
  const QByteArray good = CPlannerFileFormat::Encode({Interview(), WeeklySeries()});
  QByteArray wrongVersion = good;
  // Works only while the encoder writes the key and number without a blank between them. If the
  // text were not found, the content would stay good and the case would fail for the missing
  // warning.
  wrongVersion.replace("\"version\":1", "\"version\":99");
  QByteArray badTime = good;
  // Month 13 keeps the shape of a date and the length of the file, so only the check of the value
  // itself can refuse it.
  badTime.replace("2024-03-04T14:30:00", "2024-13-04T14:30:00");
  struct Case {
    const char* label;
    QByteArray content;
    const char* reason;
  } cases[] = {
      {"cut short", good.left(good.size() / 2), "cut short"},
      {"not a calendar", "{\"hello\":1}", "not a calendar file"},
      {"a later version", wrongVersion, "version 99"},
      {"a damaged time", badTime, "time (start)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    // Each case uses its label as the file name, so the search for the copy set aside finds that
    // of its own case only.
    const QString path = Path(test.label);
    WriteFile(path, test.content);
    CPlannerFile file(path);
    CAppointmentBook book(&file);
    const QString warning = book.Open();
    EXPECT_TRUE(book.Appointments().empty());
    EXPECT_TRUE(warning.contains(test.reason)) << warning.toStdString();
    const QStringList aside = Named(QString(test.label) + ".unreadable-");
    ASSERT_EQ(aside.size(), 1) << "kept aside";
    EXPECT_TRUE(warning.contains(aside[0]));
    EXPECT_EQ(ReadFile(Path(aside[0].toUtf8().constData())), test.content);

    // The book starts out empty after the refusal. Adding to it saves a new file under the
    // original name, next to the copy set aside.
    book.Add(Interview());
    EXPECT_EQ(book.LastSaveError(), "");
    EXPECT_EQ(ReadFile(Path(aside[0].toUtf8().constData())), test.content) << "the next save left it alone";
    EXPECT_EQ(CPlannerFile(path).Load().appointments.size(), 1u);
  }
}

// A weekly series of ten Monday meetings, as a calendar file whose rule
// holds `values` in place of its own.
QByteArray MondayMeetingsWith(const std::vector<std::pair<const char*, QJsonValue>>& values) {
  CAppointment series;
  series.Description = "Monday meeting";
  series.Start = T("2024-03-04T09:00:00");
  series.Finish = T("2024-03-04T09:30:00");
  CRecurrenceRule rule(CRecurrenceRule::Weekly);
  rule.DateStart = D("2024-03-04");
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 9 * 60 + 30;
  // Days holds one bit for each weekday, up to 127 for all seven. The value 1 is Monday, the
  // weekday of 2024-03-04.
  rule.Days = 1;
  rule.LimitType = CRecurrenceRule::EndAfterCount;
  rule.LimitCount = 10;
  series.Recurrence = rule;
  // The bad values are put into the encoded JSON rather than into the rule, so they reach the
  // loader without passing through the rule's own fields.
  QJsonObject root = QJsonDocument::fromJson(CPlannerFileFormat::Encode({series})).object();
  QJsonArray appointments = root["appointments"].toArray();
  QJsonObject stored = appointments[0].toObject();
  QJsonObject storedRule = stored["recurrence"].toObject();
  for (const auto& [key, value] : values) storedRule[key] = value;
  // Qt's toObject and toArray give copies, so each changed level has to be put back into its
  // parent, from the innermost outwards.
  stored["recurrence"] = storedRule;
  appointments[0] = stored;
  root["appointments"] = appointments;
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Testers' report: recurrence values out of range were loaded, and counting
// the series' days later overflowed. Each is refused and the file kept aside
// as any unreadable calendar file is; values at the ends of their ranges
// still load, and their series' days are counted without overflow.
TEST_F(PlannerFileTest, RecurrenceValuesOutOfRangeAreRefusedAndTheFileKeptAside) {
  const qint64 kIntMin = std::numeric_limits<int>::min();
  const qint64 kIntMax = std::numeric_limits<int>::max();
  struct Case {
    std::vector<std::pair<const char*, QJsonValue>> values;
    const char* reason;  // nullptr: the file loads
  };
  // The finish time is judged against the start, here 540 minutes: 539 comes before it and 540 +
  // 144000, a hundred days later, is one minute too far. 4294967297 is 2^32 + 1, whose low 32 bits
  // are 1, so a cut to int would slip through as a valid span. Where span and limitCount are both
  // out of range, limitCount is the one named.
  const Case cases[] = {
      {{{"span", 0}}, "(span)"},
      {{{"span", -1}}, "(span)"},
      {{{"span", 1001}}, "(span)"},
      {{{"span", qint64{4294967297}}}, "(span)"},  // once read as 1
      {{{"span", 2.5}}, "(span)"},
      {{{"span", "7"}}, "(span)"},
      {{{"span", qint64{4294967295}}, {"limitCount", kIntMax}}, "(limitCount)"},
      {{{"limitCount", 0}}, "(limitCount)"},
      {{{"limitCount", -5}}, "(limitCount)"},
      {{{"limitCount", 1000}}, "(limitCount)"},
      {{{"limitType", 3}}, "(limitType)"},
      {{{"limitType", -1}}, "(limitType)"},
      {{{"timeStart", -1}}, "(timeStart)"},
      {{{"timeStart", 1440}}, "(timeStart)"},
      {{{"timeStart", kIntMin}}, "(timeStart)"},
      {{{"timeFinish", 9 * 60 - 1}}, "(timeFinish)"},
      {{{"timeFinish", 9 * 60 + 144000}}, "(timeFinish)"},
      {{{"timeFinish", kIntMax}}, "(timeFinish)"},
      {{{"type", 2}}, "(type)"},
      {{{"type", -1}}, "(type)"},
      {{{"days", 0}}, "(days)"},
      {{{"days", 128}}, "(days)"},
      {{{"day", 0}}, "(day)"},
      {{{"day", 32}}, "(day)"},
      {{{"daySpan", 0}}, "(daySpan)"},
      {{{"daySpan", 1001}}, "(daySpan)"},
      {{{"dayTypeDay", -1}}, "(dayTypeDay)"},
      {{{"dayTypeDay", 5}}, "(dayTypeDay)"},
      {{{"dayTypeWeekDay", -1}}, "(dayTypeWeekDay)"},
      {{{"dayTypeWeekDay", 10}}, "(dayTypeWeekDay)"},
      {{{"dayTypeSpan", 0}}, "(dayTypeSpan)"},
      {{{"dayTypeSpan", 1001}}, "(dayTypeSpan)"},
      {{{"dayMonth", 0}}, "(dayMonth)"},
      {{{"dayMonth", 13}}, "(dayMonth)"},
      {{{"dayTypeMonth", 0}}, "(dayTypeMonth)"},
      {{{"dayTypeMonth", 13}}, "(dayTypeMonth)"},
      {{{"kind", 5}}, "unknown kind"},
      {{{"dateStart", "10000-01-01"}}, "(series start)"},
      {{{"limitType", 2}, {"limitDate", "+275760-09-13"}}, "(series end)"},
      // The ends of every range.
      {{{"span", 1000}, {"limitCount", 999}, {"days", 127}, {"timeStart", 1439}, {"timeFinish", 1439 + 143999}},
       nullptr},
      {{{"span", 1}, {"limitCount", 1}, {"timeStart", 0}, {"timeFinish", 0}, {"limitType", 0}}, nullptr},
      {{{"kind", 3}, {"type", 0}, {"day", 31}, {"daySpan", 1000}, {"limitCount", 999}}, nullptr},
      {{{"kind", 3}, {"type", 1}, {"dayTypeDay", 4}, {"dayTypeWeekDay", 2}, {"dayTypeSpan", 1000}}, nullptr},
      {{{"kind", 4}, {"type", 1}, {"dayTypeDay", 0}, {"dayTypeWeekDay", 9}, {"dayTypeMonth", 12}}, nullptr},
      {{{"kind", 4}, {"type", 0}, {"day", 1}, {"dayMonth", 12}, {"limitType", 2}, {"limitDate", "9999-12-31"}},
       nullptr},
  };
  int number = 0;
  for (const Case& test : cases) {
    const QString name = QString("case%1").arg(++number);
    // Reads the first pair, so a case must change at least one value.
    SCOPED_TRACE(name.toStdString() + ", " + test.values[0].first);
    const QString path = Path(name.toUtf8().constData());
    const QByteArray content = MondayMeetingsWith(test.values);
    WriteFile(path, content);
    const CPlannerFile::Loaded loaded = CPlannerFile(path).Load();
    // Runs the day counting over ten years for whatever was loaded. The result is dropped, since
    // only getting through it matters. After a refusal the list is empty and nothing runs.
    for (const CAppointment& appointment : loaded.appointments)
      appointment.OccurrencesBetween(T("2024-01-01T00:00:00"), T("2034-01-01T00:00:00"));
    if (!test.reason) {
      EXPECT_EQ(loaded.appointments.size(), 1u);
      EXPECT_TRUE(loaded.warning.isEmpty()) << loaded.warning.toStdString();
      continue;
    }
    EXPECT_TRUE(loaded.appointments.empty());
    EXPECT_TRUE(loaded.warning.contains(test.reason)) << loaded.warning.toStdString();
    // The dot after the name matters: without it the search for case1 would also find the files of
    // case10 to case19.
    const QStringList aside = Named(name + ".unreadable-");
    EXPECT_EQ(aside.size(), 1) << "kept aside";
    // Guards the index below while still letting the remaining cases run, which an ASSERT would
    // prevent.
    if (aside.size() == 1) {
      EXPECT_EQ(ReadFile(Path(aside[0].toUtf8().constData())), content);
    }
    // The unreadable file is moved away, not copied, so the original name is free for the next
    // save.
    EXPECT_FALSE(QFile::exists(path));
  }
}

// Writes past a file-size limit fail as a full disk would (root ignores
// file modes, not this limit).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error the code
    // under test can report, so this comes before the limit is lowered.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal handler returns, so there is no moment with a low
    // limit and the deadly default.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(PlannerFileTest, AFailedWriteLeavesTheOldFileWhole) {
  CPlannerFile file(Path());
  QString error;
  ASSERT_TRUE(file.Save({Interview()}, &error));
  const QByteArray before = ReadFile(Path());
  // Two hundred series encode to far more than the old file's size plus 100 bytes, so the save
  // must run into the limit.
  std::vector<CAppointment> many(200, WeeklySeries());
  {
    // The limit holds for the whole process, hence the inner block that ends it right after the
    // one save.
    FileSizeLimit limit(before.size() + 100);
    EXPECT_FALSE(file.Save(many, &error));
  }
  EXPECT_TRUE(error.contains(Path())) << error.toStdString();
  EXPECT_EQ(ReadFile(Path()), before);
  // The search by prefix would also show a leftover whose name begins like the calendar's, so a
  // count of one means the calendar alone.
  EXPECT_EQ(Named("planner_12").size(), 1) << "no temporary file left behind";
  EXPECT_EQ(file.Load().appointments.size(), 1u);
}

}  // namespace
