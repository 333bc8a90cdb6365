#pragma once
// CEduSubjects (EduSubjectsObj): the education subjects with their
// synonyms. Its saves report a COM error of a lower object with E_FAIL and
// every other failure with DISP_E_EXCEPTION.

#include "flow/lookup/EduSubSynonym.h"
#include "flow/lookup/EduSubject.h"
#include "flow/lookup/LookupCollection.h"

class CEduSubjects : public LookupCollection<CEduSubjects, IEduSubjects> {
 public:
  using Record = CEduSubject;
  using Synonym = CEduSubSynonym;
  static constexpr const char* kProgId = "NLFlow.EduSubjects.1";
  static constexpr const char* kSourceFile = "EduSubjects";
  static constexpr SaveProcedures kProcedures{"msp_DEducationSubject", "msp_IUEduSubject"};
  static constexpr auto kSynonyms = &IEduSubject::get_EduSubSynonyms;
  static constexpr const char* kSynonymsCall = "m_pIEduSubSynonyms->Update()";

  HRESULT Init() override;

  void AddOwnFields(IDbases* in, IEduSubject& subject);

  // Anything but a raised text or a COM error is reported as "Unknown error
  // in module <method>".
  [[nodiscard]] HRESULT RunSave(const char* method, const std::function<void()>& body);
};
