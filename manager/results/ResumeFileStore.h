#pragma once
// Where the shown candidate's stored file is written so the user can open
// it: a private folder of this run (mode 0700), made on first use and
// removed with everything in it when the store goes (at exit). The stored
// name comes from outside: the file gets a sanitised base name, unique in
// the folder, and is created new (mode 0600, O_EXCL, no symlink followed).
// Only the latest file is kept; writing another removes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvmail {
class AttachmentFolder;
}
namespace kvsys {
class PrivateFolder;
}

class CResumeFileStore {
 public:
  CResumeFileStore();
  ~CResumeFileStore();
  CResumeFileStore(const CResumeFileStore&) = delete;
  CResumeFileStore& operator=(const CResumeFileStore&) = delete;

  // Writes the bytes under the sanitised name; the file's path, or nullopt
  // when the folder or the file could not be made or written (then nothing
  // of it stays).
  std::optional<std::string> Write(std::string_view storedName, std::span<const std::uint8_t> body);
  // The private folder; empty before the first write.
  std::string FolderPath() const;
  // Removes the file written last, if any.
  void DiscardLatest();
  // Removes the folder now, as at exit.
  void Remove();

  // The base name a stored file name is reduced to.
  static std::string SafeName(std::string_view storedName);

 private:
  bool OpenFolder();

  std::unique_ptr<kvsys::PrivateFolder> folder_;
  std::unique_ptr<kvmail::AttachmentFolder> files_;
  std::string latest_;
};
