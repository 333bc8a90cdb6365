// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "enginedb/Base.h"
#include "enginedb/Dbase.h"
#include "enginedb/Dbases.h"
#include "enginedb/NLEngineVersionInfo.h"

namespace {

// LIBID_NLEngineDb, as the registry names it.
constexpr const char* kTypeLib = "{7F07B099-E17F-4738-AF48-E750091C9976}";

// Each row ties a class identifier to its display name, its ProgID with and without version, its
// threading model and the function that creates it. Apartment means COM keeps calls to an object
// on the thread of the apartment it lives in.
const ClassEntry kClassMap[] = {
    {CLSID_BaseObj, "Base Class", "NLEngineDb.Base.1", "NLEngineDb.Base", "Apartment", &CreateComInstance<CBase>,
     kTypeLib},
    {CLSID_DbaseObj, "Dbase Class", "NLEngineDb.Dbase.1", "NLEngineDb.Dbase", "Apartment", &CreateComInstance<CDbase>,
     kTypeLib},
    {CLSID_DbasesObj, "Dbases Class", "NLEngineDb.Dbases.1", "NLEngineDb.Dbases", "Apartment",
     &CreateComInstance<CDbases>, kTypeLib},
    {CLSID_NLEngineVersionInfoObj, "NLEngineVersionInfo Class", "NLEngineDb.NLEngineVersionInfo.1",
     "NLEngineDb.NLEngineVersionInfo", "Apartment", &CreateComInstance<CNLEngineVersionInfo>, kTypeLib},
};

}  // namespace

// The exports serve the classes of this map, so a new class needs a row there.
KV_COM_LIBRARY_EXPORTS(kClassMap)
