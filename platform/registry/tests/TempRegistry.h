#pragma once
// A registry of its own for one test: a fresh temporary folder, with
// KV_REGISTRY naming "registry.reg" inside it. Both are undone on destruction.

#include <string>
#include <string_view>
#include <vector>

#include "ScopedEnvironment.h"

class TempRegistry {
 public:
  TempRegistry();
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;
  ~TempRegistry();

  const std::string& folder() const { return folder_; }
  const std::string& path() const { return path_; }

  bool FileExists() const;
  std::string ReadText() const;
  // Replaces the file the way another program would (new file + rename), so
  // the next registry call has to parse this text.
  void WriteText(std::string_view text) const;
  // Names in the folder, sorted; shows leftover temporary files.
  std::vector<std::string> FolderEntries() const;

 private:
  std::string folder_;
  std::string path_;
  ScopedEnvironment variable_;
};
