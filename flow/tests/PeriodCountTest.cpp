// The counts of a period (statistics and reports) take the period's days
// whole: from the start of its first day to the end of its last.

#include <functional>

#include "FlowTest.h"

namespace {

// The number a count gives for a period that is not "any date".
using PeriodCount = std::function<LONG(DATE from, DATE to)>;

TEST(PeriodCounts, EveryCountTakesThePeriodsDaysWhole) {
  FlowTestEnvironment world;
  // One free candidate with a status, and one inbox entry, both received in
  // the afternoon of May 6th.
  world.Sql(
      "INSERT INTO candidate_status (id, status_name) VALUES (41, 'Interviewed');"
      "INSERT INTO candidate (receive_date, recruter, status) VALUES ('2013-05-06 15:30', 0, 41);"
      "INSERT INTO inbox (received) VALUES ('2013-05-06 15:30')");
  auto report = Create<IReport>(CLSID_ReportObj);
  auto statuses = Create<ICandidateStatuss>(CLSID_CandidateStatussObj);
  const std::vector<std::pair<const char*, PeriodCount>> counts = {
      {"resumes",
       [&](DATE from, DATE to) {
         EXPECT_EQ(report->DbStatistics(from, to, 0), S_OK) << LastError();
         return Get<LONG>(*report.Get(), &IReport::get_Resumes);
       }},
      {"inbox",
       [&](DATE from, DATE to) {
         EXPECT_EQ(report->DbStatistics(from, to, 0), S_OK) << LastError();
         return Get<LONG>(*report.Get(), &IReport::get_Inbox);
       }},
      {"free candidates",
       [&](DATE from, DATE to) {
         LONG free = -1;
         EXPECT_EQ(report->GetFreeCandidates(from, to, 0, &free), S_OK) << LastError();
         return free;
       }},
      {"candidates in a status",
       [&](DATE from, DATE to) {
         EXPECT_EQ(statuses->ReportStatus(0, from, to, 0), S_OK) << LastError();
         EXPECT_EQ(CountOf(*statuses.Get()), 1);
         return Get<LONG>(*At<ICandidateStatus>(*statuses.Get(), 0).Get(), &ICandidateStatus::get_NumberCount);
       }},
  };
  struct Period {
    const char* label;
    DATE from, to;
    LONG expected;
  };
  const Period periods[] = {
      {"the day itself", *DateFromParts(2013, 5, 6), *DateFromParts(2013, 5, 6), 1},
      {"a week ending that day", *DateFromParts(2013, 4, 30), *DateFromParts(2013, 5, 6), 1},
      {"ending at noon of that day", *DateFromParts(2013, 5, 1), *DateFromParts(2013, 5, 6, 12, 0), 1},
      {"starting in the evening of that day", *DateFromParts(2013, 5, 6, 18, 0), *DateFromParts(2013, 5, 9), 1},
      {"the day after", *DateFromParts(2013, 5, 7), *DateFromParts(2013, 5, 7), 0},
      {"the days before", *DateFromParts(2013, 5, 1), *DateFromParts(2013, 5, 5), 0},
  };
  for (const auto& [name, count] : counts)
    for (const Period& period : periods)
      EXPECT_EQ(count(period.from, period.to), period.expected) << name << ", " << period.label;
}

}  // namespace
