// A file that cannot be parsed, or is too deep or too large to be read
// safely, is reported with its path, line and problem, and no operation ever
// overwrites it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "TempRegistry.h"
#include "registry/Registry.h"

namespace {

using registry::Key;
using registry::RegistryError;
using registry::Root;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Zelt Software]\n";

// A file whose third line opens a key `depth` names below HKEY_CURRENT_USER.
std::string NestedKeyFile(std::size_t depth) {
  std::string section = "[HKEY_CURRENT_USER";
  // Each level adds one backslash and a one-letter name: depth 2 gives [HKEY_CURRENT_USER\k\k].
  for (std::size_t level = 0; level < depth; ++level) section += "\\k";
  return kHeader + section + "]\n\"V\"=\"deep\"\n";
}

// A well-formed file of `size` bytes: the header and one long comment.
std::string FileOfSize(std::size_t size) {
  std::string text = kHeader + ";";
  // Fills up to one byte short of the size, leaving room for the final newline. The size must be
  // greater than the header and semicolon together, or resize would cut them off.
  text.resize(size - 1, 'x');
  return text + "\n";
}

// One broken text with the place and the part of the message it must produce. The label becomes
// part of the test name, so it has to be unique and made of letters and digits.
struct CorruptCase {
  std::string label;
  std::string text;
  std::optional<int> line;  // none when the problem is the whole file
  std::string problem;
};

// Cases without a final newline end in the middle of a value, as a file cut short would. The depth
// cases start at 513, the first level past the limit of 512, and the size case is 67,108,865
// bytes, one more than 64 MiB.
const CorruptCase kCorruptCases[] = {
    {"EmptyFile", "", 1, "the file is empty"},
    {"HeaderMissing", kSection + "\"Name\"=\"v\"\n", 1, "missing header line"},
    {"OldHeader", "REGEDIT4\n\n" + kSection, 1, "missing header line"},
    {"SectionNotClosed", kHeader + "[HKEY_CURRENT_USER\\Software\n", 3, "section line not closed"},
    {"UnknownRoot", kHeader + "[HKEY_ELSEWHERE\\Software]\n", 3, "unknown root"},
    {"EmptyKeyName", kHeader + "[HKEY_CURRENT_USER\\Software\\\\Zelt]\n", 3, "empty key name"},
    {"StringNotClosed", kHeader + kSection + "\"Name\"=\"cut here\n", 4, "string not closed"},
    {"NameNotClosed", kHeader + kSection + "\"Name\n", 4, "value name not closed"},
    {"UnknownEscape", kHeader + kSection + "\"Name\"=\"a\\nb\"\n", 4, "unknown escape"},
    {"TextAfterString", kHeader + kSection + "\"Name\"=\"a\" b\n", 4, "unexpected text"},
    {"BadDwordDigit", kHeader + kSection + "\"N\"=dword:0000001g\n", 4, "bad dword"},
    {"DwordCut", kHeader + kSection + "\"N\"=dword:0000\n", 4, "bad dword"},
    {"BadHexByte", kHeader + kSection + "\"N\"=hex:01,zz\n", 4, "bad hex byte"},
    {"HexCutInAByte", kHeader + kSection + "\"N\"=hex:01,0", 4, "bad hex byte"},
    {"HexCutAfterAComma", kHeader + kSection + "\"N\"=hex:01,02,", 4, "ends with a comma"},
    {"HexContinuedPastEnd", kHeader + kSection + "\"N\"=hex:01,02,\\\n", 4, "past the end"},
    {"BadHexType", kHeader + kSection + "\"N\"=hex(zz):01\n", 4, "bad value type"},
    {"DataMissing", kHeader + kSection + "\"N\"=", 4, "missing value data"},
    {"EqualsMissing", kHeader + kSection + "\"N\"\n", 4, "expected '='"},
    {"UnknownData", kHeader + kSection + "\"N\"=dwo", 4, "unknown value data"},
    {"ValueBeforeSection", kHeader + "\"N\"=\"v\"\n", 3, "before any [key] section"},
    {"GarbledLine", kHeader + kSection + "garbage\n", 4, "unexpected line"},
    {"InvalidUtf8", kHeader + kSection + "\"N\"=\"caf\xC3\"\n", 4, "not valid UTF-8"},
    // Deep keys used to overflow the stack of every reader and writer.
    {"KeyOneLevelTooDeep", NestedKeyFile(513), 3, "key nested deeper than 512 levels"},
    {"KeyNested20000Deep", NestedKeyFile(20'000), 3, "key nested deeper than 512 levels"},
    {"KeyNested100000Deep", NestedKeyFile(100'000), 3, "key nested deeper than 512 levels"},
    {"OneByteTooLarge", FileOfSize((64 << 20) + 1), std::nullopt, "larger than the 64 MiB a registry file may hold"},
};

class CorruptFileTest : public ::testing::TestWithParam<CorruptCase> {
 protected:
  // Every operation, reading or writing, must fail with the parse error.
  void ExpectParseError(const std::function<void()>& operation) const {
    const CorruptCase& c = GetParam();
    try {
      operation();
      // Reached only when the operation returned normally. ADD_FAILURE records the failure without
      // throwing, so the operations after this one are still checked. An exception of another type
      // is not caught here and fails the test.
      ADD_FAILURE() << "no RegistryError";
    } catch (const RegistryError& error) {
      const std::string where = c.line ? ":" + std::to_string(*c.line) + ": " : ": ";
      EXPECT_THAT(error.what(), HasSubstr(registry_.path() + where));
      EXPECT_THAT(error.what(), HasSubstr(c.problem));
    }
  }

  TempRegistry registry_;
};

TEST_P(CorruptFileTest, IsReportedAndNeverOverwritten) {
  // The key is created while the file is still good, because Create would fail on the broken text.
  // The calls on it below must then notice the replaced file and not answer from what was read
  // earlier.
  Key key = Key::Create(Root::CurrentUser, "Software\\Zelt Software");
  registry_.WriteText(GetParam().text);

  ExpectParseError([] { Key::Open(Root::CurrentUser, "Software"); });
  ExpectParseError([&] { key.GetString("Name"); });
  ExpectParseError([&] { key.SubKeyNames(); });
  // From here on come the writing operations, apart from the final checks. Each has to read the
  // file before changing it, so the parse error must stop it before anything is saved.
  ExpectParseError([] { Key::Create(Root::CurrentUser, "Software\\Other"); });
  ExpectParseError([&] { key.SetString("Name", "new"); });
  ExpectParseError([&] { key.DeleteValue("Name"); });
  ExpectParseError([] { registry::DeleteTree(Root::CurrentUser, "Software"); });

  // Compares the whole text, so even a rewrite that only tidied the file would be noticed.
  EXPECT_EQ(registry_.ReadText(), GetParam().text);
  // The lock file may stay, but a failed write must not leave a temporary file beside the
  // registry.
  EXPECT_THAT(registry_.FolderEntries(), ElementsAre("registry.reg", "registry.reg.lock"));
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFileTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return info.param.label; });

// Whatever byte a file is cut at, reading it either works or reports the
// file; it never crashes or throws anything else.
TEST(TruncatedFileTest, EveryCutEitherReadsOrFailsCleanly) {
  TempRegistry registry;
  Key key = Key::Create(Root::CurrentUser, "Software\\Zelt Software\\Manager");
  // The values cover different forms of data: the default value, a string with characters that
  // need escaping, one with a line break that cannot stand between quotes, a number, and a longer
  // run of bytes. The cuts below thus fall inside each of them.
  key.SetString("", "default");
  key.SetString("Path", "C:\\Zelt \"quoted\"");
  key.SetString("Notes", "two\nlines");
  key.SetDword("Port", 5432);
  key.SetBinary("Blob", std::vector<std::uint8_t>(40, 0xab));
  const std::string full = registry.ReadText();

  int failures = 0;
  // Stops before the full length, so every text tried lacks at least one byte; length 0 is the
  // empty file.
  for (std::size_t length = 0; length < full.size(); ++length) {
    registry.WriteText(full.substr(0, length));
    try {
      // The result is ignored on purpose: a cut between two lines can leave a readable file in
      // which the key is simply missing. Only an exception other than RegistryError, or a crash,
      // is wrong here.
      Key::Open(Root::CurrentUser, "Software\\Zelt Software\\Manager");
    } catch (const RegistryError& error) {
      ++failures;
      ASSERT_THAT(error.what(), HasSubstr(registry.path() + ":")) << "cut at " << length;
    }
  }
  // Guards against a loop that proves nothing. At least the empty file has to be reported, so zero
  // failures would mean the cut texts were not being read.
  EXPECT_GT(failures, 0);
}

}  // namespace
