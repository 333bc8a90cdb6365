/*
 * Reloads the parser's tables and turns a ComError or standard exception into a message instead of
 * passing it on.
 */
#include "manager/lookup/ParserRefresh.h"

#include <exception>

#include "com/ComError.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ParserLease.h"

void RefreshParserAfterChange() {
  try {
    RefreshParsingTables();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (const std::exception& error) {
    ShowErrorMessage(error.what());
  }
}
