#pragma once
// What every mail test needs: a private registry with KVmail registered, a
// temporary folder of its own, and short ways to read files and failure texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/KVmail.h"
#include "testing/TemporaryFolder.h"

// Registers KVmail, once per test program, in a registry file of its own (KV_REGISTRY).
void RegisterMailLibrary();

// Base fixture: a temporary folder, and the library registered.
class MailTest : public ::testing::Test {
 protected:
  void SetUp() override;
  ComPtr<IMailPop> NewPop();
  ComPtr<IMailSmtp> NewSmtp();

  TemporaryFolder folder_;
};

// The description the last failing call left in this thread's error object.
std::string LastErrorText();
// The kind of failure (MailError) that error object names; takes the object.
MailError LastErrorKind();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);
// Names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// A loopback TCP port that was free a moment ago.
int FreePort();
// Waits (up to 15 s) until something accepts connections on the loopback port.
bool WaitForPort(int port);

// The port as IMailPop/IMailSmtp take it (ports above 32767 wrap to negative).
inline SHORT PortArg(int port) { return static_cast<SHORT>(static_cast<USHORT>(port)); }

// The folder of the test data files.
std::string TestData(const std::string& name);
