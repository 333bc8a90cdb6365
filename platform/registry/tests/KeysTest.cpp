// Creating, opening, listing and deleting keys and values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TempRegistry.h"
#include "registry/Registry.h"

namespace {

using registry::DeleteTree;
using registry::Key;
using registry::Root;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so every test starts with its own registry and
// sees no keys from another.
class KeysTest : public ::testing::Test {
 protected:
  TempRegistry registry_;
};

TEST_F(KeysTest, CreateMakesTheKeyAndItsParentsAndWritesTheFile) {
  ASSERT_FALSE(registry_.FileExists());
  const Key manager = Key::Create(Root::CurrentUser, "Software\\Zelt Software\\Manager");

  EXPECT_EQ(manager.path(), "Software\\Zelt Software\\Manager");
  EXPECT_EQ(manager.root(), Root::CurrentUser);
  // The line breaks on both sides make this match the complete section line, not part of a longer
  // one.
  EXPECT_THAT(registry_.ReadText(), HasSubstr("\n[HKEY_CURRENT_USER\\Software\\Zelt Software\\Manager]\n"));
  // Only the deepest key was asked for; opening each step shows that the parents exist as keys of
  // their own.
  for (const char* path : {"Software", "Software\\Zelt Software", "Software\\Zelt Software\\Manager"}) {
    EXPECT_TRUE(Key::Open(Root::CurrentUser, path)) << path;
  }
  EXPECT_FALSE(Key::Open(Root::LocalMachine, "Software")) << "roots are separate trees";
}

TEST_F(KeysTest, OpenReturnsNothingForAMissingKeyAndWritesNothing) {
  EXPECT_FALSE(Key::Open(Root::CurrentUser, "Software\\Nowhere"));
  EXPECT_FALSE(registry_.FileExists());

  Key::Create(Root::CurrentUser, "Software\\Zelt Software");
  EXPECT_FALSE(Key::Open(Root::CurrentUser, "Software\\Zelt Software\\Manager"));
  // "Zelt" is the beginning of an existing name, so this fails if names are compared by prefix and
  // not as a whole.
  EXPECT_FALSE(Key::Open(Root::CurrentUser, "Software\\Zelt"));
}

TEST_F(KeysTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
  Key zelt = Key::Create(Root::CurrentUser, "Software\\Zelt Software");
  // The first two names differ from the existing ones only in case, so this must add Manager below
  // the same key and not build a second tree.
  Key::Create(Root::CurrentUser, "SOFTWARE\\ZELT SOFTWARE\\Manager");
  zelt.SetString("Name", "first");
  // Replaces the data of "Name" but not its spelling, which is why one value named "Name" holding
  // "second" is expected below.
  zelt.SetString("NAME", "second");

  const auto software = Key::Open(Root::CurrentUser, "software");
  ASSERT_TRUE(software);
  EXPECT_THAT(software->SubKeyNames(), ElementsAre("Zelt Software"));
  EXPECT_THAT(zelt.SubKeyNames(), ElementsAre("Manager"));
  EXPECT_THAT(zelt.ValueNames(), ElementsAre("Name"));
  EXPECT_EQ(zelt.GetString("name"), "second");
}

TEST_F(KeysTest, EnumerationsKeepCreationOrder) {
  Key parent = Key::Create(Root::CurrentUser, "Software\\Order");
  // The names are chosen so that sorting would show: by bytes the order would be Bravo, Charlie,
  // alpha, and without regard to case alpha, Bravo, Charlie. The values z, Y, x work the same way.
  for (const char* name : {"Charlie", "alpha", "Bravo"}) parent.CreateSubKey(name);
  for (const char* name : {"z", "Y", "x"}) parent.SetDword(name, 1);

  EXPECT_THAT(parent.SubKeyNames(), ElementsAre("Charlie", "alpha", "Bravo"));
  EXPECT_THAT(parent.ValueNames(), ElementsAre("z", "Y", "x"));
}

TEST_F(KeysTest, DeleteValueRemovesOnlyThatValue) {
  Key key = Key::Create(Root::CurrentUser, "Software\\Values");
  key.SetString("Keep", "k");
  key.SetString("Drop", "d");

  EXPECT_TRUE(key.DeleteValue("DROP"));
  // The value is already gone, which is reported as false and not as an error.
  EXPECT_FALSE(key.DeleteValue("Drop"));
  EXPECT_THAT(key.ValueNames(), ElementsAre("Keep"));
  EXPECT_EQ(key.GetString("Drop"), std::nullopt);

  // The key object outlives the key it names. Deleting a value through it then returns false,
  // whereas setting one would create the key again.
  ASSERT_TRUE(DeleteTree(Root::CurrentUser, "Software\\Values"));
  EXPECT_FALSE(key.DeleteValue("Keep")) << "the key itself is gone";
}

TEST_F(KeysTest, DeleteSubKeyAndDeleteTreeRemoveEverythingBelow) {
  Key software = Key::Create(Root::CurrentUser, "Software");
  Key::Create(Root::CurrentUser, "Software\\Gone\\Deep\\Deeper").SetString("v", "x");
  Key::Create(Root::CurrentUser, "Software\\Stays").SetString("v", "y");

  // Given in another case than it was created with, and removed together with the two levels below
  // it.
  EXPECT_TRUE(software.DeleteSubKey("gone"));
  EXPECT_FALSE(software.DeleteSubKey("Gone"));
  EXPECT_FALSE(Key::Open(Root::CurrentUser, "Software\\Gone\\Deep"));
  EXPECT_THAT(software.SubKeyNames(), ElementsAre("Stays"));
  // Searches the whole file, so a section left over from Deep or Deeper would be found too, since
  // its line contains the full path.
  EXPECT_THAT(registry_.ReadText(), ::testing::Not(HasSubstr("Gone")));

  EXPECT_TRUE(DeleteTree(Root::CurrentUser, "SOFTWARE\\stays"));
  EXPECT_FALSE(DeleteTree(Root::CurrentUser, "Software\\Stays"));
  EXPECT_THAT(software.SubKeyNames(), IsEmpty());
  // Deleting the last subkey leaves the parent in place, even though it now has neither subkeys
  // nor values.
  EXPECT_TRUE(Key::Open(Root::CurrentUser, "Software"));
}

// A key without values has nothing but its section line to show that it exists, so the writer must
// not drop such sections.
TEST_F(KeysTest, KeysWithoutValuesSurviveAReread) {
  Key::Create(Root::CurrentUser, "Software\\Empty\\Leaf");
  Key::Create(Root::ClassesRoot, "Zelt.Manager");
  const std::string text = registry_.ReadText();
  EXPECT_THAT(text, HasSubstr("\n[HKEY_CURRENT_USER\\Software\\Empty\\Leaf]\n"));

  // Putting the same text back counts as a new version of the file, so the opens below have to
  // parse it and cannot rely on what Create left in memory.
  registry_.WriteText(text);
  EXPECT_TRUE(Key::Open(Root::CurrentUser, "Software\\Empty\\Leaf"));
  EXPECT_TRUE(Key::Open(Root::ClassesRoot, "Zelt.Manager"));
}

// A key object refers to its key by root and path, so a write through it after the deletion makes
// the path anew. The new key is looked up separately to show that it really is in the registry.
TEST_F(KeysTest, WritingToAKeyDeletedMeanwhileCreatesItAgain) {
  Key key = Key::Create(Root::CurrentUser, "Software\\Transient");
  ASSERT_TRUE(DeleteTree(Root::CurrentUser, "Software\\Transient"));

  key.SetDword("Back", 1);
  const auto reopened = Key::Open(Root::CurrentUser, "Software\\Transient");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetDword("Back"), 1u);
}

TEST_F(KeysTest, RootKeysExistAlwaysAndCanHoldValues) {
  // An empty path names the root itself, which can be opened even though nothing has been written
  // yet.
  const auto root = Key::Open(Root::Users, "");
  ASSERT_TRUE(root);
  Key::Create(Root::Users, "").SetString("Top", "level");

  EXPECT_THAT(registry_.ReadText(), HasSubstr("\n[HKEY_USERS]\n\"Top\"=\"level\"\n"));
  // This object was opened before the value was set through another one, so it must see later
  // changes and not a copy from the time of opening.
  EXPECT_EQ(root->GetString("Top"), "level");
  // A root can hold values like other keys but cannot be deleted; the attempt throws and does not
  // return false.
  EXPECT_THROW(DeleteTree(Root::Users, ""), registry::RegistryError);
}

TEST_F(KeysTest, PathsIgnoreEmptyPartsAndSubKeysMayBePaths) {
  // The leading, doubled and trailing backslashes produce empty parts, which are dropped before
  // the path is stored. The file parser is stricter and rejects an empty key name.
  Key software = Key::Create(Root::CurrentUser, "\\Software\\\\");
  EXPECT_EQ(software.path(), "Software");
  const Key deep = software.CreateSubKey("Zelt Software\\Manager");
  EXPECT_EQ(deep.path(), "Software\\Zelt Software\\Manager");
  EXPECT_TRUE(software.OpenSubKey("zelt software\\manager"));
}

TEST_F(KeysTest, NamesAndStringsTheFileCannotHoldAreRejected) {
  Key key = Key::Create(Root::CurrentUser, "Software");
  EXPECT_THROW(Key::Create(Root::CurrentUser, "Software\\Line\nBreak"), registry::RegistryError);
  EXPECT_THROW(key.SetString("Tab\tName", "x"), registry::RegistryError);
  // 0xC3 starts a two-byte sequence, but "(" is not a continuation byte. 0xFF two lines below can
  // never occur in UTF-8.
  EXPECT_THROW(key.SetString("Name", "\xC3("), registry::RegistryError);
  EXPECT_THROW(key.SetDword("\xFF", 1), registry::RegistryError);
  // The rejected calls must fail before anything is stored, so the key is still without values.
  EXPECT_THAT(key.ValueNames(), IsEmpty());
}

}  // namespace

namespace {

// The batch collects its changes and applies them in one Commit. The steps cover a value below
// parents that do not exist yet, a value on one of those parents, an empty key and the removal of
// a tree.
TEST(RegistryBatch, AppliesEverythingAtCommitAndNothingBefore) {
  TempRegistry registry;
  registry::Key::Create(registry::Root::ClassesRoot, "Old\\Child");
  registry::Batch batch;
  batch.SetString(registry::Root::ClassesRoot, "New\\Deep\\Key", "", "default");
  batch.SetDword(registry::Root::ClassesRoot, "New", "Count", 3);
  batch.CreateKey(registry::Root::ClassesRoot, "Empty");
  batch.DeleteTree(registry::Root::ClassesRoot, "Old");
  // The changes are already queued here, yet a reader must not see any of them before Commit.
  EXPECT_FALSE(registry::Key::Open(registry::Root::ClassesRoot, "New").has_value());
  batch.Commit();
  EXPECT_EQ(registry::Key::Open(registry::Root::ClassesRoot, "New\\Deep\\Key")->GetString(""), "default");
  EXPECT_EQ(registry::Key::Open(registry::Root::ClassesRoot, "New")->GetDword("Count"), 3u);
  EXPECT_TRUE(registry::Key::Open(registry::Root::ClassesRoot, "Empty").has_value());
  EXPECT_FALSE(registry::Key::Open(registry::Root::ClassesRoot, "Old").has_value());
  // An empty path would mean the whole root. It is refused when the step is added, without waiting
  // for a Commit.
  EXPECT_THROW(batch.DeleteTree(registry::Root::ClassesRoot, ""), registry::RegistryError);
}

}  // namespace
