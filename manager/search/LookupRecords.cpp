#include "manager/search/LookupRecords.h"

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/shell/ClientHelpers.h"

namespace lookup {

std::string CreationFailureText(const CreationSite& site) {
  return MessageText(Msg::FailedFunctionReinstall, site.creation, site.source, site.line);
}

void LogCreationFailure(const CreationSite& site) {
  if (g_pLogFile) g_pLogFile->WriteError(CreationFailureText(site));
}

}  // namespace lookup
