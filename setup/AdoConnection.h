#pragma once
// CAdoConnection: the setup's connection to the database server's maintenance
// database, and the databases it installs. "Attaching" the system's database
// creates it and installs the schema with its seed data; "detaching" an
// existing one renames it, so that its data is kept under another name.
// Failures are raised as ComError with the server's source and description.

#include <functional>
#include <string>

#include "ado/Connection.h"

class CAdoConnection {
 public:
  // Decides whether an existing database is replaced.
  using Question = std::function<bool(const std::string& question)>;

  CAdoConnection(const std::string& server, const std::string& catalog, const std::string& login,
                 const std::string& password, long integratedSecurity, const std::string& provider);
  ~CAdoConnection();

  void Open();
  // True when the server has a database of exactly this name (letter case counts).
  bool DatabaseExists(const std::string& name);
  // Keeps the database under "<name>_<date>_<time>"; returns that name.
  std::string DetachDatabase(const std::string& name);
  // Creates and installs the database; when the name is taken, asks first
  // and keeps the old one (false: the user kept it, nothing was done). A
  // login that may not install the schema is refused before anything else.
  // `dataFile` and `logFile` name no files here: the schema is built in.
  bool AttachDatabase(const std::string& name, const std::string& dataFile, const std::string& logFile,
                      const Question& replace);
  // Creates the first administrator of a newly attached database.
  void CreateAdministrator(const std::string& database, const std::string& login, const std::string& password);

  const std::string& ConnectionString() const { return connectionString_; }

 private:
  std::string ConnectionStringFor(const std::string& catalog) const;
  // The open connection to the maintenance database (opened first when needed).
  PGconn* Native();

  std::string server_, login_, password_, provider_;
  long integratedSecurity_;
  std::string connectionString_;
  ado::Connection connection_;
};
