/*
 * Writes the error-log line for a collection that could not be created; without a log file it does
 * nothing.
 */
#include "manager/search/LookupRecords.h"

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"

namespace lookup {

void LogCreationFailure(const CreationSite& site) {
  if (g_pLogFile)
    g_pLogFile->WriteError(MessageText(Msg::FailedFunctionReinstall, site.creation, site.source, site.line));
}

}  // namespace lookup
