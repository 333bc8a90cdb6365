#pragma once
// Runs a program to its end and collects what it wrote.

#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// arguments[0] is the program's path; no shell is involved.
ProgramResult RunProgram(const std::vector<std::string>& arguments);
