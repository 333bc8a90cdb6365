#pragma once
// Installs the database schema: the steps listed in db/install_order.txt,
// embedded into the program at build time, applied in their order. A step
// runs an SQL file or copies a seed data file (db/seed/*.tsv, PostgreSQL's
// COPY text format) into a staging table.

#include <libpq-fe.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/InstallError.h"

// One step of the schema: an SQL file (its file name and its whole text) or,
// when seedTable is set, a seed data file (its path below db/, such as
// "seed/zip.tsv", and its rows in COPY text format) to copy into that table.
struct InstallStep {
  std::string name;
  std::string_view sql;
  std::string seedTable = {};
  std::string_view seedData = {};

  bool IsSeed() const { return !seedTable.empty(); }
};

// A step that copies `data` (COPY text format: tab-separated columns, "\N" for
// NULL, backslash escapes, one row a line) into the existing table `table`.
InstallStep SeedStep(std::string name, std::string table, std::string_view data);

// Called after each step with the number of steps done, the number of steps
// and the name of the step just done.
using InstallProgress = std::function<void(int done, int total, std::string_view step)>;

// The schema's steps, in the order they are applied.
const std::vector<InstallStep>& InstallSteps();

// The schema version the installer records and msp_SInfo reports.
std::string_view SchemaVersion();

// A database that records `version` holds what the steps before `firstStep`
// make; the steps from `firstStep` on bring it up to SchemaVersion().
struct UpgradeStart {
  std::string_view version;
  std::size_t firstStep;
};

// The older versions a database can be brought up from ("upgrade" lines of
// install_order.txt).
const std::vector<UpgradeStart>& UpgradeStarts();

// Installs the whole schema into the empty database `connection` is open on
// and gathers the statistics of its tables (ANALYZE). Everything happens in
// one transaction: on failure the database is left as it was. Throws
// InstallError naming the failed step, PostgreSQL's message and the line of
// the step when the server reports a position (for a seed step,
// the line of the data file the server rejected); throws without touching
// anything when the database already holds the schema, the connection is
// not idle or its role is no superuser (the schema's last step takes rights
// on the instance's own functions and databases from every role).
void InstallDatabase(PGconn* connection, const InstallProgress& progress = {});

// Brings a database that holds the schema of an older version up to
// SchemaVersion(): the steps from that version's start on, then the new
// version recorded, in one transaction, so the rows it holds are carried over
// or nothing changes. Returns false, changing nothing, when the database
// already records SchemaVersion(). Throws InstallError as InstallDatabase
// does (a role that is no superuser included), and when the database holds
// no schema or records a version it cannot be brought up from.
bool UpgradeDatabase(PGconn* connection, const InstallProgress& progress = {});

// Throws InstallError, changing nothing, unless the role of `connection` may
// install or upgrade the schema: a superuser (the schema's last step takes
// rights on the instance's own functions and databases from every role).
// A program that makes or renames a database for the schema asks this first.
void RequireInstallerRights(PGconn* connection);

// The rights on the database itself, which a database made from a template
// does not take over: only the schema's owner makes temporary tables (the
// procedures' working tables), the client and server roles may connect.
// InstallDatabase and UpgradeDatabase apply them; throws InstallError.
void RestrictDatabaseRights(PGconn* connection);

// InstallDatabase with the given steps in place of the schema's own, then the
// version recorded in the table that the schema's steps create.
void ApplyInstallSteps(PGconn* connection, const std::vector<InstallStep>& steps, const InstallProgress& progress = {});
