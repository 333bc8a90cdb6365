/*
 * Serves its figures from memory: the getters return what DbStatistics last stored, and 0 before
 * that, so DbStatistics has to run first. GetFreeCandidates stands apart: it gives its count to
 * the caller and changes no field.
 */
#pragma once
// CReport (ReportObj): the figures of the database statistics report and the
// number of free candidates.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class DbMethod;

class CReport : public ComObjectRoot, public RecordBase<IReport>, public SupportErrorInfoFor<IReport> {
 public:
  using Interfaces = InterfaceList<IReport, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Report.1";

  HRESULT get_Resumes(LONG* value) override { return Get(value, resumes_); }
  HRESULT get_Inbox(LONG* value) override { return Get(value, inbox_); }
  HRESULT get_LastResume(DATE* value) override { return Get(value, lastResume_); }
  HRESULT get_ActiveProjects(LONG* value) override { return Get(value, activeProjects_); }
  HRESULT get_Admins(LONG* value) override { return Get(value, admins_); }
  HRESULT get_Managers(LONG* value) override { return Get(value, managers_); }
  HRESULT get_Recruiters(LONG* value) override { return Get(value, recruiters_); }
  HRESULT DbStatistics(DATE dFrom, DATE dTo, LONG bAny) override;
  HRESULT GetFreeCandidates(DATE dFrom, DATE dTo, LONG bAny, LONG* pVal) override;

 private:
  LONG resumes_ = 0, inbox_ = 0, activeProjects_ = 0, admins_ = 0, managers_ = 0, recruiters_ = 0;
  // As an OLE date, 0 is midnight on 30 December 1899, which is what the getter gives before a
  // load.
  DATE lastResume_ = 0;
};
