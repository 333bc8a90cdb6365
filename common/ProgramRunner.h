#pragma once
// Runs an external program (a converter, a database tool) the one safe way this system knows
// (safe form 2): an argument vector handed to execve, never a shell; a
// working folder of the caller's (a private one); a small fixed environment;
// standard input from /dev/null; a time limit, a limit on the bytes it may
// write and a limit on its address space; its own process group, which is
// killed whole when the program ends, hangs or writes too much, so that
// nothing it started is left running.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvsys {

struct ProgramLimits {
  // Wall-clock time the program may take, from start to exit.
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  // Bytes the program may write to standard output, and the size of any one
  // file it writes (RLIMIT_FSIZE).
  std::size_t maxOutputBytes = std::size_t{32} << 20;
  // Address space of the program and of each process it starts
  // (RLIMIT_AS). The converters need less than 40 MiB on large resumes; a
  // hostile document that makes one swell fails at this size instead of
  // taking the machine's memory.
  std::size_t maxAddressSpaceBytes = std::size_t{512} << 20;

  // Either size limit set to this means none.
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
};

struct ProgramCall {
  // arguments[0] is the program: a name looked up on PATH, or a path.
  std::vector<std::string> arguments;
  // The folder the program runs in; it is also its HOME and TMPDIR.
  std::string workingFolder;
  // Variables set on top of the fixed environment (PATH, HOME, TMPDIR, LANG, LC_ALL).
  std::vector<std::pair<std::string, std::string>> environment;
};

enum class RunOutcome {
  Exited,          // ended by itself: see exitCode
  Signalled,       // killed by a signal of its own doing (a crash): see signal
  TimedOut,        // still running when the time limit ran out; killed
  OutputTooLarge,  // wrote more than maxOutputBytes; killed
  OutOfMemory,     // failed, out of memory under its address-space limit (see RunProgram)
  NotStarted,      // could not be started: see startError
};

struct RunResult {
  RunOutcome outcome = RunOutcome::NotStarted;
  int exitCode = -1;
  int signal = 0;
  int startError = 0;  // errno of the failed start
  std::string output;  // standard output (at most maxOutputBytes)
  std::string errors;  // the start of standard error
  std::chrono::milliseconds elapsed{0};
  // The address-space limit it ran under, for Describe.
  std::size_t addressSpaceLimit = ProgramLimits::kNoLimit;

  bool Succeeded() const { return outcome == RunOutcome::Exited && exitCode == 0; }
  // "antiword: exit code 1 (…first line of its errors…)", for error texts.
  std::string Describe(std::string_view program) const;
};

// Runs the program and waits for it; never throws for the program's faults.
// A program that meets its address-space limit sees an allocation fail and
// ends (an error exit, an abort). The kernel does not say so, but the program
// does: one that failed under a limit and whose error output says it ran out
// of memory (in the words of the C library, the C++ runtime, the dynamic
// loader or its own) is reported as OutOfMemory.
// When this returns, the program and every process of its group are gone.
RunResult RunProgram(const ProgramCall& call, const ProgramLimits& limits);

// A program started to answer many requests one after another (a helper its
// caller keeps): its standard input and output are one end of a socket pair
// whose other end is `channel`; its standard error comes on `errors`. It
// starts as RunProgram starts one (its own process group, killed when the
// starting thread ends, the fixed environment, the output and address-space
// limits; the time limit is the caller's to keep). The caller owns both
// descriptors (close-on-exec) and ends the program with StopProgram.
struct ServingProgram {
  pid_t pid = -1;
  int channel = -1;
  int errors = -1;
  int startError = 0;  // errno of a failed start (pid -1)
};
ServingProgram StartServingProgram(const ProgramCall& call, const ProgramLimits& limits);

// Kills the program's whole group, reaps it and waits until every process of
// the group has ended; its wait status.
int StopProgram(pid_t pid);

// True when a program's error output says it ran out of memory (see RunProgram).
bool SaysOutOfMemory(std::string_view errors);

// Full path of the executable `name` found on this process's PATH (a name
// holding '/' is taken as a path), or nullopt when there is none.
std::optional<std::string> FindProgram(std::string_view name);

}  // namespace kvsys
