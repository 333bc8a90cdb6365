/*
 * Makes uniquely named working folders, deletes each with its owner, and sweeps up those left by
 * ended processes. Create writes the process id into the name and RemoveFoldersOfEndedProcesses
 * reads it back, so both need the same prefix and the same TemporaryRoot. A non-empty path_ means
 * ownership; moving from an object or calling Remove empties it.
 */
#include "common/PrivateFolder.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace kvsys {

std::string TemporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  struct stat info;
  // A relative path is refused, as its meaning would change with the current folder.
  if (root && root[0] == '/' && ::stat(root, &info) == 0 && S_ISDIR(info.st_mode)) return root;
  return "/tmp";
}

std::optional<PrivateFolder> PrivateFolder::Create(std::string_view prefix) {
  return CreateIn(TemporaryRoot(), std::string(prefix) + std::to_string(::getpid()) + "-");
}

std::optional<PrivateFolder> PrivateFolder::CreateIn(const std::string& parent, std::string_view prefix) {
  std::error_code ignored;
  // A failure here shows up as mkdtemp failing below.
  std::filesystem::create_directories(parent, ignored);
  std::string pattern = parent + (parent.ends_with('/') ? "" : "/") + std::string(prefix) + "XXXXXX";
  // mkdtemp makes the folder with mode 0700 and fails if the name exists.
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  // mkdtemp has replaced the X characters in place, so pattern now holds the real name.
  return PrivateFolder(std::move(pattern));
}

// The source is left with an empty path, so its destructor removes nothing.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    // The old folder must go before its path is overwritten, or nothing would own it.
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
  // Cleared even after a failure, so the destructor does not try again.
  path_.clear();
  return removed;
}

namespace {

constexpr std::size_t kRandomCharacters = 6;  // mkdtemp's XXXXXX

// The process id in a name prefix + id + "-" + six characters; 0 for any other name.
pid_t ProcessInName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  // At least one digit, the dash and six characters must remain: "123-AbCdEf" has 10, so the dash
  // is expected at index 3.
  if (name.size() < kRandomCharacters + 2 || name[name.size() - kRandomCharacters - 1] != '-') return 0;
  std::string_view digits = name.substr(0, name.size() - kRandomCharacters - 1);
  pid_t pid = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  // The digits must be used up entirely, and std::to_string writes no leading zero, so "12x" and
  // "012" are refused.
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || digits[0] == '0') return 0;
  return pid;
}

// Signal 0 only tests for existence; EPERM means the process exists under another user.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

int RemoveFoldersOfEndedProcesses(std::string_view prefix) {
  const std::string root = TemporaryRoot();
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(root.c_str()), &::closedir);
  if (!folder) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(folder.get())) {
    pid_t pid = ProcessInName(entry->d_name, prefix);
    if (pid == 0 || !ProcessIsGone(pid)) continue;
    // lstat: a symbolic link of that name is no folder of ours.
    const std::string path = root + "/" + entry->d_name;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (!error) ++removed;
  }
  return removed;
}

}  // namespace kvsys
