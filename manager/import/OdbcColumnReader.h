#pragma once
// COdbcColumnReader: the texts of one column of one table of an ODBC data
// source, row by row, for the ODBC import. The logon gives the login and the
// password to the driver as separate values. The table and the column are
// read only when the data source's catalog lists them under exactly these
// names, and they reach the statement only quoted as identifiers. Every
// failure throws OdbcError with the driver's text.
//
// Like OdbcCatalog.h, this header holds no ODBC and no COM header.

#include <memory>
#include <string>

class COdbcColumnReader {
 public:
  COdbcColumnReader(const std::string& dataSource, const std::string& login, const std::string& password);
  ~COdbcColumnReader();
  COdbcColumnReader(const COdbcColumnReader&) = delete;
  COdbcColumnReader& operator=(const COdbcColumnReader&) = delete;

  // Counts the table's rows and starts reading the column.
  void Open(const std::string& table, const std::string& column);
  // The number of rows the table held when it was opened.
  long RowCount() const { return rowCount_; }
  // The next row's text (NULL reads as an empty text); false after the last row.
  bool Next(std::string& text);

 private:
  struct State;

  std::unique_ptr<State> state_;
  long rowCount_ = 0;
};
