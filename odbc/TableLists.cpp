/*
 * Fills the collection by walking a catalog's tables and adding one freshly made, named record for
 * each.
 */
#include "odbc/TableLists.h"

#include "odbc/CatalogInit.h"
#include "odbc/OdbcCatalog.h"
#include "odbc/TableList.h"

HRESULT CTableLists::Init(const Bstr& bstrDsn, const Bstr& bstrLogin, const Bstr& bstrPwd) {
  // Clearing first keeps a repeated call from doubling the list.
  Clear();
  return RunCatalogInit(kProgId, "CTableLists::Init()", [&] {
    COdbcCatalog catalog(bstrDsn.str(), bstrLogin.str(), bstrPwd.str());
    for (const COdbcCatalog::Table& found : catalog.Tables()) {
      auto table = MakeComObject<CTableList>();
      if (!table) throw std::bad_alloc();
      table->put_Name(Bstr(found.name));
      Add(table.Get());
    }
  });
}
