/*
 * Starts a program with posix_spawn, gathers both its output streams through one pipe and then
 * takes its exit code. The pipe is drained before waitpid, because a child that fills it blocks
 * until someone reads, and waiting first could then never return. A failure to create the pipe,
 * start the program or wait for it surfaces as std::system_error.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "registry/UniqueFd.h"

extern char** environ;

namespace {

using registry::UniqueFd;

// The code is a parameter because posix_spawn returns its error, while the other callers pass
// errno.
[[noreturn]] void ThrowSystemError(int code, const char* what) {
  throw std::system_error(code, std::generic_category(), what);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      // A count of 0 means no write end is open any longer; an error other than EINTR also ends
      // the loop with the text read so far.
      return text;
    }
  }
}

int WaitForExit(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) ThrowSystemError(errno, "waitpid");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the program with standard output and standard error on `writeEnd`.
pid_t Spawn(const std::vector<std::string>& arguments, int writeEnd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates lack the close-on-exec flag, so they outlive the exec while the O_CLOEXEC pipe
  // descriptors close.
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDERR_FILENO);

  std::vector<char*> argv;
  // These pointers borrow from `arguments`, which outlives the call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int error = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) ThrowSystemError(error, "posix_spawn");
  return child;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) ThrowSystemError(errno, "pipe2");
  UniqueFd readEnd(pipeFds[0]);
  UniqueFd writeEnd(pipeFds[1]);

  const pid_t child = Spawn(arguments, writeEnd.get());
  // Our copy of the write end must go, or the read below never sees the end.
  writeEnd.Close();

  ProgramResult result;
  result.output = ReadAll(readEnd.get());
  result.exitCode = WaitForExit(child);
  return result;
}
