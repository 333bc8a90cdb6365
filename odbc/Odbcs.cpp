/*
 * Refills the collection with one named object per data source, clearing it first so that a
 * repeated Init lists none twice.
 */
#include "odbc/Odbcs.h"

#include "odbc/CatalogInit.h"
#include "odbc/Odbc.h"
#include "odbc/OdbcCatalog.h"

HRESULT COdbcs::Init() {
  Clear();
  return RunCatalogInit(kProgId, "COdbcs::Init()", [&] {
    for (const std::string& name : COdbcCatalog::DataSources()) {
      auto source = MakeComObject<COdbc>();
      if (!source) throw std::bad_alloc();
      source->put_Name(Bstr(name));
      Add(source.Get());
    }
  });
}
