/*
 * Starts a program with fork and exec, optionally with pipes on its standard streams, and collects
 * its output and exit status. The constructor does the starting; afterwards a caller either talks
 * to the running child with ReadLine and Wait, or calls Finish, which moves all pipe contents
 * through Exchange and then reaps the child. Waiting goes through Reap, which records the end in
 * ended_ and status_ so that an ended child is not waited for again.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace {

using registry::UniqueFd;
using Stream = ProgramOptions::Stream;

// "NAME=value" for this process's environment with the additions on top.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& additions) {
  // Keying by name makes an addition replace an inherited variable, so that the child does not get
  // two entries for one name.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : additions) variables[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into the strings of `words`, which must therefore stay alive and unchanged
// until exec has used them.
std::vector<char*> NullTerminated(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A pipe whose ends are closed on exec; [0] reads, [1] writes.
std::pair<UniqueFd, UniqueFd> Pipe() {
  int ends[2] = {-1, -1};
  EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0) << std::strerror(errno);
  return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// Reads what is there into `text`; false at the end of the stream.
bool ReadSome(int fd, std::string& text) {
  char buffer[4096];
  const ssize_t count = ::read(fd, buffer, sizeof buffer);
  if (count > 0) text.append(buffer, static_cast<std::size_t>(count));
  // An interrupted or not yet ready read counts as still open; only a real end or another error
  // makes the caller close the stream.
  return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// A program that closed its standard input early must not end the test
// program with SIGPIPE: the signal is held back while input is written and
// dropped if it came.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeld() {
    // The zero time-out takes only a signal already pending. This must happen before the old mask
    // returns, or the pending SIGPIPE would be delivered then.
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
};

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, ProgramOptions options) : options_(std::move(options)) {
  Start(std::move(arguments));
}

ChildProcess::~ChildProcess() {
  // After a failed fork pid_ is -1, and kill with that value would signal every process this one
  // may signal.
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGTERM);
    Wait();
  }
}

void ChildProcess::Start(std::vector<std::string> arguments) {
  EXPECT_FALSE(arguments.empty());
  if (arguments.empty()) return;
  std::vector<std::string> environment = EnvironmentWith(options_.environment);
  std::vector<char*> argv = NullTerminated(arguments);
  std::vector<char*> envp = NullTerminated(environment);

  std::pair<UniqueFd, UniqueFd> input, output, errors;
  if (options_.input) input = Pipe();
  // Errors sent with the output need this pipe even when standard output itself is inherited; the
  // captured output then holds only the errors.
  if (options_.output == Stream::Capture || options_.errors == Stream::WithOutput) output = Pipe();
  if (options_.errors == Stream::Capture) errors = Pipe();
  const int errorsTo = options_.errors == Stream::WithOutput ? output.second.get() : errors.second.get();

  // Taken before the fork so the child can notice a parent that died before prctl took effect, in
  // which case no death signal would come.
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls from here to exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    // dup2 leaves close-on-exec off on the copy, so the standard streams survive exec while the
    // original pipe ends vanish.
    if (input.first) ::dup2(input.first.get(), STDIN_FILENO);
    if (options_.output == Stream::Capture) ::dup2(output.second.get(), STDOUT_FILENO);
    if (errorsTo >= 0) ::dup2(errorsTo, STDERR_FILENO);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  EXPECT_GT(pid_, 0) << "cannot start " << arguments[0] << ": " << std::strerror(errno);
  // Only this side's ends are kept. The child's ends must close here when the pairs go out of
  // scope, or reading would not reach the end of the stream.
  input_ = std::move(input.second);
  output_ = std::move(output.first);
  errors_ = std::move(errors.first);
}

// Reading byte by byte takes nothing beyond the newline, so the rest stays in the pipe for the
// next ReadLine or for Finish.
std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  while (output_ && ::read(output_.get(), &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// With WNOHANG this returns 0 while the child runs, leaving ended_ and status_ alone. A child
// ended by a signal gets status -1.
int ChildProcess::Reap(int options) {
  int status = 0;
  pid_t reaped;
  while ((reaped = ::waitpid(pid_, &status, options)) < 0 && errno == EINTR) {
  }
  if (reaped == pid_) {
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return reaped;
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  if (!ended_) Reap(0);
  return status_;
}

// All streams are served in one poll loop, because a child blocked on a full output pipe would
// stop reading its input, and writing that first could wait forever.
bool ChildProcess::Exchange(ProgramResult& result, std::chrono::steady_clock::time_point deadline) {
  const std::string input = options_.input.value_or("");
  std::size_t written = 0;
  if (input_) ::fcntl(input_.get(), F_SETFL, O_NONBLOCK);
  // Closing at once gives the child an immediate end of input when there is nothing to write.
  if (input_ && input.empty()) input_.Close();
  while (input_ || output_ || errors_) {
    // poll skips negative descriptors and sets their revents to 0, which is how closed or
    // uncaptured streams drop out.
    pollfd fds[3] = {{input_.get(), POLLOUT, 0}, {output_.get(), POLLIN, 0}, {errors_.get(), POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is cut to whole milliseconds, so 0.6 ms counts as 0 and ends the exchange.
    if (left.count() <= 0) return false;
    if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    if (fds[0].revents != 0) {
      const ssize_t count = ::write(input_.get(), input.data() + written, input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      // A child that stopped reading (EPIPE) merely ends the input and its output is still
      // collected; after the last byte, closing signals end of input.
      if ((count < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) input_.Close();
    }
    // Any event counts, not just POLLIN: a hang-up may arrive alone, and only a read returning 0
    // then closes the stream.
    if (fds[1].revents != 0 && !ReadSome(output_.get(), result.output)) output_.Close();
    if (fds[2].revents != 0 && !ReadSome(errors_.get(), result.errors)) errors_.Close();
  }
  return true;
}

ProgramResult ChildProcess::Finish() {
  ProgramResult result;
  if (pid_ <= 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + options_.timeout;
  {
    SigpipeHeld held;
    result.timedOut = !Exchange(result, deadline);
  }
  // A child may close its streams and go on running, so its exit is polled every 10 ms against the
  // same deadline.
  while (!result.timedOut && !ended_ && Reap(WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
    } else {
      ::usleep(10'000);
    }
  }
  if (result.timedOut && !ended_) {
    ::kill(pid_, SIGKILL);
    Reap(0);
    // The child may have exited normally just before the kill; the reset discards that status.
    status_ = -1;
  }
  result.exitCode = status_;
  return result;
}

ProgramResult RunProgram(std::vector<std::string> arguments, ProgramOptions options) {
  ChildProcess program(std::move(arguments), std::move(options));
  return program.Finish();
}
