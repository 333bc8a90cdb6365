/*
 * Feeds short made-up resumes to CStatedDate and compares the dates it finds as text. Of looks for
 * a date that the document states about itself near its start or end, and DocumentDate weighs that
 * against the date of the file. Both take the current time as an argument, so the results do not
 * depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "com/OleDate.h"
#include "manager/import/StatedDate.h"

namespace {

// The result is dereferenced unchecked, so only parts that form a real date may be passed.
DATE Day(int year, int month, int day, int hour = 0) { return *DateFromParts(year, month, day, hour); }

// Dates become text to the minute, with "none" for no date, so one table column can hold both
// outcomes and a failure is readable.
std::string Shown(std::optional<DATE> date) {
  if (!date) return "none";
  const DateParts parts = *DateToParts(*date);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", parts.year, parts.month, parts.day, parts.hour,
                parts.minute);
  return text;
}

// A resume of nine job lines before and after `middle`.
std::string Resume(const std::string& middle, const std::string& foot) {
  std::string jobs;
  for (int i = 0; i < 9; ++i) jobs += "Analyst, Firm " + std::to_string(i) + "\n";
  return "Jane Roe\n" + jobs + middle + "\n" + jobs + foot;
}

TEST(StatedDate, ALetterHeadOrALabelledLineNearAnEndStatesTheDocumentsDate) {
  struct Case {
    const char* label;
    std::string text;
    const char* expected;
  };
  // A date without a day stands for the month's last day, the 29th for February of a leap year,
  // but is cut back to today when that day is still to come. A full date after today is rejected
  // instead, and 03/04 is read as month before day.
  const Case cases[] = {
      {"labelled, month first", "Jane Roe\nLast updated: March 3, 2019\nSKILLS\nJava", "2019-03-03 00:00"},
      {"labelled ISO", "Jane Roe\nResume updated 2019-03-03\n", "2019-03-03 00:00"},
      {"labelled day first, abbreviated", "Jane Roe\nRevised 5 Sept. 2018.\n", "2018-09-05 00:00"},
      {"labelled month: its last day", "Jane Roe\nUpdated March 2019\n", "2019-03-31 00:00"},
      {"labelled numeric month, leap year", "Jane Roe\nCV revised: 02/2020\n", "2020-02-29 00:00"},
      {"labelled numeric day, month first", "Date: 03/04/2019\nJane Roe\n", "2019-03-04 00:00"},
      {"letter head", "Jane Roe\n12 Main St\nAustin, TX 78701\n\nMarch 3, 2019\n\nDear Hiring Manager,\n",
       "2019-03-03 00:00"},
      {"letter head with weekday", "Jane Roe\nMonday, 3rd March 2019\nDear Sir,\n", "2019-03-03 00:00"},
      {"ISO in the head", "2019-03-03\nJane Roe\n", "2019-03-03 00:00"},
      {"labelled in the last lines", Resume("Java", "References on request\nLast revised 5 Sep 2018"),
       "2018-09-05 00:00"},
      {"this month: today", "Jane Roe\nUpdated December 2026\n", "2026-12-16 00:00"},
      {"a date inside the body is a job's", Resume("March 3, 2015", "References on request"), "none"},
      {"a label inside the body", Resume("Updated: March 3, 2015", "References on request"), "none"},
      {"a bare month in the head starts a period", "Jane Roe\nMarch 2019\nAnalyst\n", "none"},
      {"a range", "Jane Roe\nUpdated Jan 2019 - Present\n", "none"},
      {"a date of birth", "Jane Roe\nDate of birth: March 3, 1990\n", "none"},
      {"no date after the label", "Jane Roe\nUpdated skills: Java\n", "none"},
      {"in the future", "Jane Roe\nLast updated: March 3, 2099\n", "none"},
      {"later this year", "Jane Roe\nLast updated: 12/20/2026\n", "none"},
      {"an impossible day", "Jane Roe\nFebruary 30, 2019\n", "none"},
      {"before any resume was typed", "Jane Roe\nUpdated: June 1, 1975\n", "none"},
  };
  // Noon shows that a result cut back to today loses its time of day, since the row for the
  // current month expects 00:00.
  const DATE now = Day(2026, 12, 16, 12);
  for (const Case& c : cases) EXPECT_EQ(Shown(CStatedDate::Of(c.text, now)), c.expected) << c.label;
}

TEST(StatedDate, ADocumentIsAsOldAsTheEarlierOfItsStatedDateAndItsFile) {
  const DATE now = Day(2026, 12, 16, 12);
  const std::string stated = "Jane Roe\nLast updated: March 3, 2019\n";
  // The earlier of the two dates wins. For a stated month the last day is compared, so a file from
  // the 10th of that month is the older one and keeps its 09:00. When one date is missing the
  // other is taken, and without either there is none.
  EXPECT_EQ(Shown(CStatedDate::DocumentDate(stated, Day(2026, 1, 2, 9), now)), "2019-03-03 00:00");
  EXPECT_EQ(Shown(CStatedDate::DocumentDate("Jane Roe\nUpdated March 2019\n", Day(2019, 3, 10, 9), now)),
            "2019-03-10 09:00");
  EXPECT_EQ(Shown(CStatedDate::DocumentDate("Jane Roe\n", Day(2026, 1, 2, 9), now)), "2026-01-02 09:00");
  EXPECT_EQ(Shown(CStatedDate::DocumentDate(stated, std::nullopt, now)), "2019-03-03 00:00");
  EXPECT_EQ(Shown(CStatedDate::DocumentDate("Jane Roe\n", std::nullopt, now)), "none");
}

}  // namespace
