/*
 * Gathers the values of four reports, fills a page template with them and opens the written page.
 * The result and profile reports draw on the lists and the profile page as shown, while the two
 * statistics reports query data objects for a range of dates. Each Run method does its work inside
 * RunReported, so that an exception ends the report there, and stops quietly when ReadTemplate
 * returns nothing, as the message has been shown by then. WriteAndShow is the last step they all
 * share.
 */
#include "manager/reports/CustomReport.h"

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/reports/ReportFilling.h"
#include "manager/results/GapListCtrl.h"
#include "manager/results/PageProfileScreen.h"

namespace {

std::string Shown(const CPageProfileScreen& profile, ProfileField field) {
  return profile.FieldText(field).toStdString();
}

// The resume text of each stored period of the profile page's employments.
std::vector<std::string> PeriodTexts(IEmployments* employments, ICandidate* candidate) {
  std::vector<std::string> texts;
  // Without a collection or a candidate the report simply gets no period texts.
  if (!employments || !candidate) return texts;
  // Both texts are read once ahead of the loop; GetPeriodText receives the pair along with each
  // period's offsets.
  const QString resume = QTextOf(*candidate, &ICandidate::get_ResumeText);
  const QString attach = QTextOf(*candidate, &ICandidate::get_AttachText);
  for (LONG i = 0, count = ValueOf(*employments, &IEmployments::get_Count); i < count; ++i) {
    ComPtr<IEmployment> period = ItemOf<IEmployment>(*employments, i);
    texts.push_back(CPageProfileScreen::GetPeriodText(resume, attach,
                                                      ValueOf(*period.Get(), &IEmployment::get_BeginOffset),
                                                      ValueOf(*period.Get(), &IEmployment::get_EndOffset))
                        .toStdString());
  }
  return texts;
}

// Takes the values as the page displays them, so the report matches the screen. The period texts
// are the exception: they are cut from the candidate's own texts.
ProfileValues ProfileOf(const CPageProfileScreen& profile, const CRecordListCtrl& skills, ICandidate* candidate) {
  ProfileValues values;
  values.received = Shown(profile, ProfileField::kReceived);
  values.firstName = Shown(profile, ProfileField::kFirstName);
  values.lastName = Shown(profile, ProfileField::kLastName);
  values.email = Shown(profile, ProfileField::kEmail);
  values.location = Shown(profile, ProfileField::kLocation);
  values.phone = Shown(profile, ProfileField::kPhone);
  values.overallExperience = Shown(profile, ProfileField::kOverallExperience);
  values.averageJobTenure = Shown(profile, ProfileField::kAverageJobTenure);
  values.salary = profile.FieldText(ProfileField::kSalary).trimmed().toDouble();
  values.internationalExperience = Shown(profile, ProfileField::kInternationalExperience);
  values.statesWorked = Shown(profile, ProfileField::kStatesWorked);
  values.academicDegree = Shown(profile, ProfileField::kAcademicDegree);
  values.educationType = Shown(profile, ProfileField::kEducationType);
  values.education = Shown(profile, ProfileField::kEducationSegment);
  values.skills = CCustomReport::TableOf(skills);
  values.employments = CCustomReport::TableOf(profile.History());
  values.periodTexts = PeriodTexts(profile.Employments(), candidate);
  return values;
}

// A new data object; one that cannot be made asks for a reinstall.
template <class Interface>
ComPtr<Interface> NewObject(REFCLSID clsid, const char* creation, int line) {
  ComPtr<Interface> object;
  // A creation that succeeds but yields no object counts as a failure as well. `line` comes from
  // the caller, because __LINE__ in here would name this template instead of the place that asked.
  if (FAILED(CreateInstance(clsid, &object)) || !object)
    throw TextError(MessageText(Msg::FailedFunctionReinstall, creation, "CustomReport", line));
  return object;
}

ComPtr<IReport> NewReportObject() {
  return NewObject<IReport>(CLSID_ReportObj, "CreateInstance(__uuidof(ReportObj))", __LINE__);
}

DbStatisticsValues DbTotals(const ReportDates& dates) {
  ComPtr<IReport> report = NewReportObject();
  // This call has to come first: the getters below read the totals from the same object. The two
  // dates are passed even when `anyDate` is set.
  ThrowIfFailed(report->DbStatistics(dates.from, dates.to, dates.anyDate ? 1 : 0));
  DbStatisticsValues totals;
  totals.resumes = ValueOf(*report.Get(), &IReport::get_Resumes);
  totals.inbox = ValueOf(*report.Get(), &IReport::get_Inbox);
  totals.lastResume = ValueOf(*report.Get(), &IReport::get_LastResume);
  totals.activeProjects = ValueOf(*report.Get(), &IReport::get_ActiveProjects);
  totals.admins = ValueOf(*report.Get(), &IReport::get_Admins);
  totals.managers = ValueOf(*report.Get(), &IReport::get_Managers);
  totals.recruiters = ValueOf(*report.Get(), &IReport::get_Recruiters);
  return totals;
}

RecruiterEntry RecruiterOf(IUser& user) {
  RecruiterEntry entry;
  entry.login = TextOf(user, &IUser::get_Login);
  entry.firstName = TextOf(user, &IUser::get_Name);
  entry.lastName = TextOf(user, &IUser::get_LastName);
  entry.accessLevel = ValueOf(user, &IUser::get_AccessLevel);
  ComPtr<IDispatch> child;
  ThrowIfFailed(user.get_CandidateStatuss(child.GetAddressOf()));
  // The user gives its statuses as a plain IDispatch, which must be queried for the collection
  // interface before it can be counted.
  ComPtr<ICandidateStatuss> statuses = QueryTo<ICandidateStatuss>(child.Get());
  // Keeps a user without a status collection apart from one whose collection is empty; both have
  // an empty `statuses`.
  entry.hasStatuses = static_cast<bool>(statuses);
  if (!statuses) return entry;
  for (LONG i = 0, count = ValueOf(*statuses.Get(), &ICandidateStatuss::get_Count); i < count; ++i) {
    ComPtr<ICandidateStatus> status = ItemOf<ICandidateStatus>(*statuses.Get(), i);
    entry.statuses.emplace_back(TextOf(*status.Get(), &ICandidateStatus::get_Name),
                                ValueOf(*status.Get(), &ICandidateStatus::get_NumberCount));
  }
  return entry;
}

std::vector<RecruiterEntry> Recruiters(const ReportDates& dates) {
  ComPtr<IUsers> users = NewObject<IUsers>(CLSID_UsersObj, "CreateInstance(__uuidof(UsersObj))", __LINE__);
  // Fills the new, still empty collection with the users for the range, so it must precede the
  // count.
  ThrowIfFailed(users->InitReportRecruiter(dates.from, dates.to, dates.anyDate ? 1 : 0));
  std::vector<RecruiterEntry> entries;
  // The record returned by ItemOf is a temporary that lives until the statement ends, long enough
  // for RecruiterOf to copy out what it needs by value.
  for (LONG i = 0, count = ValueOf(*users.Get(), &IUsers::get_Count); i < count; ++i)
    entries.push_back(RecruiterOf(*ItemOf<IUser>(*users.Get(), i).Get()));
  return entries;
}

}  // namespace

CCustomReport::CCustomReport(CReportFiles files) : files_(std::move(files)) {}

// Copies a list as text, one entry per column in every row: 3 columns and 2 rows give 3 headers
// and two rows of 3 texts. The result report uses it for its only table, the profile report for
// skills and employments.
ReportTable CCustomReport::TableOf(const CRecordListCtrl& list) {
  ReportTable table;
  const int columns = list.GetColumnCount();
  for (int column = 0; column < columns; ++column) table.headers.push_back(list.GetColumnText(column));
  for (int row = 0, rows = list.GetItemCount(); row < rows; ++row) {
    // The reference stays valid because no further row is added until this one is complete.
    std::vector<std::string>& texts = table.rows.emplace_back();
    for (int column = 0; column < columns; ++column) texts.push_back(list.GetItemText(row, column));
  }
  return table;
}

void CCustomReport::RunResultScreen(const CRecordListCtrl& resultList) {
  RunReported("CCustomReport::RunResultScreen()", [&] {
    // The template is read before the list is copied, so a missing one costs no further work.
    const std::string page = ReadTemplate("ResultScreen");
    if (page.empty()) return;
    WriteAndShow(CReportFilling::ResultScreen(page, DateNow(), TableOf(resultList)), "ResultScreen");
  });
}

void CCustomReport::RunProfileScreen(const CPageProfileScreen& profile, const CRecordListCtrl& skills,
                                     ICandidate* candidate) {
  RunReported("CCustomReport::RunProfileScreen()", [&] {
    const std::string page = ReadTemplate("ProfileScreen");
    if (page.empty()) return;
    // Kept in a variable because the names are needed twice, in the page and in the name of the
    // output file.
    const ProfileValues values = ProfileOf(profile, skills, candidate);
    WriteAndShow(CReportFilling::ProfileScreen(page, DateNow(), values),
                 CReportHtml::ProfileOutputName(values.firstName, values.lastName));
  });
}

void CCustomReport::RunDbaseStatistics(DATE dateFrom, DATE dateTo, bool anyDate) {
  RunReported(
      "CCustomReport::RunDbaseStatistics()",
      [&] {
        const ReportDates dates{dateFrom, dateTo, anyDate};
        // Queried before the template is read, so a failing query ends the report without a word
        // about the template. Creating the data object may throw a TextError, the kind of error
        // the last argument of RunReported deals with.
        const DbStatisticsValues totals = DbTotals(dates);
        const std::string page = ReadTemplate("DbStatistics");
        if (page.empty()) return;
        WriteAndShow(CReportFilling::DbStatistics(page, DateNow(), totals, dates), "DbStatistics");
      },
      TextErrors::kReported);
}

void CCustomReport::RunRecruiter(DATE dateFrom, DATE dateTo, bool anyDate) {
  RunReported(
      "CCustomReport::RunRecruiter()",
      [&] {
        const ReportDates dates{dateFrom, dateTo, anyDate};
        const std::vector<RecruiterEntry> users = Recruiters(dates);
        // A missing template is reported here too rather than opening an empty page.
        const std::string page = ReadTemplate("RecStatistics");
        if (page.empty()) return;
        // The candidates counted here belong to no entry in `users`; the number comes from a
        // separate report object that lives only for this one call.
        LONG freeCandidates = 0;
        ThrowIfFailed(
            NewReportObject()->GetFreeCandidates(dates.from, dates.to, dates.anyDate ? 1 : 0, &freeCandidates));
        WriteAndShow(CReportFilling::RecStatistics(page, DateNow(), users, freeCandidates, dates), "RecStatistics");
      },
      TextErrors::kReported);
}

std::string CCustomReport::ReadTemplate(const char* name) const {
  // An empty text stands for failure, so a template file with nothing in it is reported as
  // unreadable too.
  std::string page = files_.ReadTemplate(name);
  if (page.empty()) ShowErrorMessage("The report template could not be read: " + files_.TemplatePath(name));
  return page;
}

void CCustomReport::WriteAndShow(const std::string& text, const std::string& outputName) const {
  // The order matters: the folder must exist before anything is put into it, and the template's
  // files are copied before the page is opened. A failure to make the folder or write the page
  // shows its path and opens nothing.
  if (!files_.OpenOutputFolder()) {
    ShowErrorMessage("The report folder could not be made: " + files_.OutputFolder());
    return;
  }
  files_.CopyTemplateFiles();
  const std::optional<std::string> path = files_.Write(text, outputName);
  if (!path) {
    ShowErrorMessage("The report could not be written: " + files_.OutputPath(outputName));
    return;
  }
  // Opens the path that Write returned, so the page shown is the one just written.
  OpenOrShowWhere(*path);
}
