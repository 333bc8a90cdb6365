#pragma once
// CCustomReport: the four HTML reports (the result list, the shown
// candidate's profile, the database statistics, the recruiters statistics).
// Each run reads its template, fills it from the list, page or database
// (CReportFilling), writes it with the companion files into the private
// reports folder (CReportFiles) and opens it in the desktop's browser. A
// template that cannot be read, or a page that cannot be written, is
// reported and nothing is opened.

#include "com/Types.h"
#include "flow/NLFlow.h"
#include "manager/reports/ReportFiles.h"
#include "manager/reports/ReportHtml.h"

class CPageProfileScreen;
class CRecordListCtrl;

class CCustomReport {
 public:
  explicit CCustomReport(CReportFiles files = CReportFiles());

  void RunResultScreen(const CRecordListCtrl& resultList);
  // `candidate` may be null: the employment rows then carry no period text.
  void RunProfileScreen(const CPageProfileScreen& profile, const CRecordListCtrl& skills, ICandidate* candidate);
  void RunDbaseStatistics(DATE dateFrom, DATE dateTo, bool anyDate);
  void RunRecruiter(DATE dateFrom, DATE dateTo, bool anyDate);

  // The list's column headers and cell texts as shown.
  static ReportTable TableOf(const CRecordListCtrl& list);

 private:
  // The template's text; empty (and reported) when it cannot be read or is empty.
  std::string ReadTemplate(const char* name) const;
  void WriteAndShow(const std::string& text, const std::string& outputName) const;

  CReportFiles files_;
};
