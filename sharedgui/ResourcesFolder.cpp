/*
 * Derives the resources folder from the executable's own location, preferring the installed layout
 * when that folder exists and otherwise taking the build tree's.
 */
#include "sharedgui/ResourcesFolder.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length; /opt/bin/app
  // then yields /opt/bin/.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.find_last_of('/') + 1);
}

}  // namespace

std::string ResourcesFolder() {
  std::string programFolder = ExecutableFolder();
  std::error_code error;
  bool installed = std::filesystem::is_directory(ResourcesFolderFor(programFolder, true), error);
  return ResourcesFolderFor(programFolder, installed);
}

std::string ResourcesFolderFor(const std::string& programFolder, bool installed) {
  return programFolder + (installed ? "../share/hirobe/" : "../resources/");
}
