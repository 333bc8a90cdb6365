/*
 * Walks one folder entry by entry and deletes those that pass the tests on name, kept path, file
 * type and age, with the name tests first so that stat runs only on entries still in question.
 */
#include "DeleteOldFiles.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr long long kSecondsPerDay = 24 * 60 * 60;

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

std::string FolderPrefix(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

std::time_t TruncatedToHour(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // tm_isdst stays as localtime_r set it, which tells mktime which of two equal clock hours is
  // meant when summer time ends.
  local.tm_min = 0;
  local.tm_sec = 0;
  return std::mktime(&local);
}

bool IsOlderThan(std::time_t lastWrite, std::time_t now, int days, LastWriteRounding rounding) {
  const std::time_t taken = rounding == LastWriteRounding::kHour ? TruncatedToHour(lastWrite) : lastWrite;
  // With 1 day, a file written at 10:50 yesterday and now 10:30, kHour counts from 10:00 and gets
  // 24.5 hours, so the file is old; kSecond gets 23 hours 40 minutes and keeps it.
  const long long difference = std::llabs(static_cast<long long>(now) - taken);
  return difference > days * kSecondsPerDay;
}

void DeleteFile(const std::string& path, const struct stat& info) {
  if (access(path.c_str(), W_OK) != 0) chmod(path.c_str(), info.st_mode | S_IWUSR);
  unlink(path.c_str());
}

}  // namespace

void DeleteOldFiles(const std::string& folder, const std::string& mask, const std::string& keepPath, int days,
                    std::time_t now, LastWriteRounding rounding) {
  std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.empty() ? "." : folder.c_str()));
  if (!directory) return;
  const std::string prefix = FolderPrefix(folder);
  while (const dirent* entry = readdir(directory.get())) {
    if (fnmatch(mask.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
    const std::string path = prefix + entry->d_name;
    if (strcasecmp(path.c_str(), keepPath.c_str()) == 0) continue;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (IsOlderThan(info.st_mtime, now, days, rounding)) DeleteFile(path, info);
  }
}
