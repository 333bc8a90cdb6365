// The depth and size limits: a key or a file right at a limit is read and
// written as any other, one step beyond it is refused before anything is
// changed. (Files beyond the limits are in CorruptFileTest.)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "TempRegistry.h"
#include "registry/Registry.h"
#include "testing/EnvironmentScope.h"

namespace {

using registry::Key;
using registry::RegistryError;
using registry::Root;
using ::testing::HasSubstr;

const std::string kHeader = "Windows Registry Editor Version 5.00\n";

// "k\k\...\k", `depth` names.
std::string NestedPath(std::size_t depth) {
  std::string path = "k";
  for (std::size_t level = 1; level < depth; ++level) path += "\\k";
  return path;
}

void ExpectRefused(const std::function<void()>& operation, const std::string& problem) {
  try {
    operation();
    ADD_FAILURE() << "no RegistryError";
  } catch (const RegistryError& error) {
    EXPECT_THAT(error.what(), HasSubstr(problem));
  }
}

class LimitsTest : public ::testing::Test {
 protected:
  TempRegistry registry_;
};

TEST_F(LimitsTest, AKeyAtTheDeepestLevelIsReadAndWritten) {
  const std::string path = NestedPath(512);
  registry_.WriteText(kHeader + "\n[HKEY_CURRENT_USER\\" + path + "]\n\"V\"=\"deep\"\n");

  std::optional<Key> key = Key::Open(Root::CurrentUser, path);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetString("V"), "deep");
  key->SetDword("N", 7);  // a writer copies and rewrites the whole tree
  EXPECT_EQ(Key::Open(Root::CurrentUser, path)->GetDword("N"), 7u);
  EXPECT_THAT(registry_.ReadText(), HasSubstr(path + "]\n\"V\"=\"deep\"\n\"N\"=dword:00000007\n"));
}

// Without the limit on callers' paths a writer could store a file that no
// reader accepts afterwards.
TEST_F(LimitsTest, AKeyPathDeeperThanTheLimitIsRefusedToWriters) {
  Key::Create(Root::CurrentUser, "Software").SetString("Kept", "yes");
  const std::string before = registry_.ReadText();
  const std::string tooDeep = NestedPath(513);
  const std::string problem = "deeper than 512 levels";

  ExpectRefused([&] { Key::Create(Root::CurrentUser, tooDeep); }, problem);
  ExpectRefused([&] { Key::Create(Root::CurrentUser, "Software").CreateSubKey(NestedPath(512)); }, problem);
  ExpectRefused([&] { registry::Batch().CreateKey(Root::CurrentUser, tooDeep); }, problem);
  EXPECT_EQ(registry_.ReadText(), before);

  EXPECT_NO_THROW(Key::Create(Root::CurrentUser, "Software").CreateSubKey(NestedPath(511)));
}

TEST_F(LimitsTest, AFileOfTheLargestSizeIsReadAndWritten) {
  std::string text = kHeader + "\n[HKEY_CURRENT_USER\\Software]\n\"V\"=\"big\"\n;";
  text.resize(64 << 20, 'x');
  text.back() = '\n';
  ASSERT_EQ(text.size(), 67'108'864u);
  registry_.WriteText(text);

  std::optional<Key> key = Key::Open(Root::CurrentUser, "Software");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetString("V"), "big");
  key->SetString("W", "written");
  EXPECT_EQ(key->GetString("W"), "written");
}

TEST_F(LimitsTest, AWriteThatWouldMakeTheFileTooLargeChangesNothing) {
  // A file that one more dword value fills exactly to the limit.
  const std::string prefix = kHeader + "\n[HKEY_CURRENT_USER\\Software]\n\"Big\"=\"";
  const std::string more = "\"More\"=dword:00000001\n";
  const std::string text = prefix + std::string((64 << 20) - prefix.size() - 2 - more.size(), 'x') + "\"\n";
  registry_.WriteText(text);
  std::optional<Key> key = Key::Open(Root::CurrentUser, "Software");
  ASSERT_TRUE(key);
  key->SetDword("More", 1);
  ASSERT_EQ(registry_.ReadText(), text + more);

  ExpectRefused([&] { key->SetDword("Most", 1); },
                "cannot write " + registry_.path() + ": it would be larger than the 64 MiB");
  EXPECT_EQ(registry_.ReadText(), text + more);
  EXPECT_EQ(key->GetDword("Most"), std::nullopt);
}

// A device or a file that keeps growing is not read past the limit.
TEST(EndlessFileTest, IsRefusedOnceItPassesTheLimit) {
  const EnvironmentScope endless("KV_REGISTRY", "/dev/zero");
  ExpectRefused([] { Key::Open(Root::CurrentUser, "Software"); },
                "/dev/zero: larger than the 64 MiB a registry file may hold");
}

}  // namespace
