/*
 * Starts a program by fork and execvp, optionally with its standard output on a pipe, and collects
 * its exit status in Wait, which the destructor calls itself if nobody has.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

ChildProcess::ChildProcess(std::vector<std::string> arguments, bool captureOutput) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (captureOutput) {
    // Close-on-exec keeps both pipe ends out of the started program; the copy dup2 makes as
    // standard output stays open.
    EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The child goes when the test program goes, even if the test crashed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would come; a changed parent id shows
    // that.
    if (getppid() != parent) _exit(127);
    if (captureOutput) dup2(pipeEnds[1], STDOUT_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (captureOutput) {
    // While the parent held a write end, ReadLine would never see the end of the output.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }
  EXPECT_GT(pid_, 0) << "cannot start " << arguments[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGTERM);
    Wait();
  }
  if (output_ >= 0) close(output_);
}

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  while (output_ >= 0 && read(output_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(std::vector<std::string> arguments) {
  ChildProcess child(std::move(arguments));
  return child.Wait();
}
