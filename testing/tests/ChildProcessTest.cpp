/*
 * Starts small system programs and checks their exit code, time-out flag and captured text.
 * RunProgram takes the arguments and a ProgramOptions and hands back one finished result, while a
 * ChildProcess runs beside the test, which reads its lines, signals it by pid or waits for it. The
 * programs used, such as sh, cat and sleep, have to be found on the PATH.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/TemporaryFolder.h"

namespace {

using Stream = ProgramOptions::Stream;

// Keeps the two streams apart so that they can be compared separately; input, environment and
// time-out stay at their defaults.
ProgramOptions Captured() {
  ProgramOptions options;
  options.output = Stream::Capture;
  options.errors = Stream::Capture;
  return options;
}

TEST(RunProgramTest, CapturesWhatThePeerIsGivenAndWhatItSays) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    ProgramOptions options;
    // Filled in the order exit code, timed out, output, errors. An exit code of -1 stands for an
    // end by signal, 127 for a program that could not be found.
    ProgramResult expected;
  };
  ProgramOptions withInput = Captured();
  // cat ends only when its input does, so this case also shows that the input is closed after the
  // last byte.
  withInput.input = "first\nsecond\n";
  ProgramOptions withVariable = Captured();
  withVariable.environment = {{"KVTESTING_CHILD_VARIABLE", "a b;$HOME"}};
  ProgramOptions interleaved;
  interleaved.output = Stream::Capture;
  interleaved.errors = Stream::WithOutput;
  const Case cases[] = {
      {"arguments reach it literally, no shell reads them",
       {"printf", "%s|", "$HOME", "a b", "; echo no", "`id`"},
       Captured(),
       {0, false, "$HOME|a b|; echo no|`id`|", ""}},
      {"standard input is written and closed", {"cat"}, withInput, {0, false, "first\nsecond\n", ""}},
      {"an added variable reaches it unchanged",
       {"sh", "-c", "printf %s \"$KVTESTING_CHILD_VARIABLE\""},
       withVariable,
       {0, false, "a b;$HOME", ""}},
      {"output and errors apart, with the exit status",
       {"sh", "-c", "echo out; echo err >&2; exit 3"},
       Captured(),
       {3, false, "out\n", "err\n"}},
      {"errors interleaved with the output",
       {"sh", "-c", "echo one; echo two >&2; echo three"},
       interleaved,
       {0, false, "one\ntwo\nthree\n", ""}},
      {"a program that is not there", {"/no/such/program"}, Captured(), {127, false, "", ""}},
      {"a program that is killed", {"sh", "-c", "kill -KILL $$"}, Captured(), {-1, false, "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ProgramResult result = RunProgram(c.arguments, c.options);
    EXPECT_EQ(result.exitCode, c.expected.exitCode);
    EXPECT_EQ(result.timedOut, c.expected.timedOut);
    EXPECT_EQ(result.output, c.expected.output);
    EXPECT_EQ(result.errors, c.expected.errors);
  }
}

TEST(RunProgramTest, TheParentEnvironmentIsKeptUnderTheAdditions) {
  ProgramOptions options = Captured();
  // HOME replaces the inherited value, while PATH is not mentioned and must come through from the
  // parent, where it has to be set.
  options.environment = {{"HOME", "/elsewhere"}};
  const ProgramResult result = RunProgram({"sh", "-c", "printf '%s %s' \"$HOME\" \"$PATH\""}, options);
  EXPECT_EQ(result.output, std::string("/elsewhere ") + std::getenv("PATH"));
}

// More than a pipe holds in both directions: written and read at once, or
// both sides wait for ever.
TEST(RunProgramTest, LargeInputAndOutputDoNotDeadlock) {
  ProgramOptions options = Captured();
  // 1 << 20 is 1,048,576 bytes, against the 65,536 a Linux pipe holds by default. cat writes back
  // while it is still being fed.
  options.input = std::string(1 << 20, 'x');
  // Turns a deadlock into a failed check instead of a hung run.
  options.timeout = std::chrono::seconds(30);
  const ProgramResult result = RunProgram({"sh", "-c", "cat; cat /dev/null >&2"}, options);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.output.size(), std::size_t{1} << 20);
  EXPECT_EQ(result.output, *options.input);
}

TEST(RunProgramTest, AProgramThatIgnoresItsInputDoesNotEndTheTest) {
  ProgramOptions options = Captured();
  // true exits without reading, so the writer meets a pipe with no reader. SIGPIPE would by
  // default end the test process itself.
  options.input = std::string(1 << 20, 'x');
  const ProgramResult result = RunProgram({"true"}, options);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(RunProgramTest, AProgramBeyondItsTimeOutIsKilled) {
  struct Case {
    const char* label;
    ProgramOptions options;
  };
  ProgramOptions quiet;
  quiet.timeout = std::chrono::milliseconds(300);
  ProgramOptions captured = Captured();
  captured.timeout = std::chrono::milliseconds(300);
  for (const Case& c : {Case{"nothing captured", quiet}, Case{"output captured", captured}}) {
    SCOPED_TRACE(c.label);
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult result = RunProgram({"sleep", "30"}, c.options);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
    // 20 seconds leaves a slow machine ample room above the 300 ms limit, yet stays below the 30
    // of sleep, so the program cannot simply have finished.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

TEST(ChildProcessTest, KeepsRunningUntilItGoesAndIsReadLineByLine) {
  pid_t pid = 0;
  {
    ProgramOptions options;
    options.output = Stream::Capture;
    // exec turns the shell into sleep under the same pid, so ending that pid leaves no sleep
    // behind.
    ChildProcess program({"sh", "-c", "echo ready; echo second; exec sleep 30"}, options);
    pid = program.pid();
    EXPECT_EQ(program.ReadLine(), "ready");
    EXPECT_EQ(program.ReadLine(), "second");
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0) << "still running";
  }
  // An ended child that nobody has waited for still counts as existing, so ESRCH shows that it was
  // reaped too.
  EXPECT_EQ(::kill(pid, 0), -1) << "ended and reaped when the object went";
  EXPECT_EQ(errno, ESRCH);
}

TEST(ChildProcessTest, WaitGivesTheExitStatusAndTheOutputEnds) {
  ProgramOptions options;
  options.output = Stream::Capture;
  ChildProcess program({"sh", "-c", "echo only; exit 4"}, options);
  EXPECT_EQ(program.ReadLine(), "only");
  EXPECT_EQ(program.ReadLine(), "");
  EXPECT_EQ(program.Wait(), 4);
  // The status must be remembered, because the system gives it out only once for a reaped child.
  EXPECT_EQ(program.Wait(), 4);
}

TEST(ChildProcessTest, StopsOnSigterm) {
  ChildProcess program({"sleep", "30"});
  // Fatal on failure, as Wait would otherwise sit out the 30 seconds.
  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  EXPECT_EQ(program.Wait(), -1);
}

}  // namespace
