#pragma once
// Installs the database schema: the SQL files listed in db/install_order.txt,
// embedded into the program at build time, applied in their order.

#include <libpq-fe.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/InstallError.h"

// One SQL file of the schema: its file name and its whole text.
struct InstallStep {
  std::string name;
  std::string_view sql;
};

// Called after each step with the number of steps done, the number of steps
// and the name of the step just done.
using InstallProgress = std::function<void(int done, int total, std::string_view step)>;

// The schema's steps, in the order they are applied.
const std::vector<InstallStep>& InstallSteps();

// The schema version the installer records and msp_SInfo reports.
std::string_view SchemaVersion();

// Installs the whole schema into the empty database `connection` is open on.
// Everything happens in one transaction: on failure the database is left as
// it was. Throws InstallError naming the failed step, PostgreSQL's message and
// the line of the step when the server reports a position; throws without
// touching anything when the database already holds the schema or the
// connection is not idle.
void InstallDatabase(PGconn* connection, const InstallProgress& progress = {});

// InstallDatabase with the given steps in place of the schema's own, then the
// version recorded in the table that the schema's steps create.
void ApplyInstallSteps(PGconn* connection, const std::vector<InstallStep>& steps,
                       const InstallProgress& progress = {});
