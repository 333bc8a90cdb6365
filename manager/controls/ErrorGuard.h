#pragma once
// The one place where the client turns a failure thrown by its work into a
// report: a ComError of the data objects, a raised text (TextError), or
// anything else. The windows report on the spot (RunReported in
// ClientHelpers.h); a worker hands the failure to the window through its
// signals (CClientWorker).

#include <functional>

#include "com/ComError.h"

// What a guarded run does with the failure its body throws. Each report runs
// inside the handler and must not throw.
struct FailureReports {
  std::function<void(const ComError&)> comError;
  // Null: a TextError is handed to `unexpected` as any other failure.
  std::function<void(const TextError&)> textError;
  std::function<void()> unexpected;
};

// Runs `body`; a failure it throws ends it and goes to the matching report.
// Gives true when the body ran to its end.
bool RunGuarded(const std::function<void()>& body, const FailureReports& reports);
