/*
 * Owns the folder of one message and, when a keeper is set, hands the folder to it on destruction
 * or before another is assigned over it.
 */
#include "server/engine/MessageFolder.h"

#include <sys/stat.h>

#include <utility>

#include "server/engine/MessageFolders.h"

std::optional<CMessageFolder> CMessageFolder::Create(const std::string& parent) {
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::CreateIn(parent, "message-");
  if (!folder) return std::nullopt;
  return CMessageFolder(std::move(*folder), nullptr);
}

CMessageFolder::CMessageFolder(CMessageFolder&& other) noexcept
    : folder_(std::move(other.folder_)), keeper_(std::exchange(other.keeper_, nullptr)) {}

CMessageFolder& CMessageFolder::operator=(CMessageFolder&& other) noexcept {
  if (this != &other) {
    // The present folder must reach its keeper before the next line overwrites it; the test above
    // stops a self-assignment from giving away its own folder.
    Release();
    folder_ = std::move(other.folder_);
    keeper_ = std::exchange(other.keeper_, nullptr);
  }
  return *this;
}

CMessageFolder::~CMessageFolder() { Release(); }

void CMessageFolder::Release() {
  // A moved-from object has a null keeper, so one folder is not handed over twice.
  if (keeper_ && !folder_.path().empty()) keeper_->Keep(std::move(folder_));
  keeper_ = nullptr;
}

bool CMessageFolder::Holds(std::string_view file) const {
  if (path().empty()) return false;
  std::string prefix = path() + "/";
  if (!file.starts_with(prefix)) return false;
  std::string_view name = file.substr(prefix.size());
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return false;
  struct stat info;
  // lstat does not follow a symbolic link, so a link in the folder is not taken for a regular
  // file, whatever it points to.
  return ::lstat(std::string(file).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
