#pragma once
// How the export wizard runs a step: a failure text raised inside it is
// logged and shown, a COM error of the data objects is shown, anything else
// is reported as an unexpected error of the step's function. The wizard
// stays open either way.

#include "com/ComError.h"
#include "common/LogFile.h"
#include "manager/shell/ClientHelpers.h"

template <class Body>
void RunExportStep(const char* function, Body&& body) {
  try {
    body();
  } catch (const TextError& error) {
    if (g_pLogFile) g_pLogFile->WriteError(error.what());
    ShowErrorMessage(error.what());
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError(function);
  }
}
