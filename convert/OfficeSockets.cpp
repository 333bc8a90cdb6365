/*
 * Finds sockets by file name, then tells the dead ones by trying to connect. A list taken earlier
 * is handed back later, so that only paths that appeared in between are probed and unlinked.
 */
#include "convert/OfficeSockets.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kvconvert {
namespace {

constexpr const char* kSocketFolders[] = {"/tmp", "/var/tmp"};

bool NobodyListens(const std::string& path) {
  sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  // Leaves room for the terminating null; a longer path counts as listened on and is kept.
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Only a refused connection counts as dead; any other failure keeps the file. errno is read
  // before close can change it.
  bool refused = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
  ::close(fd);
  return refused;
}

}  // namespace

std::vector<std::string> OfficeSockets() {
  std::vector<std::string> sockets;
  // For uid 1000: "OSL_PIPE_1000_SingleOfficeIPC_".
  const std::string prefix = "OSL_PIPE_" + std::to_string(::getuid()) + "_SingleOfficeIPC_";
  for (const char* folder : kSocketFolders) {
    DIR* directory = ::opendir(folder);
    if (!directory) continue;
    while (dirent* entry = ::readdir(directory)) {
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
        sockets.push_back(std::string(folder) + "/" + entry->d_name);
    }
    ::closedir(directory);
  }
  // The binary_search in StaleOfficeSockets needs this order.
  std::sort(sockets.begin(), sockets.end());
  return sockets;
}

std::vector<std::string> StaleOfficeSockets(const std::vector<std::string>& before) {
  std::vector<std::string> stale;
  for (const std::string& path : OfficeSockets()) {
    if (std::binary_search(before.begin(), before.end(), path)) continue;
    struct stat info;
    // lstat does not follow links, so a symbolic link with a matching name is skipped.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (NobodyListens(path)) stale.push_back(path);
  }
  return stale;
}

void RemoveStaleOfficeSockets(const std::vector<std::string>& before) {
  // A failed unlink is passed over.
  for (const std::string& path : StaleOfficeSockets(before)) ::unlink(path.c_str());
}

}  // namespace kvconvert
