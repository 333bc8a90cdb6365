// The client's error guard: which failure of the guarded work gives which
// report, and whether the work ran to its end.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "enginedb/NLEngineDb.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/tests/gui/ClientReportsRecorder.h"
#include "testing/RegistryScope.h"

namespace {

// The literal is unsigned and too large for a signed 32-bit HRESULT, so the cast is explicit; the
// box prints the same bits as 80004005.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);

TEST(ErrorGuardTest, EachFailureGivesItsReport) {
  RegistryScope registry;
  struct Case {
    const char* label;
    std::function<void()> body;
    TextErrors texts;
    bool ranThrough;
    std::vector<std::string> reports;
  };
  // Holds the function name given to RunReported below, so the two must change together.
  const std::string unexpected = "report: Unexpected error in function CGuard::Run().";
  // The two raised-text rows throw the same text and differ only in TextErrors: kReported shows
  // the text itself, kUnexpected the general report. The timed-out row expects the guard's own
  // wording in place of "canceling statement", and the runtime_error row shows that kReported does
  // not extend to standard exceptions, whose "bad" appears nowhere.
  const Case cases[] = {
      {"nothing thrown", [] {}, TextErrors::kUnexpected, true, {}},
      {"a COM error",
       [] { throw ComError(kFail, "NLFlow.Users", "The user is inactive"); },
       TextErrors::kUnexpected,
       false,
       {"box: Code = 80004005. Source = NLFlow.Users.\r\nDescription = The user is inactive"}},
      {"a COM error of a statement that ran out of time",
       [] { throw ComError(kFail, "NLEngineDb", "canceling statement", static_cast<LONG>(DbError::kTimedOut)); },
       TextErrors::kReported,
       false,
       {"box: The database did not answer in time, so the work was stopped and nothing was changed in the "
        "database. Please try again later."}},
      {"a raised text, texts reported",
       [] { throw TextError("Can't open file: /tmp/resume.doc"); },
       TextErrors::kReported,
       false,
       {"message: Can't open file: /tmp/resume.doc"}},
      {"a raised text, texts as unexpected",
       [] { throw TextError("Can't open file: /tmp/resume.doc"); },
       TextErrors::kUnexpected,
       false,
       {unexpected}},
      {"a standard exception", [] { throw std::runtime_error("bad"); }, TextErrors::kReported, false, {unexpected}},
      {"anything else", [] { throw 42; }, TextErrors::kUnexpected, false, {unexpected}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew for each case and before the guard runs, so that Seen() holds the reports of this
    // case alone.
    ClientReportsRecorder recorder;
    EXPECT_EQ(RunReported("CGuard::Run()", c.body, c.texts), c.ranThrough);
    // The whole list is compared, so a missing report fails as well as a second one for the same
    // failure.
    EXPECT_EQ(recorder.Seen(), c.reports);
  }
}

}  // namespace
