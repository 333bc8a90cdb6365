/*
 * Runs CLogFile and DeleteOldFiles against real files in a temporary folder and compares what is
 * on disk afterwards. The fixture fixes the time zone and hands each log a clock the test sets by
 * hand, so that file names, line prefixes and changes of day come out exactly. The clean-up tests
 * build on that fixture: they create files with chosen last-write times, call DeleteOldFiles
 * directly with their own "now", and then set the log's clock to the same moment to see the
 * clean-up a log does by itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/DeleteOldFiles.h"
#include "common/LogFile.h"
#include "testing/TemporaryFolder.h"
#include "testing/TimeZoneScope.h"

namespace fs = std::filesystem;

namespace {

// Both are in seconds, the unit of std::time_t; ages and file times are sums of these.
constexpr std::time_t kHour = 60 * 60;
constexpr std::time_t kDay = 24 * kHour;

// A time in the zone the tests run in.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  // std::tm counts years from 1900 and months from 0, so April 2011 is stored as 111 and 3. mktime
  // reads the fields in the process's current zone, so the zone must be set before this is called.
  // In the tests' zone 09:15:02 on 1 April is 23:45:02 UTC on 31 March.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out daylight saving time itself; 0 or 1 would assert one of
  // the two.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// A file that is missing or can't be opened gives an empty list, just as an empty file does. Line
// ends are dropped, and a last line without one still counts.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before a caller goes on to set the file's time.
void WriteFile(const fs::path& path, const std::string& content = "old\n") { std::ofstream(path) << content; }

// Sets access and modification time alike, to the whole second. A failed ASSERT leaves only this
// helper: the test is marked as failed but its caller carries on.
void SetLastWrite(const fs::path& path, std::time_t time) {
  const timespec times[2] = {{time, 0}, {time, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A clock that stands still until Set is called. The time is atomic, so a log may read it on one
// thread while a test sets it on another.
class FakeClock {
 public:
  explicit FakeClock(std::time_t now) : now_(now) {}
  void Set(std::time_t now) { now_ = now; }
  // The function returned holds a pointer to this clock, not a copy of its time: a later Set
  // reaches logs made earlier, and the clock must outlive them. As a fixture member it does, since
  // the logs are locals of the test bodies.
  std::function<std::time_t()> Function() {
    return [this] { return now_.load(); };
  }

 private:
  std::atomic<std::time_t> now_;
};

// Every test runs in a private folder, in a zone 9:30 hours east of UTC so
// that local time and UTC differ in the day, the hour and the minutes.
class LogFileTest : public ::testing::Test {
 protected:
  LogFileOptions Options(LogFlavour flavour = LogFlavour::Server) {
    LogFileOptions options;
    options.flavour = flavour;
    options.clock = clock_.Function();
    return options;
  }

  // The order of these members matters, since they are initialised from top to bottom: clock_
  // calls mktime and needs the zone set, and folder_ needs the temporary folder made.
  TimeZoneScope zone_{"XST-9:30"};
  TemporaryFolder temporary_{"logfiletest"};
  const fs::path folder_ = temporary_.path();
  FakeClock clock_{LocalTime(2011, 4, 1, 9, 15, 2)};
};

// The date in the name is month, day and two-digit year. At the fixture's moment UTC is still at
// 31 March, so a name made from UTC would be KV033111.log and fail here.
TEST_F(LogFileTest, FileNameFromLocalDateInsideFolder) {
  struct Case {
    const char* name;
    std::string location;
    fs::path expectedFolder;
  };
  // The first two cases name the same folder, so the second log opens the file the first one left.
  // The third needs two levels of folders made by Open.
  const Case cases[] = {
      {"folder without slash", folder_.string(), folder_},
      {"folder with slash", folder_.string() + "/", folder_},
      {"missing nested folder", (folder_ / "a" / "b").string(), folder_ / "a" / "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CLogFile log("KVServer", c.location, Options());
    ASSERT_TRUE(log.Open());
    EXPECT_STREQ(log.GetFileName(), "KV040111.log");
    EXPECT_EQ(fs::path(log.GetFilePath()), c.expectedFolder / "KV040111.log");
    EXPECT_TRUE(fs::is_regular_file(c.expectedFolder / "KV040111.log"));
  }
}

TEST_F(LogFileTest, LinesOfEachFlavour) {
  struct Case {
    LogFlavour flavour;
    const char* name;
    std::string location;
    fs::path file;
    std::string firstLine;
  };
  const fs::path attachFile = folder_ / "attach" / "DbAttach.log";
  // The opening line tells the flavours apart: the client's alone carries the version, though all
  // three logs are given one, and the server's has a space before the comma where the attach
  // program's has none. The location is a folder for client and server but the log file itself for
  // the attach program.
  const Case cases[] = {
      {LogFlavour::Client, "Hirobe", folder_ / "client", folder_ / "client" / "KV040111.log",
       "04/01/2011, 09:15:02, Start Hirobe engine - 2.1.0 , 1"},
      {LogFlavour::Server, "KVServer", folder_ / "server", folder_ / "server" / "KV040111.log",
       "04/01/2011, 09:15:02, Start KVServer engine , 1"},
      {LogFlavour::Attach, "DbAttach", attachFile, attachFile, "04/01/2011, 09:15:02, Start DbAttach engine, 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogFileOptions options = Options(c.flavour);
    options.version = "2.1.0";
    CLogFile log(c.name, c.location, options);
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(fs::path(log.GetFilePath()), c.file);
    // The %s must come out as it went in: a message is plain text, not a format. Each line ends in
    // its level, 0 for an error, 1 for a message, 2 for a notice, or the number handed to Write.
    log.WriteError("Disk full, 100% used %s");
    log.WriteMessage("Connected");
    log.WriteNotice("Cache warm");
    log.Write("Custom", 7);
    // An explicit Close adds no line of its own: the expected text ends with the last line
    // written. Only a log destroyed while open ends in "System shutdown", as the restart test
    // shows.
    log.Close();
    const std::vector<std::string> expected = {
        c.firstLine,
        "04/01/2011, 09:15:02, Disk full, 100% used %s, 0",
        "04/01/2011, 09:15:02, Connected, 1",
        "04/01/2011, 09:15:02, Cache warm, 2",
        "04/01/2011, 09:15:02, Custom, 7",
    };
    EXPECT_EQ(ReadLines(c.file), expected);
  }
}

// Both texts are available without opening the log, and neither call needs a file.
TEST_F(LogFileTest, TimeAndDateTextAreLocal) {
  CLogFile log("KVServer", folder_.string(), Options());
  EXPECT_STREQ(log.GetTimeText(), "09:15:02");
  EXPECT_STREQ(log.GetDateText(), "04/01/2011");
}

TEST_F(LogFileTest, RestartOnSameDayAppendsWithShutdownBetween) {
  // Each turn of the loop destroys its log while it is still open, and this is what writes the
  // shutdown line. The second log then finds the file of the same day and adds to it.
  for (int run = 0; run < 2; ++run) {
    CLogFile log("KVServer", folder_.string(), Options());
    ASSERT_TRUE(log.Open());
    log.WriteMessage("Run " + std::to_string(run));
  }
  const std::vector<std::string> expected = {
      "04/01/2011, 09:15:02, Start KVServer engine , 1",
      "04/01/2011, 09:15:02, Run 0, 1",
      "04/01/2011, 09:15:02, System shutdown, 1",
      "04/01/2011, 09:15:02, Start KVServer engine , 1",
      "04/01/2011, 09:15:02, Run 1, 1",
      "04/01/2011, 09:15:02, System shutdown, 1",
  };
  EXPECT_EQ(ReadLines(folder_ / "KV040111.log"), expected);
}

TEST_F(LogFileTest, FirstWriteOnAnotherDayStartsThatDaysFile) {
  struct Case {
    const char* name;
    std::time_t later;
    const char* fileName;
    std::string laterPrefix;
  };
  // The second case catches a comparison by day of year alone: 31 + 29 + 31 = 91 for 31 March
  // 2012, and 31 + 28 + 31 + 1 = 91 for 1 April 2011. The year has to count as well.
  const Case cases[] = {
      {"after midnight", LocalTime(2011, 4, 2, 0, 0, 1), "KV040211.log", "04/02/2011, 00:00:01, "},
      // 2012 is a leap year: 31 March 2012 has the same day of year as 1 April 2011.
      {"same day of year a year later", LocalTime(2012, 3, 31, 8, 0, 0), "KV033112.log", "03/31/2012, 08:00:00, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, named after its later file, because both start with
    // KV040111.log and would otherwise append to the same one. The clock is put back for the same
    // reason: the case before moved it on.
    const fs::path folder = folder_ / fs::path(c.fileName).stem();
    clock_.Set(LocalTime(2011, 4, 1, 23, 59, 59));
    CLogFile log("KVServer", folder.string(), Options());
    ASSERT_TRUE(log.Open());
    log.WriteMessage("Late");
    clock_.Set(c.later);
    // The change of day is noticed by this write, not by a timer. The log first opens the new
    // day's file with a start line and then writes the message there, with the new date in both
    // lines.
    log.WriteMessage("Early");
    EXPECT_STREQ(log.GetFileName(), c.fileName);
    log.Close();

    // The old file just stops: moving to another day writes no shutdown line.
    const std::vector<std::string> oldLines = {
        "04/01/2011, 23:59:59, Start KVServer engine , 1",
        "04/01/2011, 23:59:59, Late, 1",
    };
    EXPECT_EQ(ReadLines(folder / "KV040111.log"), oldLines);
    const std::vector<std::string> newLines = {
        c.laterPrefix + "Start KVServer engine , 1",
        c.laterPrefix + "Early, 1",
    };
    EXPECT_EQ(ReadLines(folder / c.fileName), newLines);
  }
}

// The attach log's path is fixed, so a new day can't bring a new file. The day change shows as a
// second start line in the same file, and the count of one folder entry proves that no dated file
// was made beside it.
TEST_F(LogFileTest, AttachLogStartsAgainInSameFileOnAnotherDay) {
  const fs::path file = folder_ / "DbAttach.log";
  clock_.Set(LocalTime(2011, 4, 1, 23, 59, 59));
  CLogFile log("DbAttach", file.string(), Options(LogFlavour::Attach));
  ASSERT_TRUE(log.Open());
  log.WriteMessage("Late");
  clock_.Set(LocalTime(2011, 4, 2, 0, 0, 1));
  log.WriteMessage("Early");
  log.Close();
  const std::vector<std::string> expected = {
      "04/01/2011, 23:59:59, Start DbAttach engine, 1",
      "04/01/2011, 23:59:59, Late, 1",
      "04/02/2011, 00:00:01, Start DbAttach engine, 1",
      "04/02/2011, 00:00:01, Early, 1",
  };
  EXPECT_EQ(ReadLines(file), expected);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(LogFileTest, WritesWithoutOpenFileGoNowhere) {
  const fs::path folder = folder_ / "logs";
  {
    // Neither making the log, nor writing to it, nor destroying it creates the folder; that is
    // left to Open. The check stands after the block so that it covers the destructor too.
    CLogFile never("KVServer", folder.string(), Options());
    never.WriteMessage("Lost");
    EXPECT_FALSE(never.IsOpen());
  }
  EXPECT_FALSE(fs::exists(folder));

  {
    CLogFile closed("KVServer", folder.string(), Options());
    ASSERT_TRUE(closed.Open());
    EXPECT_TRUE(closed.IsOpen());
    closed.Close();
    EXPECT_FALSE(closed.IsOpen());
    // The message is dropped and the file is not opened again. The destructor that follows adds no
    // shutdown line either, as the log is already closed, so the start line stays alone.
    closed.WriteError("Lost");
  }
  EXPECT_EQ(ReadLines(folder / "KV040111.log"),
            std::vector<std::string>{"04/01/2011, 09:15:02, Start KVServer engine , 1"});
}

TEST_F(LogFileTest, OpenFailsWhenFolderCannotBeMade) {
  const fs::path plainFile = folder_ / "plain";
  WriteFile(plainFile);
  struct Case {
    LogFlavour flavour;
    fs::path good;
    fs::path bad;
  };
  // The bad paths lie below a plain file, where no folder can be made whatever the user's rights,
  // so the test also holds when run as root.
  const Case cases[] = {
      {LogFlavour::Server, folder_ / "logs", plainFile / "logs"},
      {LogFlavour::Attach, folder_ / "DbAttach.log", plainFile / "logs" / "DbAttach.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    CLogFile log("KVServer", c.good.string(), Options(c.flavour));
    ASSERT_TRUE(log.Open());
    // Opening anew gives up the file already open even when the new one can't be had: the log ends
    // up closed and does not fall back to the good path.
    EXPECT_FALSE(log.Open("KVServer", c.bad.string()));
    EXPECT_FALSE(log.IsOpen());
    log.WriteMessage("Lost");
  }
}

// A log is appended to a regular file only, never through a symbolic link;
// whatever else is at its path is left as it was.
TEST_F(LogFileTest, OpenRefusesAnythingButARegularFile) {
  const fs::path path = folder_ / "DbAttach.log";
  const fs::path target = folder_ / "target";
  struct Case {
    const char* label;
    std::function<void()> make;
    fs::file_type type;
    bool targetExists;  // the link's target, with its text unchanged
  };
  // The dangling link would have its target created by an ordinary open for writing, which is why
  // the target must still be missing afterwards. The FIFO has no reader, so an open that waits for
  // one would hang the test instead of failing it.
  const Case cases[] = {
      {"a link to a file", [&] { WriteFile(target, "not a log\n"), fs::create_symlink(target, path); },
       fs::file_type::symlink, true},
      {"a dangling link", [&] { fs::create_symlink(target, path); }, fs::file_type::symlink, false},
      {"a folder", [&] { fs::create_directory(path); }, fs::file_type::directory, false},
      {"a FIFO", [&] { mkfifo(path.c_str(), 0600); }, fs::file_type::fifo, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // remove_all on a link removes the link and not what it points to, so the target is removed
    // separately. Both go before each case, as make needs the path free.
    fs::remove_all(path);
    fs::remove(target);
    c.make();
    CLogFile log("DbAttach", path.string(), Options(LogFlavour::Attach));
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());
    // symlink_status looks at the link itself; status would follow it and report the target's
    // type.
    EXPECT_EQ(fs::symlink_status(path).type(), c.type);
    EXPECT_EQ(fs::exists(target), c.targetExists);
    if (c.targetExists) {
      EXPECT_EQ(ReadLines(target), std::vector<std::string>{"not a log"});
    }
  }
}

// A log holds names, addresses and database errors: a new one is readable by
// its owner alone, whatever the umask.
TEST_F(LogFileTest, ANewLogIsPrivate) {
  // With mask 022 a file asked for with the usual 0666 would come out as 0644, so owner-only
  // rights must come from the log itself. The mask belongs to the whole process and is put back
  // before the ASSERT, which may leave the test early.
  const mode_t previousMask = umask(022);
  CLogFile daily("KVServer", (folder_ / "logs").string(), Options(LogFlavour::Server));
  CLogFile attach("DbAttach", (folder_ / "DbAttach.log").string(), Options(LogFlavour::Attach));
  const bool opened = daily.Open() && attach.Open();
  umask(previousMask);
  ASSERT_TRUE(opened);
  const std::string paths[] = {daily.GetFilePath(), attach.GetFilePath()};
  for (const std::string& path : paths) {
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write) << path;
  }
}

TEST_F(LogFileTest, SeveralThreadsWriteWholeLines) {
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 500;
  // The clock passes midnight halfway through: the day changes exactly once.
  std::atomic<int> calls = 0;
  LogFileOptions options;
  // Time moves on by the number of times the clock is asked, not by real time: the first 2000
  // calls (8 * 500 / 2) give the last second of 1 April, the later ones midnight. The counter is
  // atomic as the writers share it, and it is declared before the log so that it outlives it.
  options.clock = [&calls] {
    return calls++ < kThreads * kLinesPerThread / 2 ? LocalTime(2011, 4, 1, 23, 59, 59)
                                                    : LocalTime(2011, 4, 2, 0, 0, 0);
  };
  CLogFile log("KVServer", folder_.string(), options);
  ASSERT_TRUE(log.Open());
  {
    // The threads are joined when this block ends, so that all lines are written before Close. t
    // is captured by value because the loop changes it while threads start.
    std::vector<std::jthread> writers;
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([&log, t] {
        for (int i = 0; i < kLinesPerThread; ++i) {
          log.WriteNotice("thread " + std::to_string(t) + " line " + std::to_string(i));
        }
      });
    }
  }
  log.Close();

  // Matching whole lines shows that no two threads' texts were mixed. The single \d for the thread
  // allows numbers 0 to 9, so more than ten threads would need a wider pattern.
  const std::regex firstLine(R"(\d\d/\d\d/2011, \d\d:\d\d:\d\d, Start KVServer engine , 1)");
  const std::regex line(R"(\d\d/\d\d/2011, \d\d:\d\d:\d\d, (thread \d line \d+), 2)");
  std::set<std::string> written;
  for (const char* fileName : {"KV040111.log", "KV040211.log"}) {
    SCOPED_TRACE(fileName);
    std::vector<std::string> lines = ReadLines(folder_ / fileName);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines[0], firstLine)) << lines[0];
    // From the second line on only notices may follow, so a second start line in either file fails
    // the test. A line found twice fails at the insert, and the total of 4000 at the end shows
    // that none was lost.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(lines[i], match, line)) << lines[i];
      EXPECT_TRUE(written.insert(match[1]).second) << "twice: " << lines[i];
    }
  }
  EXPECT_EQ(written.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
}

// Old-file clean-up on its own. "Now" is 09:45 so that truncating a file's
// time to the hour moves it by up to 45 minutes.
class DeleteOldFilesTest : public LogFileTest {
 protected:
  // A negative age puts the last write in the future.
  struct Entry {
    const char* name;
    std::time_t age;  // now minus the last-write time
    bool kept;
  };

  // The time is set after writing, since writing sets it to the real present.
  void Create(const Entry& entry) {
    WriteFile(folder_ / entry.name);
    SetLastWrite(folder_ / entry.name, now_ - entry.age);
  }

  // The base fixture is complete before this is initialised, so the zone is already set. clock_
  // still stands at 1 April until a test moves it.
  std::time_t now_ = LocalTime(2011, 4, 10, 9, 45, 0);
};

TEST_F(DeleteOldFilesTest, DeletesMatchingFilesOlderThanDays) {
  // KV010111.LOG goes although the pattern is in lower case, and future.log goes because the
  // distance from now counts in either direction. just-inside.log also shows that hours are cut in
  // local time: cut at UTC hours, 10:10 would become 09:30, 3 days 0:15 old, and the file would
  // go.
  const Entry entries[] = {
      {"KV010111.LOG", 10 * kDay, false},
      {"KV040611.log", 4 * kDay, false},
      {"KV040811.log", 2 * kDay, true},
      {"notes.txt", 10 * kDay, true},
      {"hour-truncated.log", 3 * kDay - 10 * 60, false},  // 09:55 -> 09:00: 3 days 0:45 old
      {"just-inside.log", 3 * kDay - 25 * 60, true},      // 10:10 -> 10:00: 2 days 23:45 old
      {"future.log", -4 * kDay, false},
      {"readonly.log", 10 * kDay, false},
      {"current.log", 10 * kDay, true},
  };
  for (const auto& entry : entries) Create(entry);
  fs::permissions(folder_ / "readonly.log", fs::perms::owner_read);
  // The folder matches the pattern and is old enough, yet must stay with its contents. Its own
  // time is set last because making a file inside it renews that time.
  fs::create_directory(folder_ / "old.log");
  WriteFile(folder_ / "old.log" / "inner.log");
  SetLastWrite(folder_ / "old.log" / "inner.log", now_ - 10 * kDay);
  SetLastWrite(folder_ / "old.log", now_ - 10 * kDay);

  // The file to keep is named in another case than on disk and is still recognised.
  DeleteOldFiles(folder_.string(), "*.log", (folder_ / "CURRENT.Log").string(), 3, now_);

  for (const auto& entry : entries) {
    EXPECT_EQ(fs::exists(folder_ / entry.name), entry.kept) << entry.name;
  }
  EXPECT_TRUE(fs::exists(folder_ / "old.log" / "inner.log"));
}

// 0 days or fewer spare only the file to keep and, when ages count to the
// second, the files written this very second; counted to the hour, a file
// of this hour is as old as the minutes since the hour began.
TEST_F(DeleteOldFilesTest, DaysZeroOrBelowSpareOnlyTheKeptFileAndThisSecondsWrites) {
  struct Case {
    const char* label;
    LastWriteRounding rounding;
    int days;
    std::vector<Entry> entries;
  };
  // A file goes when its age is more than the days given. At 0 days an age of 0 stays and one
  // second either way goes; at -1 even age 0 goes. Counted to the hour, a file written at 09:45 is
  // dated 09:00 and is 45 minutes old. For 1 day, 09:46 yesterday becomes 09:00, 24:45 hours old,
  // and goes; 10:45 becomes 10:00, 23:45 hours old, and stays.
  const Case cases[] = {
      {"0 days to the second",
       LastWriteRounding::kSecond,
       0,
       {{"KV010111.log", 100 * kDay, false},
        {"this-second.log", 0, true},
        {"a-second-ago.log", 1, false},
        {"a-second-ahead.log", -1, false},
        {"current.log", 100 * kDay, true},
        {"notes.txt", 100 * kDay, true}}},
      {"-1 days to the second",
       LastWriteRounding::kSecond,
       -1,
       {{"KV010111.log", 100 * kDay, false}, {"this-second.log", 0, false}, {"current.log", 0, true}}},
      {"0 days to the hour",
       LastWriteRounding::kHour,
       0,
       {{"KV010111.log", 100 * kDay, false}, {"this-second.log", 0, false}, {"current.log", 0, true}}},
      {"1 day to the second",
       LastWriteRounding::kSecond,
       1,
       {{"a-day-less-a-minute.log", kDay - 60, true}, {"a-day-and-a-second.log", kDay + 1, false}}},
      {"1 day to the hour",
       LastWriteRounding::kHour,
       1,
       {{"a-day-less-a-minute.log", kDay - 60, false}, {"a-day-less-an-hour.log", kDay - kHour, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Names come back in later cases with other ages, so each case starts from an empty folder.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    for (const Entry& entry : c.entries) Create(entry);

    DeleteOldFiles(folder_.string(), "*.log", (folder_ / "current.log").string(), c.days, now_, c.rounding);

    for (const Entry& entry : c.entries) EXPECT_EQ(fs::exists(folder_ / entry.name), entry.kept) << entry.name;
  }
}

// A folder that is not there, or a path naming an old log file instead of a
// folder: nothing is thrown, nothing is made and nothing is deleted.
TEST_F(DeleteOldFilesTest, MissingFolderIsNoError) {
  // At ten days old and matching the pattern, this file would go if its folder were cleaned, so
  // its survival shows that a path naming the file doesn't lead to the folder around it.
  Create({"KV010111.log", 10 * kDay, true});
  const fs::path paths[] = {folder_ / "missing", folder_ / "missing" / "nested", folder_ / "KV010111.log"};
  for (const auto& path : paths) {
    EXPECT_NO_THROW(DeleteOldFiles(path.string(), "*.log", "", 3, now_)) << path;
    EXPECT_FALSE(fs::exists(folder_ / "missing")) << path;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "KV010111.log")) << path;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << path;
  }
}

// Clean-up done by the log: at opening, and at once when switched on or
// when the days change while a file is open.
TEST_F(DeleteOldFilesTest, LogCleansUpAtOpeningAndOnSettingChange) {
  enum class Change { None, SwitchOn, SetDays };
  struct Case {
    const char* name;
    LogFlavour flavour;
    int keepDays;
    bool autoClean;
    Change change;
    bool oldKept;
    bool recentKept = true;
  };
  // The 11-day-old file is the one at stake. Under "days set" the 30 days spare it at opening and
  // the change to 3 removes it; under "switched on" opening leaves it and SetAutoClean removes it.
  // The attach case has cleaning on and its days changed, and still loses nothing.
  const Case cases[] = {
      {"at opening", LogFlavour::Server, 3, true, Change::None, false},
      {"switched on while open", LogFlavour::Server, 3, false, Change::SwitchOn, false},
      {"days set while open", LogFlavour::Client, 30, true, Change::SetDays, false},
      {"days 0 leave only the file opened", LogFlavour::Server, 0, true, Change::None, false, false},
      {"off", LogFlavour::Server, 3, false, Change::None, true},
      {"attach program never cleans", LogFlavour::Attach, 3, true, Change::SetDays, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Entry old = {"KV033011.log", 11 * kDay, c.oldKept};
    const Entry recent = {"KV040911.log", kDay, c.recentKept};
    const Entry today = {"KV041011.log", 20 * kDay, true};  // kept: it is the file in use
    // Create also overwrites what the case before left, so that each case starts with files
    // holding only "old".
    for (const auto& entry : {old, recent, today}) Create(entry);

    LogFileOptions options = Options(c.flavour);
    options.keepDays = c.keepDays;
    options.autoClean = c.autoClean;
    // Without this the log would take 1 April as today and open another file than KV041011.log.
    clock_.Set(now_);
    const fs::path location = c.flavour == LogFlavour::Attach ? folder_ / "DbAttach.log" : folder_;
    CLogFile log("Hirobe", location.string(), options);
    ASSERT_TRUE(log.Open());
    if (c.change == Change::SwitchOn) log.SetAutoClean(true);
    if (c.change == Change::SetDays) log.SetKeepDays(3);

    EXPECT_EQ(fs::exists(folder_ / old.name), old.kept);
    EXPECT_EQ(fs::exists(folder_ / recent.name), recent.kept);
    // Existence alone would prove little, as opening makes the file anew if it is gone. The first
    // line still being "old" shows that it was kept and added to.
    EXPECT_EQ(ReadLines(folder_ / today.name).at(0), "old");
    log.Close();
  }
}

}  // namespace
