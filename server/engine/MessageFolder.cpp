#include "server/engine/MessageFolder.h"

#include <sys/stat.h>

#include <utility>

std::optional<CMessageFolder> CMessageFolder::Create(const std::string& parent) {
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::CreateIn(parent, "message-");
  if (!folder) return std::nullopt;
  return CMessageFolder(std::move(*folder));
}

bool CMessageFolder::Holds(std::string_view file) const {
  if (path().empty()) return false;
  std::string prefix = path() + "/";
  if (!file.starts_with(prefix)) return false;
  std::string_view name = file.substr(prefix.size());
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return false;
  struct stat info;
  return ::lstat(std::string(file).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
