/*
 * Turns a template text into a finished report by replacing its placeholders one after another.
 * Each report takes the page by value, fills its own copy and returns it, so the caller's template
 * is unchanged. Tables, links and dates come from CReportHtml as ready HTML, while plain texts are
 * escaped here on their way in.
 */
#include "manager/reports/ReportFilling.h"

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

using Html = CReportHtml;

// An escaped value, the blank filler when it is empty.
std::string Shown(const std::string& text) { return Html::NbspIfEmpty(Html::Escape(text)); }

// With anyDate set, both ends of the range read "n/a", whatever from and to hold.
void FillDates(std::string& page, const ReportDates& dates) {
  Html::Fill(page, "<$DATEFROM$>", Html::ReportDate(dates.from, dates.anyDate));
  Html::Fill(page, "<$DATETO$>", Html::ReportDate(dates.to, dates.anyDate));
}

// Heading and body of a section are filled or emptied together, so a profile without skills, for
// example, shows neither the "Skills:" heading nor an empty table. The placeholders are replaced
// in both cases, since one left alone would show in the page.
void FillSections(std::string& page, const ProfileValues& profile) {
  const bool skills = !profile.skills.rows.empty();
  Html::Fill(page, "<$SKILLS$>", skills ? Html::ListToHtml(profile.skills) : "");
  Html::Fill(page, "<$SKILLS_HEADER$>", skills ? "Skills:" : "");
  const bool employments = !profile.employments.rows.empty();
  Html::Fill(page, "<$EMPHISTORY$>",
             employments ? Html::EmploymentToHtml(profile.employments, profile.periodTexts) : "");
  Html::Fill(page, "<$EMPHISTORY_HEADER$>", employments ? "Employment History:" : "");
  // Only the test uses the trimmed text: blanks alone count as no education, but a real text is
  // printed with its outer blanks.
  const bool education = !TrimString(profile.education).empty();
  Html::Fill(page, "<$EDUCATION_HEADER$>", education ? "Education:" : "");
  Html::Fill(page, "<$EDUCATION$>",
             education ? std::string(Html::kTableStart) + "<tr class = \"b\"><td>" + Html::Escape(profile.education) +
                             "</td></tr></table>"
                       : "");
}

}  // namespace

std::string CReportFilling::ResultScreen(std::string page, DATE now, const ReportTable& results) {
  Html::Fill(page, "<$DATE$>", Html::Footer(now));
  Html::Fill(page, "<$HEAD$>", LoadResString(str::kResultScreen));
  // ListToHtml has already escaped the cells; escaping its result again would show the tags as
  // text.
  Html::Fill(page, "<$BODY$>", Html::ListToHtml(results));
  return page;
}

std::string CReportFilling::ProfileScreen(std::string page, DATE now, const ProfileValues& profile) {
  Html::Fill(page, "<$DATE$>", Html::Footer(now));
  Html::Fill(page, "<$HEAD$>", LoadResString(str::kProfileScreen));
  Html::Fill(page, "<$RECEIVED$>", Shown(profile.received));
  Html::Fill(page, "<$FIRSTNAME$>", Shown(profile.firstName));
  Html::Fill(page, "<$LASTNAME$>", Shown(profile.lastName));
  // MailLink escapes the address itself, so it must not be wrapped in Shown or Escape.
  Html::Fill(page, "<$EMAIL$>", Html::MailLink(profile.email));
  Html::Fill(page, "<$LOCATION$>", Shown(profile.location));
  Html::Fill(page, "<$PHONE$>", Shown(profile.phone));
  // Values passed through Escape alone leave their place empty when there is no text; those passed
  // through Shown get the blank filler.
  Html::Fill(page, "<$OVEREXP$>", Html::Escape(profile.overallExperience));
  Html::Fill(page, "<$JOBTENURE$>", Html::Escape(profile.averageJobTenure));
  Html::Fill(page, "<$SALARY$>", FormatAmount(profile.salary));
  Html::Fill(page, "<$INREXPER$>", Html::Escape(profile.internationalExperience));
  Html::Fill(page, "<$STATESWORKED$>", Shown(profile.statesWorked));
  Html::Fill(page, "<$ACADEMDEGREE$>", Shown(profile.academicDegree));
  Html::Fill(page, "<$USFOREDU$>", Shown(profile.educationType));
  Html::Fill(page, "<$EDU$>", Html::Escape(profile.education));
  // Has to run before the "YY.MM" replacement below, because it is the step that brings the
  // employment list's headers into the page.
  FillSections(page, profile);
  // Renames the duration column of the employment list.
  Html::Fill(page, "YY.MM", "Years");
  Html::Fill(page, "<$CANDIDATE$>", Html::Escape(profile.firstName + " " + profile.lastName));
  return page;
}

// The totals are numbers turned into digits, so they need no escaping.
std::string CReportFilling::DbStatistics(std::string page, DATE now, const DbStatisticsValues& totals,
                                         const ReportDates& dates) {
  Html::Fill(page, "<$DATE$>", Html::Footer(now));
  Html::Fill(page, "<$HEAD$>", "Database Statistics");
  // No resume in the period: no date, rather than the zero date.
  Html::Fill(page, "<$RECEIVED$>", totals.lastResume == 0 ? "n/a" : FormatLongDateTime(totals.lastResume));
  Html::Fill(page, "<$RESUMES$>", std::to_string(totals.resumes));
  Html::Fill(page, "<$INBOX$>", std::to_string(totals.inbox));
  Html::Fill(page, "<$ACTIVE_PROJECTS$>", std::to_string(totals.activeProjects));
  Html::Fill(page, "<$ADMIN_NUMBER$>", std::to_string(totals.admins));
  Html::Fill(page, "<$MANAGER_NUMBER$>", std::to_string(totals.managers));
  Html::Fill(page, "<$RECRUITERS_NUMBER$>", std::to_string(totals.recruiters));
  // The number of users is worked out here from the three roles: 2 admins, 3 managers and 10
  // recruiters give 15.
  Html::Fill(page, "<$USERS_NUMBER$>", std::to_string(totals.admins + totals.managers + totals.recruiters));
  FillDates(page, dates);
  return page;
}

// Candidates without a recruiter's entry are not derived from the users; freeCandidates is printed
// as the caller passes it.
std::string CReportFilling::RecStatistics(std::string page, DATE now, const std::vector<RecruiterEntry>& users,
                                          LONG freeCandidates, const ReportDates& dates) {
  Html::Fill(page, "<$DATE$>", Html::Footer(now));
  Html::Fill(page, "<$BODY$>", Html::RecruitersTable(users));
  Html::Fill(page, "<$FREECANDIDATES$>", std::to_string(freeCandidates));
  FillDates(page, dates);
  return page;
}
