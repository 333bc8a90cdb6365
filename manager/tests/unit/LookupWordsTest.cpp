/*
 * Checks the captions LookupWords makes for forms that list records with their synonyms. A
 * LookupWords value holds the numbers of a form's words and a caption style, and DialogCaption
 * combines them with a target and an action. SynonymColumnCaption is static and needs just the
 * record's name. The four constants feed the caption table, so changing a number or style in them
 * can break the expected texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "manager/lookup/LookupWords.h"

namespace {

using Style = LookupWords::CaptionStyle;
using Target = LookupTarget;
using Action = LookupAction;

// The words of the four forms of the record-and-synonym shape.
constexpr LookupWords kEducationLevels{61632, 61451, 61650, 61651, Style::Spaced};
constexpr LookupWords kFirstNames{61642, 61451, 61652, 61653, Style::Spaced};
// Joined puts a blank only after the colon, Spaced on both sides of it, for records and synonyms
// alike.
constexpr LookupWords kEducationSubjects{61633, 61451, 104, 61451, Style::Joined};
constexpr LookupWords kCountries{61639, 61451, 61450, 61451, Style::Country};

TEST(LookupWordsTest, DialogCaptionsReadAsEachFormHasThem) {
  struct Case {
    // A reference to one of the constants above, which outlive the table.
    const LookupWords& words;
    Target target;
    Action action;
    const char* caption;
  };
  const Case cases[] = {
      {kEducationLevels, Target::Record, Action::Add, "Degree Name : Add"},
      {kEducationLevels, Target::Record, Action::Edit, "Degree Name : Edit"},
      {kEducationLevels, Target::Synonym, Action::Add, "Degree Abbreviation : Add"},
      {kEducationLevels, Target::Synonym, Action::Edit, "Degree Abbreviation : Edit"},
      {kFirstNames, Target::Record, Action::Add, "Name : Add"},
      {kFirstNames, Target::Synonym, Action::Edit, "Nickname : Edit"},
      {kEducationSubjects, Target::Record, Action::Add, "Education Subject: Add"},
      {kEducationSubjects, Target::Record, Action::Edit, "Education Subject: Edit"},
      {kEducationSubjects, Target::Synonym, Action::Add, "Synonyms: Add"},
      {kEducationSubjects, Target::Synonym, Action::Edit, "Synonyms: Edit"},
      // Countries: no blank before the colon to add, fixed words to edit.
      {kCountries, Target::Record, Action::Add, "Country: Add"},
      {kCountries, Target::Record, Action::Edit, "Country : Edit"},
      {kCountries, Target::Synonym, Action::Add, "Synonyms: Add"},
      {kCountries, Target::Synonym, Action::Edit, "Synonym : Edit"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.words.DialogCaption(c.target, c.action), c.caption)
        << c.words.recordWord << " " << static_cast<int>(c.target) << " " << static_cast<int>(c.action);
}

TEST(LookupWordsTest, SynonymColumnCaptionNamesTheRecordAndKeepsWithinItsBuffer) {
  EXPECT_EQ(LookupWords::SynonymColumnCaption("Master"), "Synonyms (Master)");
  EXPECT_EQ(LookupWords::SynonymColumnCaption(""), "Synonyms ()");

  // "Synonyms (" and ")" take 11 of the 255 bytes: 244 are left for the name.
  const std::string longName(300, 'a');
  // Ten bytes in front, 244 of the 300 letters and the closing bracket make 255; the name is cut
  // so that the bracket still fits.
  EXPECT_EQ(LookupWords::SynonymColumnCaption(longName), "Synonyms (" + std::string(244, 'a') + ")");

  // A two-byte character across the limit goes whole.
  const std::string accented = std::string(243, 'a') + "\xC3\xA9" + "b";
  // The accented letter would fill bytes 244 and 245 of the name, one too many, so both are
  // dropped and the b behind it does not move up. The result has 254 bytes.
  EXPECT_EQ(LookupWords::SynonymColumnCaption(accented), "Synonyms (" + std::string(243, 'a') + ")");
}

}  // namespace
