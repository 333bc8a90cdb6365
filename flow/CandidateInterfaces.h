/*
 * Declares the abstract interfaces through which clients reach candidates, their children and the
 * inbox. Single records mostly build on IRecordShape and lists on ICollectionShape, while a few
 * small interfaces derive straight from IDispatch. The usual path is to fill a list with one of
 * its Init calls, change or flag its records and hand them back through an Update call. Each
 * interface names its parent as Base and carries its own iid.
 */
#pragma once
// Interfaces of NLFlow's candidate objects: candidates with their files,
// skills and employments, candidate statuses, inbox entries, bookmarks,
// last-modification dates and the library's version object.

#include "ado/Recordset.h"
#include "com/Com.h"
#include "common/PropertyMacros.h"
#include "common/RecordShape.h"

// The child getters answer a plain IDispatch, so a client has to query the result for
// IEmployments, ICandidateSkills or ICandidateFile before using their own methods. Properties
// whose names end in A can be read but not put.
struct ICandidate : IRecordShape {
  // Under COM's rules an interface is fixed once clients use its iid. Adding, removing or
  // reordering methods shifts the table they call through, so such a change needs a new iid and
  // rebuilt clients.
  static constexpr IID iid = GUID::From("{4ADBC89E-710E-5159-BF6F-84C71C3C3732}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(FirstName)
  KV_BSTR_PROPERTY(LastName)
  KV_BSTR_PROPERTY(Email)
  KV_BSTR_PROPERTY(Phone)
  KV_BSTR_PROPERTY(EducationLevel)
  KV_PROPERTY(double, Salary)
  KV_BSTR_PROPERTY(Location)
  KV_PROPERTY(LONG, EmploymentLocation)
  KV_PROPERTY(LONG, EducationLocation)
  KV_PROPERTY(double, TotalExperience)
  KV_BSTR_PROPERTY(EmploymentStates)
  KV_PROPERTY(DATE, ResumeDate)
  KV_BSTR_PROPERTY(ResumeText)
  KV_BSTR_PROPERTY(ResumeSubject)
  KV_PROPERTY(LONG, Consultant)
  KV_BSTR_PROPERTY(EducationSubject)
  KV_BSTR_PROPERTY(MessID)
  KV_PROPERTY(LONG, Parsed)
  KV_PROPERTY(LONG, ProjectID)
  KV_PROPERTY(SHORT, Status)
  KV_PROPERTY(LONG, Recruter)
  KV_PROPERTY_GET(IDispatch*, Employments)
  KV_PROPERTY_GET(IDispatch*, CandidateSkills)
  KV_BSTR_PROPERTY(From)
  KV_BSTR_PROPERTY(To)
  KV_BSTR_PROPERTY(MsgDate)
  KV_BSTR_PROPERTY(AttachText)
  KV_PROPERTY(SHORT, Operation)
  KV_PROPERTY(double, AverageJobTenure)
  KV_PROPERTY_GET(IDispatch*, EmploymentsDb)
  KV_PROPERTY_GET(IDispatch*, CandidatesSkillsDb)
  KV_PROPERTY(DATE, ReceiveDate)
  KV_BSTR_PROPERTY(ManagerName)
  KV_PROPERTY(LONG, DelEmployments)
  KV_PROPERTY(LONG, DelSkills)
  KV_BSTR_PROPERTY(RecruterName)
  KV_PROPERTY(LONG, NeedBlob)
  KV_BSTR_PROPERTY_GET(FirstNameA)
  KV_BSTR_PROPERTY_GET(LastNameA)
  KV_BSTR_PROPERTY_GET(EmailA)
  KV_BSTR_PROPERTY_GET(PhoneA)
  KV_BSTR_PROPERTY_GET(EducationLevelA)
  KV_BSTR_PROPERTY_GET(LocationA)
  KV_BSTR_PROPERTY_GET(EmploymentStatesA)
  KV_BSTR_PROPERTY_GET(ManagerNameA)
  KV_BSTR_PROPERTY_GET(ResumeTextA)
  KV_BSTR_PROPERTY_GET(AttachTextA)
  KV_BSTR_PROPERTY_GET(ResumeSubjectA)
  KV_BSTR_PROPERTY_GET(EducationSubjectA)
  KV_BSTR_PROPERTY_GET(MessIDA)
  KV_BSTR_PROPERTY_GET(RecruterNameA)
  KV_BSTR_PROPERTY_GET(FromA)
  KV_BSTR_PROPERTY_GET(ToA)
  KV_BSTR_PROPERTY_GET(MsgDateA)
  KV_PROPERTY(LONG, BeginOffset)
  KV_PROPERTY(LONG, EndOffset)
  KV_BSTR_PROPERTY(RState)
  KV_BSTR_PROPERTY_GET(RStateA)
  KV_PROPERTY_GET(IDispatch*, CandidateFile)
  virtual HRESULT putref_CandidateFile(IDispatch* file) = 0;
  KV_BSTR_PROPERTY(StatusName)
  KV_BSTR_PROPERTY_GET(StatusNameA)
  KV_PROPERTY(LONG, Manual)
  KV_BSTR_PROPERTY(WebSite)
  KV_BSTR_PROPERTY_GET(WebSiteA)
  virtual HRESULT UpdateManual() = 0;
  KV_PROPERTY(LONG, BeginOffsetEmpl)
  KV_PROPERTY(LONG, EndOffsetEmpl)
  KV_PROPERTY(LONG, BlackList)
  KV_BSTR_PROPERTY(JobTitle)
  KV_BSTR_PROPERTY_GET(JobTitleA)
  // The version of the stored record this copy was read at (0: none); a
  // save of a copy whose record has changed since is refused.
  KV_PROPERTY(LONG, RowVersion)

 protected:
  // Protected and not virtual, so deleting through an interface pointer does not compile. Lifetime
  // is left to reference counting, and the other interfaces here do the same.
  ~ICandidate() = default;
};

// Some calls take a position in the list (lItem) and others a record's id (lId). Both are LONG, so
// the compiler does not catch a mix-up. UpdateStatus can answer S_FALSE, which COM counts as
// success, so its callers must compare with S_OK and not merely test for failure.
struct ICandidates : ICollectionShape {
  static constexpr IID iid = GUID::From("{57701F83-EFA2-5BAB-A1D8-E463CA0076B0}");
  using Base = ICollectionShape;
  // The criteria search.
  virtual HRESULT Init(LONG lProject, const Bstr& FirstName, SHORT shAccuracyFirstName, const Bstr& LastName,
                       SHORT shAccuracyLastName, const Bstr& EduLevel, const Bstr& KeyWord1, const Bstr& KeyWord2,
                       const Bstr& KeyWord3, const Bstr& KeyWord4, const Bstr& Company, const Bstr& Location,
                       const Bstr& States, const Bstr& Title, const Bstr& EduSubj, SHORT iTotalExperience,
                       SHORT iLogicExp, SHORT iAverage, SHORT iLogicAverage, SHORT iAdvance, SHORT iExpLocation,
                       SHORT iPeriod, LONG lSalary, SHORT shLogicSalary, SHORT shStatus, LONG lRecruter,
                       const Bstr& bstrJobTitle, SHORT shAccuracyJobTitle, SHORT shBlackList,
                       IDispatch* pCandidateSkills) = 0;
  // Takes no owner's id, unlike Update of the child lists, whose rows are stored under a
  // candidate.
  virtual HRESULT Update() = 0;
  // 1 when a candidate was stored from this message: the same key (MessID:
  // the Message-ID, or the digest of a message without one), or for a
  // candidate stored without a key, the same three texts.
  virtual HRESULT CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) = 0;
  // A DATE is a double that counts days, with the time of day as the fraction: 2.5 is noon on 1
  // January 1900.
  virtual HRESULT SelReparsing(DATE d1, LONG ProjectID, LONG lCandidateId) = 0;
  virtual HRESULT GetRecordsForReparsing(DATE d1, LONG ProjectID, LONG* pVal) = 0;
  virtual HRESULT UpdateOneResume(LONG lId) = 0;
  virtual HRESULT DeleteOne(LONG lId) = 0;
  // Stores the status and recruiter of the record at lItem for the acting
  // user lUserId, when the database's owner rules allow it: S_OK when stored;
  // S_FALSE when refused, with the record's Status and Recruter set to the
  // stored ones.
  virtual HRESULT UpdateStatus(LONG lItem, LONG lUserId) = 0;
  virtual HRESULT ResetContent() = 0;
  // Addresses one record by its place in the list, so the index is valid only until the list is
  // filled again.
  virtual HRESULT UpdateItem(LONG lItem) = 0;
  virtual HRESULT InitOne(LONG lId) = 0;
  virtual HRESULT InitPending(LONG lUserId, SHORT shStatus) = 0;
  virtual HRESULT InitSubmit(LONG lUserId, SHORT shStatus) = 0;
  virtual HRESULT InitWork(LONG lUserId) = 0;
  virtual HRESULT InitLastResume(LONG lProject) = 0;

 protected:
  ~ICandidates() = default;
};

// One interface serves two kinds of owner, each with its own save and read. Candidate ids and
// inbox ids are separate numbers, and the method chosen decides which kind is meant.
struct ICandidateFile : IRecordShape {
  static constexpr IID iid = GUID::From("{CFEF73D3-C0CF-54DB-AD4B-65B73D578038}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(FileName)
  KV_BSTR_PROPERTY_GET(FileNameA)
  virtual HRESULT get_FileBody(Variant* value) = 0;
  // CCandidateFile accepts any variant here but stores only a byte array. A put of another type
  // succeeds, and the following Update then writes nothing.
  virtual HRESULT put_FileBody(const Variant& value) = 0;
  // With an empty body this returns before reaching the database and leaves a file stored earlier
  // untouched, so success alone does not prove that a file was written.
  virtual HRESULT Update(LONG lCandidate) = 0;
  // When the candidate has no file, CCandidateFile empties the name and body and does not fail, so
  // callers should look at the body. A body already held for the same candidate is kept without a
  // query.
  virtual HRESULT ReadCandidateFile(LONG lCandidateId) = 0;
  // Afterwards the body counts as the inbox entry's, so reading a candidate's file goes to the
  // database even if the two ids are equal.
  virtual HRESULT UpdateInbox(LONG lInboxID) = 0;
  virtual HRESULT ReadInboxFile(LONG lInboxID) = 0;

 protected:
  ~ICandidateFile() = default;
};

// CandidateId and Id are filled in by the list once the record has been stored, so on a new record
// neither is meaningful before that.
struct ICandidateSkill : IRecordShape {
  static constexpr IID iid = GUID::From("{B2F1A8E7-2C77-549B-8730-6C7D0FFBD095}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, CandidateId)
  KV_BSTR_PROPERTY(Skill)
  KV_PROPERTY(double, Years)
  KV_PROPERTY(SHORT, Used)
  KV_PROPERTY(SHORT, LastYear)
  KV_BSTR_PROPERTY_GET(SkillA)
  KV_PROPERTY(LONG, Use)
  KV_PROPERTY(LONG, Upper)
  KV_PROPERTY(LONG, Manual)

 protected:
  ~ICandidateSkill() = default;
};

// Only flagged records are saved. With three records, one untouched, one changed and one marked
// Del, Update makes two database calls: a save and a delete.
struct ICandidateSkills : ICollectionShape {
  static constexpr IID iid = GUID::From("{2E4EF5B3-E466-52D2-9C23-9FC18597ABE2}");
  using Base = ICollectionShape;
  // The id passed here decides the owner: each saved record takes it as its CandidateId, whatever
  // it held before. Deleted records keep theirs.
  virtual HRESULT Update(LONG lCandidate) = 0;
  // Drops the list's content, unsaved changes included, before the query runs, so a failed load
  // does not bring the old records back.
  virtual HRESULT Init(LONG lCandidate) = 0;
  // The candidate's id comes first and the record second. Both are LONG, so swapped arguments
  // still compile.
  virtual HRESULT UpdateItem(LONG lCandidate, LONG lItem) = 0;

 protected:
  ~ICandidateSkills() = default;
};

struct IEmployment : IRecordShape {
  static constexpr IID iid = GUID::From("{FC16CB2B-4B32-59C5-9BD0-3488B9783DBE}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, CandidateId)
  KV_PROPERTY(DATE, Begin)
  KV_PROPERTY(DATE, End)
  KV_BSTR_PROPERTY(Skills)
  KV_BSTR_PROPERTY(Title)
  KV_BSTR_PROPERTY(Companies)
  KV_PROPERTY(LONG, BeginOffset)
  KV_PROPERTY(LONG, EndOffset)
  KV_BSTR_PROPERTY_GET(CompaniesA)
  KV_BSTR_PROPERTY_GET(SkillsA)
  KV_BSTR_PROPERTY_GET(TitleA)
  KV_PROPERTY(LONG, Manual)

 protected:
  ~IEmployment() = default;
};

// Offers no save of a single record, unlike ICandidateSkills: changes go to the database through
// Update for the whole list.
struct IEmployments : ICollectionShape {
  static constexpr IID iid = GUID::From("{F303DE09-A454-55B1-B379-D5B45D23CC41}");
  using Base = ICollectionShape;
  // Records are sent one by one in list order. If the third of five throws, the last two are not
  // sent, while the first two have already taken their new ids.
  virtual HRESULT Update(LONG lCandidate) = 0;
  // Each record gets its row's position as Item, so the numbering follows the order in which the
  // procedure returns the rows.
  virtual HRESULT Init(LONG lCandidate) = 0;

 protected:
  ~IEmployments() = default;
};

struct ICandidateStatus : IRecordShape {
  static constexpr IID iid = GUID::From("{54B06BD0-C55F-553A-9215-7D3DCEE9601D}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, NumberCount)

 protected:
  ~ICandidateStatus() = default;
};

struct ICandidateStatuss : ICollectionShape {
  static constexpr IID iid = GUID::From("{82661C4A-20DA-42FA-A1BA-548380B7D5F5}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;
  virtual HRESULT ReportStatus(LONG lUserId, DATE dFrom, DATE dTo, LONG bAny) = 0;

 protected:
  ~ICandidateStatuss() = default;
};

// The message file uses the same ICandidateFile as a resume but is stored under the inbox entry's
// id, through UpdateInbox and not Update.
struct IInbox : IRecordShape {
  static constexpr IID iid = GUID::From("{39059DF5-821F-5FFC-A09E-3DFE8A895F65}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(From)
  KV_BSTR_PROPERTY(To)
  KV_BSTR_PROPERTY(MsgDate)
  KV_BSTR_PROPERTY(Subject)
  KV_BSTR_PROPERTY(Letter)
  KV_BSTR_PROPERTY_GET(FromA)
  KV_BSTR_PROPERTY_GET(LetterA)
  KV_BSTR_PROPERTY_GET(MsgDateA)
  KV_BSTR_PROPERTY_GET(SubjectA)
  KV_BSTR_PROPERTY_GET(ToA)
  KV_PROPERTY(LONG, ProjectID)
  KV_PROPERTY(LONG, UserId)
  KV_PROPERTY_GET(IDispatch*, CandidateFile)
  virtual HRESULT putref_CandidateFile(IDispatch* file) = 0;
  // The key of the message the entry keeps (as ICandidate's MessID); saved
  // with the entry, not loaded.
  KV_BSTR_PROPERTY(MessID)

 protected:
  ~IInbox() = default;
};

// The Init calls differ in what they select by: a sender's address, a project or a user. The last
// two both take a LONG, so a project id passed as a user id goes unnoticed by the compiler.
struct IInboxs : ICollectionShape {
  static constexpr IID iid = GUID::From("{FA2F8BCC-7C91-5B7B-B61E-AD795A54F5DE}");
  using Base = ICollectionShape;
  virtual HRESULT Init(const Bstr& bstrEmailFrom) = 0;
  virtual HRESULT Update() = 0;
  // 1 when the inbox holds this message, as ICandidates::CheckOne decides.
  virtual HRESULT CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) = 0;
  virtual HRESULT InitProject(LONG lProjectId) = 0;
  virtual HRESULT UpdateItem(LONG lItem) = 0;
  virtual HRESULT InitProjectsByUser(LONG lUserId) = 0;

 protected:
  ~IInboxs() = default;
};

// Derives from IDispatch and not IRecordShape, so it lacks the shared record members and is
// described by its two ids alone.
struct IBookmark : IDispatch {
  static constexpr IID iid = GUID::From("{9D77DBD1-F154-5703-AED5-FC70E21C15F0}");
  using Base = IDispatch;
  KV_PROPERTY(LONG, UserId)
  KV_PROPERTY(LONG, CandidateId)

 protected:
  ~IBookmark() = default;
};

// Declares loading only. Saving and the shared collection calls are not part of this interface.
struct IBookmarks : IDispatch {
  static constexpr IID iid = GUID::From("{90A2DF30-CAAC-561E-9828-291CFD486221}");
  using Base = IDispatch;
  virtual HRESULT Init(LONG UserId) = 0;

 protected:
  ~IBookmarks() = default;
};

struct ILastModi : IDispatch {
  static constexpr IID iid = GUID::From("{0CA196F5-FBCF-57C9-BE8B-CEB86F430B75}");
  using Base = IDispatch;
  // The date comes back through pDate and the HRESULT tells only whether the call worked, so check
  // it before using the date.
  virtual HRESULT GetLastModi(unsigned int uiTable, LONG lProject, DATE* pDate) = 0;

 protected:
  ~ILastModi() = default;
};

// Has nothing to set: both methods only hand back a text through their pointer, one for each of
// two separate versions.
struct INLDbaseVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{464A2F54-25FC-5611-A5A3-F6046AA70BE1}");
  using Base = IDispatch;
  virtual HRESULT GetVersion(Bstr* pVersion) = 0;
  virtual HRESULT GetDatabaseVersion(Bstr* pVal) = 0;

 protected:
  ~INLDbaseVersionInfo() = default;
};
