/*
 * Keeps a log file open and appends one flushed line per call. The public methods take mutex_
 * where they touch changing state, and the methods ending in Locked rely on the caller holding it.
 * Write compares the current day with the day of the last opening and goes through OpenLocked when
 * they differ, so the change of file happens inside an ordinary write. OpenLocked closes the old
 * file, names the new one, cleans up, opens and writes the first line, in that order.
 */
#include "LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "DeleteOldFiles.h"
#include "common/LocalTime.h"

namespace {

constexpr const char* kShutdownText = "System shutdown";
constexpr const char* kLogMask = "*.log";

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

std::string DateText(const std::tm& local) { return TimeText(local, "%m/%d/%Y"); }

std::string ClockText(const std::tm& local) { return TimeText(local, "%H:%M:%S"); }

// "mm/dd/yyyy, hh:mm:ss, " - the start every line shares.
std::string LinePrefix(const std::tm& local) { return DateText(local) + ", " + ClockText(local) + ", "; }

std::string FolderPrefix(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

void CreateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ignored;  // a folder that cannot be made shows when the file fails to open
  std::filesystem::create_directories(folder, ignored);
}

// Appends to a regular file only, never through a symbolic link, and makes a
// new file readable by its owner alone: a log holds names, addresses and the
// database's error texts. nullptr when it cannot be opened.
std::FILE* OpenForAppending(const std::string& path) {
  // O_NONBLOCK: a FIFO at the path is refused at once instead of waiting for
  // a reader; it changes nothing for a regular file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat status {};
  // The check is made on the open descriptor, so it concerns the very file that will be written.
  // Once fdopen succeeds the FILE owns fd; otherwise it must be closed here.
  std::FILE* file = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? ::fdopen(fd, "a") : nullptr;
  if (file == nullptr) ::close(fd);
  return file;
}

std::function<std::time_t()> SystemClockIfEmpty(std::function<std::time_t()> clock) {
  if (clock) return clock;
  // Calling an empty std::function throws, so clock_ is given a working default once and is then
  // called without a check.
  return [] { return std::time(nullptr); };
}

}  // namespace

CLogFile::CLogFile(std::string name) : CLogFile(std::move(name), std::string()) {}

CLogFile::CLogFile(std::string name, std::string location, LogFileOptions options)
    : flavour_(options.flavour),
      version_(std::move(options.version)),
      clock_(SystemClockIfEmpty(std::move(options.clock))),
      name_(std::move(name)),
      location_(std::move(location)),
      keepDays_(options.keepDays),
      autoClean_(options.autoClean) {}

CLogFile::~CLogFile() {
  try {
    // Write locks mutex_ itself, so it has to run before the lock below; the mutex is not
    // recursive. If the day has changed, this line goes to the new day's file.
    Write(kShutdownText, kMessage);
  } catch (...) {
    // A log that cannot write its last line must not end the program.
  }
  std::lock_guard lock(mutex_);
  CloseLocked();
}

bool CLogFile::Open() {
  std::lock_guard lock(mutex_);
  return OpenLocked(clock_());
}

bool CLogFile::Open(const std::string& name, const std::string& location) {
  std::lock_guard lock(mutex_);
  name_ = name;
  location_ = location;
  return OpenLocked(clock_());
}

void CLogFile::Close() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

bool CLogFile::IsOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

void CLogFile::WriteError(std::string_view text) { Write(text, kError); }

void CLogFile::WriteMessage(std::string_view text) { Write(text, kMessage); }

void CLogFile::WriteNotice(std::string_view text) { Write(text, kNotice); }

void CLogFile::Write(std::string_view text, int level) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  // One reading of the clock serves the day check, the new file's name and the line's stamp, so
  // they cannot disagree around midnight. A supplied clock runs under mutex_ here and must not
  // call back into this log.
  const std::time_t now = clock_();
  const std::tm local = LocalTime(now);
  // After a line at 23:59:59 on 01/02/2024 in KV010224.log, one at 00:00:01 opens KV010324.log
  // first. If that fails, file_ stays null, and this line and later ones are dropped until Open
  // succeeds.
  if (IsNewDay(local) && !OpenLocked(now)) return;
  std::string line = LinePrefix(local);
  line.append(text);
  line += ", " + std::to_string(level) + "\n";
  WriteLineLocked(line);
}

const char* CLogFile::GetTimeText() const {
  thread_local std::string text;
  text = ClockText(LocalTime(clock_()));
  return text.c_str();
}

const char* CLogFile::GetDateText() const {
  thread_local std::string text;
  text = DateText(LocalTime(clock_()));
  return text.c_str();
}

const char* CLogFile::GetFilePath() const {
  thread_local std::string path;
  std::lock_guard lock(mutex_);
  // Copied under the lock because another thread may be reopening the log and replacing filePath_.
  path = filePath_;
  return path.c_str();
}

const char* CLogFile::GetFileName() const {
  thread_local std::string fileName;
  std::lock_guard lock(mutex_);
  fileName = std::filesystem::path(filePath_).filename().string();
  return fileName.c_str();
}

void CLogFile::SetKeepDays(int days) {
  std::lock_guard lock(mutex_);
  keepDays_ = days;
  if (file_) CleanUpLocked(clock_());
}

void CLogFile::SetAutoClean(bool autoClean) {
  std::lock_guard lock(mutex_);
  autoClean_ = autoClean;
  if (file_) CleanUpLocked(clock_());
}

bool CLogFile::OpenLocked(std::time_t now) {
  // For Attach, location_ is the file itself, so only its parent may be created as a folder.
  CreateFolder(flavour_ == LogFlavour::Attach ? std::filesystem::path(location_).parent_path()
                                              : std::filesystem::path(location_));
  CloseLocked();
  const std::tm local = LocalTime(now);
  openedYear_ = local.tm_year;
  openedDayOfYear_ = local.tm_yday;
  filePath_ = MakeFilePath(local);
  // Must follow the new filePath_, which is the one path the clean-up spares; today's file may
  // already exist from an earlier opening.
  CleanUpLocked(now);
  file_.reset(OpenForAppending(filePath_));
  if (!file_) return false;
  WriteLineLocked(MakeFirstLine(local));
  return true;
}

// Does nothing when no file is open, since unique_ptr calls its deleter only for a non-null
// pointer.
void CLogFile::CloseLocked() { file_.reset(); }

void CLogFile::WriteLineLocked(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file_.get());
  // Flushing hands the line to the system at once, so it is not lost if the program crashes
  // afterwards. Callers make sure file_ is not null.
  std::fflush(file_.get());
}

void CLogFile::CleanUpLocked(std::time_t now) {
  if (!autoClean_ || flavour_ == LogFlavour::Attach) return;
  try {
    // The mask takes in any .log file in the folder, not just those named by MakeFilePath. Ages
    // are cut to the hour, the default rounding.
    DeleteOldFiles(location_, kLogMask, filePath_, keepDays_, now);
  } catch (...) {
    // Clean-up is a courtesy; a failure must not stop the log.
  }
}

bool CLogFile::IsNewDay(const std::tm& local) const {
  // The year is needed as well: January 2 has tm_yday 1 in every year.
  return local.tm_yday != openedDayOfYear_ || local.tm_year != openedYear_;
}

std::string CLogFile::MakeFilePath(const std::tm& local) const {
  if (flavour_ == LogFlavour::Attach) return location_;
  return FolderPrefix(location_) + TimeText(local, "KV%m%d%y.log");
}

std::string CLogFile::MakeFirstLine(const std::tm& local) const {
  // The closing 1 in each form below equals kMessage, so the first line also ends with a level.
  std::string line = LinePrefix(local) + "Start " + name_ + " engine";
  switch (flavour_) {
    case LogFlavour::Client:
      return line + " - " + version_ + " , 1\n";
    case LogFlavour::Server:
      return line + " , 1\n";
    case LogFlavour::Attach:
      break;
  }
  return line + ", 1\n";
}
