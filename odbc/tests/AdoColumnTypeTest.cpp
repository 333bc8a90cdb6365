/*
 * Checks the mapping from ODBC column types to ADO type numbers, sizes and names with tables of
 * expected values. No database is involved: the functions under test take plain numbers, so a
 * failure here points at the mapping and not at a driver.
 */
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "odbc/AdoColumnType.h"

namespace {

TEST(AdoColumnType, FollowsTheOdbcTypeWithTheSizeAdoReports) {
  struct Case {
    int sqlType;
    std::int32_t columnSize;
    int adoType;
    std::int32_t size;
  };
  // The column size passes through for character and binary types (SQL_VARCHAR 40 stays 40),
  // becomes 2147483647 for the long types whatever was given (8190, 255), and is ignored for fixed
  // types: SQL_INTEGER with 10 digits gives 4.
  const Case cases[] = {
      {SQL_CHAR, 10, 129, 10},
      {SQL_VARCHAR, 40, 200, 40},
      {SQL_LONGVARCHAR, 8190, 201, 2147483647},
      {SQL_WCHAR, 10, 130, 10},
      {SQL_WVARCHAR, 40, 202, 40},
      {SQL_WLONGVARCHAR, 8190, 203, 2147483647},
      {SQL_BINARY, 16, 128, 16},
      {SQL_VARBINARY, 255, 204, 255},
      {SQL_LONGVARBINARY, 255, 205, 2147483647},
      {SQL_INTEGER, 10, 3, 4},
      {SQL_SMALLINT, 5, 2, 2},
      {SQL_BIGINT, 19, 20, 8},
      {SQL_TINYINT, 3, 16, 1},
      {SQL_BIT, 1, 11, 2},
      {SQL_REAL, 7, 4, 4},
      {SQL_FLOAT, 15, 5, 8},
      {SQL_DOUBLE, 15, 5, 8},
      {SQL_NUMERIC, 10, 131, 19},
      {SQL_DECIMAL, 10, 131, 19},
      {SQL_TYPE_DATE, 10, 133, 6},
      {SQL_TYPE_TIME, 8, 134, 6},
      {SQL_TYPE_TIMESTAMP, 26, 135, 16},
      {SQL_GUID, 36, 72, 16},
      {SQL_INTERVAL_DAY, 2, 0, 0},  // no ADO counterpart
  };
  for (const Case& c : cases) {
    const AdoColumnType type = AdoColumnTypeOf(c.sqlType, c.columnSize);
    EXPECT_EQ(type.type, c.adoType) << "ODBC type " << c.sqlType;
    EXPECT_EQ(type.size, c.size) << "ODBC type " << c.sqlType;
  }
}

TEST(AdoColumnType, NamesTheTypeNumbers) {
  // The Unicode types 202 and 203 share the name "text", so a name cannot be turned back into its
  // number. Numbers without a name, negative ones included, give an empty string.
  const std::pair<int, const char*> cases[] = {
      {0, "empty"},
      {2, "smallint"},
      {3, "integer"},
      {5, "double"},
      {8, "BSTR"},
      {72, "GUID"},
      {129, "char"},
      {130, "WChar"},
      {131, "numeric"},
      {135, "dbtimestamp"},
      {200, "varchar"},
      {201, "longvarchar"},
      {202, "text"},
      {203, "text"},
      {205, "longvarbinary"},
      {8192, "array"},
      {1, ""},
      {-1, ""},
      {300, ""},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(AdoTypeName(type), name) << type;
}

// The import offers the narrow and the Unicode character types alike.
TEST(AdoColumnType, TextTypesIncludeTheUnicodeOnes) {
  for (int type : {8, 128, 129, 130, 200, 201, 202, 203}) EXPECT_TRUE(IsTextColumnType(type)) << type;
  // Binary 128 counts as text above, while 204 and 205 do not.
  for (int type : {0, 3, 5, 7, 72, 131, 133, 135, 204, 205}) EXPECT_FALSE(IsTextColumnType(type)) << type;
}

}  // namespace
