/*
 * Declares abstract interfaces in pairs: a record that adds typed properties to IRecordShape, and
 * a collection that adds calls taking a parent's, project's or user's key to ICollectionShape;
 * IReport is a record with no collection. Failures come back as HRESULTs, so a caller has to check
 * them, as PropertyOf does with Check. An ISof hands out its three child collections as IDispatch
 * pointers, and a caller queries for the typed interface before it can call Init or Update.
 * Methods are reached by their place in the virtual table, so adding or reordering them means
 * rebuilding implementations and callers together.
 */
#pragma once
// Interfaces of NLFlow's search objects: saved searches with their skill,
// education-subject and location lists, export fields and report figures.

#include "com/Com.h"
#include "common/PropertyMacros.h"
#include "common/RecordShape.h"

struct ISofCandidateSkill : IRecordShape {
  // Parsed from the text at compile time. QueryInterface tells interfaces apart by this value
  // alone, so a declaration copied from this one needs its own.
  static constexpr IID iid = GUID::From("{354D9B82-BDCD-4F42-9755-E6CBDE8A1A02}");
  using Base = IRecordShape;
  // The type given here decides which RecordColumns kinds can bind the field: Real takes a double
  // getter, Integer, Flag and IntegerAsShort a LONG one, SmallInt a SHORT one. A mismatched
  // pairing does not compile.
  KV_PROPERTY(double, Years)
  KV_PROPERTY(double, LastYear)
  KV_PROPERTY(LONG, SkillId)
  KV_PROPERTY(LONG, Group)
  KV_PROPERTY(LONG, MustHave)

 protected:
  // Protected, so code that holds only the interface cannot delete the object through it.
  ~ISofCandidateSkill() = default;
};

struct ISofCandidateSkills : ICollectionShape {
  static constexpr IID iid = GUID::From("{3121B776-88BF-43A9-A39A-F3840E524D64}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParentId) = 0;
  // The key is passed again at saving, so a parent stored just before can hand over the id it
  // received then.
  virtual HRESULT Update(LONG lParent) = 0;
  virtual HRESULT ClearAll() = 0;

 protected:
  ~ISofCandidateSkills() = default;
};

struct ISofEducationSubject : IRecordShape {
  static constexpr IID iid = GUID::From("{D0A86E33-399E-46E1-843F-7D1C4BAE1497}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, EducationSubjectId)

 protected:
  ~ISofEducationSubject() = default;
};

struct ISofEducationSubjects : ICollectionShape {
  static constexpr IID iid = GUID::From("{9A729376-1095-41F8-B4BF-FF8587969C6D}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParent) = 0;
  virtual HRESULT Update(LONG lParent) = 0;

 protected:
  ~ISofEducationSubjects() = default;
};

struct ISofLocation : IRecordShape {
  static constexpr IID iid = GUID::From("{599C84C1-7F81-455F-8739-36E71B87965D}");
  using Base = IRecordShape;
  // The text has a second, read-only getter, LocationA. RecordColumns::Text can pair that getter
  // for sending with put_Location for loading, as its Title example does.
  KV_PROPERTY(LONG, StateId)
  KV_BSTR_PROPERTY(Location)
  KV_BSTR_PROPERTY_GET(LocationA)

 protected:
  ~ISofLocation() = default;
};

struct ISofLocations : ICollectionShape {
  static constexpr IID iid = GUID::From("{5BE9D915-F633-4E5E-AC62-2B64B0E78637}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParent) = 0;
  virtual HRESULT Update(LONG lParent) = 0;

 protected:
  ~ISofLocations() = default;
};

struct ISof : IRecordShape {
  static constexpr IID iid = GUID::From("{384AB5EF-A327-4088-A0AB-0422B56504D1}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, ProjectID)
  KV_PROPERTY(LONG, Salary)
  KV_PROPERTY(LONG, EducationLevel)
  KV_PROPERTY(double, AverageJobTenure)
  KV_BSTR_PROPERTY(FirstName)
  KV_BSTR_PROPERTY(LastName)
  KV_PROPERTY(LONG, EmploymentLocation)
  KV_PROPERTY(LONG, EducationLocation)
  KV_BSTR_PROPERTY(Companies)
  KV_BSTR_PROPERTY(Title)
  KV_PROPERTY(double, Period)
  KV_PROPERTY(double, MinYear)
  KV_PROPERTY(double, MaxYear)
  KV_PROPERTY_GET(IDispatch*, SofCandidateSkills)
  KV_BSTR_PROPERTY(KeyWord)
  KV_PROPERTY_GET(IDispatch*, SofEducationSubjects)
  KV_PROPERTY_GET(IDispatch*, SofLocations)
  KV_PROPERTY(SHORT, LastResult)
  KV_PROPERTY(double, TotalExp)
  KV_PROPERTY(SHORT, TenureLogic)
  KV_PROPERTY(SHORT, ExpLogic)
  KV_PROPERTY(SHORT, SalaryLogic)
  KV_PROPERTY(SHORT, Status)
  KV_PROPERTY(LONG, Recruter)
  KV_BSTR_PROPERTY_GET(CompaniesA)
  KV_BSTR_PROPERTY_GET(FirstNameA)
  KV_BSTR_PROPERTY_GET(KeyWordA)
  KV_BSTR_PROPERTY_GET(LastNameA)
  KV_BSTR_PROPERTY_GET(TitleA)
  KV_BSTR_PROPERTY(KeyWord2)
  KV_BSTR_PROPERTY_GET(KeyWord2A)
  KV_BSTR_PROPERTY(KeyWord3)
  KV_BSTR_PROPERTY_GET(KeyWord3A)
  KV_BSTR_PROPERTY(KeyWord4)
  KV_BSTR_PROPERTY_GET(KeyWord4A)
  KV_PROPERTY(SHORT, FNAccuracy)
  KV_PROPERTY(SHORT, LNAccuracy)
  KV_PROPERTY(LONG, IndustryId)
  KV_PROPERTY(LONG, IndustryExpId)
  KV_BSTR_PROPERTY(JobTitle)
  KV_BSTR_PROPERTY_GET(JobTitleA)
  KV_PROPERTY(SHORT, JTAccuracy)
  KV_PROPERTY(SHORT, BlackList)

 protected:
  ~ISof() = default;
};

struct ISofs : ICollectionShape {
  static constexpr IID iid = GUID::From("{FAFDE81C-711E-447D-AD83-73FAA6888696}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lProject) = 0;
  virtual HRESULT Update(LONG lProjectId) = 0;
  // Same signature as Init and Update, so the compiler will not notice if one is called for
  // another.
  virtual HRESULT InitLast(LONG lProjectId) = 0;

 protected:
  ~ISofs() = default;
};

struct IExportField : IRecordShape {
  static constexpr IID iid = GUID::From("{9705A9A9-16FE-52A0-A96C-B1BF1D3253C1}");
  using Base = IRecordShape;
  KV_PROPERTY(SHORT, Order)
  KV_PROPERTY(LONG, Include)

 protected:
  ~IExportField() = default;
};

struct IExportFields : ICollectionShape {
  static constexpr IID iid = GUID::From("{8671E801-78CD-5BAB-A755-770EA9800ED9}");
  using Base = ICollectionShape;
  virtual HRESULT GetByUser(LONG lUserId) = 0;
  virtual HRESULT Update(LONG lUserId) = 0;

 protected:
  ~IExportFields() = default;
};

struct IReport : IRecordShape {
  static constexpr IID iid = GUID::From("{199ED070-D74D-5ADD-902B-EF58CCDF0D9D}");
  using Base = IRecordShape;
  KV_PROPERTY_GET(LONG, Resumes)
  KV_PROPERTY_GET(LONG, Inbox)
  KV_PROPERTY_GET(DATE, LastResume)
  KV_PROPERTY_GET(LONG, ActiveProjects)
  KV_PROPERTY_GET(LONG, Admins)
  KV_PROPERTY_GET(LONG, Managers)
  KV_PROPERTY_GET(LONG, Recruiters)
  virtual HRESULT DbStatistics(DATE dFrom, DATE dTo, LONG bAny) = 0;
  // The count comes back through pVal, while DbStatistics has no out parameter. A DATE counts days
  // from 30 December 1899 with the time as the fraction, so 1.5 is noon on 31 December 1899.
  virtual HRESULT GetFreeCandidates(DATE dFrom, DATE dTo, LONG bAny, LONG* pVal) = 0;

 protected:
  ~IReport() = default;
};
