// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "enginedb/Base.h"
#include "enginedb/Dbase.h"
#include "enginedb/Dbases.h"
#include "enginedb/NLEngineVersionInfo.h"

namespace {

const ClassEntry kClassMap[] = {
    {CLSID_BaseObj, "Base Class", "NLEngineDb.Base.1", "NLEngineDb.Base", "Apartment", &CreateComInstance<CBase>},
    {CLSID_DbaseObj, "Dbase Class", "NLEngineDb.Dbase.1", "NLEngineDb.Dbase", "Apartment", &CreateComInstance<CDbase>},
    {CLSID_DbasesObj, "Dbases Class", "NLEngineDb.Dbases.1", "NLEngineDb.Dbases", "Apartment",
     &CreateComInstance<CDbases>},
    {CLSID_NLEngineVersionInfoObj, "NLEngineVersionInfo Class", "NLEngineDb.NLEngineVersionInfo.1",
     "NLEngineDb.NLEngineVersionInfo", "Apartment", &CreateComInstance<CNLEngineVersionInfo>},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
