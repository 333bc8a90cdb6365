/*
 * Checks the names and the failure text that CKnownServers::List gives for a temporary folder of
 * Unix sockets, service files and instance folders. The tests set the fields of a CKnownServers
 * themselves instead of calling FromEnvironment(), then compare the whole list, so order and
 * duplicates count too.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dmo/KnownServers.h"
#include "testing/TemporaryFolder.h"

namespace {

// A listening Unix socket at `path`, as a server's socket file; closed (the
// file stays) when the object goes.
class SocketFile {
 public:
  explicit SocketFile(const std::string& path) : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed, so copying at most one byte less than sun_path holds keeps its
    // terminating zero.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket file at the path.
    EXPECT_EQ(::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~SocketFile() { ::close(descriptor_); }

 private:
  int descriptor_;
};

class KnownServersTest : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) {
    const std::string path = folder_.Join(name);
    std::filesystem::create_directories(path);
    return path;
  }
  void Socket(const std::string& folder, const std::string& port) {
    // The port is part of the file name: port 5433 gives ".s.PGSQL.5433".
    sockets_.push_back(std::make_unique<SocketFile>(folder + "/.s.PGSQL." + port));
  }
  std::string File(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written before the
    // path is returned.
    std::ofstream(folder_.Join(name)) << text;
    return folder_.Join(name);
  }

  TemporaryFolder folder_{"kvdmo"};
  // Declared after folder_ and so destroyed before it: the sockets close while their folder object
  // still exists.
  std::vector<std::unique_ptr<SocketFile>> sockets_;
};

TEST_F(KnownServersTest, ListsEachServerOnceInOrder) {
  CKnownServers known;
  known.privateInstanceFolder = Folder("instance");
  Socket(known.privateInstanceFolder, "5432");
  const std::string sockets = Folder("run");
  Socket(sockets, "5433");
  Socket(sockets, "5432");
  File(sockets + "/.s.PGSQL.5434", "not a socket");
  File(sockets + "/.s.PGSQL.5432.lock", "a lock file");
  known.socketFolders = {sockets, folder_.Join("no such folder")};
  known.serviceFiles = {
      File("user.conf", "[agency]\nhost=db.agency.example\nport=5433\n[home]\nhost=" + known.privateInstanceFolder +
                            "\n[plain]\nhost=pg.example\nport=5432\n[default socket]\ndbname=x\n"),
      folder_.Join("missing.conf"),
      File("system.conf",
           "[again]\nhost=db.agency.example\nport=5433\n[two hosts]\nhost=a.example,b.example\nport=7,8\n"),
  };
  known.recordedServer = "db.agency.example,5433";

  std::string failures;
  // "[home]" repeats the instance folder, and "[again]" and the recorded server repeat
  // "db.agency.example,5433", so they add nothing. Port 5432 is left off, "[two hosts]" gives its
  // first host and port, and "[default socket]" has no host to list.
  EXPECT_EQ(known.List(&failures), (std::vector<std::string>{known.privateInstanceFolder, "db.agency.example,5433",
                                                             "pg.example", "a.example,7", sockets, sockets + ",5433"}));
  EXPECT_EQ(failures, "");
}

TEST_F(KnownServersTest, APrivateInstanceIsListedWhenItsClusterExistsEvenStopped) {
  CKnownServers known;
  known.privateInstanceFolder = Folder("stopped");
  std::string failures;
  // The folder alone, with neither a socket nor a cluster in it, is not enough.
  EXPECT_TRUE(known.List(&failures).empty());
  Folder("stopped/data");
  File("stopped/data/PG_VERSION", "15\n");
  EXPECT_EQ(known.List(&failures), std::vector<std::string>{known.privateInstanceFolder});
}

TEST_F(KnownServersTest, AServiceFileThatCannotBeReadIsReportedAndTheRestListed) {
  CKnownServers known;
  known.serviceFiles = {Folder("a folder"), File("system.conf", "[s]\nhost=s.example\n")};
  known.recordedServer = "recorded.example";
  std::string failures;
  EXPECT_EQ(known.List(&failures), (std::vector<std::string>{"s.example", "recorded.example"}));
  EXPECT_EQ(failures, "Cannot read the service file " + folder_.Join("a folder") + ".");
}

}  // namespace
