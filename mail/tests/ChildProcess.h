#pragma once
// A program the test starts (argument vector, no shell) and ends by its
// process id when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts the program; with `captureOutput`, its standard output can be read
  // line by line. Fails the test when it cannot be started.
  explicit ChildProcess(std::vector<std::string> arguments, bool captureOutput = false);
  // Sends SIGTERM and waits for the process.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next line of standard output ("" at its end).
  std::string ReadLine();
  // Waits for the program's end and returns its exit status (-1 if killed).
  int Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;
};

// Runs a program to its end; its exit status.
int RunProgram(std::vector<std::string> arguments);
