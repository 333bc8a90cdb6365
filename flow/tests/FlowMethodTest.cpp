// How a data object's method reports each kind of failure: the text that
// reaches the caller's error object and the code it returns.

#include <functional>
#include <stdexcept>

#include "FlowTest.h"
#include "flow/FlowMethod.h"

namespace {

// Runs bodies that throw a COM error, a raised text or some other exception through RunFlowMethod,
// then compares the returned code and the text left in the thread's error object. The method name
// appears only in the text for other exceptions; COM errors and raised texts keep their own
// description. A body that throws nothing gives S_OK.
TEST(FlowMethodTest, EachKindOfFailureIsReportedWithItsTextAndCode) {
  const auto comError = [] { ThrowIfFailed(ReportError("NLEngineDb.Base.1", "server closed", E_FAIL)); };
  const auto raisedText = [] { throw TextError("Failed m_pISofCandidateSkills->Update(lId)"); };
  const auto other = [] { throw std::runtime_error("bad"); };
  struct Case {
    const char* label;
    std::function<void()> body;
    // A plain string is worded as a function; FlowMethodName::Module selects the module wording,
    // which also has no final period.
    FlowMethodName method;
    bool ownCodeForTexts;  // raised texts with DISP_E_EXCEPTION, the rest with E_FAIL
    HRESULT code;
    const char* text;
  };
  const Case cases[] = {
      {"COM error", comError, "CSofs::Update()", false, E_FAIL,
       "Source = NLEngineDb.Base.1. Description = server closed"},
      {"COM error, texts apart", comError, "CSofs::Update()", true, E_FAIL,
       "Source = NLEngineDb.Base.1. Description = server closed"},
      {"raised text", raisedText, "CSofs::Update()", false, E_FAIL, "Failed m_pISofCandidateSkills->Update(lId)"},
      {"raised text, texts apart", raisedText, "CSofs::Update()", true, DISP_E_EXCEPTION,
       "Failed m_pISofCandidateSkills->Update(lId)"},
      {"anything else in a function", other, "CSofs::Update()", true, E_FAIL,
       "Unexpected error in function CSofs::Update()."},
      {"anything else in a module", other, FlowMethodName::Module("Users::GetCurrent()"), false, E_FAIL,
       "Unknown error in module Users::GetCurrent()"},
  };
  for (const auto& c : cases) {
    // The last argument is the code for raised texts alone; without it they return E_FAIL like the
    // rest.
    HRESULT hr = c.ownCodeForTexts ? RunFlowMethod("NLFlow.Sofs.1", c.method, c.body, E_FAIL, DISP_E_EXCEPTION)
                                   : RunFlowMethod("NLFlow.Sofs.1", c.method, c.body);
    EXPECT_EQ(hr, c.code) << c.label;
    // LastError takes the error object, so it is read once per case and leaves no text for the
    // next one.
    EXPECT_EQ(LastError(), c.text) << c.label;
  }
  EXPECT_EQ(RunFlowMethod("NLFlow.Sofs.1", "CSofs::Update()", [] {}), S_OK);
}

}  // namespace
