// Values written through Key come back unchanged, from the cache and from
// the file text, and the text has the .reg form other tools expect.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "TempRegistry.h"
#include "registry/Registry.h"

namespace {

using registry::Key;
using registry::Root;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;
using Value = std::variant<std::string, std::uint32_t, Bytes>;

// A path four levels deep with a space in one name, used by every test here.
constexpr const char* kDatabaseKey = "Software\\Zelt Software\\Manager\\Database";

// A variant holds exactly one alternative, so exactly one of the three setters runs.
void Store(Key& key, const std::string& name, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) key.SetString(name, *text);
  if (const auto* number = std::get_if<std::uint32_t>(&value)) key.SetDword(name, *number);
  if (const auto* bytes = std::get_if<Bytes>(&value)) key.SetBinary(name, *bytes);
}

// What each getter returns; a value must be visible through its own type only.
std::vector<Value> ReadBack(const Key& key, const std::string& name) {
  // Each getter that answers adds one element. A value visible through two types would therefore
  // give two elements and fail the comparison, while a value that no getter interprets gives an
  // empty list.
  std::vector<Value> seen;
  if (auto text = key.GetString(name)) seen.emplace_back(*text);
  if (auto number = key.GetDword(name)) seen.emplace_back(*number);
  if (auto bytes = key.GetBinary(name)) seen.emplace_back(*bytes);
  return seen;
}

// One value together with the exact line, without its line end, that the file must hold for it.
// The label only names the case in failure messages.
struct RoundTripCase {
  std::string label;
  std::string name;
  Value value;
  std::string fileLine;
};

const std::vector<RoundTripCase>& RoundTripCases() {
  // Text with line breaks is expected as hex(1), that is UTF-16 little-endian with a closing zero
  // unit: "a\nb" becomes 61,00,0a,00,62,00,00,00. The emoji U+1F600 needs the pair D83D DE00,
  // hence 3d,d8,00,de, yet stays plain UTF-8 in a quoted string. All cases go into one key, so a
  // new case needs a name that differs from the others by more than letter case, or it would
  // replace one of them.
  static const std::vector<RoundTripCase> cases = {
      {"plain string", "Server", std::string("db.example.com"), R"("Server"="db.example.com")"},
      {"quotes", "Quote", std::string(R"(say "hi")"), R"("Quote"="say \"hi\"")"},
      {"backslashes", "Folder", std::string(R"(C:\Program Files\Zelt\)"), R"("Folder"="C:\\Program Files\\Zelt\\")"},
      {"utf-8", "Utf8", std::string("Größe 日本 😀"), "\"Utf8\"=\"Größe 日本 😀\""},
      {"empty string", "Empty", std::string(), R"("Empty"="")"},
      {"newline", "Lines", std::string("a\nb"), R"("Lines"=hex(1):61,00,0a,00,62,00,00,00)"},
      {"crlf and tab", "Crlf", std::string("x\r\n\ty"), R"("Crlf"=hex(1):78,00,0d,00,0a,00,09,00,79,00,00,00)"},
      {"surrogate pair with newline", "Emoji", std::string("😀\n"), R"("Emoji"=hex(1):3d,d8,00,de,0a,00,00,00)"},
      {"dword zero", "Zero", std::uint32_t{0}, R"("Zero"=dword:00000000)"},
      {"dword thirty", "Timeout", std::uint32_t{30}, R"("Timeout"=dword:0000001e)"},
      {"dword largest", "Largest", std::uint32_t{0xffffffff}, R"("Largest"=dword:ffffffff)"},
      {"binary empty", "NoBytes", Bytes{}, R"("NoBytes"=hex:)"},
      {"binary", "Bytes", Bytes{0x00, 0x01, 0x7f, 0x80, 0xff}, R"("Bytes"=hex:00,01,7f,80,ff)"},
      {"default value", "", std::string("Main database"), R"(@="Main database")"},
      {"name with quote and backslash", R"(We"ird\Name)", std::string("x"), R"("We\"ird\\Name"="x")"},
  };
  return cases;
}

class ValuesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees values another one stored.
  TempRegistry registry_;
};

TEST_F(ValuesTest, ValuesRoundTripThroughWriteRereadAndFileText) {
  Key key = Key::Create(Root::CurrentUser, kDatabaseKey);
  for (const RoundTripCase& c : RoundTripCases()) Store(key, c.name, c.value);

  const std::string text = registry_.ReadText();
  // The section of the deepest key must follow the header directly: the keys above it hold no
  // values and get no section of their own.
  EXPECT_TRUE(
      text.starts_with("Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_CURRENT_USER\\Software\\Zelt Software\\Manager\\Database]\n"))
      << text;
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.label);
    EXPECT_THAT(ReadBack(key, c.name), ElementsAre(c.value));
    // The line breaks on both sides make this match a whole line, so extra characters before or
    // after the value would fail.
    EXPECT_THAT(text, HasSubstr("\n" + c.fileLine + "\n"));
  }

  registry_.WriteText(text);  // the next reads parse the text afresh
  for (const RoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.label);
    EXPECT_THAT(ReadBack(key, c.name), ElementsAre(c.value));
  }

  // Parsing and writing the text again reproduces it exactly.
  key.SetDword("Scratch", 1);
  // Setting the extra value made the registry rewrite the parsed file, and deleting it takes the
  // only intended difference away again.
  ASSERT_TRUE(key.DeleteValue("Scratch"));
  EXPECT_EQ(registry_.ReadText(), text);
}

TEST_F(ValuesTest, ReplacingAValueKeepsItsPlaceAndTheSpellingOfItsName) {
  Key key = Key::Create(Root::CurrentUser, kDatabaseKey);
  key.SetString("First", "1");
  key.SetString("Second", "2");
  key.SetDword("FIRST", 7);  // another type under the same name replaces the value

  // "FIRST" neither adds a third name nor moves the value behind "Second", and the spelling stored
  // first stays.
  EXPECT_THAT(key.ValueNames(), ElementsAre("First", "Second"));
  EXPECT_EQ(key.GetDword("first"), 7u);
  // The old string must be gone, not hidden behind the new number.
  EXPECT_EQ(key.GetString("First"), std::nullopt);
}

// Collects forms a writer here would not produce: mixed line ends, spaces around the equals sign,
// comments, a hex list continued after a backslash, upper-case digits and keywords, a name given
// twice and key paths in other letter case.
constexpr std::string_view kHandWrittenFile =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; Written by hand\n"
    "[HKEY_CURRENT_USER\\Software\\Zelt Software\\Manager\\Database]\n"
    "@=\"Main database\"\n"
    "\"Server\" = \"db.example.com\"\r\n"
    "\"Port\"=dword:00001538\n"
    "\"Key\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n"
    "  17,18,19,1A,1B,1C\n"
    "\"Note\"=hex(1):48,00,69,00,0d,00,0a,00,00,00\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"
    "\"Timeout\"=hex(4):2c,01,00,00\n"
    "  ; an indented comment\n"
    "\"PATH\"=\"C:\\\\first\"\n"
    "\"path\"=\"C:\\\\second\"\n"
    "\n"
    "[hkey_current_user\\SOFTWARE\\zelt software\\MANAGER\\database\\Tables]\n"
    "\"Count\"=DWORD:0000000A\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Zelt Software]\n";

TEST_F(ValuesTest, HandWrittenFileReadsAsExpected) {
  registry_.WriteText(kHandWrittenFile);

  struct Expected {
    std::string name;
    std::vector<Value> seenAs;
  };
  Bytes keyBytes;
  // Gives the 28 bytes 01 to 1c, the same run that "Key" spreads over two lines of the file.
  for (std::uint8_t byte = 1; byte <= 0x1c; ++byte) keyBytes.push_back(byte);
  // Names are looked up in another case than the file's in several rows. "Timeout" is a number
  // stored as little-endian bytes: 2c,01,00,00 is 0x2c + 0x01 * 256 = 44 + 256 = 300. "Path"
  // occurs twice in the file, and the later text wins.
  const std::vector<Expected> expected = {
      {"", {std::string("Main database")}}, {"SERVER", {std::string("db.example.com")}},
      {"port", {std::uint32_t{0x1538}}},    {"key", {keyBytes}},
      {"Note", {std::string("Hi\r\n")}},    {"Multi", {}},  // REG_MULTI_SZ is kept but not interpreted
      {"timeout", {std::uint32_t{300}}},    {"Path", {std::string("C:\\second")}},
  };

  const auto database = Key::Open(Root::CurrentUser, kDatabaseKey);
  ASSERT_TRUE(database);
  // "Multi" is listed although no getter returns it, and the doubled name appears once, in its
  // first spelling.
  EXPECT_THAT(database->ValueNames(), ElementsAre("", "Server", "Port", "Key", "Note", "Multi", "Timeout", "PATH"));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_THAT(ReadBack(*database, e.name), ElementsAreArray(e.seenAs));
  }

  // The header of this subkey spells its parents differently, so finding it here shows that both
  // sections landed in one key.
  EXPECT_THAT(database->SubKeyNames(), ElementsAre("Tables"));
  const auto tables = database->OpenSubKey("TABLES");
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->GetDword("count"), 10u);

  // A section without values still makes a key that can be opened.
  const auto machine = Key::Open(Root::LocalMachine, "software\\ZELT SOFTWARE");
  ASSERT_TRUE(machine);
  EXPECT_THAT(machine->ValueNames(), IsEmpty());
}

TEST_F(ValuesTest, RewritingKeepsValuesOfOtherTypesByteForByte) {
  registry_.WriteText(kHandWrittenFile);
  Key database = *Key::Open(Root::CurrentUser, kDatabaseKey);
  // One unrelated change is enough, as it makes the registry write the whole file again.
  database.SetDword("Touched", 1);

  const std::string text = registry_.ReadText();
  EXPECT_THAT(text, HasSubstr("\n\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"));
  // The empty key under the other root must survive the rewrite too.
  EXPECT_THAT(text, HasSubstr("\n[HKEY_LOCAL_MACHINE\\Software\\Zelt Software]\n"));
}

}  // namespace
