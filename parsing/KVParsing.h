#pragma once
// The resume parser library KVParsing: its interfaces and class identifiers.
// Callers create the classes through the COM runtime; they never link the library.

#include "com/Com.h"
#include "parsing/ParsingVariables.h"

// The parser: reference tables loaded once, then any number of resumes, each
// read through the getters until the next loadResume.
struct IParsings : IDispatch {
  static constexpr IID iid = GUID::From("{4959C281-26E0-11DA-A1B8-444553540000}");
  using Base = IDispatch;
  virtual HRESULT setCurrentDate(SHORT nMonth, SHORT nYear) = 0;
  virtual HRESULT getSkill(SHORT i, Bstr* name, double* length, SHORT* lastyear, SHORT* used) = 0;
  virtual HRESULT getVariable(LONG i, Bstr* value) = 0;
  virtual HRESULT getIntVariable(LONG i, SHORT* value) = 0;
  virtual HRESULT getPeriodsCount(SHORT* count) = 0;
  virtual HRESULT getPeriod(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear, Bstr* pTitles,
                            Bstr* pSkills, Bstr* pCompany, LONG* nBegin, LONG* nEnd) = 0;
  virtual HRESULT getSkillsCount(SHORT* count) = 0;
  virtual HRESULT loadTables() = 0;
  virtual HRESULT loadSkillsTable() = 0;
  virtual HRESULT loadCompanyTable() = 0;
  virtual HRESULT loadTitlesTable() = 0;
  virtual HRESULT loadEducationTable() = 0;
  virtual HRESULT loadEducationSubjectTable() = 0;
  virtual HRESULT loadLocationTable() = 0;
  virtual HRESULT loadCountryTable() = 0;
  virtual HRESULT loadStateTable() = 0;
  virtual HRESULT loadNamesTable() = 0;
  virtual HRESULT getExperience(double* years) = 0;
  virtual HRESULT getResumeStatus(int* status) = 0;
  virtual HRESULT getJobTenure(double* years) = 0;
  virtual HRESULT isResume(LONG* resume) = 0;
  virtual HRESULT getEducationOffset(LONG* pBegin, LONG* pEnd) = 0;
  virtual HRESULT getSkillName(SHORT n, Bstr* name) = 0;
  virtual HRESULT getSkillShort(SHORT i, double* length, SHORT* lastyear, SHORT* used) = 0;
  virtual HRESULT getPeriodShort(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear) = 0;
  virtual HRESULT getPeriodLong(SHORT i, LONG* nBegin, LONG* nEnd) = 0;
  virtual HRESULT getPeriodTitle(SHORT i, Bstr* pTitles) = 0;
  virtual HRESULT getPeriodCompany(int i, Bstr* company) = 0;
  virtual HRESULT getPeriodSkill(SHORT i, Bstr* skills) = 0;
  virtual HRESULT loadResume(const Bstr& text) = 0;
  virtual HRESULT setEducationOffset(LONG pBegin, LONG pEnd) = 0;
  virtual HRESULT setEmploymentOffset(LONG pBegin, LONG pEnd) = 0;
  virtual HRESULT getEmploymentOffset(LONG* pBegin, LONG* pEnd) = 0;

 protected:
  ~IParsings() = default;
};

// The sender of a mailed resume. Its display name ("DeShawn Williams"),
// given before loadResume, names the candidate when no rule finds a name in
// the text, before any words of the text do; it holds for the next
// loadResume only.
struct IParsingsSender : IUnknown {
  static constexpr IID iid = GUID::From("{259AA4D2-CAE1-4A1E-AD49-29F417FA78EB}");
  using Base = IUnknown;
  virtual HRESULT setSenderName(const Bstr& name) = 0;

 protected:
  ~IParsingsSender() = default;
};

struct INLParsingVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{4959C283-26E0-11DA-A1B8-444553540000}");
  using Base = IDispatch;
  virtual HRESULT GetVersion(Bstr* version) = 0;

 protected:
  ~INLParsingVersionInfo() = default;
};

inline constexpr GUID LIBID_KVParsing = GUID::From("{50655C66-2537-11DA-A1B8-444553540000}");
inline constexpr CLSID CLSID_ParsingsObj = GUID::From("{4959C282-26E0-11DA-A1B8-444553540000}");
inline constexpr CLSID CLSID_NLParsingVersionInfoObj = GUID::From("{4959C284-26E0-11DA-A1B8-444553540000}");
