/*
 * Implements a candidate record whose costly parts are fetched or made only when asked for. The
 * resume and attachment texts come from the database together, at the first read of either, and
 * flags record whether they were loaded and which of them a caller has put. The employments,
 * skills and file objects are made at first use and then kept, so repeated getters hand out the
 * same object. UpdateManual writes the record's fields back and relies on those text flags to
 * decide whether the stored resume text may be replaced.
 */
#include "flow/Candidate.h"

#include "flow/CandidateFile.h"
#include "flow/CandidateSkills.h"
#include "flow/DbMethod.h"
#include "flow/Employments.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/Type.h"

namespace {
// Given to DbMethod together with the line number to mark where a database call is made.
constexpr const char* kSourceFile = "Candidate";
}

CCandidate::CCandidate() : resumeDate_(DateNow()) {}
CCandidate::~CCandidate() = default;

// Loads both texts with one query, going by id_. The row is read into locals first, so an
// exception on the way leaves the held texts as they were.
void CCandidate::ReadBlob() {
  // A candidate never stored has no texts in the database.
  if (id_ > 0) {
    DbMethod db(kSourceFile, __LINE__);
    CFillBase fill;
    IType type;
    auto in = db.NewInput();
    fill.AddLongValue(in.Get(), id_, "lId", CFillBase::kInput);
    Bstr resume, attachment;
    // Stays false when the query returns no row; the texts held so far are then kept.
    bool found = false;
    db.Rows("msp_SCandidateBlob", in.Get()).ForEach([&](ado::IRecordset* row, LONG) {
      type.GetLongValField("ResumeText", row, &resume);
      type.GetLongValField("AttachmentText", row, &attachment);
      found = true;
    });
    // Each text has its own flag: after put_ResumeText alone, a load still fills in the attachment
    // text but leaves the resume text as put.
    if (found && !resumeTextPut_) resumeText_ = resume;
    if (found && !attachTextPut_) attachText_ = attachment;
  }
  // Set also for an id of 0 or a missing row, so later getters skip the query. An exception above
  // leaves it false, and the next getter tries again.
  textsLoaded_ = true;
}

// Serves all four text getters. With stored true the caller gets the Bstr as held, otherwise one
// rebuilt from its string form. The output is emptied before the load, so a failed load returns no
// text.
HRESULT CCandidate::GetText(Text which, bool stored, Bstr* value, const char* getter) {
  if (!value) return E_POINTER;
  *value = Bstr();
  HRESULT hr = RunFlowMethod(
      kProgId, getter,
      [&] {
        if (!textsLoaded_) ReadBlob();
      },
      DISP_E_EXCEPTION);
  if (FAILED(hr)) return hr;
  const Bstr& text = which == Text::Resume ? resumeText_ : attachText_;
  *value = stored ? text : Bstr(text.str());
  return S_OK;
}

// A text put by a caller is the record's text: the first read keeps it
// instead of replacing it by the stored one.
HRESULT CCandidate::PutText(Text which, const Bstr& value) {
  if (which == Text::Resume) {
    // Only the part before the first zero character is held.
    resumeText_ = value.UpToFirstZero();
    resumeTextPut_ = true;
  } else {
    attachText_ = value.UpToFirstZero();
    attachTextPut_ = true;
  }
  return S_OK;
}

HRESULT CCandidate::get_ResumeText(Bstr* value) {
  return GetText(Text::Resume, false, value, "CCandidate::get_ResumeText(BSTR *pVal)");
}
HRESULT CCandidate::get_ResumeTextA(Bstr* value) {
  return GetText(Text::Resume, true, value, "CCandidate::get_ResumeTextA(BSTR *pVal)");
}
HRESULT CCandidate::get_AttachText(Bstr* value) {
  return GetText(Text::Attachment, false, value, "CCandidate::get_AttachText(BSTR *pVal)");
}
HRESULT CCandidate::get_AttachTextA(Bstr* value) {
  return GetText(Text::Attachment, true, value, "CCandidate::get_AttachTextA(BSTR *pVal)");
}
HRESULT CCandidate::put_ResumeText(const Bstr& value) { return PutText(Text::Resume, value); }
HRESULT CCandidate::put_AttachText(const Bstr& value) { return PutText(Text::Attachment, value); }

// Makes the collection on first use. get_Employments and get_EmploymentsDb both go through here,
// so a reload acts on the object callers may already hold.
CEmployments& CCandidate::EmploymentsObject() {
  if (!employments_) employments_ = MakeComObject<CEmployments>();
  return *employments_.Get();
}

CCandidateSkills& CCandidate::SkillsObject() {
  if (!skills_) skills_ = MakeComObject<CCandidateSkills>();
  return *skills_.Get();
}

HRESULT CCandidate::get_Employments(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ComPtr<IEmployments>(&EmploymentsObject()).CopyTo(value);
}

HRESULT CCandidate::get_CandidateSkills(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ComPtr<ICandidateSkills>(&SkillsObject()).CopyTo(value);
}

// The working collection, reloaded from the database for the record's id.
HRESULT CCandidate::get_EmploymentsDb(IDispatch** value) {
  // Runs first because it rejects a null pointer and makes the collection that is reloaded below.
  HRESULT hr = get_Employments(value);
  if (FAILED(hr)) return hr;
  return RunFlowMethod(kProgId, "CCandidate::get_EmploymentsDb()", [&] {
    // Init reports failure by its result, so it is turned into a raised error here, carrying the
    // collection's identity and interface, within RunFlowMethod's reach.
    if (FAILED(EmploymentsObject().Init(id_)))
      RaiseChildFailure(employments_->Identity(), IEmployments::iid, "CCandidate::get_EmploymentsDb()");
  });
}

HRESULT CCandidate::get_CandidatesSkillsDb(IDispatch** value) {
  HRESULT hr = get_CandidateSkills(value);
  if (FAILED(hr)) return hr;
  return RunFlowMethod(kProgId, "CCandidate::get_CandidatesSkillsDb()", [&] {
    if (FAILED(SkillsObject().Init(id_)))
      RaiseChildFailure(skills_->Identity(), ICandidateSkills::iid, "m_pICandidateSkills->Init()");
  });
}

HRESULT CCandidate::get_CandidateFile(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // Made only while no file is held; one set through putref_CandidateFile is returned instead.
  if (!file_) file_ = MakeComObject<CCandidateFile>();
  if (!file_) return E_FAIL;
  return file_.CopyTo(value);
}

HRESULT CCandidate::putref_CandidateFile(IDispatch* file) {
  file_ = QueryTo<ICandidateFile>(file);
  return S_OK;
}

// Sends the current field values in one procedure call, with id_ naming the record, and takes over
// the row version it returns. If the call throws, rowVersion_ keeps its old value.
HRESULT CCandidate::UpdateManual() {
  return RunFlowMethod(kProgId, "CCandidate::UpdateManual()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    CFillBase fill;
    auto in = db.NewInput();
    fill.AddLongValue(in.Get(), id_, "Id", CFillBase::kInput);
    fill.AddLongValue(in.Get(), manual_, "Manual", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), firstName_, "FirstName", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), lastName_, "LastName", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), email_, "Email", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), phone_, "Phone", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), rState_, "RState", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), location_, "Location", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), educationLevel_, "EducationLevel", CFillBase::kInput);
    fill.AddBSTRValue(in.Get(), jobTitle_, "JobTitle", CFillBase::kInput);
    fill.AddShortValue(in.Get(), static_cast<SHORT>(blackList_), "BlackList", CFillBase::kInput);
    fill.AddLongValue(in.Get(), educationLocation_, "EducationLocation", CFillBase::kInput);
    fill.AddDblValue(in.Get(), salary_, "Salary", CFillBase::kInput);
    fill.AddDblValue(in.Get(), totalExperience_, "TotalExperience", CFillBase::kInput);
    fill.AddDblValue(in.Get(), averageJobTenure_, "Tenure", CFillBase::kInput);
    fill.AddLongValue(in.Get(), employmentLocation_, "EmploymentLocation", CFillBase::kInput);
    fill.AddLongValue(in.Get(), beginOffset_, "BeginOffset", CFillBase::kInput);
    fill.AddLongValue(in.Get(), endOffset_, "EndOffset", CFillBase::kInput);
    fill.AddLongValue(in.Get(), beginOffsetEmpl_, "BeginOffsetEmpl", CFillBase::kInput);
    fill.AddLongValue(in.Get(), endOffsetEmpl_, "EndOffsetEmpl", CFillBase::kInput);
    fill.AddChunkValue(in.Get(), resumeText_, "ResumeText", CFillBase::kInput);
    // A record loaded by a list or a search holds no texts: the stored
    // resume text is replaced only by one this record read or was given.
    fill.AddLongValue(in.Get(), textsLoaded_ || resumeTextPut_ ? 1 : 0, "SetResumeText", CFillBase::kInput);
    fill.AddLongValue(in.Get(), rowVersion_, "RowVersion", CFillBase::kInput);
    // RowVersion is listed twice: the held version goes in above, and this entry, with 0 as a
    // placeholder, receives the new one.
    fill.AddLongValue(in.Get(), 0, "RowVersion", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_CandidateManual_U", in.Get(), out.Get());
    // Without this a second UpdateManual on the same object would send the version from before the
    // first.
    rowVersion_ = fill.GetOutRowVersion(out.Get());
  });
}
