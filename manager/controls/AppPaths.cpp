/*
 * Builds the client's paths and reads and writes whole text files. The path getters of CAppPaths
 * join a base folder and fixed names without checking that the result exists. GetTempFolder also
 * creates its folder, but reports no failure and returns the path either way.
 */
#include "manager/controls/AppPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "common/DataFolder.h"
#include "sharedgui/ResourcesFolder.h"

namespace {

constexpr const char* kCommonData = "Common Data/";

}  // namespace

std::string GetAppFolder() { return DataHome() + "/manager/"; }

std::string GetTempFolder() {
  std::string parent = GetAppFolder() + kCommonData;
  std::error_code error;
  // mkdir below makes one level only, so the parents must come first; the error argument keeps a
  // failure from throwing.
  std::filesystem::create_directories(parent, error);
  // Private to the user: other programs' files pass through it.
  std::string folder = parent + "Temp/";
  mkdir(folder.c_str(), 0700);
  return folder;
}

std::string CAppPaths::GetDataFolder() const { return GetAppFolder() + kCommonData + "Data/"; }

std::string CAppPaths::GetResourcesFolder() const { return ResourcesFolder(); }

std::string CAppPaths::GetFilesFolder() const { return GetAppFolder() + kCommonData + "Files/"; }
std::string CAppPaths::GetMainHtmlPath() const { return GetResourcesFolder() + "main.htm"; }
std::string CAppPaths::GetTempHtmlPath() const { return GetFilesFolder() + "temp.htm"; }
std::string CAppPaths::GetSpellLexiconPath() const { return GetDataFolder() + "SpellUS.lex"; }
std::string CAppPaths::GetHelpPath() const { return GetResourcesFolder() + "help/index.html"; }
std::string CAppPaths::GetQuickStartPath() const { return GetResourcesFolder() + "help/quickstart.html"; }
std::string CAppPaths::GetLogFolder() const { return GetAppFolder() + "LogsApp/"; }

std::string CAppPaths::ResourcesFolderFor(const std::string& programFolder, bool installed) {
  // The leading :: picks the free function; without it this member would call itself without end.
  return ::ResourcesFolderFor(programFolder, installed);
}

bool CAppPaths::ReadTextFile(const std::string& path, std::string& text) {
  text.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::error_code error;
  // Taken before reading, to notice a read cut short: 900 bytes of 1000 is a failure, while a file
  // that has grown meanwhile is accepted.
  auto size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::string content;
  try {
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (content.size() < size) return false;
  // `text` is set only here, so every failure above leaves it empty.
  text = std::move(content);
  return true;
}

void CAppPaths::WriteTextFile(const std::string& path, const std::string& text) {
  // The user's own: 0600 whatever the umask, also for a file an older run left open to others.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // The mode passed to open counts only when the file is created; this sets it on an existing file
  // too.
  fchmod(fd, 0600);
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = write(fd, rest.data(), rest.size());
    // A signal that came before any byte was written is no failure, so the same rest is tried
    // again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    // write may take less than it was given: 4096 of 10000 bytes leaves 5904 for the next round.
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  close(fd);
}
