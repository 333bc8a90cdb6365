// The runner of external programs: argument vectors taken literally, a
// private working folder and environment, and limits that end the whole
// process group.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "TestSupport.h"
#include "common/ProgramRunner.h"

using namespace kvsys;
using namespace convert_test;
using namespace std::chrono_literals;

namespace {

// An address-space limit as the shell's `ulimit -v` prints it.
std::string AsUlimitText(rlim_t bytes) { return bytes == RLIM_INFINITY ? "unlimited" : std::to_string(bytes / 1024); }

// Gives each test a temporary folder of its own that serves as the programs' working folder. Tests
// look into it afterwards, because a file left there is the trace of something that should not
// have run or been written.
class ProgramRunnerTest : public ::testing::Test {
 protected:
  // Limits given as a braced pair are the time limit and then the output limit in bytes, as in
  // {10s, 1024}. Whatever a test leaves out keeps its default, the address-space limit included.
  kvsys::RunResult Run(std::vector<std::string> arguments, kvsys::ProgramLimits limits = {}) {
    return kvsys::RunProgram({std::move(arguments), folder_.path(), {}}, limits);
  }
  TemporaryFolder folder_;
};

TEST_F(ProgramRunnerTest, ArgumentsReachTheProgramLiterallyAndNothingIsRunThatTheyName) {
  // A shell would run the touch commands, split the blanks or take the quote and the backslash as
  // syntax, and "-n" looks like an option. Passed as an argument vector, they are plain bytes.
  const std::vector<std::string> hostile = {
      "$(touch pwned)", "`touch pwned2`", "; touch pwned3", "a b\"c'd", "-n", "&& touch pwned4 |", "\\"};
  // printf uses its format again until the arguments run out, so every argument comes back in its
  // own brackets. One that was split, joined or dropped would show as a bracket in the wrong
  // place.
  std::vector<std::string> arguments = {"printf", "[%s]"};
  arguments.insert(arguments.end(), hostile.begin(), hostile.end());
  kvsys::RunResult result = Run(arguments);
  ASSERT_TRUE(result.Succeeded()) << result.Describe("printf");
  std::string expected;
  for (const std::string& argument : hostile) expected += "[" + argument + "]";
  EXPECT_EQ(result.output, expected);
  // A touch that did run would have left its file here, since relative names resolve in the
  // working folder.
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(ProgramRunnerTest, RunsInItsFolderWithAFixedEnvironment) {
  // Set in the test process itself, so it would show up in the program's environment if that were
  // inherited from the caller.
  EnvironmentScope secret("KV_CONVERT_TEST_SECRET", "must-not-leak");
  kvsys::RunResult folder = Run({"pwd"});
  EXPECT_EQ(folder.output, folder_.path() + "\n");
  kvsys::RunResult environment = Run({"env"});
  ASSERT_TRUE(environment.Succeeded());
  EXPECT_TRUE(HasLine(environment.output, "HOME=" + folder_.path()));
  EXPECT_TRUE(HasLine(environment.output, "TMPDIR=" + folder_.path()));
  EXPECT_TRUE(HasLine(environment.output, "LC_ALL=C.UTF-8"));
  EXPECT_EQ(environment.output.find("KV_CONVERT_TEST_SECRET"), std::string::npos);
  EXPECT_EQ(environment.output.find("DISPLAY="), std::string::npos);
}

TEST_F(ProgramRunnerTest, StandardInputIsEmpty) {
  // cat ends only at the end of its input. With the caller's open input it could wait until the 10
  // seconds are over, so an early success shows that the input ends at once.
  kvsys::RunResult result = Run({"cat"}, {10s, 1024});
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(result.output, "");
}

TEST_F(ProgramRunnerTest, ExitCodeAndErrorsAreReported) {
  kvsys::RunResult result = Run({"sh", "-c", "echo 'bad input' >&2; exit 3"});
  EXPECT_EQ(result.outcome, kvsys::RunOutcome::Exited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.errors, "bad input\n");
  // The description joins the program's name, the outcome and its error text in brackets, with the
  // text's final line break removed.
  EXPECT_EQ(result.Describe("tool"), "tool: exit code 3 [bad input]");
}

TEST_F(ProgramRunnerTest, AProgramThatHangsIsKilledWithItsWholeGroup) {
  // The shell starts a helper in the background and waits on another.
  kvsys::RunResult result = Run({"sh", "-c", "sleep 60 & echo $!; sleep 60"}, {500ms, 1024});
  // What the program wrote before it was stopped is kept, and the checks below need it: the
  // background sleep's process id is the only line printed.
  EXPECT_EQ(result.outcome, kvsys::RunOutcome::TimedOut);
  // Both sleeps last 60 seconds, so an end within 5 can only come from killing them.
  EXPECT_LT(result.elapsed, 5s);
  ASSERT_FALSE(result.output.empty());
  pid_t helper = static_cast<pid_t>(std::stol(result.output));
  // This sleep is the shell's child, not the runner's. Killing the shell alone would leave it
  // running.
  EXPECT_TRUE(ProcessGone(helper));
}

TEST_F(ProgramRunnerTest, HelpersLeftRunningAfterTheProgramEndsAreKilled) {
  auto started = std::chrono::steady_clock::now();
  // The shell exits at once, but its background sleep inherits the output pipe and keeps it open.
  // A runner that waited for the pipe to close would sit there until the time limit.
  kvsys::RunResult result = Run({"sh", "-c", "sleep 60 & echo $!"}, {10s, 1024});
  // Killing the leftover does not change the outcome, which is that of the program itself: exit
  // code 0.
  EXPECT_TRUE(result.Succeeded()) << result.Describe("sh");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  ASSERT_FALSE(result.output.empty());
  EXPECT_TRUE(ProcessGone(static_cast<pid_t>(std::stol(result.output))));
}

TEST_F(ProgramRunnerTest, OutputBeyondTheLimitStopsTheProgram) {
  kvsys::RunResult endless = Run({"yes", "resume"}, {10s, 100000});
  EXPECT_EQ(endless.outcome, kvsys::RunOutcome::OutputTooLarge);
  // The output is cut at exactly the limit, not at the end of the last chunk read.
  EXPECT_EQ(endless.output.size(), 100000u);
  // Too much, then the program ends at once: still too much.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Here the program can be gone with exit code 0 before the excess is noticed. Which comes
    // first is a matter of timing, hence the repeated attempts.
    kvsys::RunResult burst = Run({"head", "-c", "300000", "/dev/zero"}, {10s, 100000});
    EXPECT_EQ(burst.outcome, kvsys::RunOutcome::OutputTooLarge);
    EXPECT_EQ(burst.output.size(), 100000u);
    EXPECT_LT(burst.elapsed, 5s);
  }
  // The limit itself is still allowed: 100000 bytes pass under a limit of 100000.
  kvsys::RunResult exact = Run({"head", "-c", "100000", "/dev/zero"}, {10s, 100000});
  EXPECT_TRUE(exact.Succeeded());
  EXPECT_EQ(exact.output.size(), 100000u);
}

TEST_F(ProgramRunnerTest, AFileBeyondTheLimitStopsTheProgram) {
  // dd would write 64 blocks of 65536 bytes, 4194304 in all, to a file and not to its output. The
  // second block already crosses 100000, so the output limit covers files as well.
  kvsys::RunResult result = Run({"dd", "if=/dev/zero", "of=big", "bs=65536", "count=64"}, {10s, 100000});
  EXPECT_EQ(result.outcome, kvsys::RunOutcome::OutputTooLarge) << result.Describe("dd");
}

TEST_F(ProgramRunnerTest, TheAddressSpaceLimitBindsTheProgramAndWhatItStartsButNotTheCaller) {
  // Read before any program starts, to show at the end that the limit was set in the child and not
  // in this process.
  struct rlimit own;
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &own), 0);
  struct Case {
    const char* label;
    std::size_t limit;
    std::string kibibytes;  // as `ulimit -v` prints it
  } cases[] = {
      {"the converters' default", kvsys::ProgramLimits{}.maxAddressSpaceBytes, "524288"},
      {"300 MiB", std::size_t{300} << 20, "307200"},
      {"none: the caller's own", kvsys::ProgramLimits::kNoLimit, AsUlimitText(own.rlim_cur)},
  };
  for (const Case& test : cases) {
    kvsys::ProgramLimits limits;
    limits.maxAddressSpaceBytes = test.limit;
    // The soft and the hard limit (the program cannot raise it), and the limit of a shell it starts.
    kvsys::RunResult result = Run({"sh", "-c", "ulimit -S -v; ulimit -H -v; sh -c 'ulimit -v'"}, limits);
    ASSERT_TRUE(result.Succeeded()) << test.label << ": " << result.Describe("sh");
    // One line for each ulimit call. The default of 512 MiB, for example, prints as 524288 because
    // ulimit counts in KiB.
    EXPECT_EQ(result.output, test.kibibytes + "\n" + test.kibibytes + "\n" + test.kibibytes + "\n") << test.label;
  }
  struct rlimit after;
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &after), 0);
  EXPECT_EQ(after.rlim_cur, own.rlim_cur);
  EXPECT_EQ(after.rlim_max, own.rlim_max);
}

TEST_F(ProgramRunnerTest, AProgramThatOutgrowsItsAddressSpaceRunsOutOfMemory) {
  kvsys::ProgramLimits limits;
  limits.maxAddressSpaceBytes = std::size_t{64} << 20;
  // Far beyond the time this takes: the memory limit is what ends it.
  limits.timeout = 10min;
  // The table grows without end, so awk stops only when an allocation fails.
  kvsys::RunResult endless = Run({"awk", "BEGIN { while (1) table[n++] = n }"}, limits);
  EXPECT_EQ(endless.outcome, kvsys::RunOutcome::OutOfMemory) << endless.Describe("awk");
  // rfind with position 0 matches only at the start. What follows the bracket is awk's own
  // message, whose wording may vary.
  EXPECT_EQ(endless.Describe("awk").rfind("awk: ran out of memory at its limit of 64 MiB [", 0), 0u)
      << endless.Describe("awk");
  // The same limit leaves room for a table of 1000 entries, so the failure above comes from growth
  // and not from starting awk under 64 MiB.
  kvsys::RunResult bounded = Run({"awk", "BEGIN { while (n < 1000) table[n++] = n }"}, limits);
  EXPECT_TRUE(bounded.Succeeded()) << bounded.Describe("awk");
}

TEST_F(ProgramRunnerTest, OnlyAFailureUnderALimitThatSaysSoIsOutOfMemory) {
  // Three things must hold together: the program failed, it had an address-space limit, and its
  // errors speak of memory running out. The later cases each drop one of them: no limit, a mere
  // warning, exit code 0, or a crash without a message.
  struct Case {
    const char* script;
    std::size_t limit;
    kvsys::RunOutcome outcome;
  } cases[] = {
      {"echo 'fatal: Out of memory' >&2; exit 1", std::size_t{64} << 20, kvsys::RunOutcome::OutOfMemory},
      {"echo \"terminate called after throwing an instance of 'std::bad_alloc'\" >&2; kill -ABRT $$",
       std::size_t{64} << 20, kvsys::RunOutcome::OutOfMemory},
      {"echo 'read: Cannot allocate memory' >&2; exit 2", std::size_t{64} << 20, kvsys::RunOutcome::OutOfMemory},
      {"echo 'tool: error while loading shared libraries: libc.so.6: failed to map segment from shared object' >&2; "
       "exit 127",
       std::size_t{64} << 20, kvsys::RunOutcome::OutOfMemory},
      {"echo 'Out of memory' >&2; exit 1", kvsys::ProgramLimits::kNoLimit, kvsys::RunOutcome::Exited},
      {"echo 'warning: low memory' >&2; exit 1", std::size_t{64} << 20, kvsys::RunOutcome::Exited},
      {"echo 'out of memory, recovered' >&2; exit 0", std::size_t{64} << 20, kvsys::RunOutcome::Exited},
      {"kill -SEGV $$", std::size_t{64} << 20, kvsys::RunOutcome::Signalled},
  };
  for (const Case& test : cases) {
    kvsys::ProgramLimits limits;
    limits.maxAddressSpaceBytes = test.limit;
    EXPECT_EQ(Run({"sh", "-c", test.script}, limits).outcome, test.outcome) << test.script;
  }
}

TEST_F(ProgramRunnerTest, ACrashIsReportedAndLeavesNoCoreFile) {
  kvsys::RunResult result = Run({"sh", "-c", "kill -SEGV $$"});
  EXPECT_EQ(result.outcome, kvsys::RunOutcome::Signalled);
  EXPECT_EQ(result.signal, SIGSEGV);
  // The default action of SIGSEGV may write a core file into the working folder, which would show
  // up here.
  EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(ProgramRunnerTest, AMissingProgramIsNotStarted) {
  kvsys::RunResult missing = Run({"kv-no-such-converter"});
  EXPECT_EQ(missing.outcome, kvsys::RunOutcome::NotStarted);
  EXPECT_EQ(missing.startError, ENOENT);

  // The content is a valid script, so only the missing execute permission keeps it from starting.
  WriteFile(folder_.Join("not-executable"), "#!/bin/sh\necho hi\n");
  kvsys::RunResult notExecutable = Run({folder_.Join("not-executable")});
  EXPECT_EQ(notExecutable.outcome, kvsys::RunOutcome::NotStarted);
}

TEST_F(ProgramRunnerTest, TheCurrentFolderIsNeverSearched) {
  WriteScript(folder_.path(), "kv-fake-tool", "#!/bin/sh\necho fake\n");
  // An empty entry in PATH means the current folder just as "." does, so both spellings stand
  // before the real folders.
  EnvironmentScope path("PATH", ":.:/usr/bin:/bin");
  ASSERT_EQ(::chdir(folder_.path().c_str()), 0);
  EXPECT_EQ(kvsys::FindProgram("kv-fake-tool"), std::nullopt);
  // The two skipped entries do not end the search; the folders after them are still tried in
  // order.
  EXPECT_EQ(kvsys::FindProgram("sh"), std::optional<std::string>("/usr/bin/sh"));
  // The working folder belongs to the whole process, so it must not stay in a folder that is
  // removed with the fixture.
  ASSERT_EQ(::chdir("/"), 0);
}

// Starting a program copies nothing of the caller: none of its pages is
// made copy-on-write, so the caller writes on without taking a page fault.
TEST_F(ProgramRunnerTest, StartingAProgramLeavesTheCallersPagesWritable) {
  constexpr std::size_t kPages = 4096;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t size = kPages * page;
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  // Small pages, one fault each.
  ::madvise(memory, size, MADV_NOHUGEPAGE);
  auto* bytes = static_cast<volatile char*>(memory);
  // One write per page is enough to fault it in, and volatile keeps the compiler from dropping the
  // writes.
  auto touchEveryPage = [&] {
    for (std::size_t offset = 0; offset < size; offset += page) bytes[offset] = static_cast<char>(offset / page);
  };
  // Counts the minor faults of this thread only, so other threads cannot disturb the measurement.
  auto faultsSoFar = [] {
    struct rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
  };
  // The first write to a fresh page always faults. Taking those faults now leaves only the ones
  // that starting a program would cause.
  touchEveryPage();
  kvsys::RunResult result = Run({"true"});
  const long before = faultsSoFar();
  touchEveryPage();
  // With 4096 pages the bound below is 409 faults, which leaves room for a few unrelated ones but
  // not for a fault on each page.
  const long faults = faultsSoFar() - before;
  ::munmap(memory, size);
  ASSERT_TRUE(result.Succeeded()) << result.Describe("true");
  // A copy of the caller would cost one fault for each of its pages.
  EXPECT_LT(faults, static_cast<long>(kPages / 10));
}

}  // namespace
