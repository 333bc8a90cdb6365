// The library's class map and its four exports. ConvertObj registers no
// threading model; the text
// extraction stand-in is created by ConvertObj itself and is not registered.

#include "com/LibraryExports.h"
#include "convert/Convert.h"
#include "convert/ConvertGetVersion.h"

namespace {

constexpr const char* kTypeLib = "{1F2610A1-D300-11DA-AE00-9EB34906BA61}";

const ClassEntry kClassMap[] = {
    {CLSID_ConvertObj, "Convert Class", "KVConvert.Convert.1", "KVConvert.Convert", nullptr,
     &CreateComInstance<CConvert>, kTypeLib},
    {CLSID_ConvertGetVersionObj, "ConvertGetVersion Class", "KVConvert.ConvertGetVersion.1",
     "KVConvert.ConvertGetVersion", "Apartment", &CreateComInstance<CConvertGetVersion>, kTypeLib},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
