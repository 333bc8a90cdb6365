/*
 * Declares the object for one stored-procedure parameter: a value plus the type, size and
 * direction it is bound with. RecordBase supplies the members of the record interface that are not
 * declared here, such as the name.
 */
#pragma once
// CDbase: one parameter of a stored-procedure call (DbaseObj).

#include "ado/AdoTypes.h"
#include "common/RecordBase.h"
#include "enginedb/NLEngineDb.h"

class CDbase : public ComObjectRoot, public RecordBase<IDbase> {
 public:
  using Interfaces = InterfaceList<IDbase>;

  HRESULT get_Value(Variant* value) override;
  HRESULT put_Value(const Variant& value) override;
  HRESULT put_ValueLong(LONG value) override;
  HRESULT get_DataTypeEnum(SHORT* type) override;
  HRESULT get_Size(LONG* size) override;
  HRESULT put_ValueBSTR(const Bstr& value) override;
  HRESULT put_ValueShort(SHORT value) override;
  HRESULT get_ParameterDirectionEnum(SHORT* direction) override;
  HRESULT put_ParameterDirectionEnum(SHORT direction) override;
  HRESULT put_ValueDate(DATE value) override;
  HRESULT put_ValueChunk(const Bstr& value) override;
  HRESULT get_Chunk(LONG* chunk) override;
  HRESULT put_ValueDouble(double value) override;
  HRESULT put_Picture(const Variant& bytes) override;
  HRESULT get_IsPicture(LONG* isPicture) override;

 private:
  [[nodiscard]] HRESULT SetTyped(Variant value, ado::DataTypeEnum type, LONG size);

  Variant value_;
  // Stays 0 until a typed setter runs, so an entry filled through put_Value alone reports type 0.
  SHORT dataType_ = 0;
  // A new parameter is an input until put_ParameterDirectionEnum says otherwise.
  LONG direction_ = ado::adParamInput;
  LONG size_ = 0;
  // Becomes 1 when put_ValueChunk stores a text.
  LONG chunk_ = 0;
  LONG picture_ = 0;
};
