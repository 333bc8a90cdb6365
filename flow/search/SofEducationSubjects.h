/*
 * Binds the shared loading and saving of SofList to education subjects, adding only the procedure
 * names, the row reader and the save parameters.
 */
#pragma once
// CSofEducationSubjects (SofEducationSubjectsObj): the education subjects of a saved search.

#include "flow/search/SofList.h"

class CSofEducationSubjects : public ComObjectRoot, public SofList<ISofEducationSubjects, ISofEducationSubject> {
 public:
  using Interfaces = InterfaceList<ISofEducationSubjects, IChildSave, ISupportErrorInfo>;

  CSofEducationSubjects();

 protected:
  ComPtr<ISofEducationSubject> ReadRecord(ado::IRecordset* row) override;
  void AddFields(IDbases* in, ISofEducationSubject& record) override;
};
