/*
 * Keeps a uniquely named directory for as long as its object lives; the path set by the
 * constructor serves all other methods.
 */
#include "TemporaryFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

std::string TemporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  return root != nullptr && *root != '\0' ? root : "/tmp";
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix, Access access) {
  std::string pattern = TemporaryRoot() + "/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp writes the unique name over the six X's in place and creates the folder with mode
  // 0700, so others are shut out unless the mode is widened below.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder like " + pattern + ": " + std::strerror(errno));
  }
  path_ = std::move(pattern);
  if (access == Access::OthersMayRead) std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Join(std::string_view name) const { return path_ + "/" + std::string(name); }

std::vector<std::string> TemporaryFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}
