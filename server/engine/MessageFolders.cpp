#include "server/engine/MessageFolders.h"

#include <filesystem>
#include <utility>

namespace {

// More than the messages a session holds at once (read ahead, handled,
// being stored): those above it are removed.
constexpr std::size_t kMostKept = 64;

// Removes what the folder holds, if it holds files only (a symbolic link is
// removed, not followed); false when something stays.
bool Empty(const std::string& path) {
  std::error_code error;
  std::filesystem::directory_iterator entries(path, error);
  if (error) return false;
  for (const std::filesystem::directory_entry& entry : entries) {
    if (entry.is_directory(error) && !entry.is_symlink(error)) return false;
    if (!std::filesystem::remove(entry.path(), error) || error) return false;
  }
  return std::filesystem::is_empty(path, error) && !error;
}

}  // namespace

std::optional<CMessageFolder> CMessageFolders::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!kept_.empty()) {
      kvsys::PrivateFolder folder = std::move(kept_.back());
      kept_.pop_back();
      return CMessageFolder(std::move(folder), this);
    }
  }
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::CreateIn(parent_, "message-");
  if (!folder) return std::nullopt;
  return CMessageFolder(std::move(*folder), this);
}

void CMessageFolders::RemoveKept() {
  std::vector<kvsys::PrivateFolder> removed;
  std::lock_guard lock(mutex_);
  removed.swap(kept_);
}

void CMessageFolders::Keep(kvsys::PrivateFolder folder) {
  if (!Empty(folder.path())) return;  // removed as it goes
  std::lock_guard lock(mutex_);
  if (kept_.size() < kMostKept) kept_.push_back(std::move(folder));
}  // a folder not kept is removed as the argument goes, after the lock
