#include "flow/lookup/ServerEduSubjects.h"

#include "flow/lookup/ServerEduSubject.h"

HRESULT CServerEduSubjects::Init() {
  return LoadLines<CServerEduSubject>("CServerEduSubjects::Init()", "msp_SLineEduSubject");
}

// The rows of the editable subjects' load: a subject with several synonyms
// stands once per synonym.
HRESULT CServerEduSubjects::InitLineUdf() {
  return LoadRows("CServerEduSubjects::InitLineUdf()", "msp_SEducationSubject", {},
                  [&](ado::IRecordset* row, LONG position) {
                    auto subject = NewObject<CServerEduSubject>();
                    subject->put_Item(position);
                    subject->put_Id(LongColumn("id", row));
                    subject->put_Name(TextColumn("name", row));
                    Add(subject.Get());
                  });
}
