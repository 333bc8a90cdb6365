#pragma once
// How a column the ODBC catalog describes is given to the import: the ADO
// data type number (DataTypeEnum) and defined size ADO reports for it, and
// the type numbers' names.

#include <cstdint>
#include <string>

struct AdoColumnType {
  int type = 0;           // adEmpty when the ODBC type has no ADO counterpart
  std::int32_t size = 0;  // characters or bytes for text and binary types, else the type's byte size
};

// sqlType: DATA_TYPE of the catalog (SQL_VARCHAR, SQL_TYPE_DATE...);
// columnSize: its COLUMN_SIZE (characters or bytes; ignored for fixed types).
// Long types (no defined limit) have the size 2147483647.
AdoColumnType AdoColumnTypeOf(int sqlType, std::int32_t columnSize);

// "varchar" for 200 and so on; empty for a number without a name.
std::string AdoTypeName(int adoType);

// Whether a column of this ADO type can hold a resume's text: the character
// types, narrow and Unicode (BSTR, Char, VarChar, LongVarChar, WChar,
// VarWChar, LongVarWChar), and Binary.
bool IsTextColumnType(int adoType);
