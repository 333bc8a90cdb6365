/*
 * Carries one subject id on top of the common record members such as Id; CSofEducationSubjects
 * sets it from a row and reads it back when saving.
 */
#pragma once
// CSofEducationSubject (SofEducationSubjectObj): one education subject of a saved search.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class CSofEducationSubject : public ComObjectRoot,
                             public RecordBase<ISofEducationSubject>,
                             public SupportErrorInfoFor<ISofEducationSubject> {
 public:
  using Interfaces = InterfaceList<ISofEducationSubject, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, EducationSubjectId, educationSubjectId_)

 private:
  LONG educationSubjectId_ = 0;
};
