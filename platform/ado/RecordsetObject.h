#pragma once
// The recordset a command hands back: the server's result kept whole on the
// client, values converted when they are read.

#include <string>
#include <unordered_map>
#include <vector>

#include "ado/Recordset.h"
#include "ado/Session.h"

namespace ado {

class CRecordset : public ComObjectRoot, public IRecordset {
 public:
  using Interfaces = InterfaceList<IRecordset>;

  explicit CRecordset(PGresultPtr result);

  HRESULT get_EOF(VARIANT_BOOL* atEnd) override;
  HRESULT get_BOF(VARIANT_BOOL* atStart) override;
  HRESULT MoveNext() override;
  HRESULT MoveFirst() override;
  HRESULT get_AbsolutePosition(LONG* position) override;
  HRESULT get_RecordCount(LONG* count) override;
  HRESULT get_State(LONG* state) override;
  HRESULT Close() override;
  HRESULT get_FieldCount(LONG* count) override;
  HRESULT GetFieldName(LONG index, Bstr* name) override;
  HRESULT GetFieldType(const Bstr& name, LONG* type) override;
  HRESULT GetFieldValue(const Bstr& name, Variant* value) override;
  HRESULT GetFieldValueAt(LONG index, Variant* value) override;
  HRESULT GetFieldActualSize(const Bstr& name, LONG* size) override;
  HRESULT GetFieldChunk(const Bstr& name, LONG length, Variant* chunk) override;

 private:
  // Column of `name` (any letter case); reports and returns -1 when absent.
  int FindColumn(const Bstr& name) const;
  bool HasCurrentRow() const { return result_ && row_ >= 0 && row_ < rowCount_; }
  HRESULT NoCurrentRow() const;
  HRESULT Closed() const;
  // Checks a field read: open, on a row, and the column known.
  HRESULT LocateField(const Bstr& name, int* column) const;
  // Checks a field read by position as LocateField does.
  HRESULT LocateFieldAt(LONG index) const;
  HRESULT NoSuchField() const;
  Variant ValueAt(int column) const;
  std::string RawBytes(int column) const;
  void SetRow(int row);

  PGresultPtr result_;
  int rowCount_ = 0;
  int row_ = 0;
  std::unordered_map<std::string, int> columns_;  // lower-case name -> column
  std::vector<std::size_t> chunkOffsets_;         // per column, in the current row
};

}  // namespace ado
