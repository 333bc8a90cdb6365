#include "registry/RegistryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "registry/FileLock.h"
#include "registry/TempFile.h"
#include "registry/UniqueFd.h"

namespace registry {
namespace {

constexpr long kNanosecondsPerSecond = 1'000'000'000;

std::string ErrnoText() { return std::generic_category().message(errno); }

std::shared_ptr<const RegFile> EmptyRegistry() {
  static const auto empty = std::make_shared<const RegFile>();
  return empty;
}

std::string TooLargeText() {
  return "larger than the " + std::to_string(kMaxFileSize >> 20) + " MiB a registry file may hold";
}

// Reads to the end, or until the text is longer than a registry file may be
// (a file that grows while it is read, or a device that never ends). False
// with errno set on a read error.
bool ReadWithinLimit(int fd, std::string& text) {
  char buffer[64 * 1024];
  while (text.size() <= kMaxFileSize) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    if (count > 0) {
      text.remove_prefix(static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool IsLater(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// File timestamps normally come from a coarse clock, so two quick writes can
// share one, and inode numbers get reused. Stamping each version later than
// the one it replaces keeps every version's identity distinct for the cache.
timespec NextModificationTime(const std::optional<FileIdentity>& previous) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (!previous) return now;
  timespec justAfter{.tv_sec = previous->modifiedSeconds, .tv_nsec = previous->modifiedNanoseconds + 1};
  if (justAfter.tv_nsec == kNanosecondsPerSecond) {
    ++justAfter.tv_sec;
    justAfter.tv_nsec = 0;
  }
  return IsLater(now, justAfter) ? now : justAfter;
}

// Makes the rename itself durable; the new contents are in place either way.
void SyncFolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

}  // namespace

RegistryFile::RegistryFile(std::string path) : path_(std::move(path)), lockPath_(path_ + ".lock") {}

// No lock is needed to read: writers never change a file in place, they
// rename a complete new one over it, so whatever is opened is whole.
std::shared_ptr<const RegFile> RegistryFile::Load() const { return ReadCurrent().contents; }

bool RegistryFile::Update(const Change& change) {
  CreateFolder();
  const FileLock lock = FileLock::Exclusive(lockPath_);
  const Snapshot current = ReadCurrent();
  RegFile contents = *current.contents;
  if (!change(contents)) return false;
  Replace(std::move(contents), current.identity);
  return true;
}

RegistryFile::Snapshot RegistryFile::ReadCurrent() const {
  // A file already parsed is known by its identity alone: one stat, no open.
  struct stat current {};
  if (::stat(path_.c_str(), &current) == 0) {
    const FileIdentity identity = FileIdentity::Of(current);
    if (auto cached = ParseCache::Instance().Find(path_, identity)) return Snapshot{std::move(cached), identity};
  }
  const UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT) return Snapshot{EmptyRegistry(), std::nullopt};
    FailRead();
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) FailRead();
  const FileIdentity identity = FileIdentity::Of(status);
  ParseCache& cache = ParseCache::Instance();
  if (auto cached = cache.Find(path_, identity)) return Snapshot{std::move(cached), identity};

  if (static_cast<std::uint64_t>(status.st_size) > kMaxFileSize) FailTooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  if (!ReadWithinLimit(fd.get(), text)) FailRead();
  if (text.size() > kMaxFileSize) FailTooLarge();
  auto contents = std::make_shared<const RegFile>(RegFile::Parse(text, path_));
  cache.Store(path_, identity, contents);
  return Snapshot{std::move(contents), identity};
}

void RegistryFile::Replace(RegFile contents, const std::optional<FileIdentity>& previous) const {
  const std::string text = contents.Format();
  if (text.size() > kMaxFileSize) throw RegistryError("cannot write " + path_ + ": it would be " + TooLargeText());
  TempFile temp(path_);
  if (!WriteAll(temp.fd(), text)) temp.Fail("write");
  if (::fchmod(temp.fd(), 0600) != 0) temp.Fail("chmod");
  const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_NOW}, NextModificationTime(previous)};
  if (::futimens(temp.fd(), times) != 0) temp.Fail("set modification time");
  if (::fsync(temp.fd()) != 0) temp.Fail("fsync");
  struct stat status {};
  if (::fstat(temp.fd(), &status) != 0) temp.Fail("stat");
  temp.ReplaceTarget();
  SyncFolderOf(path_);
  ParseCache::Instance().Store(path_, FileIdentity::Of(status), std::make_shared<const RegFile>(std::move(contents)));
}

// Creates the registry's folder and any missing parents, each mode 0700.
void RegistryFile::CreateFolder() const {
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (folder.empty()) return;
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return;
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : folder) {
    prefix /= part;
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      throw RegistryError("cannot create folder " + prefix.string() + " for " + path_ + ": " + ErrnoText());
    }
  }
}

void RegistryFile::FailTooLarge() const { throw RegistryError(path_ + ": " + TooLargeText()); }

void RegistryFile::FailRead() const { throw RegistryError("cannot read " + path_ + ": " + ErrnoText()); }

}  // namespace registry
