#pragma once
// CColumnLists (ColumnListsObj): the columns of one table or view.

#include "common/CollectionBase.h"
#include "odbc/TQodbc.h"

class CColumnLists : public ComObjectRoot,
                     public CollectionBase<IColumnLists>,
                     public SupportErrorInfoFor<IColumnLists> {
 public:
  using Interfaces = InterfaceList<IColumnLists, ISupportErrorInfo>;
  static constexpr const char* kProgId = "TQodbc.ColumnLists.1";

  // Replaces the list with one ColumnListObj per column of the table the
  // catalog lists under bstrTable exactly, with its ADO type and size. A name
  // the catalog does not list fails; no statement is ever built from it.
  HRESULT Init(const Bstr& bstrDsn, const Bstr& bstrTable, const Bstr& bstrLogin, const Bstr& bstrPwd) override;
};
