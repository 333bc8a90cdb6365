/*
 * Turns rows into education subject records and records into save parameters, each called by
 * SofList while it loads or saves.
 */
#include "flow/search/SofEducationSubjects.h"

#include "flow/search/SofEducationSubject.h"

// These texts fill SofListNames by position: prog id, source file, the two method names, then the
// select, save and delete procedures.
CSofEducationSubjects::CSofEducationSubjects()
    : SofList({"NLFlow.SofEducationSubjects.1", "SofEducationSubjects", "CSofEducationSubjects::Init()",
               "CSofEducationSubjects::Update()", "msp_SSofEducationSubject", "msp_IUSofEducationSubject",
               "msp_DSOFEducationSubject"}) {}

ComPtr<ISofEducationSubject> CSofEducationSubjects::ReadRecord(ado::IRecordset* row) {
  auto subject = MakeComObject<CSofEducationSubject>();
  LONG id = 0, subjectId = 0;
  type_.GetValLong("id", row, &id);
  type_.GetValLong("EducationSubjectId", row, &subjectId);
  subject->put_Id(id);
  subject->put_EducationSubjectId(subjectId);
  return ComPtr<ISofEducationSubject>(subject);
}

void CSofEducationSubjects::AddFields(IDbases* in, ISofEducationSubject& record) {
  fill_.AddLongValue(in, PropertyOf(record, &ISofEducationSubject::get_EducationSubjectId), "EducationSubjectId",
                     CFillBase::kInput);
}
