#pragma once
// CTableLists (TableListsObj): the tables and views of one data source.

#include "common/CollectionBase.h"
#include "odbc/TQodbc.h"

class CTableLists : public ComObjectRoot, public CollectionBase<ITableLists>, public SupportErrorInfoFor<ITableLists> {
 public:
  using Interfaces = InterfaceList<ITableLists, ISupportErrorInfo>;
  static constexpr const char* kProgId = "TQodbc.TableLists.1";

  // Replaces the list with one TableListObj per table or view the catalog
  // lists; the connection is closed again before it returns.
  HRESULT Init(const Bstr& bstrDsn, const Bstr& bstrLogin, const Bstr& bstrPwd) override;
};
