#pragma once
// A registry of its own for one test: a fresh temporary folder, with
// KV_REGISTRY naming "registry.reg" inside it. Both are undone on destruction.

#include <string>
#include <string_view>
#include <vector>

#include "testing/RegistryScope.h"

class TempRegistry {
 public:
  const std::string& folder() const { return registry_.folder().path(); }
  const std::string& path() const { return registry_.path(); }

  bool FileExists() const;
  std::string ReadText() const;
  // Replaces the file the way another program would (new file + rename), so
  // the next registry call has to parse this text.
  void WriteText(std::string_view text) const;
  // Names in the folder, sorted; shows leftover temporary files.
  std::vector<std::string> FolderEntries() const { return registry_.folder().Entries(); }

 private:
  RegistryScope registry_;
};
