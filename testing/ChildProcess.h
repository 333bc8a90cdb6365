#pragma once
// A program a test starts: an argument vector handed to exec, never a shell
// (arguments[0] is looked up on PATH unless it holds a '/'), with this
// process's environment and the test's additions. Either kept running and
// ended later (Wait, or SIGTERM when the object goes) or run to its end
// (Finish, RunProgram). The program also gets SIGTERM when the test program
// goes, even if it crashed.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "registry/UniqueFd.h"

struct ProgramOptions {
  // Where a standard stream goes: the test program's own, a pipe of ours, or
  // (standard error only) the same pipe as standard output, interleaved.
  enum class Stream { Inherit, Capture, WithOutput };

  // Variables set on top of this process's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Given, standard input is a pipe that Finish writes this into and closes;
  // otherwise the test program's own standard input is inherited.
  std::optional<std::string> input;
  Stream output = Stream::Inherit;
  Stream errors = Stream::Inherit;
  // How long Finish lets the program run before it is killed.
  std::chrono::milliseconds timeout{std::chrono::minutes(2)};
};

struct ProgramResult {
  int exitCode = -1;      // -1 when it did not exit by itself
  bool timedOut = false;  // killed at the end of the time-out
  std::string output;     // captured standard output (with errors, if they go there)
  std::string errors;     // captured standard error
};

class ChildProcess {
 public:
  // Starts the program. Fails the running test when it cannot be started;
  // a program that is not found exits with 127.
  explicit ChildProcess(std::vector<std::string> arguments, ProgramOptions options = {});
  // Sends SIGTERM, unless it has ended, and waits for it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next line of captured standard output, without its newline ("" at
  // its end).
  std::string ReadLine();
  // Waits for the program's end; its exit status (-1 if killed).
  int Wait();
  // Writes the input, reads the captured streams to their end and waits for
  // the program; kills it (SIGKILL) when the time-out runs out first.
  ProgramResult Finish();

 private:
  void Start(std::vector<std::string> arguments);
  // Moves the pipes' contents until all are closed; false at the deadline.
  bool Exchange(ProgramResult& result, std::chrono::steady_clock::time_point deadline);
  int Reap(int options);

  ProgramOptions options_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = -1;
  registry::UniqueFd input_;
  registry::UniqueFd output_;
  registry::UniqueFd errors_;
};

// Runs a program to its end (see ChildProcess::Finish).
ProgramResult RunProgram(std::vector<std::string> arguments, ProgramOptions options = {});
