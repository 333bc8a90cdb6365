#pragma once
// Appends the parameters of one stored-procedure call to a parameter list,
// in the order the procedure binds them:
//   ParameterList(fill, in).Long("id", id).Text("Name", name).OutShort("idret");

#include <type_traits>

#include "flow/FillBase.h"
#include "flow/RecordColumns.h"

class ParameterList {
 public:
  ParameterList(CFillBase& fill, IDbases* list) : fill_(fill), list_(list) {}

  ParameterList& Long(const char* name, LONG value);
  ParameterList& Short(const char* name, SHORT value);
  // 1 when `value` is non-zero, else 0, as a short.
  ParameterList& Flag(const char* name, LONG value);
  ParameterList& Text(const char* name, const Bstr& value);
  // A long text, written in chunks.
  ParameterList& LongText(const char* name, const Bstr& value);
  ParameterList& Date(const char* name, DATE value);
  // A mail account's password, in its stored (scrambled) form.
  ParameterList& Password(const char* name, const Bstr& plain);
  // The output of the stored record's id, sent as 0.
  ParameterList& OutShort(const char* name);
  ParameterList& OutLong(const char* name);
  // The parameters a column table sends for `record`, in the table's order.
  template <class Record>
  ParameterList& Fields(const RecordColumns<Record>& columns, std::type_identity_t<Record>& record) {
    columns.AddParameters(fill_, list_, record);
    return *this;
  }

 private:
  CFillBase& fill_;
  IDbases* list_;
};
