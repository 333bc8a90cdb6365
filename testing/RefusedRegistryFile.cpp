/*
 * Builds a list of cases, each pairing a function that creates a bad registry file with the
 * message expected for it. Nothing is written until a case's `make` runs.
 */
#include "RefusedRegistryFile.h"

#include <filesystem>
#include <fstream>

namespace {

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// The third line opens a key 513 names below its root.
void WriteDeepKey(const std::string& path) {
  std::string section = "[HKEY_CURRENT_USER";
  for (int level = 0; level < 513; ++level) section += "\\k";
  std::ofstream(path) << kHeader << section << "]\n";
}

// One byte over 64 MiB, most of it a hole.
void WriteLargeFile(const std::string& path) {
  std::ofstream(path) << kHeader;
  // That is 67,108,864 + 1 bytes; resize_file extends the file without writing the data.
  std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
}

}  // namespace

std::vector<RefusedRegistryFile> RefusedRegistryFiles(const std::string& path) {
  // Path and maker are captured by value, so the cases outlive this call. remove_all also clears a
  // folder left by another case.
  auto replacedBy = [path](void (*make)(const std::string&)) {
    return [path, make] {
      std::filesystem::remove_all(path);
      make(path);
    };
  };
  return {
      {"a key nested too deep", replacedBy(WriteDeepKey), path + ":3: key nested deeper than 512 levels"},
      {"a file too large", replacedBy(WriteLargeFile), path + ": larger than the 64 MiB a registry file may hold"},
      {"a file that cannot be read",
       replacedBy([](const std::string& folder) { std::filesystem::create_directory(folder); }),
       "cannot read " + path + ": Is a directory"},
  };
}
