// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "dmo/DmoVersionInfo.h"
#include "dmo/SqlServer.h"
#include "dmo/SqlServers.h"

namespace {

// The same identifier as LIBID_TQDMOLib in TQdmo.h, here as text; change the two together.
constexpr const char* kTypeLib = "{074DD780-E824-4A29-95DC-AE9EECF4891B}";

// A row ties a CLSID to its names and the function that makes the object. "TQdmo.SqlServers.1"
// must match CSqlServers::kProgId, which its error reports carry.
const ClassEntry kClassMap[] = {
    {CLSID_SqlServerObj, "SqlServer Class", "TQdmo.SqlServer.1", "TQdmo.SqlServer", "Apartment",
     &CreateComInstance<CSqlServer>, kTypeLib},
    {CLSID_SqlServersObj, "SqlServers Class", "TQdmo.SqlServers.1", "TQdmo.SqlServers", "Apartment",
     &CreateComInstance<CSqlServers>, kTypeLib},
    {CLSID_DmoVersionInfoObj, "DmoVersionInfo Class", "TQdmo.DmoVersionInfo.1", "TQdmo.DmoVersionInfo", "Apartment",
     &CreateComInstance<CDmoVersionInfo>, kTypeLib},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
