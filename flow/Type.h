#pragma once
// IType: typed reads of one column of a recordset's current row, with a fixed
// default. A failure to read a column is an error on the first row only; on
// later rows it is ignored and the result keeps its default (rows after the
// first come from the same query, so a missing column is the same everywhere).

#include "ado/Recordset.h"
#include "com/Com.h"

class IType {
 public:
  // Text; the empty text for NULL.
  void GetValField(const char* column, ado::IRecordset* rows, Bstr* result);
  // Text of a column that is never NULL; the result is not reset first.
  void GetValFieldNotNull(const char* column, ado::IRecordset* rows, Bstr* result);
  // The value converted to a 32-bit integer; 0 for NULL.
  void GetValLong(const char* column, ado::IRecordset* rows, LONG* result);
  // A long text fetched in one chunk of its actual size; the empty text when empty.
  void GetLongValField(const char* column, ado::IRecordset* rows, Bstr* result);
  // Binary data fetched in one chunk (a byte array); empty when there is none.
  void GetBinaryValField(const char* column, ado::IRecordset* rows, Variant* result);
  // A date value; 0 for anything else.
  void GetValDate(const char* column, ado::IRecordset* rows, DATE* result);
  // A double or decimal value as a double; 0 for anything else.
  void GetValDouble(const char* column, ado::IRecordset* rows, double* result);
  // A 32- or 16-bit integer value; 0 for anything else. The 16-bit form keeps
  // the low 16 bits.
  void GetValInt(const char* column, ado::IRecordset* rows, SHORT* result);
  void GetValInt(const char* column, ado::IRecordset* rows, LONG* result);
  // 1 for a true boolean value, else 0.
  void GetValBOOL(const char* column, ado::IRecordset* rows, LONG* result);

 private:
  // Runs a read; a failure raises the field text on the first row and is
  // ignored on later ones.
  template <class Read>
  void Guard(const char* column, const char* method, int line, ado::IRecordset* rows, Read read);
  static Variant Value(const char* column, ado::IRecordset* rows);
  static Variant Chunk(const char* column, ado::IRecordset* rows);
  static LONG IntegerOf(const Variant& value);
  static Bstr TextOf(const Variant& value);
};
