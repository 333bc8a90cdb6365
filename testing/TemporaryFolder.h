#pragma once
// A new folder under $TMPDIR (or /tmp), removed with everything in it when the
// object goes. Throws std::runtime_error when the folder cannot be made.

#include <string>
#include <string_view>
#include <vector>

class TemporaryFolder {
 public:
  // Who else may look inside: servers the test starts under another user
  // (Dovecot's mail processes) need OthersMayRead.
  enum class Access { OwnerOnly, OthersMayRead };

  // `prefix` starts the folder's name, so leftovers show whose they are.
  explicit TemporaryFolder(std::string_view prefix = "kvtest", Access access = Access::OwnerOnly);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // path()/name.
  std::string Join(std::string_view name) const;
  // Names in the folder (not recursive), sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};
