/*
 * Reads report templates from one folder and writes finished pages and their companion files into
 * another. OpenOutputFolder has to succeed before CopyTemplateFiles or Write is called, because
 * neither makes or checks the folder itself. Pages and companions both go through
 * WriteFileNoFollow, and their names through SafeName.
 */
#include "manager/reports/ReportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mail/AttachmentFolder.h"
#include "mail/UniqueFd.h"
#include "manager/controls/AppPaths.h"

namespace {

namespace fs = std::filesystem;

// The stored folders are joined to file names by plain concatenation, so both must end in a slash.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Creates or truncates a regular file; a symbolic link, a FIFO or a device
// in its place is refused.
bool WriteFileNoFollow(const std::string& path, std::string_view bytes) {
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no reader. The mode 0600 counts only
  // for a newly created file, hence the fchmod below.
  kvmail::UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  struct stat info {};
  if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A page an older run left open to others becomes the user's alone too.
  if ((info.st_mode & 0077) != 0 && fchmod(fd.get(), 0600) != 0) return false;
  // A write may take only part of the bytes: of 10000 with 4096 written, 5904 remain for the next
  // turn. An interrupted call is repeated.
  while (!bytes.empty()) {
    const ssize_t written = write(fd.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return fd.Reset() == 0;
}

// An empty file gives an empty string, not nullopt, so CopyTemplateFiles still copies it, while
// ReadTemplate returns the same empty text for both cases.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

CReportFiles::CReportFiles()
    : CReportFiles(CAppPaths().GetResourcesFolder() + "reports/", GetTempFolder() + "Reports/") {}

CReportFiles::CReportFiles(std::string templateFolder, std::string outputFolder)
    : templateFolder_(WithSlash(std::move(templateFolder))), outputFolder_(WithSlash(std::move(outputFolder))) {}

std::string CReportFiles::TemplatePath(std::string_view name) const {
  return templateFolder_ + std::string(name) + ".kvt";
}

std::string CReportFiles::ReadTemplate(std::string_view name) const {
  return ReadWhole(TemplatePath(name)).value_or(std::string());
}

bool CReportFiles::OpenOutputFolder() const {
  // Without the trailing slash lstat looks at a symbolic link itself; with it, the link would be
  // followed and pass as a folder.
  const std::string folder = outputFolder_.substr(0, outputFolder_.size() - 1);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return false;
  return (info.st_mode & 0777) == 0700 || chmod(folder.c_str(), 0700) == 0;
}

void CReportFiles::CopyTemplateFiles() const {
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(templateFolder_ + "Maket", error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::optional<std::string> body = ReadWhole(entry.path().string());
    if (!body) continue;
    const std::string name = kvmail::AttachmentFolder::SafeName(entry.path().filename().string());
    WriteFileNoFollow(outputFolder_ + name, *body);
  }
}

std::string CReportFiles::OutputPath(std::string_view outputName) const {
  // The extension is added first, so SafeName sees the complete file name.
  return outputFolder_ + kvmail::AttachmentFolder::SafeName(std::string(outputName) + ".htm");
}

std::optional<std::string> CReportFiles::Write(std::string_view text, std::string_view outputName) const {
  const std::string path = OutputPath(outputName);
  if (!WriteFileNoFollow(path, text)) return std::nullopt;
  return path;
}
