#pragma once
// Typed reads of the columns of one result row, through the field reader
// (IType) and with its defaults for NULL and for values of another type.

#include <type_traits>

#include "flow/RecordColumns.h"
#include "flow/Type.h"

class RowValues {
 public:
  RowValues(IType& type, ado::IRecordset* row) : type_(type), row_(row) {}

  Bstr Text(const char* column) const;
  // A long text, fetched in one piece.
  Bstr LongText(const char* column) const;
  // Any number converted to a 32-bit integer.
  LONG Long(const char* column) const;
  // A 32- or 16-bit integer column.
  LONG Int(const char* column) const;
  // A 32- or 16-bit integer column, its low 16 bits.
  SHORT Short(const char* column) const;
  DATE Date(const char* column) const;
  // 1 for a true boolean column, else 0.
  LONG Bool(const char* column) const;
  // 1 for a non-zero integer column, else 0.
  LONG Flag(const char* column) const { return Int(column) != 0 ? 1 : 0; }
  // A mail account's password column (stored scrambled), plain.
  Bstr Password(const char* column) const;
  // Puts every column of a column table that the row carries into `record`.
  template <class Record>
  void Into(const RecordColumns<Record>& columns, std::type_identity_t<Record>& record) const {
    columns.Load(type_, row_, record);
  }

 private:
  template <class T>
  T Read(void (IType::*reader)(const char*, ado::IRecordset*, T*), const char* column) const;

  IType& type_;
  ado::IRecordset* row_;
};
