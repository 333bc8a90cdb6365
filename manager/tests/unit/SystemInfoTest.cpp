/*
 * Checks how CSystemInfo reads and words facts about the machine. The parsing and formatting
 * helpers get fixed texts with exact results, while the last test asks the running system and can
 * only check the shape of the answer.
 */
#include <gtest/gtest.h>

#include <regex>

#include "manager/controls/SystemInfo.h"

namespace {

TEST(SystemInfoTest, PrettyNameIsTakenUnquoted) {
  struct Case {
    const char* osRelease;
    const char* name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Alpine Linux v3.19'", "Alpine Linux v3.19"},
      {"PRETTY_NAME=Gentoo", "Gentoo"},
      {"NAME=Debian\nPRETTY_NAMES=\"x\"\n", ""},
      {"", ""},
  };
  // The key has to match up to the equals sign, so PRETTY_NAMES is not taken, and either kind of
  // quote around the value is removed.
  for (const auto& c : cases) EXPECT_EQ(CSystemInfo::PrettyName(c.osRelease), c.name) << c.osRelease;
}

TEST(SystemInfoTest, MemoryLinesInMegabytes) {
  // 8 GiB of memory with 2 GiB available (75 % in use), 1 GiB of swap with 512 MiB free.
  auto memory = CSystemInfo::ParseMemInfo(
      "MemTotal:        8388608 kB\n"
      "MemFree:          100000 kB\n"
      "MemAvailable:    2097152 kB\n"
      "SwapTotal:       1048576 kB\n"
      "SwapFree:         524288 kB\n");
  // Free memory comes from MemAvailable, not MemFree: (8192 - 2048) / 8192 is 75 percent. The
  // virtual lines add swap to memory: 8192 + 1024 = 9216 and 2048 + 512 = 2560.
  EXPECT_EQ(CSystemInfo::FormatMemoryInfo(memory),
            "75 percent of memory is in use.\r\n"
            "Total physical memory, Mb: 8192 (free: 2048)\r\n"
            "Total virtual memory, Mb: 9216 (free: 2560)\r\n");
  // With no values read the total is 0, and the percentage must come out as 0 without a division
  // by it.
  EXPECT_EQ(CSystemInfo::FormatMemoryInfo({}),
            "0 percent of memory is in use.\r\n"
            "Total physical memory, Mb: 0 (free: 0)\r\n"
            "Total virtual memory, Mb: 0 (free: 0)\r\n");
}

TEST(SystemInfoTest, ThisMachineHasANameABuildAndMemory) {
  std::string name = "x";
  std::string build = "x";
  CSystemInfo().GetOSInfo(name, build);
  EXPECT_NE(name, "Unknown");
  EXPECT_FALSE(build.empty());
  // The totals must start with a digit other than 0, so a failed reading of memory does not match,
  // while the free amounts may be 0.
  std::regex shape(
      "[0-9]{1,3} percent of memory is in use\\.\r\n"
      "Total physical memory, Mb: [1-9][0-9]* \\(free: [0-9]+\\)\r\n"
      "Total virtual memory, Mb: [1-9][0-9]* \\(free: [0-9]+\\)\r\n");
  std::string memory = CSystemInfo().GetMemoryInfo();
  EXPECT_TRUE(std::regex_match(memory, shape)) << memory;
}

}  // namespace
