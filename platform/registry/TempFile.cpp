/*
 * Creates a uniquely named file beside the target, which the caller fills through its descriptor
 * and then renames over the target with ReplaceTarget. If that never succeeds, the destructor
 * removes the file and the target keeps its old contents.
 */
#include "registry/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "registry/Registry.h"

namespace registry {
namespace {

std::string RandomSuffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  // Room for 16 hex digits, the full width of a 64-bit number, plus the terminating null.
  char suffix[sizeof "ffffffffffffffff"];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
  return suffix;
}

std::string TempPathFor(const std::string& targetPath) {
  return targetPath + ".tmp." + std::to_string(::getpid()) + "." + RandomSuffix();
}

}  // namespace

TempFile::TempFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
  constexpr int kAttempts = 8;  // a clash of random names is all but impossible
  for (int attempt = 0; attempt < kAttempts && !fd_; ++attempt) {
    path_ = TempPathFor(targetPath_);
    fd_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    // Only a name clash is worth another try with a new suffix.
    if (!fd_ && errno != EEXIST) break;
  }
  if (!fd_) Fail("create " + path_);
}

TempFile::~TempFile() {
  if (!renamed_) ::unlink(path_.c_str());
}

void TempFile::ReplaceTarget() {
  // Closed before the rename, so an error reported by close stops the file from replacing the
  // target.
  if (!fd_.Close()) Fail("close");
  if (::rename(path_.c_str(), targetPath_.c_str()) != 0) Fail("rename");
  renamed_ = true;
}

// Reads errno, so it must be called straight after the step that failed.
void TempFile::Fail(const std::string& step) const {
  throw RegistryError("cannot write " + targetPath_ + ": " + step + ": " + std::generic_category().message(errno));
}

}  // namespace registry
