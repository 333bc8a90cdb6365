// Documents at the input limit whose text grows when decoded, or whose markup
// nests without end: ConvertObj writes at most 4 MiB of text, says that it cut
// it, and holds little more than the document itself meanwhile.
//
// Each conversion runs in a process started for it alone, which reports how
// far its resident memory rose above where it started; the sanitizers' own
// overhead is small beside the hundreds of megabytes an unbounded text or
// stack would take.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "com/Com.h"
#include "testing/ChildProcess.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"

using namespace convert_test;

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kDocumentLimit = 128 * kMiB;
constexpr std::size_t kTextLimit = 4 * kMiB;
// What a conversion may hold beyond the document it read.
constexpr std::size_t kAllowedGrowth = 64 * kMiB;

// Writes `head`, then `unit` again and again, then `tail`, exactly `bytes`
// in all (blanks fill what no whole unit fills); the document never sits
// whole in this process.
void WritePage(const std::string& path, std::string_view head, std::string_view unit, std::string_view tail,
               std::size_t bytes) {
  std::ofstream file(path, std::ios::binary);
  file << head;
  std::string block;
  while (block.size() < kMiB) block += unit;
  std::size_t left = bytes - head.size() - tail.size();
  while (left >= unit.size()) {
    const std::size_t n = std::min(left, block.size()) / unit.size() * unit.size();
    file.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  file << std::string(left, ' ') << tail;
}

struct ChildOutcome {
  HRESULT result = E_UNEXPECTED;
  std::size_t growthBytes = 0;  // peak resident memory above the start
  std::string description;      // the error object's, after the call
};

// Converts the document in a process started for it (ConversionGrowthMain):
// what Process returned and what it cost. A process of its own, not a fork
// of this one, which holds the memory earlier tests freed: a conversion
// taking that memory again would not show in its resident size.
ChildOutcome InFreshProcess(const std::string& path) {
  ProgramOptions options;
  options.output = ProgramOptions::Stream::Capture;
  options.timeout = std::chrono::minutes(10);
  const ProgramResult run = RunProgram({CONVERSION_GROWTH_PATH, path}, options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ChildOutcome outcome;
  std::istringstream fields(run.output);
  fields >> outcome.result >> outcome.growthBytes;
  fields.get();
  std::getline(fields, outcome.description);
  return outcome;
}

class LargeDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path());
    // The process of each conversion finds the library in this registry.
    RegisterLibrary(KVCONVERT_PATH);
  }
  void TearDown() override { tmpdir_.reset(); }

  RegistryScope registry_;
  TemporaryFolder temp_;
  TemporaryFolder work_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
};

TEST_F(LargeDocumentTest, TextIsCutAtFourMebibytesAndMemoryStaysNearTheDocument) {
  const std::string euro = "\xE2\x82\xAC";   // what Windows-1252 0x80 stands for
  const std::string zhong = "\xE4\xB8\xAD";  // U+4E2D, two bytes in UTF-16, three in UTF-8
  struct Case {
    const char* label;
    const char* name;
    std::string head;
    std::string unit;
    std::string tail;
    std::string textStart;  // "" when the text is too short to be cut
  };
  const Case cases[] = {
      {"Windows-1252 0x80 as plain text", "page.txt", "", "\x80", "", euro + euro + euro},
      {"Windows-1252 0x80 in a page", "page.htm", "<html><body><p>", "\x80", "", euro + euro + euro},
      {"UTF-16 CJK as plain text", "page.txt", "\xFF\xFE", "\x2D\x4E", "", zhong + zhong + zhong},
      {"tables nested in each cell", "page.htm", "", "<table><tr><td>\x80", "", euro + "\n" + euro + "\n"},
      // The page's only text comes last, after every table opened.
      {"nothing but tables, then a name", "page.htm", "<html><body>", "<table>", "<tr><td>Ann Smith", ""},
      {"Windows-1252 0x80 escaped in an RTF", "page.rtf", "{\\rtf1\\ansi ", "\\'80", "", euro + euro + euro},
      {"Unicode in an RTF", "page.rtf", "{\\rtf1\\ansi ", "\\u20013?", "", zhong + zhong + zhong},
      {"nothing but groups in an RTF, then a name", "page.rtf", "{\\rtf1 ", "{", "Ann Smith", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = work_.Join(c.name);
    WritePage(path, c.head, c.unit, c.tail, kDocumentLimit);
    const ChildOutcome outcome = InFreshProcess(path);
    const std::string text = ReadFile(path + ".txt");
    EXPECT_LE(outcome.growthBytes, kDocumentLimit + kAllowedGrowth);
    if (c.textStart.empty()) {
      EXPECT_EQ(outcome.result, S_OK) << outcome.description;
      EXPECT_EQ(text, "Ann Smith\n");
    } else {
      EXPECT_EQ(outcome.result, S_FALSE) << outcome.description;
      EXPECT_EQ(outcome.description, "Text cut at 4 MiB");
      EXPECT_LE(text.size(), kTextLimit);
      EXPECT_GE(text.size(), kTextLimit - 8);
      EXPECT_TRUE(text.starts_with(c.textStart)) << text.substr(0, 40);
    }
    std::remove(path.c_str());
    std::remove((path + ".txt").c_str());
  }
}

}  // namespace
