/*
 * Opens the database connection on the calling thread, with COM started before it and shut down
 * after it, and sends the result out as one signal.
 */
#include "manager/shell/ConnectionTest.h"

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"

namespace {

// The engine's text when the engine library does not describe its failure.
constexpr const char* kEngineNotFound = "COM Server NLEngineDb.dll is not found .\n Register it and try again.";

}  // namespace

void CConnectionTest::Run() {
  CoInitialize();
  Outcome outcome = Outcome::Connected;
  QString text;
  {
    // The inner block releases the engine object before CoUninitialize; a pointer that lived
    // longer would release its object after COM is gone.
    ComPtr<IBase> base;
    if (FAILED(CreateInstance(CLSID_BaseObj, &base))) {
      outcome = Outcome::EngineMissing;
    } else if (HRESULT hr = base->ChkRegistry(); FAILED(hr)) {
      const ComError error(hr);
      outcome = Outcome::Failed;
      text = QString::fromStdString(error.Description().empty() ? kEngineNotFound : error.Description());
    } else if (mode_ == Mode::Check) {
      base->CloseConnection();
    }
  }
  CoUninitialize();
  emit Finished(outcome, text);
}
