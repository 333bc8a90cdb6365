#pragma once
// How the project pages run their operations: a COM error of the data
// objects is shown, any other failure reported under the operation's name;
// the page stays open either way. And the log line of an object that could
// not be created.

#include "com/ComError.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"

template <class Body>
void RunPageOperation(const char* operation, Body body) {
  try {
    body();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError(operation);
  }
}

// "Failed function %s. Reinstall application. File: %s, line %d." to the error log.
inline void LogCreateFailure(const char* operation, const char* file, int line) {
  if (g_pLogFile) g_pLogFile->WriteError(MessageText(Msg::FailedFunctionReinstall, operation, file, line));
}
