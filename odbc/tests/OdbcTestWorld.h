#pragma once
// The data sources the ODBC tests browse, in data source files of their own
// (ODBCSYSINI and ODBCINI point at them; the drivers are those the machine
// registers in /etc/odbcinst.ini):
//   user file    "PgUnicode", "PgAnsi": an empty database of the test cluster
//                through the Unicode and the ANSI PostgreSQL drivers;
//                "Resumes file": a small SQLite file.
//   system file  kLongName: the same SQLite file under a long name;
//                "PgPassword": a PostgreSQL instance of the world's own that
//                asks kPasswordLogin for a password (made on first use).
// TQodbc is registered in a registry of the world's own.

#include <memory>
#include <string>

#include "db/testing/TestDatabase.h"
#include "testing/EnvironmentScope.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"

class OdbcTestWorld {
 public:
  static constexpr const char* kLongName = "Recruiting archive of the northern agency";  // 41 characters
  static constexpr const char* kPasswordLogin = "odbc_reader";
  static constexpr const char* kPassword = "right; \"one\"";

  OdbcTestWorld();
  ~OdbcTestWorld();

  // The OS user, who logs on to the test cluster without a password.
  static std::string OsUser();

  // Runs SQL on the PostgreSQL database.
  void PgSql(const std::string& sql);
  // Starts the instance behind "PgPassword"; fails the test when it cannot.
  void StartPasswordInstance();

  const std::string& sqliteFile() const { return sqliteFile_; }
  // The folder of the instance behind "PgPassword", which holds its socket.
  const std::string& passwordInstance() const { return passwordInstance_; }

 private:
  void WriteSqliteFile();
  void WriteDataSourceFiles();

  TemporaryFolder folder_{"kvodbc", TemporaryFolder::Access::OthersMayRead};
  TestDatabase database_ = TestDatabase::CreateEmpty();
  std::string sqliteFile_;
  std::string passwordInstance_;
  bool passwordInstanceStarted_ = false;
  std::unique_ptr<EnvironmentScope> systemFiles_;
  std::unique_ptr<EnvironmentScope> userFile_;
  RegistryScope registry_;
};
