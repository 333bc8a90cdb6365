/*
 * Locates module files through /proc/self/exe and the class registry, and turns a file's
 * modification time into the date shown in a version text. The lookups keep no state and report
 * failure as nullopt, so a caller can go from path to date to text and stop where one is absent.
 */
#include "sharedgui/ModuleFile.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "registry/Registry.h"

namespace {
constexpr std::string_view kBuiltOn = "Last build on ";
}  // namespace

std::optional<std::string> CModuleFile::RunningProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return std::nullopt;
  return program.string();
}

std::optional<std::string> CModuleFile::RegisteredLibrary(REFCLSID clsid) {
  try {
    auto path = registry::Key::Snapshot(registry::Root::ClassesRoot, "CLSID\\" + clsid.ToString() + "\\InprocServer32")
                    .GetString("");
    // An empty default value counts as not registered, so callers do not get an empty path.
    if (!path || path->empty()) return std::nullopt;
    return path;
  } catch (const registry::RegistryError&) {
    return std::nullopt;
  }
}

std::optional<std::string> CModuleFile::BuildDate(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  std::tm local{};
  if (!localtime_r(&status.st_mtime, &local)) return std::nullopt;
  char text[16];
  if (std::strftime(text, sizeof text, "%m/%d/%y", &local) == 0) return std::nullopt;
  return std::string(text);
}

std::string CModuleFile::WithBuildDate(const std::string& version, const std::string& date) {
  // "2.1 Last build on 01/01/20" with "03/05/24" becomes "2.1 Last build on 03/05/24"; whatever
  // followed the marker is dropped.
  const auto at = version.find(kBuiltOn);
  if (at == std::string::npos) return version;
  return version.substr(0, at + kBuiltOn.size()) + date;
}

std::string CModuleFile::FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
