/*
 * Loads education subjects through the shared table load and gives their saves their own failure
 * codes, sorted out in RunSave.
 */
#include "flow/lookup/EduSubjects.h"

#include <string>

HRESULT CEduSubjects::Init() { return LoadTable("CEduSubjects::Init()", "msp_SEducationSubject"); }

void CEduSubjects::AddOwnFields(IDbases* in, IEduSubject& subject) {
  fill_.AddBSTRValue(in, StoredName(subject), "Name", CFillBase::kInput);
}

HRESULT CEduSubjects::RunSave(const char* method, const std::function<void()>& body) {
  // Recorded here because the exception's type is gone once RunFlowMethod has turned it into an
  // HRESULT.
  bool comError = false;
  HRESULT hr = RunFlowMethod(kProgId, method, [&] {
    try {
      body();
    } catch (const ComError&) {
      comError = true;
      throw;
    } catch (const TextError&) {
      throw;
    } catch (...) {
      throw TextError(std::string("Unknown error in module ") + method);
    }
  });
  // Only a COM error keeps the code RunFlowMethod chose; a raised text ends as DISP_E_EXCEPTION,
  // and success passes unchanged.
  return FAILED(hr) && !comError ? DISP_E_EXCEPTION : hr;
}
