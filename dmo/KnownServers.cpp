/*
 * Gathers the names of PostgreSQL servers from service files, the settings and local socket
 * folders, without connecting to them. FromEnvironment only fills in the places to look; List does
 * the looking, so a caller can also set the places itself. Every name passes through one list that
 * drops empty and repeated ones, so the first source to name a server decides its position.
 */
#include "dmo/KnownServers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/DataFolder.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "dmo/ServiceFile.h"

namespace fs = std::filesystem;

namespace {

// PostgreSQL names its socket file with this prefix and the port: ".s.PGSQL.5433" belongs to port
// 5433.
constexpr std::string_view kSocketPrefix = ".s.PGSQL.";
constexpr const char* kDefaultPort = "5432";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Leaving out the default port gives a server one spelling whichever source names it: "/tmp" with
// "5432" becomes "/tmp", with "5433" it becomes "/tmp,5433".
std::string ServerName(const std::string& place, const std::string& port) {
  return port.empty() || port == kDefaultPort ? place : place + "," + port;
}

// libpq accepts comma-separated hosts and ports; "db1,db2" gives "db1", and a text without a comma
// is kept whole.
std::string FirstOf(const std::string& list) { return list.substr(0, list.find(',')); }

// The ports of the servers whose sockets are in `folder`, in order.
std::vector<int> SocketPorts(const std::string& folder) {
  std::vector<int> ports;
  std::error_code error;
  // With the error argument, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kSocketPrefix, 0) != 0 || !entry.is_socket(error)) continue;
    const std::string digits = name.substr(kSocketPrefix.size());
    // This also drops names such as ".s.PGSQL.5432.lock". At most five digits keeps std::stoi from
    // overflowing.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    ports.push_back(std::stoi(digits));
  }
  // Directory order is unspecified; sorting numbers puts 5432 before 15432, which sorting text
  // would not.
  std::sort(ports.begin(), ports.end());
  return ports;
}

class NameList {
 public:
  void Add(const std::string& name) {
    if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  }
  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::vector<std::string> names_;
};

}  // namespace

CKnownServers CKnownServers::FromEnvironment() {
  CKnownServers known;
  known.privateInstanceFolder = PrivateInstanceFolder();
  std::string userFile = Environment("PGSERVICEFILE");
  // Without HOME the path stays empty, and List skips it.
  if (userFile.empty() && !Environment("HOME").empty()) userFile = Environment("HOME") + "/.pg_service.conf";
  std::string systemFolder = Environment("PGSYSCONFDIR");
  if (systemFolder.empty()) systemFolder = "/etc/postgresql-common";
  known.serviceFiles = {userFile, systemFolder + "/pg_service.conf"};
  known.recordedServer = CRegistrySettings(settings::kKeyDatabase).GetString(settings::kSqlServer);
  known.socketFolders = {"/var/run/postgresql", "/tmp"};
  return known;
}

std::vector<std::string> CKnownServers::List(std::string* failures) const {
  NameList names;
  std::error_code error;
  if (!privateInstanceFolder.empty() &&
      (fs::exists(privateInstanceFolder + "/data/PG_VERSION", error) ||
       fs::is_socket(privateInstanceFolder + "/" + std::string(kSocketPrefix) + kDefaultPort, error)))
    names.Add(privateInstanceFolder);

  for (const std::string& file : serviceFiles) {
    if (file.empty()) continue;
    std::vector<PgService> services;
    if (!CServiceFile::Read(file, &services)) {
      // The line break goes only between messages, so text already in *failures is kept.
      if (!failures->empty()) *failures += "\n";
      *failures += "Cannot read the service file " + file + ".";
      continue;
    }
    // A service without a host is a server on the default socket, listed below.
    for (const PgService& service : services)
      if (!service.host.empty()) names.Add(ServerName(FirstOf(service.host), FirstOf(service.port)));
  }

  names.Add(recordedServer);

  for (const std::string& folder : socketFolders)
    for (int port : SocketPorts(folder)) names.Add(ServerName(folder, std::to_string(port)));
  return names.Take();
}
