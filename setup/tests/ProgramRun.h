#pragma once
// Runs one of the built setup programs for a test, with text on its standard
// input, and collects what it wrote to standard error.

#include <string>
#include <vector>

struct ProgramRun {
  int exitCode = -1;
  std::string errors;
};

ProgramRun RunSetupProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& input = "");
