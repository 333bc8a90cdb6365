/*
 * Holds one parameter's value with the ADO type and size it is sent with. The typed setters go
 * through SetTyped, which replaces value, type and size together so that they agree. put_Value
 * changes the value alone and keeps the type and size an earlier setter left.
 */
#include "enginedb/Dbase.h"

#include <algorithm>

#include "ado/AdoTypes.h"

HRESULT CDbase::SetTyped(Variant value, ado::DataTypeEnum type, LONG size) {
  value_ = std::move(value);
  dataType_ = type;
  size_ = size;
  return S_OK;
}

HRESULT CDbase::get_Value(Variant* value) { return Get(value, value_); }
HRESULT CDbase::put_Value(const Variant& value) { return Put(value_, value); }
HRESULT CDbase::put_ValueLong(LONG value) { return SetTyped(Variant(value), ado::adInteger, 4); }
HRESULT CDbase::get_DataTypeEnum(SHORT* type) { return Get(type, dataType_); }
HRESULT CDbase::get_Size(LONG* size) { return Get(size, size_); }

HRESULT CDbase::put_ValueBSTR(const Bstr& value) {
  return SetTyped(Variant(value), ado::adBSTR, static_cast<LONG>(value.Length()));
}

// A short goes out as a 4-byte integer parameter with size 2.
HRESULT CDbase::put_ValueShort(SHORT value) { return SetTyped(Variant(value), ado::adInteger, 2); }

// The direction is kept as a LONG but handed out as a SHORT, hence the null check and cast made
// here.
HRESULT CDbase::get_ParameterDirectionEnum(SHORT* direction) {
  if (!direction) return E_POINTER;
  *direction = static_cast<SHORT>(direction_);
  return S_OK;
}

HRESULT CDbase::put_ParameterDirectionEnum(SHORT direction) { return Put(direction_, static_cast<LONG>(direction)); }

// A date is sent with size 4, as the callers always did.
HRESULT CDbase::put_ValueDate(DATE value) { return SetTyped(Variant::FromDate(value), ado::adDate, 4); }

// A null text is stored as an empty one. The size is four times the length and at least 4: length
// 3 gives 12, length 0 gives 4.
HRESULT CDbase::put_ValueChunk(const Bstr& value) {
  Bstr text = value.IsNull() ? Bstr("") : value;
  LONG size = std::max<LONG>(4, 4 * static_cast<LONG>(text.Length()));
  chunk_ = 1;
  return SetTyped(Variant(text), ado::adLongVarChar, size);
}

HRESULT CDbase::get_Chunk(LONG* chunk) { return Get(chunk, chunk_); }
HRESULT CDbase::put_ValueDouble(double value) { return SetTyped(Variant(value), ado::adDouble, 8); }

HRESULT CDbase::put_Picture(const Variant& bytes) {
  // Refused before anything is stored, so an earlier value stays in place.
  if (bytes.vt() != VT_BYTE_ARRAY) return E_INVALIDARG;
  return SetTyped(bytes, ado::adLongVarBinary, static_cast<LONG>(bytes.bytes().size()));
}

HRESULT CDbase::get_IsPicture(LONG* isPicture) { return Get(isPicture, picture_); }
