/*
 * Works out the data folders afresh on each call from environment variables, where a variable set
 * to nothing counts as unset.
 */
#include "common/DataFolder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ProgramName() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "hirobe";
  std::string program(path, static_cast<std::size_t>(length));
  return program.substr(program.find_last_of('/') + 1);
}

}  // namespace

std::string DataHome() {
  std::string home = Environment("KV_HOME");
  if (!home.empty()) return home;
  std::string data = Environment("XDG_DATA_HOME");
  if (data.empty()) data = Environment("HOME") + "/.local/share";
  // With only HOME=/home/user set this gives /home/user/.local/share/hirobe; a KV_HOME is returned
  // as it stands.
  return data + "/hirobe";
}

std::string ProgramDataFolder() { return DataHome() + "/" + ProgramName() + "/"; }

std::string PrivateInstanceFolder() {
  if (std::string folder = Environment("KV_DATABASE_DIR"); !folder.empty()) return folder;
  return ::geteuid() == 0 ? "/var/lib/hirobe/database" : DataHome() + "/database";
}
