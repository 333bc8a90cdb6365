// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "odbc/ColumnList.h"
#include "odbc/ColumnLists.h"
#include "odbc/Odbc.h"
#include "odbc/OdbcVersionInfo.h"
#include "odbc/Odbcs.h"
#include "odbc/TableList.h"
#include "odbc/TableLists.h"

namespace {

// The same identifier as LIBID_TQODBCLib in TQodbc.h, repeated as text; the two must change
// together.
constexpr const char* kTypeLib = "{5DA6DED2-00D7-4C2F-804A-04CFF8EB915C}";

// A row ties a class identifier to its names, threading model and creating function. The versioned
// ProgIDs of the Odbcs and ColumnLists rows repeat the kProgId of their classes, which report
// errors under it, so a change to one needs the other.
const ClassEntry kClassMap[] = {
    {CLSID_OdbcObj, "Odbc Class", "TQodbc.Odbc.1", "TQodbc.Odbc", "Apartment", &CreateComInstance<COdbc>, kTypeLib},
    {CLSID_OdbcsObj, "Odbcs Class", "TQodbc.Odbcs.1", "TQodbc.Odbcs", "Apartment", &CreateComInstance<COdbcs>,
     kTypeLib},
    {CLSID_TableListObj, "TableList Class", "TQodbc.TableList.1", "TQodbc.TableList", "Apartment",
     &CreateComInstance<CTableList>, kTypeLib},
    {CLSID_TableListsObj, "TableLists Class", "TQodbc.TableLists.1", "TQodbc.TableLists", "Apartment",
     &CreateComInstance<CTableLists>, kTypeLib},
    {CLSID_ColumnListObj, "ColumnList Class", "TQodbc.ColumnList.1", "TQodbc.ColumnList", "Apartment",
     &CreateComInstance<CColumnList>, kTypeLib},
    {CLSID_ColumnListsObj, "ColumnLists Class", "TQodbc.ColumnLists.1", "TQodbc.ColumnLists", "Apartment",
     &CreateComInstance<CColumnLists>, kTypeLib},
    {CLSID_OdbcVersionInfoObj, "OdbcVersionInfo Class", "TQodbc.OdbcVersionInfo.1", "TQodbc.OdbcVersionInfo",
     "Apartment", &CreateComInstance<COdbcVersionInfo>, kTypeLib},
};

}  // namespace

// Stands outside the unnamed namespace because functions declared in there would have internal
// linkage and could not be exported.
KV_COM_LIBRARY_EXPORTS(kClassMap)
