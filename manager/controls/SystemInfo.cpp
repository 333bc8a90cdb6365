/*
 * Builds the operating system and memory texts from uname, /etc/os-release and /proc/meminfo. The
 * two Get methods read the live sources and hand the text to static parsers, which share one line
 * walker that splits each line into key and value; the memory figures then pass through a
 * formatter. A source that cannot be read ends in default values, not in an error.
 */
#include "manager/controls/SystemInfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const char* path) {
  // A file that cannot be opened gives an empty text, in which the parsers find no keys.
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each line of a "key=value" or "Key: value" text, as (key, rest of line).
template <class Visit>
void ForEachLine(std::string_view text, char separator, Visit visit) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::size_t at = line.find(separator);
    // The split is at the first separator, so a value may hold further ones; a line without any is
    // skipped.
    if (at != std::string_view::npos) visit(line.substr(0, at), line.substr(at + 1));
    // A last line without a newline must stop here: npos + 1 wraps to 0, so nothing would be
    // removed and the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::uint64_t KilobytesOf(std::string_view value) {
  std::size_t start = value.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::uint64_t kilobytes = 0;
  // from_chars skips no blanks, hence start, and it stops at the unit: "  16384 kB" reads 16384
  // and gives 16777216 bytes. Without digits the result stays 0.
  std::from_chars(value.data() + start, value.data() + value.size(), kilobytes);
  return kilobytes * 1024;
}

long Megabytes(std::uint64_t bytes) { return static_cast<long>(bytes >> 20); }

}  // namespace

void CSystemInfo::GetOSInfo(std::string& name, std::string& build) const {
  name = "Unknown";
  build.clear();
  utsname system{};
  bool known = uname(&system) == 0;
  if (known) build = system.release;
  std::string pretty = PrettyName(ReadFile("/etc/os-release"));
  if (!pretty.empty())
    name = pretty;
  else if (known)
    name = std::string(system.sysname) + " " + system.release;
}

std::string CSystemInfo::GetMemoryInfo() const { return FormatMemoryInfo(ParseMemInfo(ReadFile("/proc/meminfo"))); }

std::string CSystemInfo::PrettyName(std::string_view osRelease) {
  std::string name;
  ForEachLine(osRelease, '=', [&](std::string_view key, std::string_view value) {
    if (key != "PRETTY_NAME") return;
    // The size check keeps a lone quote, which is its own front and back, from making size() - 2
    // wrap.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    name = value;
  });
  return name;
}

CSystemInfo::Memory CSystemInfo::ParseMemInfo(std::string_view memInfo) {
  Memory memory;
  ForEachLine(memInfo, ':', [&](std::string_view key, std::string_view value) {
    if (key == "MemTotal") memory.totalPhysical = KilobytesOf(value);
    if (key == "MemAvailable") memory.availablePhysical = KilobytesOf(value);
    if (key == "SwapTotal") memory.totalSwap = KilobytesOf(value);
    if (key == "SwapFree") memory.freeSwap = KilobytesOf(value);
  });
  return memory;
}

std::string CSystemInfo::FormatMemoryInfo(const Memory& memory) {
  long load = 0;
  // The guard avoids a division by zero and an unsigned wrap; the load then stays 0. With 8000
  // total and 2000 available it is 6000 * 100 / 8000 = 75.
  if (memory.totalPhysical > 0 && memory.availablePhysical <= memory.totalPhysical)
    load = static_cast<long>((memory.totalPhysical - memory.availablePhysical) * 100 / memory.totalPhysical);
  char text[400];
  std::snprintf(text, sizeof text,
                "%ld percent of memory is in use.\r\n"
                "Total physical memory, %s: %ld (free: %ld)\r\n"
                "Total virtual memory, %s: %ld (free: %ld)\r\n",
                load, "Mb", Megabytes(memory.totalPhysical), Megabytes(memory.availablePhysical), "Mb",
                Megabytes(memory.totalPhysical + memory.totalSwap),
                Megabytes(memory.availablePhysical + memory.freeSwap));
  return text;
}
