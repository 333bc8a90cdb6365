#pragma once
// Reaching a PostgreSQL server and creating a database on it.

#include <string>

#include "db/InstallError.h"
#include "db/PgHandles.h"

// Where the server listens: a host name, an address or a Unix socket folder,
// and a port (empty: libpq's default).
struct ServerAddress {
  std::string host;
  std::string port;
};

// Opens a UTF-8 connection to `database` as the operating system user (peer
// authentication on a socket), or as `role` when one is given. The name is
// taken as it is, never as a connection string. Throws InstallError naming
// the database and libpq's message when the connection fails.
PgConnectionPtr ConnectToDatabase(const ServerAddress& server, const std::string& database, const char* applicationName,
                                  const std::string& role = "");

// libpq's last message about `connection`, without the line break it ends with.
std::string ConnectionMessage(PGconn* connection);

// `name` quoted as an SQL identifier for the server of `connection`.
// Throws InstallError when libpq refuses it (an invalid encoding).
std::string QuoteIdentifier(PGconn* connection, const std::string& name);

// Creates the database `name` as a UTF-8 copy of `templateName`; both names
// are quoted as identifiers, so any text is taken as that exact name.
// `connection` is open on another database, usually "postgres".
// Throws InstallError with PostgreSQL's message.
void CreateDatabase(PGconn* connection, const std::string& name, const std::string& templateName = "template0");
