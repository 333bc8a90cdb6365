#include "common/PrivateFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace kvsys {

std::string TemporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  struct stat info;
  if (root && root[0] == '/' && ::stat(root, &info) == 0 && S_ISDIR(info.st_mode)) return root;
  return "/tmp";
}

std::optional<PrivateFolder> PrivateFolder::Create(std::string_view prefix) {
  return CreateIn(TemporaryRoot(), prefix);
}

std::optional<PrivateFolder> PrivateFolder::CreateIn(const std::string& parent, std::string_view prefix) {
  std::error_code ignored;
  std::filesystem::create_directories(parent, ignored);
  std::string pattern = parent + (parent.ends_with('/') ? "" : "/") + std::string(prefix) + "XXXXXX";
  // mkdtemp makes the folder with mode 0700 and fails if the name exists.
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  return PrivateFolder(std::move(pattern));
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

PrivateFolder::~PrivateFolder() { Remove(); }

std::string PrivateFolder::Join(std::string_view name) const { return path_ + "/" + std::string(name); }

bool PrivateFolder::Remove() {
  if (path_.empty()) return true;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  bool removed = !error && !std::filesystem::exists(std::filesystem::symlink_status(path_, error));
  path_.clear();
  return removed;
}

}  // namespace kvsys
