#pragma once
// CMessageFolder: the private folder (mode 0700, made with mkdtemp) in which
// one received message's attachments are saved, inside the attachments
// folder; removed with everything in it when the object goes.

#include <optional>
#include <string>
#include <string_view>

#include "common/PrivateFolder.h"

class CMessageFolder {
 public:
  // A new folder in `parent` (created when missing); nullopt when it cannot be made.
  [[nodiscard]] static std::optional<CMessageFolder> Create(const std::string& parent);

  const std::string& path() const { return folder_.path(); }
  // True when `file` names a file directly inside this folder (no "..", no
  // deeper path, no symbolic link).
  bool Holds(std::string_view file) const;

 private:
  explicit CMessageFolder(kvsys::PrivateFolder folder) : folder_(std::move(folder)) {}
  kvsys::PrivateFolder folder_;
};
