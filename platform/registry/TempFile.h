#pragma once
// A new, uniquely named file next to a target file ("<target>.tmp.<pid>.<random>",
// mode 0600) that is removed again unless it was renamed over the target.

#include <string>

#include "registry/UniqueFd.h"

namespace registry {

class TempFile {
 public:
  // Throws RegistryError naming the target when the file cannot be created.
  explicit TempFile(std::string targetPath);
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  int fd() const { return fd_.get(); }

  // Closes the file and renames it over the target; throws RegistryError.
  void ReplaceTarget();

  // Throws RegistryError("cannot write <target>: <step>: <errno text>").
  [[noreturn]] void Fail(const std::string& step) const;

 private:
  std::string targetPath_;
  std::string path_;
  UniqueFd fd_;
  bool renamed_ = false;
};

}  // namespace registry
