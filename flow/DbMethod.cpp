#include "flow/DbMethod.h"

#include "ado/AdoTypes.h"
#include "common/MessageTable.h"

RowReader::~RowReader() {
  if (!rows_) return;
  LONG state = 0;
  if (SUCCEEDED(rows_->get_State(&state)) && state == ado::adStateOpen) rows_->Close();
}

bool RowReader::HasRow() const {
  VARIANT_BOOL atEnd = VARIANT_TRUE;
  return rows_ && SUCCEEDED(rows_->get_EOF(&atEnd)) && !atEnd;
}

void RowReader::ForEach(const std::function<void(ado::IRecordset*, LONG)>& read) {
  if (!rows_) return;
  LONG position = 0;
  VARIANT_BOOL atEnd = VARIANT_TRUE;
  while (SUCCEEDED(ThrowIfFailed(rows_->get_EOF(&atEnd))) && !atEnd) {
    read(rows_.Get(), position++);
    ThrowIfFailed(rows_->MoveNext());
  }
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
  inTransaction_ = true;
}

void DbMethod::Commit() {
  ThrowIfFailed(base_.As<IBaseTransaction>()->CommitTrans());
  inTransaction_ = false;
}
