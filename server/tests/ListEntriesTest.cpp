// The list editor's entries and the settings pages' checks, without windows.

#include <gtest/gtest.h>

#include <functional>

#include "server/gui/ListEntries.h"
#include "server/gui/SettingsChecks.h"

namespace {

// Checks the rules behind the list editor and the settings pages as plain calls, with no window
// open. Entries are read from lines into a CListEntries, changed through calls that return the row
// to select, and given back as the text of the file. The settings checks take the text of a field
// and return a number or the message to show, where no value means no error. This helper builds
// the expected lists from UTF-8 literals.
QStringList Strings(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// Sorting and comparing ignore case, so Banana stands between apple and pear, and apple, the first
// of three spellings, is the one kept. A line of spaces is not empty: it stays and sorts first.
// Dropping lines while reading does not count as a change.
TEST(ListEntriesTest, ReadingKeepsTheFirstSpellingSortedWithoutEmptyLines) {
  const CListEntries list = CListEntries::FromLines({"pear", "apple", "Apple", "", "APPLE", "Banana", "   "});
  EXPECT_EQ(list.Entries(), Strings({"   ", "apple", "Banana", "pear"}));
  EXPECT_FALSE(list.IsChanged());
}

TEST(ListEntriesTest, EditsGiveTheEntryToSelect) {
  struct Case {
    const char* label;
    // Makes one change and returns the row to select afterwards.
    std::function<int(CListEntries&)> edit;
    int selected;
    QStringList entries;
  };
  // The rows start from apple, cherry, pear. Editing row 0 into "Pear" drops apple and keeps the
  // existing spelling; pear moves up from row 2 to row 1, which is the row returned.
  const Case cases[] = {
      {"add at its sorted place", [](CListEntries& l) { return l.Add("banana"); }, 1,
       Strings({"apple", "banana", "cherry", "pear"})},
      {"add of an entry there in another case selects it", [](CListEntries& l) { return l.Add("CHERRY"); }, 1,
       Strings({"apple", "cherry", "pear"})},
      {"edit keeps the place, not re-sorted", [](CListEntries& l) { return l.Edit(0, "zucchini"); }, 0,
       Strings({"zucchini", "cherry", "pear"})},
      {"edit into an existing entry merges", [](CListEntries& l) { return l.Edit(0, "Pear"); }, 1,
       Strings({"cherry", "pear"})},
      {"remove the first selects the new first", [](CListEntries& l) { return l.Remove(0); }, 0,
       Strings({"cherry", "pear"})},
      {"remove a later one selects the one before", [](CListEntries& l) { return l.Remove(2); }, 1,
       Strings({"apple", "cherry"})},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so the rows and the changed mark do not carry over.
    CListEntries list = CListEntries::FromLines({"pear", "cherry", "apple"});
    EXPECT_EQ(c.edit(list), c.selected) << c.label;
    EXPECT_EQ(list.Entries(), c.entries) << c.label;
    EXPECT_TRUE(list.IsChanged()) << c.label;
  }
}

TEST(ListEntriesTest, RemovingTheLastEntryLeavesNothingToSelect) {
  CListEntries list = CListEntries::FromLines({"only"});
  // -1 is the row that stands for no selection.
  EXPECT_EQ(list.Remove(0), -1);
  EXPECT_TRUE(list.Entries().isEmpty());
  EXPECT_EQ(list.FileText(), "");
}

// The last entry gets its line end too, and the entries come in sorted order, with "*" before "b".
TEST(ListEntriesTest, FileTextEndsEveryEntryWithCrLf) {
  CListEntries list = CListEntries::FromLines({"b@spam.example", "*@junk.example"});
  EXPECT_EQ(list.FileText(), "*@junk.example\r\nb@spam.example\r\n");
}

// Spaces around the number and a sign are accepted; spaces within it, trailing letters and a
// number too large for an int give no value.
TEST(SettingsChecksTest, IntegerFields) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {{"7", 7},
                        {" 14 ", 14},
                        {"-3", -3},
                        {"+5", 5},
                        {"", std::nullopt},
                        {"1x", std::nullopt},
                        {"1 2", std::nullopt},
                        {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(CSettingsChecks::ParseInteger(c.text), c.value) << c.text;
}

// Two messages are told apart: text that is empty or negative is no positive integer, while 0 and
// numbers above 10080 are out of range. The 20-digit number would not fit 64 bits and still gets
// the range message.
TEST(SettingsChecksTest, ServerTimeoutFrom1To10080) {
  const QString range = QStringLiteral("Please enter an integer between 1 and 10080.");
  struct Case {
    const char* text;
    std::optional<QString> error;
  };
  const Case cases[] = {{"1", std::nullopt},
                        {"30", std::nullopt},
                        {"10080", std::nullopt},
                        {"0", range},
                        {"10081", range},
                        {"99999999999999999999", range},
                        {"", QStringLiteral("Please enter a positive integer.")},
                        {"-5", QStringLiteral("Please enter a positive integer.")}};
  for (const Case& c : cases) EXPECT_EQ(CSettingsChecks::ServerTimeoutError(c.text), c.error) << c.text;
}

// Unlike the timeout, a negative port such as -25 counts as an integer out of range; the other
// message is for text that is no integer.
TEST(SettingsChecksTest, SmtpPortFrom1To65535) {
  const QString range = QStringLiteral("Please enter an integer between 1 and 65535.");
  const QString integer = QStringLiteral("Please enter an integer.");
  struct Case {
    const char* text;
    std::optional<QString> error;
  };
  const Case cases[] = {{"1", std::nullopt}, {"25", std::nullopt}, {" 465 ", std::nullopt}, {"65535", std::nullopt},
                        {"0", range},        {"65536", range},     {"70000", range},        {"-25", range},
                        {"", integer},       {"25x", integer}};
  for (const Case& c : cases) EXPECT_EQ(CSettingsChecks::SmtpPortError(c.text), c.error) << c.text;
}

TEST(SettingsChecksTest, SslPortIs465ElseTheSmtpPort) {
  EXPECT_EQ(CSettingsChecks::PortForSsl(true), 465);
  EXPECT_EQ(CSettingsChecks::PortForSsl(false), 25);
}

}  // namespace
