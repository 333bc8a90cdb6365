// dbinstall: installs the database schema into a database of a PostgreSQL
// server, optionally creating the database first, or brings the schema of a
// database made by an older version up to this one, with its rows.
//
//   dbinstall --host <socket folder or host> [--port N] --dbname NAME [--create | --upgrade]
//
// Exit status: 0 installed or upgraded (or already up to date), 1 failed,
// 2 wrong arguments.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/DatabaseServer.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kApplicationName = "dbinstall";

struct Options {
  ServerAddress server;
  std::string database;
  bool create = false;
  bool upgrade = false;
};

void PrintUsage() {
  std::cerr << "usage: dbinstall --host <socket folder or host> [--port N] --dbname NAME [--create | --upgrade]\n"
               "  --create   create the database first (connecting to database \"postgres\")\n"
               "  --upgrade  bring the schema of an existing database up to this version\n";
}

// nullopt (after a message) when the arguments are wrong.
std::optional<Options> ParseArguments(const std::vector<std::string_view>& arguments) {
  Options options;
  bool hasHost = false;
  bool hasDatabase = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--create" || argument == "--upgrade") {
      (argument == "--create" ? options.create : options.upgrade) = true;
      continue;
    }
    const bool takesValue = argument == "--host" || argument == "--port" || argument == "--dbname";
    if (!takesValue) {
      std::cerr << "dbinstall: unknown argument \"" << argument << "\"\n";
      return std::nullopt;
    }
    if (i + 1 == arguments.size()) {
      std::cerr << "dbinstall: " << argument << " needs a value\n";
      return std::nullopt;
    }
    const std::string value(arguments[++i]);
    if (argument == "--host") {
      options.server.host = value;
      hasHost = true;
    } else if (argument == "--port") {
      options.server.port = value;
    } else {
      options.database = value;
      hasDatabase = true;
    }
  }
  if (!hasHost || !hasDatabase || options.database.empty()) {
    std::cerr << "dbinstall: --host and a non-empty --dbname are required\n";
    return std::nullopt;
  }
  if (options.create && options.upgrade) {
    std::cerr << "dbinstall: --create and --upgrade exclude each other\n";
    return std::nullopt;
  }
  return options;
}

void PrintProgress(int done, int total, std::string_view step) {
  std::cout << "[" << done << "/" << total << "] " << step << '\n' << std::flush;
}

void Upgrade(const Options& options) {
  PgConnectionPtr connection = ConnectToDatabase(options.server, options.database, kApplicationName);
  if (UpgradeDatabase(connection.get(), PrintProgress)) {
    std::cout << "Upgraded database \"" << options.database << "\" to schema version " << SchemaVersion() << '\n';
  } else {
    std::cout << "Database \"" << options.database << "\" has schema version " << SchemaVersion() << " already\n";
  }
}

void Install(const Options& options) {
  if (options.upgrade) {
    Upgrade(options);
    return;
  }
  if (options.create) {
    PgConnectionPtr maintenance = ConnectToDatabase(options.server, "postgres", kApplicationName);
    // A role that could create the database but not install the schema
    // would leave an empty one behind.
    RequireInstallerRights(maintenance.get());
    CreateDatabase(maintenance.get(), options.database);
    std::cout << "Created database \"" << options.database << "\"\n";
  }
  PgConnectionPtr connection = ConnectToDatabase(options.server, options.database, kApplicationName);
  std::cout << "Installing schema version " << SchemaVersion() << " into database \"" << options.database << "\"\n"
            << std::flush;
  InstallDatabase(connection.get(), PrintProgress);
  std::cout << "Installed schema version " << SchemaVersion() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const std::optional<Options> options = ParseArguments(arguments);
  if (!options) {
    PrintUsage();
    return kUsage;
  }
  try {
    Install(*options);
  } catch (const InstallError& error) {
    std::cerr << "dbinstall: " << error.what() << '\n';
    return kFailed;
  }
  return 0;
}
