/*
 * Fills the collection with a table's columns: it logs on, finds the table, then makes one COM
 * object per catalog column.
 */
#include "odbc/ColumnLists.h"

#include "odbc/AdoColumnType.h"
#include "odbc/CatalogInit.h"
#include "odbc/ColumnList.h"
#include "odbc/OdbcCatalog.h"

HRESULT CColumnLists::Init(const Bstr& bstrDsn, const Bstr& bstrTable, const Bstr& bstrLogin, const Bstr& bstrPwd) {
  // Comes before the catalog is asked, so a failed Init does not leave the former columns in
  // place.
  Clear();
  return RunCatalogInit(kProgId, "CColumnLists::Init()", [&] {
    COdbcCatalog catalog(bstrDsn.str(), bstrLogin.str(), bstrPwd.str());
    std::optional<COdbcCatalog::Table> table = catalog.FindTable(bstrTable.str());
    // Thrown as an OdbcError so that RunCatalogInit passes this text on; the std::bad_alloc below
    // gets only the general message.
    if (!table)
      throw OdbcError("The data source " + bstrDsn.str() + " lists no table or view " + bstrTable.str() + ".");
    for (const COdbcCatalog::Column& found : catalog.Columns(*table)) {
      const AdoColumnType type = AdoColumnTypeOf(found.sqlType, found.size);
      auto column = MakeComObject<CColumnList>();
      if (!column) throw std::bad_alloc();
      column->put_Name(Bstr(found.name));
      column->put_Type(type.type);
      column->put_Size(type.size);
      Add(column.Get());
    }
  });
}
