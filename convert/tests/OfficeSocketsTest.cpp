// The clean-up of the sockets a killed soffice leaves in /tmp.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "TestSupport.h"
#include "convert/OfficeSockets.h"

using namespace kvconvert;
using namespace convert_test;

namespace {

// A socket bound at `path`; listening or, closed at once, stale.
int BindSocket(const std::string& path, bool listening) {
  sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The copy leaves out the terminator; the zero fill above supplies it, so the path must be
  // shorter than sun_path.
  std::memcpy(address.sun_path, path.c_str(), path.size());
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  if (listening) {
    EXPECT_EQ(::listen(fd, 1), 0);
    return fd;
  }
  ::close(fd);
  // Closing a bound socket leaves its name in the file system, which is what makes it stale; there
  // is no descriptor for the caller to close.
  return -1;
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

TEST(OfficeSocketsTest, OnlyNewSocketsThatNobodyListensOnAreRemoved) {
  // The random number keeps the names of concurrent runs apart.
  const std::string prefix = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_SingleOfficeIPC_kvconverttest" +
                             std::to_string(std::random_device()()) + "-";
  const std::string older = prefix + "older", stale = prefix + "stale", live = prefix + "live";
  BindSocket(older, false);
  // The older socket is as dead as the stale one, so only its place in this list can spare it.
  const std::vector<std::string> before = OfficeSockets();
  EXPECT_TRUE(Contains(before, older));
  BindSocket(stale, false);
  // The descriptor stays open until the checks are done, or this socket would be stale too.
  int liveFd = BindSocket(live, true);
  WriteFile(prefix + "file", "not a socket");

  RemoveStaleOfficeSockets(before);
  EXPECT_FALSE(FileExists(stale));
  EXPECT_TRUE(FileExists(live));
  EXPECT_TRUE(FileExists(older));
  EXPECT_TRUE(FileExists(prefix + "file"));

  ::close(liveFd);
  // Closing the live socket does not remove its name either.
  for (const std::string& path : {older, live, prefix + "file"}) ::unlink(path.c_str());
}

}  // namespace
