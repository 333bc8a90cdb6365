/*
 * Writes an executable shell script named xdg-open and puts its folder first on PATH; the script
 * appends its arguments to the log that Calls reads back.
 */
#include "testing/DesktopOpenerStandIn.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string WriteScript(const TemporaryFolder& folder) {
  const std::string script = folder.Join("xdg-open");
  std::ofstream(script) << "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$KV_FAKE_OPEN_LOG\"\necho >> \"$KV_FAKE_OPEN_LOG\"\n";
  chmod(script.c_str(), 0755);
  return folder.path();
}

}  // namespace

// Member order matters: folder_ must exist before the others use it.
DesktopOpenerStandIn::DesktopOpenerStandIn()
    : folder_("kvopener"),
      log_(folder_.Join("calls.log")),
      path_("PATH", WriteScript(folder_) + ":" + std::getenv("PATH")),
      logPath_("KV_FAKE_OPEN_LOG", log_) {}

std::string DesktopOpenerStandIn::Calls() const {
  std::ifstream in(log_);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
