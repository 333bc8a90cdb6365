#pragma once
// CSystemInfo: the texts of the error report about the machine: the operating
// system and its memory.

#include <cstdint>
#include <string>
#include <string_view>

class CSystemInfo {
 public:
  // Memory figures in bytes.
  struct Memory {
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalSwap = 0;
    std::uint64_t freeSwap = 0;
  };

  CSystemInfo() = default;
  virtual ~CSystemInfo() = default;

  // The system's name (PRETTY_NAME of /etc/os-release, else the kernel's
  // name and release) and build (the kernel release). "Unknown" and an empty
  // build when the system does not tell.
  void GetOSInfo(std::string& name, std::string& build) const;
  // Three lines, each ending in "\r\n": the share of memory in use, the
  // physical memory and the virtual memory (physical plus swap), in "Mb".
  std::string GetMemoryInfo() const;

  // PRETTY_NAME of an os-release text, unquoted; "" when it has none.
  static std::string PrettyName(std::string_view osRelease);
  // The figures of a /proc/meminfo text (MemTotal, MemAvailable, SwapTotal, SwapFree).
  static Memory ParseMemInfo(std::string_view memInfo);
  static std::string FormatMemoryInfo(const Memory& memory);
};
