/*
 * Runs stored procedures through one base object per DbMethod and reads the recordsets they
 * return. Rows hands its recordset to a RowReader, which closes it on destruction, while Run asks
 * for none. Calls made between BeginTransaction and Commit go through the same base object, and
 * leaving that span by an exception rolls the transaction back in the destructor.
 */
#include "flow/DbMethod.h"

#include "ado/AdoTypes.h"
#include "common/MessageTable.h"
#include "text/Ascii.h"

namespace {

constexpr const char* kSourceFile = "DbMethod";

}  // namespace

RowReader::~RowReader() {
  if (!rows_) return;
  LONG state = 0;
  if (SUCCEEDED(rows_->get_State(&state)) && state == ado::adStateOpen) rows_->Close();
}

// A failure to read the end marker counts as no row instead of being raised.
bool RowReader::HasRow() const {
  VARIANT_BOOL atEnd = VARIANT_TRUE;
  return rows_ && SUCCEEDED(rows_->get_EOF(&atEnd)) && !atEnd;
}

// Starts at the recordset's current row without rewinding; positions count from 0. The callback
// must not move the recordset itself, as the MoveNext after it would then skip a row.
void RowReader::ForEach(const std::function<void(ado::IRecordset*, LONG)>& read) {
  if (!rows_) return;
  LONG position = 0;
  VARIANT_BOOL atEnd = VARIANT_TRUE;
  while (SUCCEEDED(ThrowIfFailed(rows_->get_EOF(&atEnd))) && !atEnd) {
    read(rows_.Get(), position++);
    ThrowIfFailed(rows_->MoveNext());
  }
}

// Gives -1 without a recordset, but throws when a recordset lacks the column. Names are compared
// without regard to ASCII case.
LONG RowReader::FieldIndex(const char* name) const {
  if (!rows_) return -1;
  LONG count = 0;
  ThrowIfFailed(rows_->get_FieldCount(&count));
  const std::string wanted = text::LowerAscii(name);
  for (LONG index = 0; index < count; ++index) {
    Bstr field;
    ThrowIfFailed(rows_->GetFieldName(index, &field));
    if (text::LowerAscii(field.str()) == wanted) return index;
  }
  throw TextError(MessageText(Msg::ErrorGettingField, name, "RowReader::FieldIndex()", kSourceFile, __LINE__));
}

// A database NULL reads as 0, so callers can't tell it from a stored 0. Types other than VT_I4 are
// converted, and a failed conversion throws.
LONG RowReader::LongAt(LONG index) const {
  if (!rows_) ThrowIfFailed(E_POINTER);
  Variant value;
  ThrowIfFailed(rows_->GetFieldValueAt(index, &value));
  if (value.IsNull()) return 0;
  if (value.vt() == VT_I4) return value.lVal();
  Variant converted;
  ThrowIfFailed(value.ChangeType(VT_I4, &converted));
  return converted.lVal();
}

ComPtr<IBase> CreateBase(const char* sourceFile, int line) {
  ComPtr<IBase> base;
  if (FAILED(CreateInstance(CLSID_BaseObj, &base)))
    throw TextError(MessageText(Msg::CantCreateObjectAt, "CBase", sourceFile, line));
  return base;
}

DbMethod::DbMethod(const char* sourceFile, int line) : base_(CreateBase(sourceFile, line)) {}

DbMethod::~DbMethod() {
  if (!inTransaction_) return;
  if (auto transaction = base_.As<IBaseTransaction>()) transaction->RollbackTrans();
}

ComPtr<IDbases> DbMethod::NewInput() {
  ComPtr<IDbases> list;
  if (FAILED(CreateInstance(CLSID_DbasesObj, &list))) throw TextError(MessageText(Msg::CantCreateObject, "CDbases"));
  return list;
}

ComPtr<IDbases> DbMethod::NewOutput() {
  ComPtr<IDbases> list;
  if (FAILED(CreateInstance(CLSID_DbasesObj, &list)))
    throw TextError(MessageText(Msg::FailedFunction, "m_pIDbasesOut.CreateInstance()"));
  return list;
}

void DbMethod::Run(const char* procedure, IDbases* in, IDbases* out) {
  ThrowIfFailed(base_->ExecStoredProcRecordsetNull(Bstr(procedure), in, out, nullptr));
}

RowReader DbMethod::Rows(const char* procedure, IDbases* in) {
  ComPtr<ado::IRecordset> rows;
  ThrowIfFailed(base_->ExecStoredProcRecordsetNull(Bstr(procedure), in, nullptr, rows.GetAddressOf()));
  return RowReader(std::move(rows));
}

void DbMethod::BeginTransaction() {
  auto transaction = base_.As<IBaseTransaction>();
  if (!transaction) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IBaseTransaction"));
  ThrowIfFailed(transaction->BeginTrans());
  // Set only after BeginTrans succeeded, so the destructor won't roll back a transaction that
  // never began.
  inTransaction_ = true;
}

void DbMethod::Commit() {
  ThrowIfFailed(base_.As<IBaseTransaction>()->CommitTrans());
  // A failed commit throws before this line, leaving the flag set so that the destructor still
  // attempts the rollback.
  inTransaction_ = false;
}
