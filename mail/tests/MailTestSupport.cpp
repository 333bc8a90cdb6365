/*
 * Gives the mail tests a registered library, objects made through COM, error texts, small file
 * helpers and loopback ports. MailTest::SetUp registers the library before each test body, which
 * NewPop and NewSmtp depend on. The file and port helpers need no fixture, so the test servers use
 * them too.
 */
#include "MailTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"

void RegisterMailLibrary() {
  // Static, so the private registry outlasts the single test that happens to create it.
  static RegistryScope registry;
  static bool registered = false;
  if (registered) return;
  RegisterLibrary(KVMAIL_PATH);
  // Stays false after a fatal failure, so the next test tries the registration again.
  registered = !::testing::Test::HasFatalFailure();
}

void MailTest::SetUp() { RegisterMailLibrary(); }

ComPtr<IMailPop> MailTest::NewPop() {
  ComPtr<IMailPop> pop;
  EXPECT_EQ(CreateInstance(CLSID_MailPopObj, &pop), S_OK);
  return pop;
}

ComPtr<IMailSmtp> MailTest::NewSmtp() {
  ComPtr<IMailSmtp> smtp;
  EXPECT_EQ(CreateInstance(CLSID_MailSmtpObj, &smtp), S_OK);
  return smtp;
}

std::string LastErrorText() {
  ComPtr<IErrorInfo> info;
  // GetErrorInfo takes the object from the thread, so a second call for the same failure finds
  // none.
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info) return "(no error info)";
  Bstr description;
  info->GetDescription(&description);
  return description.str();
}

MailError LastErrorKind() { return static_cast<MailError>(ComError(E_FAIL).Kind()); }

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as "".
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
  ASSERT_TRUE(out.good()) << path;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With the error code a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, which lets the kernel choose a free one; getsockname then tells
  // which.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

bool WaitForPort(int port) {
  // 300 attempts with 50 ms between them make the 15 s, as a closed loopback port normally refuses
  // at once. Each attempt takes a new socket, since one whose connect failed cannot be reused
  // portably.
  for (int attempt = 0; attempt < 300; ++attempt) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool open = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (open) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string TestData(const std::string& name) { return std::string(MAIL_TEST_DATA) + "/" + name; }
