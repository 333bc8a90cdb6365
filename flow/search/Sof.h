#pragma once
// CSof (SofObj): a saved search of a project: the criteria of the search form
// and three lists (skills, education subjects, locations) loaded on first use.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class CSofCandidateSkills;
class CSofEducationSubjects;
class CSofLocations;

class CSof : public ComObjectRoot, public RecordBase<ISof>, public SupportErrorInfoFor<ISof> {
 public:
  using Interfaces = InterfaceList<ISof, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Sof.1";

  CSof();
  ~CSof();

  KV_IMPLEMENT_PROPERTY(LONG, ProjectID, projectId_)
  KV_IMPLEMENT_PROPERTY(LONG, Salary, salary_)
  KV_IMPLEMENT_PROPERTY(LONG, EducationLevel, educationLevel_)
  KV_IMPLEMENT_PROPERTY(double, AverageJobTenure, averageJobTenure_)
  KV_IMPLEMENT_BSTR_PROPERTY(FirstName, firstName_)
  KV_IMPLEMENT_BSTR_PROPERTY(LastName, lastName_)
  KV_IMPLEMENT_PROPERTY(LONG, EmploymentLocation, employmentLocation_)
  KV_IMPLEMENT_PROPERTY(LONG, EducationLocation, educationLocation_)
  KV_IMPLEMENT_BSTR_PROPERTY(Companies, companies_)
  KV_IMPLEMENT_BSTR_PROPERTY(Title, title_)
  KV_IMPLEMENT_PROPERTY(double, Period, period_)
  KV_IMPLEMENT_PROPERTY(double, MinYear, minYear_)
  KV_IMPLEMENT_PROPERTY(double, MaxYear, maxYear_)
  HRESULT get_SofCandidateSkills(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_PROPERTY(KeyWord, keyWord_)
  HRESULT get_SofEducationSubjects(IDispatch** value) override;
  HRESULT get_SofLocations(IDispatch** value) override;
  KV_IMPLEMENT_PROPERTY(SHORT, LastResult, lastResult_)
  KV_IMPLEMENT_PROPERTY(double, TotalExp, totalExp_)
  KV_IMPLEMENT_PROPERTY(SHORT, TenureLogic, tenureLogic_)
  KV_IMPLEMENT_PROPERTY(SHORT, ExpLogic, expLogic_)
  KV_IMPLEMENT_PROPERTY(SHORT, SalaryLogic, salaryLogic_)
  KV_IMPLEMENT_PROPERTY(SHORT, Status, status_)
  KV_IMPLEMENT_PROPERTY(LONG, Recruter, recruter_)
  KV_IMPLEMENT_BSTR_GET_STORED(CompaniesA, companies_)
  KV_IMPLEMENT_BSTR_GET_STORED(FirstNameA, firstName_)
  KV_IMPLEMENT_BSTR_GET_STORED(KeyWordA, keyWord_)
  KV_IMPLEMENT_BSTR_GET_STORED(LastNameA, lastName_)
  KV_IMPLEMENT_BSTR_GET_STORED(TitleA, title_)
  KV_IMPLEMENT_BSTR_PROPERTY(KeyWord2, keyWord2_)
  KV_IMPLEMENT_BSTR_GET_STORED(KeyWord2A, keyWord2_)
  KV_IMPLEMENT_BSTR_PROPERTY(KeyWord3, keyWord3_)
  KV_IMPLEMENT_BSTR_GET_STORED(KeyWord3A, keyWord3_)
  KV_IMPLEMENT_BSTR_PROPERTY(KeyWord4, keyWord4_)
  KV_IMPLEMENT_BSTR_GET_STORED(KeyWord4A, keyWord4_)
  KV_IMPLEMENT_PROPERTY(SHORT, FNAccuracy, fnAccuracy_)
  KV_IMPLEMENT_PROPERTY(SHORT, LNAccuracy, lnAccuracy_)
  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)
  KV_IMPLEMENT_PROPERTY(LONG, IndustryExpId, industryExpId_)
  KV_IMPLEMENT_BSTR_PROPERTY(JobTitle, jobTitle_)
  KV_IMPLEMENT_BSTR_GET_STORED(JobTitleA, jobTitle_)
  KV_IMPLEMENT_PROPERTY(SHORT, JTAccuracy, jtAccuracy_)
  KV_IMPLEMENT_PROPERTY(SHORT, BlackList, blackList_)

 protected:
  // The three lists are made here; an empty pointer when one cannot be made
  // (no memory). Virtual so that a test can see the getters fail that way.
  virtual ComPtr<ComObject<CSofCandidateSkills>> NewCandidateSkills();
  virtual ComPtr<ComObject<CSofEducationSubjects>> NewEducationSubjects();
  virtual ComPtr<ComObject<CSofLocations>> NewLocations();

 private:
  // What a list's getter reports when the list cannot be made, when its load
  // fails, and when anything else goes wrong while loading it.
  struct ListFailureTexts {
    const char* creation;
    const char* load;
    const char* other;
  };

  // A list, made and loaded by the search's id on first use; a failed load
  // is tried again at the next use.
  template <class List>
  [[nodiscard]] HRESULT GetList(ComPtr<ComObject<List>>& list, ComPtr<ComObject<List>> (CSof::*make)(), bool& loaded,
                                IDispatch** value, const ListFailureTexts& texts);

  LONG projectId_ = 0, salary_ = 0, educationLevel_ = 0, employmentLocation_ = 0, educationLocation_ = 0;
  double averageJobTenure_ = 0, period_ = 0, minYear_ = 0, maxYear_ = 0, totalExp_ = 0;
  Bstr firstName_{""}, lastName_{""}, companies_{""}, title_{""}, keyWord_{""}, keyWord2_{""}, keyWord3_{""},
      keyWord4_{""}, jobTitle_{""};
  SHORT lastResult_ = 0, tenureLogic_ = 0, expLogic_ = 0, salaryLogic_ = 0, status_ = 0, fnAccuracy_ = 0,
        lnAccuracy_ = 0, jtAccuracy_ = 0, blackList_ = 0;
  LONG recruter_ = 0, industryId_ = 0, industryExpId_ = 0;

  ComPtr<ComObject<CSofCandidateSkills>> skills_;
  ComPtr<ComObject<CSofEducationSubjects>> subjects_;
  ComPtr<ComObject<CSofLocations>> locations_;
  bool skillsLoaded_ = false, subjectsLoaded_ = false, locationsLoaded_ = false;
};
