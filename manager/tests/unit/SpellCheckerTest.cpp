// The mail dialogs' spelling support without a window: which parts of a
// letter count as words, which words the system's US English dictionary
// does not know, what it offers instead, and the message when no dictionary
// is installed.

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/mail/SpellChecker.h"
#include "testing/TemporaryFolder.h"

namespace {

// Turns the start and length pairs from Words into UTF-8 text, so that the expected words can be
// written as plain literals.
std::vector<std::string> WordTexts(const QString& text) {
  std::vector<std::string> words;
  for (const CSpellChecker::Word& word : CSpellChecker::Words(text))
    words.push_back(text.mid(word.start, word.length).toStdString());
  return words;
}

TEST(SpellCheckerTest, WordsAreLettersWithInnerApostrophesAndHyphens) {
  struct Case {
    const char* label;
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"punctuation ends words", "Dear candidate, thank you!", {"Dear", "candidate", "thank", "you"}},
      {"inner apostrophes stay, outer ones go", "we'd like 'quoted' words", {"we'd", "like", "quoted", "words"}},
      {"a typographic apostrophe", "Don\u2019t worry", {"Don\u2019t", "worry"}},
      {"hyphenated words and lone dashes", "a well-known -- e-mail -", {"a", "well-known", "e-mail"}},
      {"numbers are no words", "Call 555-1234 at 10am", {"Call", "at"}},
      {"addresses and links are no words", "mail jo@x.org or see https://x.org/a now", {"mail", "or", "see", "now"}},
      {"file names and abbreviations are no words", "resume.pdf e.g. attached.", {"attached"}},
      {"a full stop ends the sentence, not the word", "Regards.Bye", {}},
      {"letters beyond ASCII", "Caf\u00e9 \u00dcber na\u00efve", {"Caf\u00e9", "\u00dcber", "na\u00efve"}},
      {"line breaks separate words", "Hello\nworld\r\nagain", {"Hello", "world", "again"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordTexts(QString::fromUtf8(c.text)), c.words) << c.label;
}

TEST(SpellCheckerTest, WordPositionsCountTheTextsCharacters) {
  // "é" is one character; the second word starts after it and the blank.
  const QString text = QString::fromUtf8("Caf\u00e9 menu");
  // Positions count QString characters, not UTF-8 bytes. In bytes the first word would be 5 long
  // and the second would start at 6, and marks placed in the text would be shifted.
  EXPECT_EQ(CSpellChecker::Words(text), (std::vector<CSpellChecker::Word>{{0, 4}, {5, 4}}));
}

class SpellCheckerDictionaryTest : public testing::Test {
 protected:
  // OpenLexicon throws when the system has no US English dictionary, so the tests of this class
  // fail on such a machine instead of being skipped. Each test gets its own checker, which keeps
  // ignored words from reaching another test.
  void SetUp() override { checker_.OpenLexicon(CSpellChecker::kDictionaryFolder); }
  CSpellChecker checker_;
};

TEST_F(SpellCheckerDictionaryTest, TheDictionaryKnowsEnglishWords) {
  const struct {
    const char* word;
    bool known;
  } cases[] = {
      {"recruitment", true}, {"Candidate", true}, {"don't", true},     {"don\u2019t", true},
      {"recrutment", false}, {"recieve", false},  {"intervew", false}, {"xqzvbnw", false},
  };
  // A checker that is not open calls words known, so the rows expecting true would pass without a
  // dictionary; this stops the test first.
  ASSERT_TRUE(checker_.IsOpen());
  for (const auto& c : cases) EXPECT_EQ(checker_.IsKnown(QString::fromUtf8(c.word)), c.known) << c.word;
}

TEST_F(SpellCheckerDictionaryTest, TheNextUnknownWordIsFoundFromAPositionAndCorrectionsAreOffered) {
  //                    0         1         2         3
  //                    0123456789012345678901234567890123456789
  const QString text = "We recieve resumes and intervew candidates";
  EXPECT_EQ(checker_.NextMisspelt(text, 0), (CSpellChecker::Word{3, 7}));
  EXPECT_EQ(checker_.NextMisspelt(text, 3), (CSpellChecker::Word{3, 7}));
  // Position 4 lies inside "recieve", and a word that starts before the given position is passed
  // over, so the search goes on to "intervew" at 23. From 24 nothing is left, and the search does
  // not start over at the top.
  EXPECT_EQ(checker_.NextMisspelt(text, 4), (CSpellChecker::Word{23, 8}));
  EXPECT_EQ(checker_.NextMisspelt(text, 24), std::nullopt);
  EXPECT_EQ(checker_.NextMisspelt("All words known here.", 0), std::nullopt);

  const std::vector<QString> suggestions = checker_.Suggest("recieve");
  ASSERT_FALSE(suggestions.empty());
  // Only the first suggestion is fixed, since the rest of the list depends on the installed
  // dictionary.
  EXPECT_EQ(suggestions.front(), "receive");
}

TEST_F(SpellCheckerDictionaryTest, IgnoreAllPassesTheWordEverywhere) {
  const QString text = "Hirobe writes to Hirobe";
  EXPECT_EQ(checker_.NextMisspelt(text, 0), (CSpellChecker::Word{0, 6}));
  checker_.IgnoreAll("Hirobe");
  EXPECT_TRUE(checker_.IsKnown("Hirobe"));
  // The name stands at 0 and again at 17, so finding nothing shows that both places are passed
  // after one call.
  EXPECT_EQ(checker_.NextMisspelt(text, 0), std::nullopt);
  // Ignoring covers the exact word only, not forms made from it.
  EXPECT_FALSE(checker_.IsKnown("Hirobes"));
}

TEST(SpellCheckerTest, AFolderWithoutTheWholeDictionaryIsRefusedWithWhatToInstall) {
  for (const char* present : {"", "en_US.dic", "en_US.aff"}) {
    TemporaryFolder folder("kvspell");
    // Each round leaves at least one of the two files out, and a round with an empty name writes
    // none, so having just one of them must be refused too.
    if (*present) std::ofstream(folder.Join(present)) << "SET UTF-8\n";
    CSpellChecker checker;
    try {
      checker.OpenLexicon(folder.path());
      // Reached only when OpenLexicon did not throw, which would otherwise let the test pass
      // unnoticed.
      ADD_FAILURE() << "opened with only '" << present << "'";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "No US English spelling dictionary (en_US.aff, en_US.dic) was found in " + folder.path() +
                                  ". Install the package hunspell-en-us to check spelling.")
          << present;
    }
    // Without a dictionary nothing is marked.
    EXPECT_FALSE(checker.IsOpen());
    // The refused checker stays usable: it treats a nonsense word as known, so a dialog can go on
    // without special handling.
    EXPECT_TRUE(checker.IsKnown("xqzvbnw"));
    EXPECT_EQ(checker.NextMisspelt("xqzvbnw", 0), std::nullopt);
  }
}

}  // namespace
