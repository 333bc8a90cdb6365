#pragma once
// CModuleFile: where a module of this installation is, and when it was
// built. The build date is the file's modification time: the linker writes
// the file on every build and installing copies the time with it, so it is
// the date of the very file that runs, with nothing to keep in step by hand.

#include <optional>
#include <string>

#include "com/Com.h"

class CModuleFile {
 public:
  // The running program's file; nullopt when the system does not say.
  static std::optional<std::string> RunningProgram();
  // The library file registered for `clsid` (what object creation loads);
  // nullopt when the class is not registered.
  static std::optional<std::string> RegisteredLibrary(REFCLSID clsid);
  // The file's modification date as "MM/DD/YY" in local time; nullopt when
  // the file cannot be read.
  static std::optional<std::string> BuildDate(const std::string& path);
  // `version` with the date after its "Last build on " replaced by `date`;
  // a text without that part is returned as it is.
  static std::string WithBuildDate(const std::string& version, const std::string& date);
  // The name of the file, without its folder.
  static std::string FileName(const std::string& path);
};
