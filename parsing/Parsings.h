#pragma once
// CParsings (ParsingsObj): the COM face of the resume parser. It owns one
// CTextParsing for its whole life and a flag that the tables are loaded.
// Every failure returns E_FAIL with its text in the error object, whose
// source is "KVParsing.Parsings.1".

#include <functional>
#include <memory>

#include "parsing/KVParsing.h"
#include "parsing/TextParsing.h"

class CParsings : public ComObjectRoot,
                  public IParsings,
                  public IParsingsSender,
                  public SupportErrorInfoFor<IParsings, IParsingsSender> {
 public:
  using Interfaces = InterfaceList<IParsings, IParsingsSender, ISupportErrorInfo>;

  HRESULT FinalConstruct();
  void FinalRelease();

  HRESULT setCurrentDate(SHORT nMonth, SHORT nYear) override;
  HRESULT getSkill(SHORT i, Bstr* name, double* length, SHORT* lastyear, SHORT* used) override;
  HRESULT getVariable(LONG i, Bstr* value) override;
  HRESULT getIntVariable(LONG i, SHORT* value) override;
  HRESULT getPeriodsCount(SHORT* count) override;
  HRESULT getPeriod(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear, Bstr* pTitles, Bstr* pSkills,
                    Bstr* pCompany, LONG* nBegin, LONG* nEnd) override;
  HRESULT getSkillsCount(SHORT* count) override;
  HRESULT loadTables() override;
  HRESULT loadSkillsTable() override;
  HRESULT loadCompanyTable() override;
  HRESULT loadTitlesTable() override;
  HRESULT loadEducationTable() override;
  HRESULT loadEducationSubjectTable() override;
  HRESULT loadLocationTable() override;
  HRESULT loadCountryTable() override;
  HRESULT loadStateTable() override;
  HRESULT loadNamesTable() override;
  HRESULT getExperience(double* years) override;
  HRESULT getResumeStatus(int* status) override;
  HRESULT getJobTenure(double* years) override;
  HRESULT isResume(LONG* resume) override;
  HRESULT getEducationOffset(LONG* pBegin, LONG* pEnd) override;
  HRESULT getSkillName(SHORT n, Bstr* name) override;
  HRESULT getSkillShort(SHORT i, double* length, SHORT* lastyear, SHORT* used) override;
  HRESULT getPeriodShort(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear) override;
  HRESULT getPeriodLong(SHORT i, LONG* nBegin, LONG* nEnd) override;
  HRESULT getPeriodTitle(SHORT i, Bstr* pTitles) override;
  HRESULT getPeriodCompany(int i, Bstr* company) override;
  HRESULT getPeriodSkill(SHORT i, Bstr* skills) override;
  HRESULT loadResume(const Bstr& text) override;
  HRESULT setEducationOffset(LONG pBegin, LONG pEnd) override;
  HRESULT setEmploymentOffset(LONG pBegin, LONG pEnd) override;
  HRESULT getEmploymentOffset(LONG* pBegin, LONG* pEnd) override;

  HRESULT setSenderName(const Bstr& name) override;

 private:
  // Runs `work`, turning what it throws into the method's error.
  HRESULT Guard(const char* method, int line, const std::function<void()>& work);
  // Loads tables with the flag cleared first and set on success; a failure frees every table.
  HRESULT LoadTables(const char* method, int line, const std::function<void()>& load);
  HRESULT Fail(const std::string& text);
  const SkillRecord* Skill(SHORT i);
  const PeriodRecord* Period(int i);

  std::unique_ptr<CTextParsing> parsing_;
  bool tablesLoaded_ = false;
};
