#include "flow/Candidates.h"

#include "flow/Candidate.h"
#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FlowClassIds.h"
#include "flow/FlowMethod.h"
#include "flow/LookupInterfaces.h"
#include "flow/RecordFlags.h"
#include "flow/SearchInterfaces.h"
#include "flow/StoredMessage.h"

namespace {

constexpr const char* kSourceFile = "Candidates";

template <class Getter>
Bstr StoredText(ICandidate& record, Getter getter) {
  Bstr text;
  Check((record.*getter)(&text));
  return text;
}

// A child of the record that saves itself on the record's connection.
ComPtr<IChildSave> ChildOf(ICandidate& record, HRESULT (ICandidate::*getter)(IDispatch**), const char* what) {
  ComPtr<IDispatch> child;
  if (FAILED((record.*getter)(child.GetAddressOf())) || !child)
    throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  ComPtr<IChildSave> saver = QueryTo<IChildSave>(child.Get());
  if (!saver) throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  return saver;
}

}  // namespace

HRESULT CCandidates::Init(LONG lProject, const Bstr& FirstName, SHORT shAccuracyFirstName, const Bstr& LastName,
                          SHORT shAccuracyLastName, const Bstr& EduLevel, const Bstr& KeyWord1, const Bstr& KeyWord2,
                          const Bstr& KeyWord3, const Bstr& KeyWord4, const Bstr& Company, const Bstr& Location,
                          const Bstr& States, const Bstr& Title, const Bstr& EduSubj, SHORT iTotalExperience,
                          SHORT iLogicExp, SHORT iAverage, SHORT iLogicAverage, SHORT iAdvance, SHORT iExpLocation,
                          SHORT iPeriod, LONG lSalary, SHORT shLogicSalary, SHORT shStatus, LONG lRecruter,
                          const Bstr& bstrJobTitle, SHORT shAccuracyJobTitle, SHORT shBlackList,
                          IDispatch* pCandidateSkills) {
  DATE ageLimit = -1.0;
  if (iPeriod > 0) {
    auto today = DateToParts(DateNow());
    ageLimit = *DateFromParts(today->year, today->month, today->day) - iPeriod;
  }
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    FillSkillTemp(pCandidateSkills, db);
    auto in = db.NewInput();
    IDbases* p = in.Get();
    constexpr SHORT kIn = CFillBase::kInput;
    fill_.AddLongValue(p, lProject, "lProjectId", kIn);
    fill_.AddBSTRValue(p, FirstName, "FirstName", kIn);
    fill_.AddShortValue(p, shAccuracyFirstName, "AccuracyFirstName", kIn);
    fill_.AddBSTRValue(p, LastName, "LastName", kIn);
    fill_.AddShortValue(p, shAccuracyLastName, "AccuracyLastName", kIn);
    fill_.AddBSTRValue(p, EduLevel, "EduLevel", kIn);
    fill_.AddBSTRValue(p, KeyWord1, "KeyWord1", kIn);
    fill_.AddBSTRValue(p, KeyWord2, "KeyWord2", kIn);
    fill_.AddBSTRValue(p, KeyWord3, "KeyWord3", kIn);
    fill_.AddBSTRValue(p, KeyWord4, "KeyWord4", kIn);
    fill_.AddChunkValue(p, Company, "Company", kIn);
    fill_.AddChunkValue(p, Location, "Location", kIn);
    fill_.AddChunkValue(p, States, "States", kIn);
    fill_.AddChunkValue(p, Title, "Title", kIn);
    fill_.AddChunkValue(p, EduSubj, "EduSubj", kIn);
    fill_.AddShortValue(p, iTotalExperience, "TotalExperience", kIn);
    fill_.AddShortValue(p, iLogicExp, "LogicExp", kIn);
    fill_.AddShortValue(p, iAverage, "Average", kIn);
    fill_.AddShortValue(p, iLogicAverage, "LogicAverage", kIn);
    fill_.AddShortValue(p, iAdvance, "Advance", kIn);
    fill_.AddShortValue(p, iExpLocation, "ExpLocation", kIn);
    fill_.AddDATEValue(p, ageLimit, "Date", kIn);
    fill_.AddLongValue(p, lSalary, "Salary", kIn);
    fill_.AddShortValue(p, shLogicSalary, "LogicSalary", kIn);
    fill_.AddShortValue(p, shStatus, "Status", kIn);
    fill_.AddLongValue(p, lRecruter, "Recruter", kIn);
    fill_.AddBSTRValue(p, bstrJobTitle, "JobTitle", kIn);
    fill_.AddShortValue(p, shAccuracyJobTitle, "AccuracyJobTitle", kIn);
    fill_.AddShortValue(p, shBlackList, "BlackList", kIn);
    ReadRows(db, "msp_SCandidates", p, RowColumns::All);
  });
}

// Writes the required skills into the connection's skill table, which the
// search reads on the same connection. A group stands for its members: one
// row per member, all carrying the group's id, any one of which will do.
void CCandidates::FillSkillTemp(IDispatch* skillsObject, DbMethod& db) {
  if (!skillsObject) return;
  ComPtr<ISofCandidateSkills> skills = QueryTo<ISofCandidateSkills>(skillsObject);
  if (!skills) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ISofCandidateSkills"));
  LONG count = 0;
  if (FAILED(skills->get_Count(&count)))
    throw TextError(MessageText(Msg::FailedFunction, "pSofCandidateSkills->get_Count()"));
  db.Run("msp_DCandidateSkillSTemp");
  const int currentYear = DateToParts(DateNow())->year;
  for (LONG i = 0; i < count; ++i) {
    Variant item;
    Check(skills->Item(Variant(i), &item));
    ComPtr<ISofCandidateSkill> skill = QueryTo<ISofCandidateSkill>(item.pdispVal());
    if (!skill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ISofCandidateSkill"));
    LONG del = 0, mustHave = 0, group = 0, skillId = 0;
    double years = 0, lastYear = 0;
    skill->get_Del(&del);
    skill->get_MustHave(&mustHave);
    if (del || !mustHave) continue;
    skill->get_Group(&group);
    skill->get_SkillId(&skillId);
    skill->get_Years(&years);
    skill->get_LastYear(&lastYear);
    // The last year is asked for as "years ago"; the table holds the earliest
    // calendar year accepted (a century back when none is asked for).
    LONG earliestYear = currentYear - static_cast<LONG>(lastYear);
    if (earliestYear == currentYear) earliestYear -= 100;
    auto addRow = [&](const Bstr& name, LONG groupId) {
      auto in = db.NewInput();
      fill_.AddBSTRValue(in.Get(), name, "Skill", CFillBase::kInput);
      fill_.AddLongValue(in.Get(), static_cast<LONG>(years), "Years", CFillBase::kInput);
      fill_.AddShortValue(in.Get(), static_cast<SHORT>(earliestYear), "LastYear", CFillBase::kInput);
      fill_.AddLongValue(in.Get(), groupId, "GroupId", CFillBase::kInput);
      db.Run("msp_ICandidateSkillSTemp", in.Get());
    };
    if (!group) {
      Bstr name;
      skill->get_NameA(&name);
      addRow(name, 0);
      continue;
    }
    ComPtr<IServerMasterSkills> members;
    Check(CreateInstance(CLSID_ServerMasterSkillsObj, &members));
    Check(members->InitGroup(skillId));
    LONG memberCount = 0;
    members->get_Count(&memberCount);
    for (LONG m = 0; m < memberCount; ++m) {
      Variant member;
      Check(members->Item(Variant(m), &member));
      ComPtr<IServerMasterSkill> masterSkill = QueryTo<IServerMasterSkill>(member.pdispVal());
      if (!masterSkill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IServerMasterSkill"));
      Bstr name;
      masterSkill->get_NameA(&name);
      addRow(name, skillId);
    }
  }
}

ComPtr<ICandidate> CCandidates::CandidateAt(LONG index, const char* method) {
  auto record = RecordAt<ICandidate>(index);
  if (!record) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", method));
  return record;
}

void CCandidates::AddCandidateRow(ado::IRecordset* row, LONG position, RowColumns columns) {
  auto record = MakeComObject<CCandidate>();
  LONG id = 0, project = 0, employmentLocation = 0, educationLocation = 0, beginOffset = 0, endOffset = 0, recruter = 0,
       manual = 0, blackList = 0, beginOffsetEmpl = 0, endOffsetEmpl = 0;
  SHORT consultant = 0, parsed = 0, status = 0;
  DATE resumeDate = 0, receiveDate = 0;
  double salary = 0, experience = 0, tenure = 0;
  Bstr from, to, msgDate, firstName, lastName, managerName, email, rState, phone, recruterName, educationLevel,
      location, employmentStates, resumeSubject, educationSubject, messId, statusName, jobTitle(""), webSite("");
  type_.GetValLong("id", row, &id);
  type_.GetValLong("ProjectId", row, &project);
  type_.GetValField("From1", row, &from);
  type_.GetValField("To1", row, &to);
  type_.GetValField("MsgDate1", row, &msgDate);
  type_.GetValDate("Date", row, &resumeDate);
  type_.GetValDate("ReceiveDate", row, &receiveDate);
  type_.GetValField("FirstName", row, &firstName);
  type_.GetValField("LastName", row, &lastName);
  type_.GetValField("ManagerName", row, &managerName);
  type_.GetValField("Email", row, &email);
  type_.GetValField("RState", row, &rState);
  type_.GetValField("Phone", row, &phone);
  type_.GetValField("RecruterName", row, &recruterName);
  type_.GetValField("EducationLevel", row, &educationLevel);
  type_.GetValDouble("Salary", row, &salary);
  type_.GetValField("Location", row, &location);
  type_.GetValLong("EmploymentLocation", row, &employmentLocation);
  type_.GetValLong("EducationLocation", row, &educationLocation);
  type_.GetValDouble("TotalExperience", row, &experience);
  type_.GetValDouble("AverageJobTenure", row, &tenure);
  type_.GetValField("EmploymentStates", row, &employmentStates);
  type_.GetValLong("BeginOffsetEdu", row, &beginOffset);
  type_.GetValLong("EndOffsetEdu", row, &endOffset);
  type_.GetValField("ResumeSubject", row, &resumeSubject);
  type_.GetValInt("Consultant", row, &consultant);
  type_.GetValField("EducationSubject", row, &educationSubject);
  type_.GetValField("MessID", row, &messId);
  type_.GetValInt("Parsed", row, &parsed);
  type_.GetValInt("Status", row, &status);
  type_.GetValField("StatusName", row, &statusName);
  type_.GetValLong("Recruter", row, &recruter);
  type_.GetValLong("Manual", row, &manual);
  if (columns == RowColumns::All) {
    type_.GetValInt("BlackList", row, &blackList);
    type_.GetValField("JobTitle", row, &jobTitle);
    type_.GetValField("WebSite", row, &webSite);
  }
  type_.GetValLong("BeginOffsetEmpl", row, &beginOffsetEmpl);
  type_.GetValLong("EndOffsetEmpl", row, &endOffsetEmpl);

  record->put_Id(id);
  record->put_ProjectID(project);
  record->put_From(from);
  record->put_To(to);
  record->put_MsgDate(msgDate);
  record->put_ResumeDate(resumeDate);
  record->put_ReceiveDate(receiveDate);
  record->put_FirstName(firstName);
  record->put_LastName(lastName);
  record->put_ManagerName(managerName);
  record->put_Email(email);
  record->put_RState(rState);
  record->put_Phone(phone);
  record->put_RecruterName(recruterName);
  record->put_EducationLevel(educationLevel);
  record->put_Salary(salary);
  record->put_Location(location);
  record->put_EmploymentLocation(employmentLocation);
  record->put_EducationLocation(educationLocation);
  record->put_TotalExperience(experience);
  record->put_AverageJobTenure(tenure);
  record->put_EmploymentStates(employmentStates);
  record->put_BeginOffset(beginOffset);
  record->put_EndOffset(endOffset);
  record->put_ResumeSubject(resumeSubject);
  record->put_Consultant(consultant == 1 ? 1 : 0);
  record->put_EducationSubject(educationSubject);
  record->put_MessID(messId);
  record->put_Parsed(parsed == 1 ? 1 : 0);
  record->put_Status(status);
  record->put_StatusName(statusName);
  record->put_Recruter(recruter);
  record->put_Manual(manual);
  record->put_BlackList(blackList);
  record->put_JobTitle(jobTitle);
  record->put_WebSite(webSite);
  record->put_BeginOffsetEmpl(beginOffsetEmpl);
  record->put_EndOffsetEmpl(endOffsetEmpl);
  record->put_Name(Bstr(firstName.str() + " " + lastName.str()));
  record->put_Item(position);
  Add(record.Get());
}

void CCandidates::ReadRows(DbMethod& db, const char* procedure, IDbases* in, RowColumns columns) {
  db.Rows(procedure, in).ForEach([&](ado::IRecordset* row, LONG position) { AddCandidateRow(row, position, columns); });
}

template <class MakeInput>
HRESULT CCandidates::LoadRows(const char* method, const char* procedure, RowColumns columns, MakeInput makeInput) {
  Clear();
  return RunFlowMethod(kProgId, method, [&] {
    DbMethod db(kSourceFile, __LINE__);
    ComPtr<IDbases> in = makeInput(db);
    ReadRows(db, procedure, in.Get(), columns);
  });
}

HRESULT CCandidates::InitOne(LONG lId) {
  return LoadRows("CCandidates::InitOne()", "msp_SCandidateOne", RowColumns::All, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lId, "lId", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitPending(LONG lUserId, SHORT shStatus) {
  return LoadRows("CCandidates::InitPending()", "msp_SCandidatesPending", RowColumns::All, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), shStatus, "Status", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitSubmit(LONG lUserId, SHORT shStatus) {
  return LoadRows("CCandidates::InitSubmit()", "msp_SCandidatesSubmit", RowColumns::All, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), shStatus, "Status", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitWork(LONG lUserId) {
  return LoadRows("CCandidates::InitWork()", "msp_SCandidatesWork", RowColumns::All, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitLastResume(LONG) {
  return LoadRows("CCandidates::InitLastResume()", "msp_SCandidateLast", RowColumns::WithoutBlackListAndTitle,
                  [](DbMethod&) { return ComPtr<IDbases>(); });
}

HRESULT CCandidates::ResetContent() { return Clear(); }

HRESULT CCandidates::CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) {
  if (!pVal) return E_POINTER;
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::CheckOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    *pVal = IsMessageStored(db, fill_, "msp_SCandidate_Alone", From, To, MsgDate, MessID);
  });
}

HRESULT CCandidates::SelReparsing(DATE d1, LONG ProjectID, LONG lCandidateId) {
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::SelReparsing()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddDATEValue(in.Get(), d1, "date", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), ProjectID, "ProjectId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), lCandidateId, "lCandidateID", CFillBase::kInput);
    db.Rows("msp_SCandidate_Reparsing", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto record = MakeComObject<CCandidate>();
      LONG id = 0, project = 0;
      DATE receiveDate = 0, resumeDate = 0;
      Bstr from, to, msgDate, resumeText, attachText, messId;
      type_.GetValLong("id", row, &id);
      type_.GetValLong("ProjectId", row, &project);
      type_.GetValField("From1", row, &from);
      type_.GetValField("To1", row, &to);
      type_.GetValField("MsgDate1", row, &msgDate);
      type_.GetValDate("ReceiveDate", row, &receiveDate);
      type_.GetValDate("Date", row, &resumeDate);
      type_.GetLongValField("ResumeText", row, &resumeText);
      type_.GetLongValField("AttachmentText", row, &attachText);
      type_.GetValField("MessID", row, &messId);
      record->put_Item(position);
      record->put_Id(id);
      record->put_ProjectID(project);
      record->put_From(from);
      record->put_To(to);
      record->put_MsgDate(msgDate);
      record->put_ReceiveDate(receiveDate);
      record->put_ResumeDate(resumeDate);
      record->put_ResumeText(resumeText);
      record->put_AttachText(attachText);
      record->put_MessID(messId);
      Add(record.Get());
    });
  });
}

HRESULT CCandidates::GetRecordsForReparsing(DATE d1, LONG ProjectID, LONG* pVal) {
  if (!pVal) return E_POINTER;
  return RunFlowMethod(kProgId, "CCandidates::GetRecordsForReparsing()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddDATEValue(in.Get(), d1, "date", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), ProjectID, "ProjectId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_SCandidates_Record_Reparsing", in.Get(), out.Get());
    *pVal = fill_.GetOutLong(out.Get());
  });
}

HRESULT CCandidates::UpdateOneResume(LONG lId) {
  return RunFlowMethod(kProgId, "CCandidates::UpdateOneResume()", [&] {
    auto record = CandidateAt(lId, "CCandidates::UpdateOneResume()");
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Id), "lId", CFillBase::kInput);
    fill_.AddChunkValue(in.Get(), StoredText(*record.Get(), &ICandidate::get_ResumeTextA), "ResumeText",
                        CFillBase::kInput);
    fill_.AddChunkValue(in.Get(), StoredText(*record.Get(), &ICandidate::get_AttachTextA), "AttachText",
                        CFillBase::kInput);
    db.Run("msp_UCandidateResume", in.Get());
  });
}

HRESULT CCandidates::UpdateStatus(LONG lItem) {
  return RunFlowMethod(kProgId, "CCandidates::UpdateStatus()", [&] {
    auto record = CandidateAt(lItem, "CCandidates::UpdateStatus()");
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Id), "lId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), PropertyOf<SHORT>(*record.Get(), &ICandidate::get_Status), "shStatus",
                        CFillBase::kInput);
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Recruter), "lRecruter",
                       CFillBase::kInput);
    db.Run("msp_UCandidateStatus", in.Get());
  });
}

HRESULT CCandidates::DeleteOne(LONG lId) {
  return RunFlowMethod(kProgId, "CCandidates::DeleteOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lId, "lId", CFillBase::kInput);
    db.Run("msp_DCandidate", in.Get());
  });
}

void CCandidates::AddSaveParameters(IDbases* in, ICandidate& record) {
  auto flag = [](LONG value) { return static_cast<SHORT>(value != 0 ? 1 : 0); };
  ICandidate& r = record;
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_ProjectID), "ProjectId", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_FromA), "From", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_ToA), "To", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_MsgDateA), "MsgDate", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_FirstNameA), "FirstName", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_LastNameA), "LastName", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_EmailA), "Email", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_PhoneA), "Phone", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_EducationLevelA), "EducationLevel", CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf<double>(r, &ICandidate::get_Salary), "Salary", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_LocationA), "Location", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_EmploymentLocation), "EmploymentLocation",
                     CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_BeginOffset), "BeginOffset", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_EndOffset), "EndOffset", CFillBase::kInput);
  fill_.AddChunkValue(in, StoredText(r, &ICandidate::get_ResumeTextA), "ResumeText", CFillBase::kInput);
  fill_.AddChunkValue(in, StoredText(r, &ICandidate::get_AttachTextA), "AttachText", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_EducationLocation), "EducationLocation",
                     CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf<double>(r, &ICandidate::get_TotalExperience), "TotalExperience", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_EmploymentStatesA), "EmploymentStates", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_ResumeSubjectA), "ResumeSubject", CFillBase::kInput);
  fill_.AddShortValue(in, flag(PropertyOf<LONG>(r, &ICandidate::get_Consultant)), "Consultant", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_EducationSubjectA), "EducationSubject", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_MessIDA), "MessID", CFillBase::kInput);
  fill_.AddShortValue(in, flag(PropertyOf<LONG>(r, &ICandidate::get_Parsed)), "Parsed", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(r, &ICandidate::get_Status), "Status", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_Recruter), "Recruter", CFillBase::kInput);
  fill_.AddDATEValue(in, PropertyOf<DATE>(r, &ICandidate::get_DateRecord), "dDateRecord", CFillBase::kInput);
  fill_.AddShortValue(in, flag(PropertyOf<LONG>(r, &ICandidate::get_DelEmployments)), "DelEmployments",
                      CFillBase::kInput);
  fill_.AddShortValue(in, flag(PropertyOf<LONG>(r, &ICandidate::get_DelSkills)), "DelSkills", CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf<double>(r, &ICandidate::get_AverageJobTenure), "Tenure", CFillBase::kInput);
  fill_.AddShortValue(in, flag(PropertyOf<LONG>(r, &ICandidate::get_NeedBlob)), "NeedBlob", CFillBase::kInput);
  fill_.AddShortValue(in, static_cast<SHORT>(PropertyOf<LONG>(r, &ICandidate::get_BlackList)), "BlackList",
                      CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_JobTitleA), "JobTitle", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_RStateA), "RState", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_Manual), "Manual", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredText(r, &ICandidate::get_WebSiteA), "WebSite", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_BeginOffsetEmpl), "BeginOffsetEmpl", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(r, &ICandidate::get_EndOffsetEmpl), "EndOffsetEmpl", CFillBase::kInput);
  fill_.AddLongValue(in, 0, "idret", CFillBase::kOutput);
  fill_.AddShortValue(in, 0, "Operation", CFillBase::kOutput);
}

// One candidate, its file, employments and skills are saved in one
// transaction: a failure anywhere leaves nothing of the save in the database
// and the objects as they were (a half-saved candidate would later be taken
// for a duplicate of its message, and the message deleted).
void CCandidates::Save(DbMethod& db, LONG index, bool always) {
  auto record = CandidateAt(index, always ? "CCandidates::UpdateItem()" : "CCandidates::Update()");
  record->put_Operation(-1);
  RecordFlags flags = RecordFlags::Of(*record.Get());
  if (!always && !flags.Flagged() && !flags.changedChild) return;

  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  db.BeginTransaction();
  LONG childId = flags.id;
  if (flags.Flagged()) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "id", CFillBase::kInput);
    if (flags.del) {
      // The candidate's children go with it; nothing is saved for them.
      db.Run("msp_DCandidate", in.Get());
      db.Commit();
      return;
    }
    AddSaveParameters(in.Get(), *record.Get());
    auto out = db.NewOutput();
    db.Run("msp_IUCandidates", in.Get(), out.Get());
    LONG operation = -1;
    LONG saved = fill_.GetOutLongPair(out.Get(), &operation);
    if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, "msp_IUCandidates"));
    changes.Apply([record, saved, operation] {
      MarkSaved(*record.Get(), saved);
      record->put_Operation(static_cast<SHORT>(operation));
    });
    childId = saved;
    ChildOf(*record.Get(), &ICandidate::get_CandidateFile, "IID_ICandidateFile")
        ->SaveWith(db.Base(), ChildOwner::Candidate, childId, changes);
  }
  ChildOf(*record.Get(), &ICandidate::get_Employments, "get_Employments")
      ->SaveWith(db.Base(), ChildOwner::Candidate, childId, changes);
  ChildOf(*record.Get(), &ICandidate::get_CandidateSkills, "get_CandidateSkills")
      ->SaveWith(db.Base(), ChildOwner::Candidate, childId, changes);
  db.Commit();
  changes.Committed();
}

HRESULT CCandidates::Update() {
  return RunFlowMethod(kProgId, "CCandidates::Update()", [&] {
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    for (LONG i = 0; i < Size(); ++i) Save(db, i, false);
  });
}

HRESULT CCandidates::UpdateItem(LONG lItem) {
  return RunFlowMethod(kProgId, "CCandidates::UpdateItem()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    Save(db, lItem, true);
  });
}
