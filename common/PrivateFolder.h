#pragma once
// A private working folder (safe form 1): made with mkdtemp, mode 0700,
// under $TMPDIR or /tmp or a given parent folder, and removed with everything in it when its owner
// goes out of scope. A folder in the temporary folder carries the id of the
// process that made it, so that one left by a killed process can be told
// from the folders of processes still running.

#include <optional>
#include <string>
#include <string_view>

namespace kvsys {

class PrivateFolder {
 public:
  // A new folder in the temporary folder named prefix + the process id +
  // "-" + six random characters; nullopt (errno set) when it cannot be made.
  static std::optional<PrivateFolder> Create(std::string_view prefix);
  // The same inside `parent`, which is made first when missing.
  static std::optional<PrivateFolder> CreateIn(const std::string& parent, std::string_view prefix);

  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string Join(std::string_view name) const;
  // Removes the folder now (symbolic links inside are removed, never
  // followed); false when something stayed. Afterwards the object owns nothing.
  bool Remove();

 private:
  explicit PrivateFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The folder temporary folders go in: $TMPDIR when it names a folder, else /tmp.
std::string TemporaryRoot();

// Removes the folders of the temporary folder that Create(prefix) made in
// processes that have ended (a process killed before its folders went):
// folders of this user only, named as Create names them, whose process
// is gone. Symbolic links and files are left, as are folders named
// otherwise. Returns how many were removed.
int RemoveFoldersOfEndedProcesses(std::string_view prefix);

}  // namespace kvsys
