#pragma once
// A stand-in for the desktop's xdg-open, first on PATH while the object
// lives: it opens nothing and records each call's arguments, one line per
// call, each argument in brackets.

#include <string>

#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

class DesktopOpenerStandIn {
 public:
  DesktopOpenerStandIn();

  // What it was asked to open so far: "[argument]\n" per call.
  std::string Calls() const;

 private:
  TemporaryFolder folder_;
  std::string log_;
  EnvironmentScope path_;
  EnvironmentScope logPath_;
};
