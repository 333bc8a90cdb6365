#pragma once
// The log line of a project page's object that could not be created. The
// pages run their operations through RunReported: a COM error of the data
// objects is shown, any other failure reported under the operation's name;
// the page stays open either way.

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"

// "Failed function %s. Reinstall application. File: %s, line %d." to the error log.
inline void LogCreateFailure(const char* operation, const char* file, int line) {
  if (g_pLogFile) g_pLogFile->WriteError(MessageText(Msg::FailedFunctionReinstall, operation, file, line));
}
