/*
 * Gets a document's text from a helper program that stays running between calls, so one start can
 * serve many documents. Extract holds the mutex for the whole call, replaces a helper that has
 * ended or was started under other limits, and has Run send the request and read the answer in one
 * poll loop. Start and Stop own the child process and its two descriptors, kept in running_, and
 * rely on the caller holding the mutex. When the helper dies, overruns its time or breaks the
 * protocol it is stopped, and the next Extract starts a new one.
 */
#include "convert/PdfTextHelper.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/PrivateFolder.h"
#include "convert/PdfTextProtocol.h"

namespace kvconvert {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgramName = "kvpdftext";
// Error text past this is still read but dropped, so a talkative helper never blocks on a full
// error stream.
constexpr std::size_t kMaxErrorBytes = 4096;
// The longest reason accepted with an Unreadable or NotMine answer, whatever the limit on the
// text.
constexpr std::size_t kMaxReasonBytes = 4096;

// Poppler keeps what a document made it allocate: a helper that grew past
// this on a document is stopped after it, so that its memory goes back at
// once, not when its converter goes (each of a mail session's four
// converters kept one, idle at 450 MiB after a PDF of a million text runs).
// A resume takes the helper a few MiB.
constexpr std::size_t kMostKeptBytes = std::size_t{64} << 20;

// The resident memory of the process; 0 when it cannot be read.
std::size_t ResidentBytes(pid_t pid) {
  // The second number of statm is the resident size in pages: 16384 pages of 4096 bytes are 64
  // MiB.
  FILE* statm = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
  if (!statm) return 0;
  unsigned long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
  std::fclose(statm);
  return read ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Keeps the final slash, so a file name can be appended directly; a path without a slash gives an
// empty string.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

bool IsExecutable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::optional<std::string> RunningProgramFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::nullopt;
  return FolderOf(std::string(path, static_cast<std::size_t>(length)));
}

// The folder of the library (or program) this code is linked into.
std::optional<std::string> ThisModuleFolder() {
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&RunningProgramFolder), &info) == 0 || !info.dli_fname) return std::nullopt;
  std::string path = info.dli_fname;
  // FolderOf would give an empty folder here, and the search would then look in the current
  // directory.
  if (path.find('/') == std::string::npos) return std::nullopt;
  return FolderOf(path);
}

// Reads until the descriptor has nothing more for now. It must be non-blocking, or the loop would
// hang on a quiet helper; `open` turns false at end of stream or on a real error, which takes the
// descriptor out of Run's poll.
void ReadErrors(int fd, std::string& errors, bool& open) {
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (errors.size() < kMaxErrorBytes)
        errors.append(buffer, std::min(static_cast<std::size_t>(n), kMaxErrorBytes - errors.size()));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) open = false;
    return;
  }
}

kvsys::RunResult FromWaitStatus(int status) {
  kvsys::RunResult result;
  if (WIFEXITED(status)) {
    result.outcome = kvsys::RunOutcome::Exited;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.outcome = kvsys::RunOutcome::Signalled;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return result;
}

}  // namespace

// One document's request going out and its answer coming in.
struct PdfTextHelper::Exchange {
  std::string header;
  std::string_view document;
  std::size_t sent = 0;  // of header + document
  std::string answer;
  std::string errors;
  bool errorsOpen = true;

  std::size_t RequestBytes() const { return header.size() + document.size(); }
  bool Sending() const { return sent < RequestBytes(); }

  // Sends what the channel takes now; false when the helper is gone.
  bool Send(int channel) {
    while (Sending()) {
      // Header and document go out as one stream without being copied together: with a header of
      // 20 bytes and 25 sent, the next piece starts at byte 5 of the document.
      std::string_view piece =
          sent < header.size() ? std::string_view(header).substr(sent) : document.substr(sent - header.size());
      // MSG_NOSIGNAL turns a closed channel into an error return; without it SIGPIPE could end the
      // whole converter.
      ssize_t n = ::send(channel, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // A full channel is no failure: the rest goes out when poll next reports room.
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
  }

  // Takes what came, but no more than `most` bytes in all: what passes the
  // longest answer allowed is wrong whatever follows. False when the helper
  // closed its end.
  bool Receive(int channel, std::size_t most) {
    char buffer[65536];
    // The size is checked before each read, so the answer may pass `most` by up to one buffer,
    // which is enough for Run to see that it is too long.
    while (answer.size() <= most) {
      ssize_t n = ::recv(channel, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
  }
};

std::string PdfTextHelper::DefaultProgram() {
  for (const std::optional<std::string>& folder : {ThisModuleFolder(), RunningProgramFolder()}) {
    if (!folder) continue;
    // Looks beside the module first, then in a sibling bin folder: a library in /x/lib/ finds
    // /x/lib/../bin/kvpdftext.
    for (const char* relative : {"", "../bin/"}) {
      std::string candidate = *folder + relative + kProgramName;
      if (IsExecutable(candidate)) return candidate;
    }
  }
  return kProgramName;
}

PdfTextHelper::PdfTextHelper(std::string program) : program_(std::move(program)) {}

PdfTextHelper::~PdfTextHelper() {
  std::lock_guard lock(mutex_);
  Stop();
}

pid_t PdfTextHelper::pid() const {
  std::lock_guard lock(mutex_);
  return running_.pid;
}

int PdfTextHelper::starts() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

bool PdfTextHelper::Start(const kvsys::ProgramLimits& limits, std::string* failure) {
  // It runs in a private folder that is gone once it has started: the
  // helper writes no file.
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvpdftext-");
  if (!folder) {
    *failure = std::string("cannot make a private folder in ") + kvsys::TemporaryRoot();
    return false;
  }
  running_ = kvsys::StartServingProgram({{program_}, folder->path(), {}}, limits);
  if (running_.pid < 0) {
    kvsys::RunResult result;
    result.startError = running_.startError;
    *failure = result.Describe(kProgramName);
    return false;
  }
  ::fcntl(running_.channel, F_SETFL, O_NONBLOCK);
  ::fcntl(running_.errors, F_SETFL, O_NONBLOCK);
  // Kept for Extract to compare, since a running helper stays under the limits it was started
  // with.
  runningAddressSpace_ = limits.maxAddressSpaceBytes;
  runningFileSize_ = limits.maxOutputBytes;
  ++starts_;
  return true;
}

int PdfTextHelper::Stop() {
  if (running_.pid < 0) return 0;
  ::close(running_.channel);
  ::close(running_.errors);
  const int status = kvsys::StopProgram(running_.pid);
  // Clears the pid and descriptors, so a second Stop does nothing and closes no descriptor number
  // that has been reused since.
  running_ = {};
  return status;
}

bool PdfTextHelper::HasEnded() const {
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  // WNOWAIT leaves the exit status in place for Stop to collect. A failing call counts as ended.
  if (::waitid(P_PID, static_cast<id_t>(running_.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid == running_.pid;
}

PdfText PdfTextHelper::Extract(std::string_view document, const kvsys::ProgramLimits& limits, pdf_text::Kind kind) {
  std::lock_guard lock(mutex_);
  // A helper started under other limits, or one that ended while idle (the
  // thread that started it ended), gives way to a new one.
  if (running_.pid >= 0 &&
      (runningAddressSpace_ != limits.maxAddressSpaceBytes || runningFileSize_ != limits.maxOutputBytes || HasEnded()))
    Stop();
  if (running_.pid < 0) {
    PdfText failed;
    if (!Start(limits, &failed.failure)) return failed;
  }
  PdfText text = Run(document, limits, kind);
  // Run may have stopped the helper already, so the pid is checked again.
  if (running_.pid >= 0 && ResidentBytes(running_.pid) > kMostKeptBytes) Stop();
  return text;
}

std::string PdfTextHelper::Ended(kvsys::RunOutcome outcome, const std::string& errors,
                                 const kvsys::ProgramLimits& limits, std::chrono::milliseconds elapsed) {
  const int status = Stop();
  // The wait status tells the cause only when the helper ended by itself; after a timeout it would
  // describe the stop instead.
  kvsys::RunResult result = outcome == kvsys::RunOutcome::Exited ? FromWaitStatus(status) : kvsys::RunResult();
  if (outcome != kvsys::RunOutcome::Exited) result.outcome = outcome;
  result.errors = errors;
  // A helper stopped at the time limit is said to have run for the limit.
  result.elapsed = outcome == kvsys::RunOutcome::TimedOut ? limits.timeout : elapsed;
  result.addressSpaceLimit = limits.maxAddressSpaceBytes;
  if ((result.outcome == kvsys::RunOutcome::Exited || result.outcome == kvsys::RunOutcome::Signalled) &&
      limits.maxAddressSpaceBytes != kvsys::ProgramLimits::kNoLimit && kvsys::SaysOutOfMemory(errors))
    result.outcome = kvsys::RunOutcome::OutOfMemory;
  return result.Describe(kProgramName);
}

PdfText PdfTextHelper::Run(std::string_view document, const kvsys::ProgramLimits& limits, pdf_text::Kind kind) {
  PdfText result;
  const auto started = Clock::now();
  const auto deadline = started + limits.timeout;
  auto elapsed = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started); };

  Exchange exchange;
  const std::uint64_t documentBytes = document.size();
  const std::uint64_t maxTextBytes = limits.maxOutputBytes;
  // Request header: document length in bytes 0 to 7, longest text allowed in bytes 8 to 15, kind
  // in byte 16.
  exchange.header.resize(pdf_text::kRequestHeaderBytes);
  std::memcpy(exchange.header.data(), &documentBytes, 8);
  std::memcpy(exchange.header.data() + 8, &maxTextBytes, 8);
  exchange.header[16] = static_cast<char>(kind);
  exchange.document = document;

  // Room for a reason even when the text limit is smaller: a limit of 1000 still allows 4096 bytes
  // after the header. The upper cap keeps the sum from overflowing under a huge limit.
  const std::size_t longestAnswer =
      pdf_text::kAnswerHeaderBytes +
      std::min<std::uint64_t>(std::max<std::uint64_t>(maxTextBytes, kMaxReasonBytes), std::uint64_t{1} << 40);
  // The helper cannot be kept: stray bytes on the channel would be taken for the start of the next
  // document's answer.
  auto answeredWrongly = [&] {
    Stop();
    result.failure = std::string(kProgramName) + ": answered what it may not, stopped";
    return result;
  };

  for (;;) {
    const auto now = Clock::now();
    if (now >= deadline) {
      result.failure = Ended(kvsys::RunOutcome::TimedOut, exchange.errors, limits, elapsed());
      return result;
    }
    pollfd fds[2];
    nfds_t count = 0;
    // POLLOUT is asked for only while something is left to send; an idle channel is nearly always
    // writable, and poll would return at once each time round.
    fds[count++] = {running_.channel, static_cast<short>(POLLIN | (exchange.Sending() ? POLLOUT : 0)), 0};
    if (exchange.errorsOpen) fds[count++] = {running_.errors, POLLIN, 0};
    // The cast rounds down, so with 0.4 ms left the wait would be 0 and the loop would spin; one
    // more makes it 1 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    if (::poll(fds, count, static_cast<int>(std::min<long long>(left, 60000))) < 0 && errno != EINTR) {
      result.failure = Ended(kvsys::RunOutcome::Exited, exchange.errors, limits, elapsed());
      return result;
    }
    if (count > 1 && fds[1].revents) ReadErrors(running_.errors, exchange.errors, exchange.errorsOpen);
    bool gone = false;
    if (fds[0].revents & POLLOUT) gone = !exchange.Send(running_.channel);
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
      gone = !exchange.Receive(running_.channel, longestAnswer) || gone;

    if (exchange.answer.size() >= pdf_text::kAnswerHeaderBytes) {
      const auto status = static_cast<pdf_text::Status>(exchange.answer[0]);
      std::uint64_t length;
      std::memcpy(&length, exchange.answer.data() + 1, sizeof length);
      // Checked before the length is added to the header size, so an absurd length cannot overflow
      // the sum.
      const bool allowed = (status == pdf_text::Status::Text && length <= maxTextBytes) ||
                           ((status == pdf_text::Status::Unreadable || status == pdf_text::Status::NotMine) &&
                            length <= kMaxReasonBytes) ||
                           (status == pdf_text::Status::TooLong && length == 0);
      if (!allowed) return answeredWrongly();
      const std::size_t whole = pdf_text::kAnswerHeaderBytes + length;
      // An answer complete before the request has gone out is refused too, as the unsent rest
      // would leave the channel out of step for the next document.
      if (exchange.answer.size() > whole || (exchange.answer.size() == whole && exchange.Sending()))
        return answeredWrongly();
      // Looked at before `gone`, so a whole answer counts even when the helper closed its end
      // right after it.
      if (exchange.answer.size() == whole) {
        std::string body = exchange.answer.substr(pdf_text::kAnswerHeaderBytes);
        if (status == pdf_text::Status::Text) {
          result.succeeded = true;
          result.text = std::move(body);
        } else if (status == pdf_text::Status::TooLong) {
          kvsys::RunResult tooLong;
          tooLong.outcome = kvsys::RunOutcome::OutputTooLarge;
          result.failure = tooLong.Describe(kProgramName);
        } else {
          result.notMine = status == pdf_text::Status::NotMine;
          result.failure = std::string(kProgramName) + ": " + body;
        }
        return result;
      }
    }
    if (gone) {
      // What it said on its way out tells whether it ran out of memory.
      while (exchange.errorsOpen && Clock::now() < deadline) {
        pollfd errorsFd = {running_.errors, POLLIN, 0};
        if (::poll(&errorsFd, 1, 1000) <= 0) break;
        ReadErrors(running_.errors, exchange.errors, exchange.errorsOpen);
      }
      result.failure = Ended(kvsys::RunOutcome::Exited, exchange.errors, limits, elapsed());
      return result;
    }
  }
}

}  // namespace kvconvert
