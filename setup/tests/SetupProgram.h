#pragma once
// Runs one of the built setup programs as the installer does: its standard
// input gets `input` and then its end, and what it writes to standard error
// is collected.

#include <string>
#include <vector>

#include "testing/ChildProcess.h"

inline ProgramResult RunSetupProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& input = "") {
  std::vector<std::string> words{std::string(PROGRAM_FOLDER) + "/" + program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  ProgramOptions options;
  options.input = input;
  options.errors = ProgramOptions::Stream::Capture;
  return RunProgram(std::move(words), options);
}
