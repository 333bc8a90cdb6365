#include "common/ProgramRunner.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/Ascii.h"

namespace kvsys {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxErrorBytes = 4096;
constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~Fd() { Reset(); }

  int get() const { return fd_; }
  // Hands the descriptor over; this object no longer closes it.
  int Release() { return std::exchange(fd_, -1); }
  bool valid() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// A close-on-exec copy of `fd` numbered 3 or above, so that the child's dup2
// onto 0, 1 and 2 can never clobber one of its own sources.
Fd AboveStandardStreams(int fd) {
  if (fd < 0) return Fd();
  if (fd > 2) return Fd(fd);
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return Fd(moved);
}

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd = AboveStandardStreams(fds[0]);
  writeEnd = AboveStandardStreams(fds[1]);
  return readEnd.valid() && writeEnd.valid();
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> BuildEnvironment(const ProgramCall& call) {
  const char* path = std::getenv("PATH");
  std::vector<std::pair<std::string, std::string>> variables = {
      {"PATH", path && *path ? path : kDefaultPath},
      {"HOME", call.workingFolder},
      {"TMPDIR", call.workingFolder},
      {"LANG", "C.UTF-8"},
      {"LC_ALL", "C.UTF-8"},
  };
  for (const auto& [name, value] : call.environment) {
    bool replaced = false;
    for (auto& variable : variables) {
      if (variable.first == name) {
        variable.second = value;
        replaced = true;
      }
    }
    if (!replaced) variables.emplace_back(name, value);
  }
  std::vector<std::string> strings;
  strings.reserve(variables.size());
  for (const auto& [name, value] : variables) strings.push_back(name + "=" + value);
  return strings;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Everything the child needs, prepared before the start: between vfork and
// execve the child only makes system calls on what the plan holds.
struct ChildPlan {
  const char* program;
  char* const* argv;
  char* const* envp;
  const char* workingFolder;
  int input, output, errors, status;
  rlim_t maxFileBytes;
  rlim_t maxAddressSpace;
  pid_t parent;
};

[[noreturn]] void FailInChild(int statusFd, int error) {
  while (::write(statusFd, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

void CloseOtherDescriptors(int keep) {
  // close_range(2) where the kernel has it, a loop otherwise.
  if (::syscall(SYS_close_range, 3u, static_cast<unsigned>(keep - 1), 0u) == 0 &&
      ::syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0)
    return;
  struct rlimit files;
  long last = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                  ? static_cast<long>(files.rlim_cur)
                  : 4096;
  for (long fd = 3; fd < last; ++fd)
    if (fd != keep) ::close(static_cast<int>(fd));
}

[[noreturn]] void RunChild(const ChildPlan& plan) {
  // Its own process group, so that the whole tree can be killed at once.
  ::setpgid(0, 0);
  // Dies with the thread that started it; gone already means no parent to wait.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != plan.parent) ::_exit(127);

  if (::dup2(plan.input, 0) < 0 || ::dup2(plan.output, 1) < 0 || ::dup2(plan.errors, 2) < 0)
    FailInChild(plan.status, errno);
  if (::chdir(plan.workingFolder) != 0) FailInChild(plan.status, errno);

  struct rlimit noCore = {0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  struct rlimit fileSize = {plan.maxFileBytes, plan.maxFileBytes};
  ::setrlimit(RLIMIT_FSIZE, &fileSize);
  // Only the program is limited: execve gives it an address space of its
  // own, and the caller (with a sanitiser's large reserved ranges) keeps its.
  struct rlimit addressSpace = {plan.maxAddressSpace, plan.maxAddressSpace};
  ::setrlimit(RLIMIT_AS, &addressSpace);

  // Default dispositions, then no blocked signal, whatever the parent set:
  // every signal stays blocked until no handler of the parent is left.
  struct sigaction defaults;
  std::memset(&defaults, 0, sizeof defaults);
  defaults.sa_handler = SIG_DFL;
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) ::sigaction(signalNumber, &defaults, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  CloseOtherDescriptors(plan.status);
  ::execve(plan.program, plan.argv, plan.envp);
  FailInChild(plan.status, errno);
}

// Starts the child without copying this process's address space (a fork
// of the server copies its page tables and makes each of its pages
// copy-on-write): vfork lends the child this memory and holds the calling
// thread until the child's execve or _exit, as posix_spawn does, which
// cannot set the limits and the death signal RunChild sets. Every signal is
// blocked meanwhile, so no handler of this process runs in the child.
__attribute__((noinline)) pid_t StartChild(const ChildPlan& plan) {
  sigset_t all, previous;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t pid = ::vfork();
  if (pid == 0) RunChild(plan);
  const int error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return pid;
}

int PidFdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

bool HasExited(pid_t pid) {
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
  return info.si_pid == pid;
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return status;
}

rlim_t AsResourceLimit(std::size_t bytes) {
  return bytes == ProgramLimits::kNoLimit ? RLIM_INFINITY : static_cast<rlim_t>(bytes);
}

// What programs write when an allocation fails: the C library's text for
// ENOMEM, the C++ runtime's exception, the dynamic loader's, the converters' own.
bool ErrorsSayOutOfMemory(std::string_view errors) {
  static constexpr std::string_view kTexts[] = {"out of memory", "cannot allocate memory", "bad_alloc",
                                                "failed to map segment", "memory exhausted"};
  const std::string lower = text::LowerAscii(errors);
  return std::any_of(std::begin(kTexts), std::end(kTexts),
                     [&](std::string_view words) { return lower.find(words) != std::string::npos; });
}

std::size_t ThreadCount(const char* pid) {
  char path[300];
  std::snprintf(path, sizeof path, "/proc/%.255s/task", pid);
  DIR* tasks = ::opendir(path);
  if (!tasks) return 0;
  std::size_t count = 0;
  while (dirent* entry = ::readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  ::closedir(tasks);
  return count;
}

// True while a process of the group has not ended (a zombie has ended once
// all its threads have).
bool GroupHasLiveMember(pid_t group) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  bool live = false;
  while (dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    char path[300];
    std::snprintf(path, sizeof path, "/proc/%.255s/stat", entry->d_name);
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char stat[512];
    ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) continue;
    stat[n] = '\0';
    // "pid (name) state ppid pgrp ...": the name may hold anything, so read from the last ')'.
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    int parent = 0, processGroup = 0;
    if (!close || std::sscanf(close + 1, " %c %d %d", &state, &parent, &processGroup) != 3 || processGroup != group)
      continue;
    // A zombie main thread whose other threads are still exiting still holds
    // the process's files.
    if ((state != 'Z' && state != 'X') || ThreadCount(entry->d_name) > 1) {
      live = true;
      break;
    }
  }
  ::closedir(proc);
  return live;
}

// Waits, at most `wait`, until every process of the killed group has ended,
// so that what they held (sockets, files) is released when this returns.
void AwaitGroupEnd(pid_t group, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  while (!(::kill(-group, 0) != 0 && errno == ESRCH) && GroupHasLiveMember(group) && Clock::now() < deadline)
    ::usleep(5000);
}

std::string Mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

std::string Seconds(std::chrono::milliseconds duration) {
  auto count = duration.count();
  if (count % 1000 == 0) return std::to_string(count / 1000) + " s";
  return std::to_string(count) + " ms";
}

}  // namespace

bool SaysOutOfMemory(std::string_view errors) { return ErrorsSayOutOfMemory(errors); }

ServingProgram StartServingProgram(const ProgramCall& call, const ProgramLimits& limits) {
  ServingProgram started;
  if (call.arguments.empty() || call.workingFolder.empty()) {
    started.startError = EINVAL;
    return started;
  }
  std::optional<std::string> program = FindProgram(call.arguments[0]);
  if (!program) {
    started.startError = ENOENT;
    return started;
  }
  std::vector<std::string> arguments = call.arguments;
  std::vector<std::string> environment = BuildEnvironment(call);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);

  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    started.startError = errno;
    return started;
  }
  Fd channel = AboveStandardStreams(ends[0]);
  Fd childEnd = AboveStandardStreams(ends[1]);
  Fd errorsRead, errorsWrite, statusRead, statusWrite;
  if (!channel.valid() || !childEnd.valid() || !MakePipe(errorsRead, errorsWrite) ||
      !MakePipe(statusRead, statusWrite)) {
    started.startError = errno ? errno : EMFILE;
    return started;
  }
  const ChildPlan plan{program->c_str(),
                       argv.data(),
                       envp.data(),
                       call.workingFolder.c_str(),
                       childEnd.get(),
                       childEnd.get(),
                       errorsWrite.get(),
                       statusWrite.get(),
                       AsResourceLimit(limits.maxOutputBytes),
                       AsResourceLimit(limits.maxAddressSpaceBytes),
                       ::getpid()};
  const pid_t pid = StartChild(plan);
  if (pid < 0) {
    started.startError = errno;
    return started;
  }
  childEnd.Reset();
  errorsWrite.Reset();
  statusWrite.Reset();
  int startError = 0;
  ssize_t got;
  while ((got = ::read(statusRead.get(), &startError, sizeof startError)) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof startError)) {
    StopProgram(pid);
    started.startError = startError;
    return started;
  }
  started.pid = pid;
  started.channel = channel.Release();
  started.errors = errorsRead.Release();
  return started;
}

int StopProgram(pid_t pid) {
  ::kill(-pid, SIGKILL);
  const int status = Reap(pid);
  AwaitGroupEnd(pid, std::chrono::seconds(5));
  return status;
}

std::optional<std::string> FindProgram(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    if (path.front() != '/') {
      char folder[4096];
      if (!::getcwd(folder, sizeof folder)) return std::nullopt;
      path = std::string(folder) + "/" + path;
    }
    if (IsExecutableFile(path)) return path;
    return std::nullopt;
  }
  const char* pathVariable = std::getenv("PATH");
  std::string_view folders = pathVariable && *pathVariable ? pathVariable : kDefaultPath;
  while (!folders.empty()) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry would mean the current folder: never searched.
    if (folder.empty() || folder.front() != '/') continue;
    std::string candidate = std::string(folder) + "/" + std::string(name);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string RunResult::Describe(std::string_view program) const {
  std::string text(program);
  switch (outcome) {
    case RunOutcome::Exited:
      text += ": exit code " + std::to_string(exitCode);
      break;
    case RunOutcome::Signalled:
      text += ": ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
      break;
    case RunOutcome::TimedOut:
      text += ": still running after " + Seconds(elapsed) + ", stopped";
      break;
    case RunOutcome::OutputTooLarge:
      text += ": wrote more than the output limit, stopped";
      break;
    case RunOutcome::OutOfMemory:
      text += ": ran out of memory at its limit of " + Mebibytes(addressSpaceLimit);
      break;
    case RunOutcome::NotStarted:
      text += ": could not be started (" + std::string(std::strerror(startError)) + ")";
      break;
  }
  std::string firstLine = errors.substr(0, errors.find('\n'));
  if (!firstLine.empty()) text += " [" + firstLine + "]";
  return text;
}

RunResult RunProgram(const ProgramCall& call, const ProgramLimits& limits) {
  RunResult result;
  result.addressSpaceLimit = limits.maxAddressSpaceBytes;
  const auto started = Clock::now();
  const auto deadline = started + limits.timeout;
  auto finish = [&]() -> RunResult {
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    return std::move(result);
  };

  if (call.arguments.empty() || call.workingFolder.empty()) {
    result.startError = EINVAL;
    return finish();
  }
  std::optional<std::string> program = FindProgram(call.arguments[0]);
  if (!program) {
    result.startError = ENOENT;
    return finish();
  }

  std::vector<std::string> arguments = call.arguments;
  std::vector<std::string> environment = BuildEnvironment(call);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);

  Fd input = AboveStandardStreams(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  Fd outputRead, outputWrite, errorsRead, errorsWrite, statusRead, statusWrite;
  if (!input.valid() || !MakePipe(outputRead, outputWrite) || !MakePipe(errorsRead, errorsWrite) ||
      !MakePipe(statusRead, statusWrite)) {
    result.startError = errno ? errno : EMFILE;
    return finish();
  }

  const ChildPlan plan{program->c_str(),
                       argv.data(),
                       envp.data(),
                       call.workingFolder.c_str(),
                       input.get(),
                       outputWrite.get(),
                       errorsWrite.get(),
                       statusWrite.get(),
                       AsResourceLimit(limits.maxOutputBytes),
                       AsResourceLimit(limits.maxAddressSpaceBytes),
                       ::getpid()};
  const pid_t pid = StartChild(plan);
  if (pid < 0) {
    result.startError = errno;
    return finish();
  }

  // The child made its group before this thread went on.
  input.Reset();
  outputWrite.Reset();
  errorsWrite.Reset();
  statusWrite.Reset();

  // The status pipe closes on a successful execve and carries errno otherwise.
  int startError = 0;
  ssize_t got;
  while ((got = ::read(statusRead.get(), &startError, sizeof startError)) < 0 && errno == EINTR) {
  }
  statusRead.Reset();
  if (got == static_cast<ssize_t>(sizeof startError)) {
    ::kill(-pid, SIGKILL);
    Reap(pid);
    result.startError = startError;
    return finish();
  }

  Fd pidFd(PidFdOpen(pid));
  ::fcntl(outputRead.get(), F_SETFL, O_NONBLOCK);
  ::fcntl(errorsRead.get(), F_SETFL, O_NONBLOCK);

  enum class Stop { None, Exited, TimedOut, TooMuchOutput };
  Stop stop = Stop::None;
  char buffer[65536];

  // Reads what is waiting on one pipe; closes it at its end.
  auto drain = [&](Fd& fd, bool isOutput) {
    for (;;) {
      ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n > 0) {
        std::string& sink = isOutput ? result.output : result.errors;
        std::size_t room = isOutput ? limits.maxOutputBytes : kMaxErrorBytes;
        std::size_t count = static_cast<std::size_t>(n);
        if (isOutput && sink.size() + count > room) {
          sink.append(buffer, room - sink.size());
          stop = Stop::TooMuchOutput;
          return;
        }
        if (sink.size() < room) sink.append(buffer, std::min(count, room - sink.size()));
        continue;
      }
      if (n == 0)
        fd.Reset();
      else if (errno == EINTR)
        continue;
      else if (errno != EAGAIN)
        fd.Reset();
      return;
    }
  };

  // Waits at most `wait` ms for the open pipes (and `alsoFd`, when not -1) and
  // reads what came; false when poll fails.
  auto pollPipes = [&](int alsoFd, int wait) {
    pollfd fds[3];
    nfds_t count = 0;
    if (outputRead.valid()) fds[count++] = {outputRead.get(), POLLIN, 0};
    if (errorsRead.valid()) fds[count++] = {errorsRead.get(), POLLIN, 0};
    if (alsoFd >= 0) fds[count++] = {alsoFd, POLLIN, 0};
    int ready = ::poll(fds, count, wait);
    if (ready < 0) return errno == EINTR;
    for (nfds_t i = 0; i < count && ready > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == outputRead.get())
        drain(outputRead, true);
      else if (fds[i].fd == errorsRead.get())
        drain(errorsRead, false);
    }
    return true;
  };

  while (stop == Stop::None) {
    auto now = Clock::now();
    if (now >= deadline) {
      stop = Stop::TimedOut;
      break;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    // Without a pidfd the exit is looked for every 20 ms.
    int wait = pidFd.valid() ? static_cast<int>(std::min<long long>(left, 60000))
                             : static_cast<int>(std::min<long long>(left, 20));
    if (!pollPipes(pidFd.valid() ? pidFd.get() : -1, wait)) break;
    if (stop == Stop::None && HasExited(pid)) stop = Stop::Exited;
  }

  // The leader is not reaped yet, so its pid still names the group: kill
  // whatever is left of it (helpers of a converter, or all on a time-out).
  ::kill(-pid, SIGKILL);
  // Take what the program wrote before it ended; the pipes close now that the
  // whole group is gone (a process that left the group is not waited for past
  // the deadline).
  while (stop == Stop::Exited && (outputRead.valid() || errorsRead.valid()) &&
         Clock::now() < deadline + std::chrono::seconds(1)) {
    if (!pollPipes(-1, 100)) break;
  }
  const int status = Reap(pid);
  AwaitGroupEnd(pid, std::chrono::seconds(5));

  switch (stop) {
    case Stop::TimedOut:
      result.outcome = RunOutcome::TimedOut;
      break;
    case Stop::TooMuchOutput:
      result.outcome = RunOutcome::OutputTooLarge;
      break;
    default:
      if (WIFEXITED(status)) {
        result.outcome = RunOutcome::Exited;
        result.exitCode = WEXITSTATUS(status);
      } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) {
        result.outcome = RunOutcome::OutputTooLarge;
      } else {
        result.outcome = RunOutcome::Signalled;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      if (result.outcome != RunOutcome::OutputTooLarge && !result.Succeeded() &&
          limits.maxAddressSpaceBytes != ProgramLimits::kNoLimit && ErrorsSayOutOfMemory(result.errors))
        result.outcome = RunOutcome::OutOfMemory;
      break;
  }
  return finish();
}

}  // namespace kvsys
