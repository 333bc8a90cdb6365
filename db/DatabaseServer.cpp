/*
 * Connects to a PostgreSQL server and creates databases on it, reporting libpq failures as
 * InstallError. The error texts come from ConnectionMessage, which reads the connection's latest
 * message, so it has to run before another libpq call on that connection replaces it.
 */
#include "db/DatabaseServer.h"

#include <memory>
#include <string_view>

std::string ConnectionMessage(PGconn* connection) {
  std::string_view text = PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return std::string(text);
}

std::string QuoteIdentifier(PGconn* connection, const std::string& name) {
  // libpq allocates the quoted text, so PQfreemem has to release it. The result includes the
  // surrounding quotes: a"b becomes "a""b".
  std::unique_ptr<char, decltype(&PQfreemem)> quoted(PQescapeIdentifier(connection, name.data(), name.size()),
                                                     &PQfreemem);
  if (!quoted) {
    throw InstallError("cannot quote the name \"" + name + "\": " + ConnectionMessage(connection));
  }
  return quoted.get();
}

PgConnectionPtr ConnectToDatabase(const ServerAddress& server, const std::string& database, const char* applicationName,
                                  const std::string& role) {
  // libpq ignores empty values, so an empty host, port or role means its default.
  const char* const keywords[] = {"host", "port", "dbname", "client_encoding", "fallback_application_name",
                                  "user", nullptr};
  // Pairs with `keywords` by index, both ending in nullptr; a new option needs an entry at the
  // same place in each.
  const char* const values[] = {server.host.c_str(), server.port.c_str(), database.c_str(), "UTF8",
                                applicationName,     role.c_str(),        nullptr};
  PgConnectionPtr connection(PQconnectdbParams(keywords, values, /*expand_dbname=*/0));
  // Null means only that no PGconn could be allocated. A refused connection still yields an
  // object, which holds the message read below.
  if (!connection) throw InstallError("out of memory while connecting to the database server");
  if (PQstatus(connection.get()) != CONNECTION_OK) {
    throw InstallError("cannot connect to database \"" + database + "\": " + ConnectionMessage(connection.get()));
  }
  return connection;
}

void CreateDatabase(PGconn* connection, const std::string& name, const std::string& templateName) {
  // CREATE DATABASE takes no bound parameters, so the names are spliced in quoted. PostgreSQL
  // rejects the statement inside a transaction block.
  const std::string statement = "CREATE DATABASE " + QuoteIdentifier(connection, name) + " TEMPLATE " +
                                QuoteIdentifier(connection, templateName) + " ENCODING 'UTF8'";
  PgResultPtr result(PQexec(connection, statement.c_str()));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw InstallError("cannot create database \"" + name + "\": " + ConnectionMessage(connection));
  }
}
