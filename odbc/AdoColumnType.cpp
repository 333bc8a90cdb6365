/*
 * Turns an ODBC column type into the ADO type number and size, names ADO type numbers and tells
 * which of them count as text. Two constant tables drive the first two jobs, each searched from
 * the top until a row matches; the third is a plain switch. The functions share no changing state,
 * so they can be called in any order.
 */
#include "odbc/AdoColumnType.h"

#include <sql.h>
#include <sqlext.h>

#include <limits>

namespace {

// ADO's DataTypeEnum values used here.
enum AdoType : int {
  // Doubles as the answer for an ODBC type that has no row in kTypes.
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adBSTR = 8,
  adBoolean = 11,
  adTinyInt = 16,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
// Works as a marker because the fixed sizes in kTypes are all positive; AdoColumnTypeOf puts the
// caller's columnSize in its place.
constexpr std::int32_t kColumnSize = -1;  // the size is the catalog's COLUMN_SIZE

struct TypeRow {
  int sqlType;
  int adoType;
  std::int32_t size;
};

// The ODBC types as the OLE DB provider for ODBC gives them to ADO; the sizes
// of fixed types are the byte sizes of their OLE DB types.
constexpr TypeRow kTypes[] = {
    {SQL_CHAR, adChar, kColumnSize},
    {SQL_VARCHAR, adVarChar, kColumnSize},
    {SQL_LONGVARCHAR, adLongVarChar, kNoLimit},
    {SQL_WCHAR, adWChar, kColumnSize},
    {SQL_WVARCHAR, adVarWChar, kColumnSize},
    {SQL_WLONGVARCHAR, adLongVarWChar, kNoLimit},
    {SQL_BINARY, adBinary, kColumnSize},
    {SQL_VARBINARY, adVarBinary, kColumnSize},
    {SQL_LONGVARBINARY, adLongVarBinary, kNoLimit},
    {SQL_BIT, adBoolean, 2},
    {SQL_TINYINT, adTinyInt, 1},
    {SQL_SMALLINT, adSmallInt, 2},
    {SQL_INTEGER, adInteger, 4},
    {SQL_BIGINT, adBigInt, 8},
    {SQL_REAL, adSingle, 4},
    {SQL_FLOAT, adDouble, 8},
    {SQL_DOUBLE, adDouble, 8},
    {SQL_DECIMAL, adNumeric, 19},
    {SQL_NUMERIC, adNumeric, 19},
    {SQL_DATE, adDBDate, 6},
    {SQL_TYPE_DATE, adDBDate, 6},
    {SQL_TIME, adDBTime, 6},
    {SQL_TYPE_TIME, adDBTime, 6},
    {SQL_TIMESTAMP, adDBTimeStamp, 16},
    {SQL_TYPE_TIMESTAMP, adDBTimeStamp, 16},
    {SQL_GUID, adGUID, 16},
};

struct NameRow {
  int adoType;
  const char* name;
};

// Covers more numbers than AdoType does. Both 202 and 203 are named "text", so a name does not
// always lead back to a single number.
constexpr NameRow kNames[] = {
    {0, "empty"},
    {16, "tinyint"},
    {2, "smallint"},
    {3, "integer"},
    {20, "bigint"},
    {17, "unsignedtinyint"},
    {18, "unsignedsmallint"},
    {19, "unsignedint"},
    {21, "unsignedbigint"},
    {4, "single"},
    {5, "double"},
    {6, "currency"},
    {14, "decimal"},
    {131, "numeric"},
    {11, "boolean"},
    {10, "error"},
    {132, "userdefined"},
    {12, "variant"},
    {9, "IDispatch"},
    {13, "IUnknown"},
    {72, "GUID"},
    {7, "date"},
    {133, "dbdate"},
    {134, "dbtime"},
    {135, "dbtimestamp"},
    {8, "BSTR"},
    {129, "char"},
    {200, "varchar"},
    {201, "longvarchar"},
    {130, "WChar"},
    {202, "text"},
    {203, "text"},
    {128, "binary"},
    {204, "varbinary"},
    {205, "longvarbinary"},
    {136, "chapter"},
    {64, "filetime"},
    {138, "propvariant"},
    {139, "varnumeric"},
    {8192, "array"},
};

}  // namespace

// SQL_VARCHAR with a columnSize of 50 gives {200, 50}; SQL_INTEGER with a columnSize of 10 gives
// {3, 4}, the catalog's 10 being dropped for the fixed byte size.
AdoColumnType AdoColumnTypeOf(int sqlType, std::int32_t columnSize) {
  for (const TypeRow& row : kTypes)
    if (row.sqlType == sqlType) return {row.adoType, row.size == kColumnSize ? columnSize : row.size};
  // An unknown type is no error here: the caller gets type 0, which AdoTypeName calls "empty".
  return {adEmpty, 0};
}

std::string AdoTypeName(int adoType) {
  for (const NameRow& row : kNames)
    if (row.adoType == adoType) return row.name;
  return {};
}

bool IsTextColumnType(int adoType) {
  switch (adoType) {
    case adBSTR:
    case adChar:
    case adVarChar:
    case adLongVarChar:
    case adWChar:
    case adVarWChar:
    case adLongVarWChar:
    case adBinary:
      return true;
    default:
      return false;
  }
}
