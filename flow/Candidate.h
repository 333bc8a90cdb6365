/*
 * Keeps one candidate in memory, mostly as plain fields behind macro-made accessors. Accessors are
 * declared by hand where a plain field is not enough: the two long texts, the children and the
 * save. The flags beside the texts separate what was loaded from what a caller has put, so a late
 * load can fill one text and leave the other alone. The children hang on counted pointers that
 * start out empty, and calls reach them through this object.
 */
#pragma once
// CCandidate (CandidateObj): one candidate with the message that brought the
// resume, the agency's working state, the resume and attachment texts (read
// from the database on first use) and three children: employments, skills
// and the resume file.

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"

// Forward declarations suffice because the members below are only pointers to these classes. The
// price is that code which creates or releases the lists needs their full definitions.
class CEmployments;
class CCandidateSkills;

// RecordBase supplies what every record shares, and this class implements what ICandidate adds. A
// property added to the interface needs a matching line here, or the class stays abstract and
// cannot be created.
class CCandidate : public ComObjectRoot, public RecordBase<ICandidate>, public SupportErrorInfoFor<ICandidate> {
 public:
  using Interfaces = InterfaceList<ICandidate, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Candidate.1";

  CCandidate();
  // The destructor is defined out of line because releasing employments_ and skills_ needs the
  // complete list classes, which this header does not include.
  ~CCandidate();

  // The property macros tie an interface name to a field. A getter whose name ends in A has no
  // field of its own: FirstNameA reads firstName_, so a put to FirstName shows through both.
  KV_IMPLEMENT_BSTR_PROPERTY(FirstName, firstName_)
  KV_IMPLEMENT_BSTR_PROPERTY(LastName, lastName_)
  KV_IMPLEMENT_BSTR_PROPERTY(Email, email_)
  KV_IMPLEMENT_BSTR_PROPERTY(Phone, phone_)
  KV_IMPLEMENT_BSTR_PROPERTY(EducationLevel, educationLevel_)
  KV_IMPLEMENT_PROPERTY(double, Salary, salary_)
  KV_IMPLEMENT_BSTR_PROPERTY(Location, location_)
  KV_IMPLEMENT_PROPERTY(LONG, EmploymentLocation, employmentLocation_)
  KV_IMPLEMENT_PROPERTY(LONG, EducationLocation, educationLocation_)
  KV_IMPLEMENT_PROPERTY(double, TotalExperience, totalExperience_)
  KV_IMPLEMENT_BSTR_PROPERTY(EmploymentStates, employmentStates_)
  KV_IMPLEMENT_PROPERTY(DATE, ResumeDate, resumeDate_)
  HRESULT get_ResumeText(Bstr* value) override;
  // A put has to be remembered as well as stored, otherwise the later load would replace the
  // caller's text with the database's.
  HRESULT put_ResumeText(const Bstr& value) override;
  KV_IMPLEMENT_BSTR_PROPERTY(ResumeSubject, resumeSubject_)
  KV_IMPLEMENT_PROPERTY(LONG, Consultant, consultant_)
  KV_IMPLEMENT_BSTR_PROPERTY(EducationSubject, educationSubject_)
  KV_IMPLEMENT_BSTR_PROPERTY(MessID, messId_)
  KV_IMPLEMENT_PROPERTY(LONG, Parsed, parsed_)
  KV_IMPLEMENT_PROPERTY(LONG, ProjectID, projectId_)
  KV_IMPLEMENT_PROPERTY(SHORT, Status, status_)
  KV_IMPLEMENT_PROPERTY(LONG, Recruter, recruter_)
  HRESULT get_Employments(IDispatch** value) override;
  HRESULT get_CandidateSkills(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_PROPERTY(From, from_)
  KV_IMPLEMENT_BSTR_PROPERTY(To, to_)
  KV_IMPLEMENT_BSTR_PROPERTY(MsgDate, msgDate_)
  HRESULT get_AttachText(Bstr* value) override;
  HRESULT put_AttachText(const Bstr& value) override;
  KV_IMPLEMENT_PROPERTY(SHORT, Operation, operation_)
  KV_IMPLEMENT_PROPERTY(double, AverageJobTenure, averageJobTenure_)
  HRESULT get_EmploymentsDb(IDispatch** value) override;
  HRESULT get_CandidatesSkillsDb(IDispatch** value) override;
  KV_IMPLEMENT_PROPERTY(DATE, ReceiveDate, receiveDate_)
  KV_IMPLEMENT_BSTR_PROPERTY(ManagerName, managerName_)
  KV_IMPLEMENT_PROPERTY(LONG, DelEmployments, delEmployments_)
  KV_IMPLEMENT_PROPERTY(LONG, DelSkills, delSkills_)
  KV_IMPLEMENT_BSTR_PROPERTY(RecruterName, recruterName_)
  KV_IMPLEMENT_PROPERTY(LONG, NeedBlob, needBlob_)
  KV_IMPLEMENT_BSTR_GET_STORED(FirstNameA, firstName_)
  KV_IMPLEMENT_BSTR_GET_STORED(LastNameA, lastName_)
  KV_IMPLEMENT_BSTR_GET_STORED(EmailA, email_)
  KV_IMPLEMENT_BSTR_GET_STORED(PhoneA, phone_)
  KV_IMPLEMENT_BSTR_GET_STORED(EducationLevelA, educationLevel_)
  KV_IMPLEMENT_BSTR_GET_STORED(LocationA, location_)
  KV_IMPLEMENT_BSTR_GET_STORED(EmploymentStatesA, employmentStates_)
  KV_IMPLEMENT_BSTR_GET_STORED(ManagerNameA, managerName_)
  HRESULT get_ResumeTextA(Bstr* value) override;
  HRESULT get_AttachTextA(Bstr* value) override;
  KV_IMPLEMENT_BSTR_GET_STORED(ResumeSubjectA, resumeSubject_)
  KV_IMPLEMENT_BSTR_GET_STORED(EducationSubjectA, educationSubject_)
  KV_IMPLEMENT_BSTR_GET_STORED(MessIDA, messId_)
  KV_IMPLEMENT_BSTR_GET_STORED(RecruterNameA, recruterName_)
  KV_IMPLEMENT_BSTR_GET_STORED(FromA, from_)
  KV_IMPLEMENT_BSTR_GET_STORED(ToA, to_)
  KV_IMPLEMENT_BSTR_GET_STORED(MsgDateA, msgDate_)
  KV_IMPLEMENT_PROPERTY(LONG, BeginOffset, beginOffset_)
  KV_IMPLEMENT_PROPERTY(LONG, EndOffset, endOffset_)
  KV_IMPLEMENT_BSTR_PROPERTY(RState, rState_)
  KV_IMPLEMENT_BSTR_GET_STORED(RStateA, rState_)
  HRESULT get_CandidateFile(IDispatch** value) override;
  // The argument arrives as IDispatch while file_ holds an ICandidateFile, so only an object that
  // offers that interface can become the file.
  HRESULT putref_CandidateFile(IDispatch* file) override;
  KV_IMPLEMENT_BSTR_PROPERTY(StatusName, statusName_)
  KV_IMPLEMENT_BSTR_GET_STORED(StatusNameA, statusName_)
  KV_IMPLEMENT_PROPERTY(LONG, Manual, manual_)
  KV_IMPLEMENT_BSTR_PROPERTY(WebSite, webSite_)
  KV_IMPLEMENT_BSTR_GET_STORED(WebSiteA, webSite_)
  HRESULT UpdateManual() override;
  KV_IMPLEMENT_PROPERTY(LONG, BeginOffsetEmpl, beginOffsetEmpl_)
  KV_IMPLEMENT_PROPERTY(LONG, EndOffsetEmpl, endOffsetEmpl_)
  KV_IMPLEMENT_PROPERTY(LONG, BlackList, blackList_)
  KV_IMPLEMENT_BSTR_PROPERTY(JobTitle, jobTitle_)
  KV_IMPLEMENT_PROPERTY(LONG, RowVersion, rowVersion_)
  KV_IMPLEMENT_BSTR_GET_STORED(JobTitleA, jobTitle_)

 private:
  // Selects one of the two texts, so that one getter and one setter helper can serve the six text
  // accessors.
  enum class Text { Resume, Attachment };
  // Reads both texts once; a text put before keeps its value.
  void ReadBlob();
  // The result is marked nodiscard because a getter may have to go to the database, and a failure
  // there must reach the caller.
  [[nodiscard]] HRESULT GetText(Text which, bool stored, Bstr* value, const char* getter);
  [[nodiscard]] HRESULT PutText(Text which, const Bstr& value);
  // Both helpers return references, so their callers have no null to test, although the pointers
  // behind them start out empty.
  CEmployments& EmploymentsObject();
  CCandidateSkills& SkillsObject();

  Bstr firstName_{""}, lastName_{""}, email_{""}, phone_{""}, educationLevel_{""}, location_{""};
  double salary_ = 0.0;
  LONG employmentLocation_ = 0;
  LONG educationLocation_ = 0;
  double totalExperience_ = 0.0;
  Bstr employmentStates_{""};
  // A DATE counts days from 30 December 1899, so 0.0 is that day at midnight and not a null.
  DATE resumeDate_ = 0.0;
  Bstr resumeText_{""}, attachText_{""};
  // One flag covers both texts because one read fetches both, while the puts are tracked one by
  // one. If a caller puts the resume text and then asks for the attachment text, the read fills
  // only attachText_.
  bool textsLoaded_ = false;
  bool resumeTextPut_ = false;
  bool attachTextPut_ = false;
  Bstr resumeSubject_{""};
  LONG consultant_ = 0;
  Bstr educationSubject_{""}, messId_{""};
  LONG parsed_ = 0;
  LONG projectId_ = 0;
  SHORT status_ = 0;
  LONG recruter_ = 0;
  Bstr from_, to_, msgDate_;  // null until set
  SHORT operation_ = -1;
  double averageJobTenure_ = 0.0;
  DATE receiveDate_ = 0.0;
  Bstr managerName_{""};
  // This field, delSkills_ and needBlob_ start at 1, unlike most numbers here, so a caller who
  // wants 0 must put it.
  LONG delEmployments_ = 1;
  LONG delSkills_ = 1;
  Bstr recruterName_{""};
  LONG needBlob_ = 1;
  LONG beginOffset_ = 0;
  LONG endOffset_ = 0;
  Bstr rState_{""};
  Bstr statusName_;  // null until set
  LONG manual_ = 0;
  // Starts at 0, which the interface defines as no version. A copy read at version 5 is refused on
  // saving once the stored record has moved on to 6.
  LONG rowVersion_ = 0;
  Bstr webSite_{""};
  LONG beginOffsetEmpl_ = 0;
  LONG endOffsetEmpl_ = 0;
  LONG blackList_ = 0;
  Bstr jobTitle_{""};

  // The two lists have no setter, so they can be held by their concrete class, which also gives
  // access to methods outside their interfaces. The file can be supplied from outside and is
  // therefore held by interface.
  ComPtr<ComObject<CEmployments>> employments_;
  ComPtr<ComObject<CCandidateSkills>> skills_;
  ComPtr<ICandidateFile> file_;
};
