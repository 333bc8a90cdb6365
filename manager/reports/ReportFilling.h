#pragma once
// The placeholders of each report's template filled from plain values. A
// placeholder a report does not fill stays as it is; every value that comes
// from the database or the user is escaped (CReportHtml) before it goes in.

#include <string>
#include <vector>

#include "com/Types.h"
#include "manager/reports/ReportHtml.h"

// The texts of the profile page the profile report prints.
struct ProfileValues {
  std::string received;
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string location;
  std::string phone;
  std::string overallExperience;
  std::string averageJobTenure;
  double salary = 0;
  std::string internationalExperience;
  std::string statesWorked;
  std::string academicDegree;
  std::string educationType;
  std::string education;
  ReportTable skills;
  ReportTable employments;
  // The resume text of each stored employment period, in list order.
  std::vector<std::string> periodTexts;
};

// The database totals of the statistics report.
struct DbStatisticsValues {
  LONG resumes = 0;
  LONG inbox = 0;
  DATE lastResume = 0;
  LONG activeProjects = 0;
  LONG admins = 0;
  LONG managers = 0;
  LONG recruiters = 0;
};

// The date range a statistics report was asked for.
struct ReportDates {
  DATE from = 0;
  DATE to = 0;
  bool anyDate = false;
};

class CReportFilling {
 public:
  static std::string ResultScreen(std::string page, DATE now, const ReportTable& results);
  static std::string ProfileScreen(std::string page, DATE now, const ProfileValues& profile);
  static std::string DbStatistics(std::string page, DATE now, const DbStatisticsValues& totals,
                                  const ReportDates& dates);
  static std::string RecStatistics(std::string page, DATE now, const std::vector<RecruiterEntry>& users,
                                   LONG freeCandidates, const ReportDates& dates);
};
