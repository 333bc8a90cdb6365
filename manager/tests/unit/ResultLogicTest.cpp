// The plain logic of the result form: its title, the row names, the order of
// the skills list, the recipients of "Reply to All", the rate read as a
// salary and the private store of the shown candidate's file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandTable.h"
#include "manager/results/BroadcastRecipients.h"
#include "manager/results/ResultCommands.h"
#include "manager/results/ResultTexts.h"
#include "manager/results/ResumeFileStore.h"
#include "manager/results/ResumeRefresh.h"

namespace {

namespace fs = std::filesystem;

// The index counts from zero and is shown plus one: index 3 of 4 rows gives "Resume 4 (4)", and -1
// gives 0. The parentheses with the address are left out when the address is empty. A count of
// zero gives an empty text whatever the names are.
TEST(ResultTitleTest, PositionCountAndNameWithTheAddressWhenThereIsOne) {
  struct Case {
    int count, index;
    const char *first, *last, *email, *expected;
  };
  const Case cases[] = {
      {4, 0, "Ann", "Smith", "ann@example.com", "Resume 1 (4)   Ann Smith (ann@example.com)"},
      {4, 3, "Ann", "Smith", "", "Resume 4 (4)   Ann Smith"},
      {2, -1, "Ann", "Smith", "", "Resume 0 (2)   Ann Smith"},  // no row marked
      {1, 0, "", "", "", "Resume 1 (1)    "},                   // the name part is one blank
      {0, 0, "Ann", "Smith", "", ""},                           // the form shows "Resume 0(0)"
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatResultTitle(c.count, c.index, c.first, c.last, c.email), c.expected) << c.expected;
  // This constant has no blank before the parenthesis, unlike the formatted titles.
  EXPECT_STREQ(kEmptyResultTitle, "Resume 0(0)");
}

// The name is first name, blank, last name, untrimmed. With both empty only the blank remains, and
// that single character is what makes the row fall back to the sender.
TEST(ResultTitleTest, ARowWithoutANameShowsTheSender) {
  EXPECT_EQ(ResultRowName("Ann", "Smith", "a@x.org"), "Ann Smith");
  EXPECT_EQ(ResultRowName("", "", "a@x.org"), "a@x.org");
  EXPECT_EQ(ResultRowName("A", "", "a@x.org"), "A ");  // two characters are a name
  EXPECT_EQ(ResultRowName("", "S", "a@x.org"), " S");
}

// The searched names are the skill records' own names: names holding
// "skill", "(" or "'" are listed first like any other.
TEST(SkillsOrderTest, SearchedSkillsComeFirstInTheSearchedOrder) {
  // Stored in a different order from the searched one, so a result that merely kept this order
  // would fail.
  const std::vector<SkillRow> skills = {
      {"Java", 5, 2024}, {"C++ (ISO)", 3, 2023}, {"Soft skills", 1, 2020}, {"O'Caml", 2, 2019}, {"SQL", 4, 2025}};
  // "Cobol" is searched but not among the candidate's skills, so it adds no row.
  const std::vector<std::string> searched = {"SQL", "C++ (ISO)", "O'Caml", "Soft skills", "Cobol"};
  // Two leading blanks mark a searched skill. "Java" was not searched and follows at the end
  // without them.
  const std::vector<std::string> expected = {"  SQL", "  C++ (ISO)", "  O'Caml", "  Soft skills", "Java"};
  std::vector<std::string> names;
  for (const SkillRow& row : OrderSkills(searched, skills)) names.push_back(row.skill);
  EXPECT_EQ(names, expected);
  // Years and last year have to move along with the name: SQL is stored last and comes out first,
  // still with 4 and 2025.
  const auto rows = OrderSkills(searched, skills);
  EXPECT_TRUE(rows[0].searched);
  EXPECT_EQ(rows[0].years, 4);
  EXPECT_EQ(rows[0].lastYear, 2025);
  EXPECT_FALSE(rows[4].searched);
}

// Case counts, so "java" is not found by "Java" and ends up among the unsearched skills. The
// searched list is walked entry by entry, which is why a repeated entry repeats its row.
TEST(SkillsOrderTest, NamesMatchExactlyAndASkillSearchedTwiceIsListedTwice) {
  const std::vector<SkillRow> skills = {{"Java", 5, 2024}, {"java", 1, 2010}};
  std::vector<std::string> names;
  for (const SkillRow& row : OrderSkills({"Java", "Java"}, skills)) names.push_back(row.skill);
  EXPECT_EQ(names, (std::vector<std::string>{"  Java", "  Java", "java"}));
}

// Of the seven inputs two are blank and skipped, one is refused and four become messages. Trimming
// comes before the check, so the tab after carl's address does no harm, while a line break inside
// an address gets it refused. An address added twice gets two messages.
TEST(BroadcastRecipientsTest, OneMessagePerAddressAndNoHeaderInjection) {
  CBroadcastRecipients recipients;
  for (const char* address : {" ann@example.com ", "", "   ", "bob@example.com", "ann@example.com",
                              "eve@example.com\r\nBcc: all@example.com", "carl@example.com\t"})
    recipients.Add(address);
  EXPECT_EQ(recipients.Messages(),
            (std::vector<std::string>{"ann@example.com", "bob@example.com", "ann@example.com", "carl@example.com"}));
  EXPECT_EQ(recipients.Count(), 4);
  // Blank inputs are not counted as refused; only the address with the line break is.
  ASSERT_EQ(recipients.Refused().size(), 1u);
}

TEST(ResultCommandsTest, EachCommandRunsOnlyWhenTheListAllowsIt) {
  using namespace cmd;
  // An empty list goes with index -1, meaning no marked row.
  const ResultFormState empty{0, -1, 0, false, false};
  const ResultFormState firstOfThree{3, 0, 0, false, false};
  const ResultFormState lastOfThree{3, 2, 0, false, false};
  // This state and the next differ in the third number and the last flag, and command 1067 is
  // enabled in this one only.
  const ResultFormState onMessages{3, 1, 5, true, true};
  const ResultFormState onNotes{3, 1, 4, true, false};
  struct Case {
    int command;
    ResultFormState state;
    bool enabled;
  };
  // Moving needs a row in that direction: "first" is off on the first row and "next" on the last.
  // Commands that act on a candidate are off for an empty list, while kNewResume and 32978 still
  // run there.
  const Case cases[] = {
      {toolbar::kFirstCandidate, empty, false},
      {toolbar::kFirstCandidate, firstOfThree, false},
      {toolbar::kPreviousCandidate, lastOfThree, true},
      {toolbar::kNextCandidate, firstOfThree, true},
      {toolbar::kNextCandidate, lastOfThree, false},
      {toolbar::kLastCandidate, empty, false},
      {kRemove, empty, false},
      {kRemove, firstOfThree, true},
      {kReply, empty, false},
      {kReplyToAll, empty, false},
      {toolbar::kExport, empty, false},
      {kResumeRepair, empty, false},
      {kSave, empty, false},
      {kSave, firstOfThree, true},
      {kPrintResume, empty, false},
      {kNewResume, empty, true},
      {kRefresh, empty, false},
      {kRefresh, firstOfThree, true},  // the rows and the shown candidate
      {kRefresh, onNotes, true},
      {kRefresh, onMessages, true},
      {1067, onMessages, true},
      {1067, onNotes, false},
      {32826, empty, false},
      {32978, empty, true},
      {kMain, firstOfThree, false},  // not the form's
  };
  for (const Case& c : cases) EXPECT_EQ(CResultCommands::IsEnabled(c.command, c.state), c.enabled) << c.command;
  // A command that is not the form's also counts as disabled, so kMain is false in the table above
  // even with rows present.
  EXPECT_FALSE(CResultCommands::IsFormCommand(kMain));
  EXPECT_TRUE(CResultCommands::IsFormCommand(toolbar::kExport));
}

// Text before the number is skipped, commas are dropped and the first other character ends it:
// "$85,000.50" stops at the dot and gives 85000, "120k" gives 120. A single digit is not taken as
// a salary, so "7" and "$,5" give 0, the same as text without digits.
TEST(ResumeRefreshTest, RatesAreReadAsWholeSalaries) {
  const std::pair<const char*, double> cases[] = {
      {"$85,000", 85000},
      {"85000", 85000},
      {" $ 1,250,000 per year", 1250000},
      {"$85,000.50", 85000},
      {"7", 0},
      {"", 0},
      {"negotiable", 0},
      {"120k", 120},
      {"85,", 85},
      {"$,5", 0},
  };
  for (const auto& [rate, salary] : cases) EXPECT_EQ(CResumeRefresh::SalaryFromRate(rate), salary) << rate;
}

// Two characters are enough for the attachment to be parsed. CRepairRules::ShownText uses another
// limit, more than 50, so the text shown and the text parsed can differ.
TEST(ResumeRefreshTest, AnAttachmentOfOneCharacterLeavesTheResumeToParse) {
  EXPECT_EQ(CResumeRefresh::TextToParse("resume", "x"), "resume");
  EXPECT_EQ(CResumeRefresh::TextToParse("resume", "xy"), "xy");
}

TEST(ResumeFileStoreTest, HostileStoredNamesBecomeSafeBaseNames) {
  struct Case {
    std::string stored, expected;
    bool openable;  // handed to the desktop's program
  };
  // Both kinds of slash separate folders, control characters become underscores, and a name with
  // nothing usable left becomes "attachment". A long name is cut to 150 characters with its
  // extension kept: 146 + 4. The length 7 is passed because the literal would otherwise end at its
  // zero byte.
  const Case cases[] = {
      {"cv.doc", "cv.doc", true},
      {"../../x.doc", "x.doc", true},
      {"a/b.rtf", "b.rtf", true},
      {"..\\..\\evil.rtf", "evil.rtf", true},
      {std::string("cv\0.doc", 7), "cv_.doc", true},
      {"my\ncv\r.doc", "my_cv_.doc", true},
      {std::string(296, 'a') + ".doc", std::string(146, 'a') + ".doc", true},
      {"setup.exe", "setup.exe", false},
      {"run.sh", "run.sh", false},
      {"cv\u202Ecod.exe", "cvcod.exe", false},
      {"...", "attachment", false},
      {"", "attachment", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CResumeFileStore::SafeName(c.stored), c.expected) << c.expected;
    EXPECT_EQ(HasDocumentExtension(CResumeFileStore::SafeName(c.stored)), c.openable) << c.expected;
  }
}

class ResumeFileStoreFileTest : public ::testing::Test {
 protected:
  // Only a view of the string. A temporary argument lives until the end of the full expression,
  // long enough for the Write call but not for keeping the span.
  static std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  // Uses lstat so a link would report its own mode, and the mask 07777 so that set-user, set-group
  // and sticky bits would show up as well.
  static unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  static std::string Content(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  CResumeFileStore store_;
};

TEST_F(ResumeFileStoreFileTest, WritesIntoAPrivateFolderThatGoesWithTheStore) {
  // Declared outside the block because the path is still needed once the store is destroyed at the
  // block's end.
  std::string folder;
  {
    CResumeFileStore store;
    auto path = store.Write("../../x.doc", Bytes("resume"));
    ASSERT_TRUE(path);
    folder = store.FolderPath();
    EXPECT_EQ(*path, folder + "/x.doc");
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(*path), 0600u);
    EXPECT_EQ(Content(*path), "resume");
  }
  EXPECT_FALSE(fs::exists(folder));
}

// The second write uses the same name but must return a new path, and it removes the first file.
TEST_F(ResumeFileStoreFileTest, OnlyTheLatestFileIsKeptAndNamesStayUnique) {
  auto first = store_.Write("cv.doc", Bytes("one"));
  auto second = store_.Write("cv.doc", Bytes("two"));
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_FALSE(fs::exists(*first));
  EXPECT_EQ(Content(*second), "two");
  store_.DiscardLatest();
  EXPECT_FALSE(fs::exists(*second));
}

TEST_F(ResumeFileStoreFileTest, APlantedSymbolicLinkIsNeverWrittenThrough) {
  // A successful first write ensures that the folder exists before the link is placed in it.
  ASSERT_TRUE(store_.Write("first.doc", Bytes("x")));
  // Lies beside the store's folder, with the process id in its name so that parallel runs do not
  // share it.
  const fs::path outside = fs::path(store_.FolderPath()).parent_path() / ("outside-" + std::to_string(getpid()));
  std::ofstream(outside) << "keep";
  fs::create_symlink(outside, fs::path(store_.FolderPath()) / "cv.doc");
  auto path = store_.Write("cv.doc", Bytes("attack"));
  ASSERT_TRUE(path);
  // The write still succeeds, under another name, instead of failing as CReportFiles::Write does
  // on a link.
  EXPECT_NE(*path, store_.FolderPath() + "/cv.doc");
  EXPECT_EQ(Content(outside.string()), "keep");
  // The file is outside the store's folder, so it has to be removed by hand.
  fs::remove(outside);
}

}  // namespace
