#pragma once
// The system's daily log, written by the client, the server and the database
// attach program.
//
// The client and the server write one file per local day, "KVmmddyy.log" in
// the log folder, and may delete log files older than a number of days. The
// attach program writes one file whose full path it gives; on a new day the
// same file is opened again. Every opening writes a first line naming the
// program; every other line is "mm/dd/yyyy, hh:mm:ss, text, level".
//
// All members may be called from several threads at once: lines never
// interleave and a day change opens the new file once.

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// Which program writes the log; it decides the first line and the file naming.
enum class LogFlavour {
  Client,  // "Start <name> engine - <version> , 1", daily file
  Server,  // "Start <name> engine , 1", daily file
  Attach,  // "Start <name> engine, 1", fixed file path, no clean-up
};

struct LogFileOptions {
  LogFlavour flavour = LogFlavour::Server;
  std::string version;  // printed in the client's first line
  int keepDays = 30;    // clean-up deletes logs older than this; below 1 deletes nothing
  bool autoClean = false;
  std::function<std::time_t()> clock;  // current time; empty means the system clock
};

class CLogFile {
 public:
  enum Level { kError = 0, kMessage = 1, kNotice = 2 };

  // name is the program name in the first line. location is the log folder
  // (created with its parents when missing; empty means the working folder),
  // or for the attach flavour the full path of the file. Nothing is opened yet.
  explicit CLogFile(std::string name);
  CLogFile(std::string name, std::string location, LogFileOptions options = {});
  // Writes "System shutdown" when a file is open, then closes it.
  virtual ~CLogFile();

  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  // Opens (or reopens) today's file for appending and writes the first line.
  // False when the file cannot be opened; no file is open then.
  bool Open();
  bool Open(const std::string& name, const std::string& location);
  // Closes the file without a shutdown line. Later writes go nowhere.
  void Close();
  bool IsOpen() const;

  // Each writes one line and flushes it before returning; nothing happens
  // while no file is open.
  void WriteError(std::string_view text);
  void WriteMessage(std::string_view text);
  void WriteNotice(std::string_view text);
  void Write(std::string_view text, int level);

  // The returned text belongs to the calling thread and stays valid until
  // that thread calls the same function again (on any log).
  const char* GetTimeText() const;  // now, "hh:mm:ss"
  const char* GetDateText() const;  // now, "mm/dd/yyyy"
  const char* GetFilePath() const;  // the file of the last opening, "" before any
  const char* GetFileName() const;  // its name without the folder

  // Both take effect at once: with auto-clean on and a file open, old logs are
  // deleted right away, and again at every opening.
  void SetKeepDays(int days);
  void SetAutoClean(bool autoClean);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool OpenLocked(std::time_t now);
  void CloseLocked();
  void WriteLineLocked(const std::string& line);
  void CleanUpLocked(std::time_t now);
  bool IsNewDay(const std::tm& local) const;
  std::string MakeFilePath(const std::tm& local) const;
  std::string MakeFirstLine(const std::tm& local) const;

  const LogFlavour flavour_;
  const std::string version_;
  const std::function<std::time_t()> clock_;

  mutable std::mutex mutex_;
  std::string name_;
  std::string location_;
  int keepDays_;
  bool autoClean_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string filePath_;
  int openedYear_ = -1;
  int openedDayOfYear_ = -1;
};
