/*
 * Builds the surroundings of the ODBC tests: a PostgreSQL database and an SQLite file with
 * matching odd names, the data source files that lead to them, and a registration of the library.
 * The constructor does all of this except the password instance, which StartPasswordInstance
 * brings up on demand and the destructor stops. The path members are set first, because the
 * writers of the files read them.
 */
#include "OdbcTestWorld.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "db/testing/QueryRows.h"
#include "setup/PrivateInstance.h"
#include "testing/LibraryRegistration.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // Flushing before the check brings a write error to light here. The assertion leaves just this
  // function, so the caller carries on.
  ASSERT_TRUE(out.flush()) << path;
}

// Gives one section of a data source file. The blank line at its end lets sections be joined with
// a plus.
std::string PgSource(const std::string& name, const std::string& driver, const std::string& host,
                     const std::string& port, const std::string& database) {
  // Text columns as long types, whatever the driver's defaults.
  return "[" + name + "]\nDriver=" + driver + "\nServername=" + host + "\nPort=" + port + "\nDatabase=" + database +
         "\nTextAsLongVarchar=1\nUnknownsAsLongVarchar=0\n\n";
}

std::string SqliteSource(const std::string& name, const std::string& file) {
  return "[" + name + "]\nDriver=SQLite3\nDatabase=" + file + "\n\n";
}

// The two arrays run in parallel and end with a null pointer. The caller must check the status and
// call PQfinish, which libpq requires even for a connection that failed.
PGconn* Connect(const std::string& host, const std::string& port, const std::string& database) {
  const char* keys[] = {"host", "port", "dbname", nullptr};
  const char* values[] = {host.c_str(), port.c_str(), database.c_str(), nullptr};
  return PQconnectdbParams(keys, values, 0);
}

}  // namespace

OdbcTestWorld::OdbcTestWorld() {
  sqliteFile_ = folder_.Join("resumes.sqlite");
  passwordInstance_ = folder_.Join("instance");
  WriteSqliteFile();
  // A quote inside a quoted SQL name is written twice, so the server stores the table as Old "CV"
  // [box]; list.
  PgSql(
      "CREATE TABLE resumes (id integer, name varchar(40), code char(10), body text, received date, "
      "salary numeric(10,2), counted bigint, rated double precision, stamped timestamp);"
      "CREATE VIEW recent AS SELECT id, name FROM resumes;"
      "CREATE TABLE \"Lebensläufe\" (\"Käse\" varchar(20));"
      "CREATE TABLE \"Old \"\"CV\"\" [box]; list\" (\"the \"\"text\"\" [v1]; part\" text, \"n_o\" integer);"
      "INSERT INTO \"Old \"\"CV\"\" [box]; list\" VALUES ('first resume', 1), ('second resume', 2);");
  WriteDataSourceFiles();
  // ODBCSYSINI names a folder, ODBCINI a single file. Both are set after the files are written and
  // before anything opens a data source.
  systemFiles_ = std::make_unique<EnvironmentScope>("ODBCSYSINI", folder_.path());
  userFile_ = std::make_unique<EnvironmentScope>("ODBCINI", folder_.Join("user-odbc.ini"));
  // The member registry_ is already constructed when this body runs, so the registration goes into
  // the world's own registry.
  RegisterLibrary(TQODBC_PATH);
}

OdbcTestWorld::~OdbcTestWorld() {
  // The server is stopped in the body, before the members go, because its data lies inside
  // folder_.
  if (passwordInstanceStarted_) {
    std::string why;
    CPrivateInstance(passwordInstance_).Stop(&why);
  }
}

std::string OdbcTestWorld::OsUser() {
  // Takes the effective user, the one a local PostgreSQL logon goes by; a user without a passwd
  // entry gives an empty string.
  const passwd* user = ::getpwuid(::geteuid());
  return user ? user->pw_name : "";
}

void OdbcTestWorld::PgSql(const std::string& sql) {
  PGresult* result = PQexec(database_.Connection(), sql.c_str());
  // PQexec returns the result of the last statement, and this status means one that gives no rows,
  // so the SQL must not end in a SELECT.
  ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
  PQclear(result);
}

void OdbcTestWorld::WriteSqliteFile() {
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open(sqliteFile_.c_str(), &file), SQLITE_OK);
  char* error = nullptr;
  const int result = sqlite3_exec(file,
                                  "CREATE TABLE resume_rows (id INTEGER, name VARCHAR(40), body TEXT, received DATE);"
                                  "CREATE TABLE resumeXrows (other INTEGER);"
                                  "CREATE VIEW named AS SELECT name FROM resume_rows;"
                                  "CREATE TABLE \"Old \"\"CV\"\" [box]; list\" (\"the \"\"text\"\" [v1]; part\" TEXT);"
                                  "INSERT INTO \"Old \"\"CV\"\" [box]; list\" VALUES ('only resume');",
                                  nullptr, nullptr, &error);
  EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(file);
}

void OdbcTestWorld::WriteDataSourceFiles() {
  // With ODBCSYSINI set, the driver manager looks for its drivers in this folder too, so the
  // machine's list is copied there.
  WriteFile(folder_.Join("odbcinst.ini"), ReadFile("/etc/odbcinst.ini"));
  WriteFile(folder_.Join("user-odbc.ini"),
            PgSource("PgUnicode", "PostgreSQL Unicode", database_.host(), database_.port(), database_.name()) +
                PgSource("PgAnsi", "PostgreSQL ANSI", database_.host(), database_.port(), database_.name()) +
                SqliteSource("Resumes file", sqliteFile_));
  WriteFile(folder_.Join("odbc.ini"),
            SqliteSource(kLongName, sqliteFile_) +
                PgSource("PgPassword", "PostgreSQL Unicode", passwordInstance_, "5432", "postgres"));
}

void OdbcTestWorld::StartPasswordInstance() {
  if (passwordInstanceStarted_) return;
  CPrivateInstance instance(passwordInstance_);
  std::string why;
  ASSERT_TRUE(instance.Start(&why)) << why;
  // Set right after the start, so the destructor stops the server even if a later step here fails.
  passwordInstanceStarted_ = true;
  PGconn* connection = Connect(passwordInstance_, "5432", "postgres");
  ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
  QueryRows(connection, std::string("CREATE ROLE ") + kPasswordLogin + " LOGIN PASSWORD '" + kPassword + "'");
  // The login logs on with its password; everyone else as before.
  const std::string hba = instance.DataFolder() + "/pg_hba.conf";
  // PostgreSQL uses the first line that matches, so the new one goes on top; below a general
  // "local all all" line it would have no effect. The old text is read before WriteFile empties
  // the file.
  WriteFile(hba, std::string("local all ") + kPasswordLogin + " scram-sha-256\n" + ReadFile(hba));
  QueryRows(connection, "SELECT pg_reload_conf()");
  PQfinish(connection);
  // The server reads the file again on its own time: wait until a logon
  // without the password is refused.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    // An empty password counts as none, so this logon succeeds as long as the old rules hold.
    const char* values[] = {passwordInstance_.c_str(), "5432", "postgres", kPasswordLogin, "", nullptr};
    PGconn* probe = PQconnectdbParams(keys, values, 0);
    const bool refused = PQstatus(probe) != CONNECTION_OK;
    PQfinish(probe);
    if (refused) break;
    // Tries every 50 ms for up to 30 seconds, so a server that does not take up the rule fails the
    // test instead of hanging it.
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the instance does not ask for a password";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
