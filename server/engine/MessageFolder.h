#pragma once
// CMessageFolder: the private folder (mode 0700, made with mkdtemp) in which
// one received message's attachments are saved, inside the attachments
// folder; removed with everything in it when the object goes, or, when it
// came from a CMessageFolders, given back to it emptied.

#include <optional>
#include <string>
#include <string_view>

#include "common/PrivateFolder.h"

class CMessageFolders;

class CMessageFolder {
 public:
  // A new folder in `parent` (created when missing); nullopt when it cannot be made.
  [[nodiscard]] static std::optional<CMessageFolder> Create(const std::string& parent);

  CMessageFolder(CMessageFolder&& other) noexcept;
  CMessageFolder& operator=(CMessageFolder&& other) noexcept;
  CMessageFolder(const CMessageFolder&) = delete;
  CMessageFolder& operator=(const CMessageFolder&) = delete;
  ~CMessageFolder();

  const std::string& path() const { return folder_.path(); }
  // True when `file` names a file directly inside this folder (no "..", no
  // deeper path, no symbolic link).
  bool Holds(std::string_view file) const;

 private:
  friend class CMessageFolders;
  CMessageFolder(kvsys::PrivateFolder folder, CMessageFolders* keeper) : folder_(std::move(folder)), keeper_(keeper) {}
  // Gives the folder to its keeper, if any; else the folder's own end removes it.
  void Release();

  kvsys::PrivateFolder folder_;
  CMessageFolders* keeper_ = nullptr;
};
