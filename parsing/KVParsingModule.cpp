// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "parsing/NLParsingVersionInfo.h"
#include "parsing/Parsings.h"

namespace {

// The same GUID as LIBID_KVParsing, written as text: change both together.
constexpr const char* kTypeLib = "{50655C66-2537-11DA-A1B8-444553540000}";

// Each entry gives the versioned ProgID before the version-independent one; "Apartment" makes COM
// run an object's calls on its apartment's one thread.
const ClassEntry kClassMap[] = {
    {CLSID_ParsingsObj, "Parsings Class", "KVParsing.Parsings.1", "KVParsing.Parsings", "Apartment",
     &CreateComInstance<CParsings>, kTypeLib},
    {CLSID_NLParsingVersionInfoObj, "NLParsingVersionInfo Class", "KVParsing.NLParsingVersionInfo.1",
     "KVParsing.NLParsingVersionInfo", "Apartment", &CreateComInstance<CNLParsingVersionInfo>, kTypeLib},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
