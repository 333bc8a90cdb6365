#pragma once
// IRecordset: the rows a stored procedure returned, detached from their
// connection. Fields are found by name without regard to letter case. A
// failing call returns an ADO code (adErrItemNotFound, adErrNoCurrentRecord,
// adErrObjectClosed) and leaves ADO's text in the error object.

#include "com/Com.h"

namespace ado {

struct IRecordset : IDispatch {
  static constexpr IID iid = GUID::From("{00000535-0000-0010-8000-00AA006D2EA4}");
  using Base = IDispatch;

  virtual HRESULT get_EOF(VARIANT_BOOL* atEnd) = 0;
  virtual HRESULT get_BOF(VARIANT_BOOL* atStart) = 0;
  virtual HRESULT MoveNext() = 0;
  virtual HRESULT MoveFirst() = 0;
  // 1-based position of the current row; adPosBOF, adPosEOF or adPosUnknown.
  virtual HRESULT get_AbsolutePosition(LONG* position) = 0;
  virtual HRESULT get_RecordCount(LONG* count) = 0;
  virtual HRESULT get_State(LONG* state) = 0;
  virtual HRESULT Close() = 0;

  virtual HRESULT get_FieldCount(LONG* count) = 0;
  virtual HRESULT GetFieldName(LONG index, Bstr* name) = 0;
  // The field's ADO data type (DataTypeEnum).
  virtual HRESULT GetFieldType(const Bstr& name, LONG* type) = 0;
  // The value in the current row; VT_NULL for NULL.
  virtual HRESULT GetFieldValue(const Bstr& name, Variant* value) = 0;
  // The same by the field's position (from 0, as GetFieldName counts), for
  // readers of many rows that find their fields' positions once.
  virtual HRESULT GetFieldValueAt(LONG index, Variant* value) = 0;
  // Bytes of a text or binary value of the current row (0 for NULL).
  virtual HRESULT GetFieldActualSize(const Bstr& name, LONG* size) = 0;
  // The next `length` bytes of a long value of the current row: VT_BSTR for
  // text, a byte array for binary data; VT_NULL once nothing is left.
  virtual HRESULT GetFieldChunk(const Bstr& name, LONG length, Variant* chunk) = 0;

 protected:
  ~IRecordset() = default;
};

}  // namespace ado
