#include "manager/lookup/ParserRefresh.h"

#include <exception>

#include "com/ComError.h"
#include "manager/shell/ClientHelpers.h"
#include "manager/shell/ParserLease.h"

void RefreshParserAfterChange() {
  try {
    RefreshParsingTables();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (const std::exception& error) {
    ShowErrorMessage(error.what());
  }
}
