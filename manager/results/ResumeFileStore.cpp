/*
 * Keeps at most one written file in a private folder that is created on demand. Write drops the
 * previous file, opens the folder if needed, and records the new path in latest_ only once the
 * file is complete; failures come back as nullopt.
 */
#include "manager/results/ResumeFileStore.h"

#include <unistd.h>

#include <cerrno>

#include "com/ComError.h"
#include "common/PrivateFolder.h"
#include "mail/AttachmentFolder.h"

CResumeFileStore::CResumeFileStore() = default;
CResumeFileStore::~CResumeFileStore() = default;

std::string CResumeFileStore::SafeName(std::string_view storedName) {
  return kvmail::AttachmentFolder::SafeName(storedName);
}

std::string CResumeFileStore::FolderPath() const { return folder_ ? folder_->path() : std::string(); }

bool CResumeFileStore::OpenFolder() {
  // files_ is set last, so it stands for both members being ready.
  if (files_) return true;
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("Manager-resumes-");
  if (!folder) return false;
  folder_ = std::make_unique<kvsys::PrivateFolder>(std::move(*folder));
  try {
    files_ = std::make_unique<kvmail::AttachmentFolder>(folder_->path());
  } catch (const TextError&) {
    // Dropping the folder lets the next Write start again from nothing.
    folder_.reset();
    return false;
  }
  return true;
}

void CResumeFileStore::DiscardLatest() {
  if (!latest_.empty()) unlink(latest_.c_str());
  latest_.clear();
}

std::optional<std::string> CResumeFileStore::Write(std::string_view storedName, std::span<const std::uint8_t> body) {
  // The old file goes first, so it is gone even when the new write fails.
  DiscardLatest();
  if (!OpenFolder()) return std::nullopt;
  try {
    kvmail::AttachmentFolder::NewFile file = files_->Create(storedName);
    std::size_t written = 0;
    while (written < body.size()) {
      // write may take only part of the bytes, so the loop continues from the count reached; an
      // interrupted call is repeated.
      const ssize_t n = write(file.fd.get(), body.data() + written, body.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        unlink(file.path.c_str());
        return std::nullopt;
      }
      written += static_cast<std::size_t>(n);
    }
    // Closing can still report a write error, so the path is handed out only after it succeeds.
    if (file.fd.Reset() != 0) {
      unlink(file.path.c_str());
      return std::nullopt;
    }
    latest_ = file.path;
    return file.path;
  } catch (const TextError&) {
    return std::nullopt;
  }
}

void CResumeFileStore::Remove() {
  latest_.clear();
  // files_ works inside the folder and is released before it.
  files_.reset();
  folder_.reset();
}
