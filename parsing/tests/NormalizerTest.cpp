// Text normalisation: which physical lines join, where sentences split, what
// offsets the lines keep.

#include <gtest/gtest.h>

#include "parsing/AnsiText.h"
#include "parsing/TextNormalizer.h"

namespace {

// The lines of a text joined by "|", each without its trailing blank.
std::string Lines(std::string_view text) {
  // Split gets both halves of the conversion: the one-byte string, and the list that FromUtf8
  // fills for what that string cannot hold. Each record then hands its own share, line.others, to
  // ToUtf8. Without this the Łódź and Дмитрий cases could not get their letters back in the
  // result.
  ansi::OtherLetters others;
  std::string work = ansi::FromUtf8(text, &others);
  LineSet lines = TextNormalizer::Split(work, others);
  std::string joined;
  for (const LineRecord& line : lines.lines) {
    // The bar goes in only once something has been written, so a text with no lines gives "" and
    // no bar stands at either end. The case of blanks only relies on this.
    if (!joined.empty()) joined += "|";
    // The cut takes one character off the end without looking at it, so it relies on a blank
    // closing each record's text. If Split stopped adding that blank, the last letter of each line
    // would vanish here and nearly all the cases would fail together.
    joined += ansi::ToUtf8(std::string_view(line.text).substr(0, line.text.size() - 1), line.others);
  }
  return joined;
}

// Both strings are UTF-8. A bar in the expected lines can mean two things: with blanks around it,
// as in "Acme | Developer", it comes from the text itself; without blanks it marks a boundary
// between two lines. So "He left. Then" is expected as "He left.|Then".
struct Case {
  const char* label;
  const char* text;
  const char* lines;
};

// Many rules appear here from both sides, so a change to one should be read against its
// counterpart. "Software Engineer" joins a next line "at Acme" but not "Acme Corporation"; "worked
// there" joins "aug 2015 and later", while "aug 2015 - sep 2019 apprentice" stays apart because a
// whole range opens it. The label is what a failure prints, so it should name the rule and not the
// words.
const Case kCases[] = {
    {"lower-case next line joins", "Software Engineer\nat Acme", "Software Engineer at Acme"},
    {"comma at the end joins", "Senior Developer,\nAcme Corp", "Senior Developer, Acme Corp"},
    {"dash at the end joins a range", "1998 -\n2001 Acme", "1998 - 2001 Acme"},
    {"year then dash line joins", "Acme 1998\n- 2001", "Acme 1998 - 2001"},
    {"year then a line of an en dash and a month joins", "Acme | Jun 2019\n\u2013 Feb 2021",
     "Acme | Jun 2019 \u2013 Feb 2021"},
    {"year then to and a month joins", "Jan 1998\nto March 2001", "Jan 1998 to March 2001"},
    {"initial keeps the sentence", "Smith J. Developer", "Smith J. Developer"},
    {"full stop splits", "He left. Then", "He left.|Then"},
    {"dots after the first become blanks", "Phone.... 555", "Phone.|555"},
    {"only blanks gives no line", "   \n \n\t  \n", ""},
    {"a line in capitals beginning with the letters of \"of\" keeps apart", "EXPERIENCE\nOFFICE MANAGER\nAcme",
     "EXPERIENCE|OFFICE MANAGER|Acme"},
    {"of beginning the next line joins", "Bachelor\nOf Science", "Bachelor Of Science"},
    {"inline heading starts a line once", "Acme Corp Experience in Java Experience",
     "Acme Corp|Experience in Java Experience"},
    {"a heading word that ends a list's line after other words stays on it",
     "Skills\nLesson Planning\nSpecial Education\nClassroom Management",
     "Skills|Lesson Planning|Special Education|Classroom Management"},
    {"an inline heading joined to the heading before by \"&\" is part of it",
     "Anne Smith\nWork History & Education\nSep 2001 - Present",
     "Anne Smith|Work History & Education|Sep 2001 - Present"},
    {"empty line keeps lower case apart", "Contact me\n\nand more", "Contact me|and more"},
    {"blank line keeps a comma apart", "Boston, MA,\n   \nPhone 555", "Boston, MA,|Phone 555"},
    {"short next line joins", "Menlo Park\nCA", "Menlo Park CA"},
    {"a dotted short next line joins", "Albany\nN.Y.", "Albany N.Y."},
    {"a line that begins with a date written with dots stays apart",
     "01.08.2003 - 30.12.2004 Teacher\n01.02.2001 - 02.03.2003",
     "01.08.2003 - 30.12.2004 Teacher|01.02.2001 - 02.03.2003"},
    {"a line going on after its short first word and dot keeps apart",
     "Acme Hospital - Nurse - Sep 2003 to now\nSt. Brendan Center - Nurse - Jun 2001 to Aug 2003",
     "Acme Hospital - Nurse - Sep 2003 to now|St. Brendan Center - Nurse - Jun 2001 to Aug 2003"},
    {"skills heading alone keeps a short item apart", "Skills\nSQL\nR\nGo", "Skills|SQL R Go"},
    {"skills heading keeps an item in lower case apart", "TECHNICAL SKILLS:\npandas", "TECHNICAL SKILLS:|pandas"},
    {"heading words ending in skills keep the list apart", "Certifications and Skills\nBLS",
     "Certifications and Skills|BLS"},
    {"a projects heading alone keeps a project in small letters apart", "Projects\nledgerlint (2020): a linter",
     "Projects|ledgerlint (2020): a linter"},
    {"sentence ending in skills joins", "Strong communication skills\nand more",
     "Strong communication skills and more"},
    {"next line beginning with of joins", "Bachelor\nOf Science", "Bachelor Of Science"},
    {"line ending with and joins", "Research and\nDevelopment", "Research and Development"},
    {"a lower-case line that begins with a range stays apart",
     "oct 2019 - now electrician\n    wiring, lead 2 apprentices\naug 2015 - sep 2019 apprentice",
     "oct 2019 - now electrician wiring, lead 2 apprentices|aug 2015 - sep 2019 apprentice"},
    {"a lower-case month and year in a sentence joins", "worked there\naug 2015 and later",
     "worked there aug 2015 and later"},
    {"letters spaced out join into their word", "T O B I A S\n\nM c K I N N O N", "TOBIAS|McKINNON"},
    {"letters spaced out with a pair of capitals left together join into their word, the next line apart",
     "C O N TA C T\n(414) 555-0183\n\nE D U C AT I O N\nB.S. Respiratory Therapy",
     "CONTACT|(414) 555-0183|EDUCATION|B.S. Respiratory Therapy"},
    {"two-letter words in small letters are no letters spaced out", "I am a\nnurse", "I am a nurse"},
    {"letters spaced out keep the wider gap between their words", "E M E K A   O B I\nElectrician",
     "EMEKA OBI|Electrician"},
    {"letters spaced out with a pair that kerning set closer", "C O N TA C T\nE D U C AT I O N", "CONTACT|EDUCATION"},
    {"a heading spaced out keeps a short first word of the next line apart",
     "E D U C AT I O N\nB.A., French, Georgia State University", "EDUCATION|B.A., French, Georgia State University"},
    {"pairs of capitals as many as the letters alone stay", "U S IT HR\nI AM A", "U S IT HR|I AM A"},
    {"upper-case next line stays apart", "Software Engineer\nAcme Corporation", "Software Engineer|Acme Corporation"},
    {"question mark after a digit is a dash", "1998 ? 2001", "1998 - 2001"},
    {"a year range glued to the employer's name stands apart", "Delta Freightways2020 - Present\nDispatcher",
     "Delta Freightways 2020 - Present|Dispatcher"},
    {"a glued range of two years and months stands apart", "RIVERBEND STORAGE2014 \xE2\x80\x93 2017\nACME1998-Mar 2001",
     "RIVERBEND STORAGE 2014 \xE2\x80\x93 2017|ACME 1998-Mar 2001"},
    {"a year glued to a word and no range after it stays", "Windows2000 server, Office2016 - Excel",
     "Windows2000 server, Office2016 - Excel"},
    {"a month glued to the place before it stands apart",
     "Pine Hill Tree Care, Eugene, ORApr 2004 \xE2\x80\x93 Current\n"
     "Beta Lawns, Salem, ORMar 2001 \xE2\x80\x93 Feb 2004\n"
     "Acme SuppliesSeptember 1998 - Jan 2001",
     "Pine Hill Tree Care, Eugene, OR Apr 2004 \xE2\x80\x93 Current|"
     "Beta Lawns, Salem, OR Mar 2001 \xE2\x80\x93 Feb 2004|"
     "Acme Supplies September 1998 - Jan 2001"},
    {"a word ending in a month's letters stays whole", "Grammar 2003 - 2004, DeMay 2003 notes, ACMEMAR 2001 - 2002",
     "Grammar 2003 - 2004, DeMay 2003 notes, ACMEMAR 2001 - 2002"},
    {"blank before comma dropped", "Acme , Inc", "Acme, Inc"},
    {"control characters are blanks", "John\tSmith\r\nDeveloper", "John Smith|Developer"},
    {"line without letters or digits dropped", "-----\nJohn", "John"},
    {"address abbreviation keeps the sentence", "Acme Inc. Boston", "Acme Inc. Boston"},
    {"month abbreviation keeps the sentence", "Since Jan. 2001 here", "Since Jan. 2001 here"},
    {"exclamation ends the line", "Hired! Next", "Hired!|Next"},
    {"break after a kept dot is dropped", "Worked at Acme Inc. \nBoston", "Worked at Acme Inc. Boston"},
    {"capital outside Windows-1252 keeps the next line apart", "Software Engineer\nŁódź Office",
     "Software Engineer|Łódź Office"},
    {"small letter outside Windows-1252 joins", "Software Engineer\nłódź office", "Software Engineer łódź office"},
    {"letters outside Windows-1252 kept where blanks collapse", "Дмитрий  \t Иванов\r\nŻukowski",
     "Дмитрий Иванов|Żukowski"},
};

TEST(TextNormalizer, LinesOfEachForm) {
  // Lines returns a std::string, so the comparison with the char pointer is by content and not by
  // address. EXPECT lets the loop go on, and one run shows each case that a changed rule breaks.
  for (const Case& c : kCases) EXPECT_EQ(Lines(c.text), c.lines) << c.label;
}

// A two-column page flattened into plain text is read column by column: the
// left column's lines, then the right column's.
TEST(TextNormalizer, FlattenedColumnsReadOneAfterTheOther) {
  // The runs of blanks are the input that matters. In the first case the right column begins at
  // character 14 in each two-column line: "Skills" plus 8 blanks, "Java" plus 10, "BS Physics"
  // plus 4. Changing a left-hand word without changing its blanks shifts the text beside it and
  // tests something else. The pushed-out case does that on purpose: its right column begins at 24,
  // but after the 30 characters of the Acme line "Java" lands at 35.
  const Case cases[] = {
      {"two columns under a head line",
       "John Smith, (650) 555-1234\n"
       "Skills        Experience\n"
       "Java          Acme | Developer | 2001 - 2004\n"
       "Oracle        Built the billing system.\n"
       "\n"
       "Education     Beta | Analyst | 1998 - 2000\n"
       "BS Physics    Wrote reports.\n",
       "John Smith, (650) 555-1234|Skills|Java|Oracle|Education|BS Physics|Experience|"
       "Acme | Developer | 2001 - 2004|Built the billing system.|Beta | Analyst | 1998 - 2000|Wrote reports."},
      {"a line of the right column alone",
       "Skills        Experience\n"
       "Java          Acme | Developer | 2001 - 2004\n"
       "              Built the billing system.\n"
       "Oracle        Beta | Analyst | 1998 - 2000\n",
       "Skills|Java|Oracle|Experience|Acme | Developer | 2001 - 2004|Built the billing system.|"
       "Beta | Analyst | 1998 - 2000"},
      {"a full-width line ends the columns",
       "Skills        Experience\n"
       "Java          Acme | Developer | 2001 - 2004\n"
       "Oracle        Beta | Analyst | 1998 - 2000\n"
       "References are available on request from me\n",
       "Skills|Java|Oracle|Experience|Acme | Developer | 2001 - 2004|Beta | Analyst | 1998 - 2000|"
       "References are available on request from me"},
      {"right-aligned dates are no column",
       "Acme Corp, Developer          2001 - 2004\n"
       "Beta Inc, Analyst             Jan 1998 - Dec 2000\n"
       "Gamma LLC, Teacher            1995 - 1997\n",
       "Acme Corp, Developer 2001 - 2004|Beta Inc, Analyst Jan 1998 - Dec 2000|Gamma LLC, Teacher 1995 - 1997"},
      {"a long line of the left column pushes the right one's text out of line",
       "Experience              Skills\n"
       "Acme | Developer | 2001 - 2004     Java\n"
       "Built the system.       Oracle\n"
       "Beta | Analyst | 1998 - 2000    Python\n"
       "Wrote reports.          Excel\n",
       "Experience|Acme | Developer | 2001 - 2004|Built the system.|Beta | Analyst | 1998 - 2000|Wrote reports.|"
       "Skills|Java|Oracle|Python|Excel"},
      {"dates pushed out of line end the left column's line",
       "Experience              Skills\n"
       "Built the system.       Java\n"
       "Acme | Developer | Boston      2001 - 2004\n"
       "Wrote reports.          Oracle\n",
       "Experience|Built the system.|Acme | Developer | Boston 2001 - 2004|Wrote reports.|Skills|Java|Oracle"},
      {"dates set to the left of each job are no column",
       "2021 - present   Senior Paralegal, Acme LLP\n"
       "2017 - 2021      Litigation Paralegal, Beta Group\n"
       "2014 - 2017      Legal Assistant, Gamma Title Company\n",
       "2021 - present Senior Paralegal, Acme LLP|2017 - 2021 Litigation Paralegal, Beta Group|"
       "2014 - 2017 Legal Assistant, Gamma Title Company"},
      {"dates with months set to the left of each job are no column",
       "May 2022 - Now        Dispatcher, Acme Freight, Columbus OH\n"
       "Mar 2017 - Apr 2022   Truck Driver, Acme Freight\n"
       "Oct 2014 - Dec 2016   Delivery Driver, Beta Couriers\n",
       "May 2022 - Now Dispatcher, Acme Freight, Columbus OH|Mar 2017 - Apr 2022 Truck Driver, Acme Freight|"
       "Oct 2014 - Dec 2016 Delivery Driver, Beta Couriers"},
      {"a left column whose lines begin with a season's word stays a column",
       "Spring Boot      Experience\n"
       "Summer camps     Acme | Developer | 2001 - 2004\n"
       "Fall Creek       Built the billing system.\n",
       "Spring Boot|Summer camps|Fall Creek|Experience|Acme | Developer | 2001 - 2004|Built the billing system."},
      {"two lines beside each other are no page of columns", "Anne Smith       Boston\nDeveloper        Acme\n",
       "Anne Smith Boston|Developer Acme"},
  };
  // The same helper is used as for single-column text, so the joining and splitting rules apply
  // here too. Where no columns are found, the wide gap is expected to shrink to one blank, as in
  // "Anne Smith Boston".
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.label;
}

TEST(TextNormalizer, OffsetsPointAtFirstCharacters) {
  // The text is chosen so that a line's place in the result differs from its place in the input:
  // two leading blanks, a break that joins, an empty line, and three accented letters that take
  // two bytes each in UTF-8.
  LineSet lines = TextNormalizer::Split(ansi::FromUtf8("  Résumé of\nJosé\n\nJava 2001"));
  // This has to be an ASSERT: the checks below index the second record, which would be read out of
  // bounds if fewer lines came back.
  ASSERT_EQ(lines.Count(), 2);
  // The two leading blanks are skipped, so the line's offset is that of the "R" at 2 and not 0.
  EXPECT_EQ(lines.lines[0].offset, 2);
  // "José" starts at 12 but joins the line before, so no record begins there. Its last letter is
  // at 15, the two breaks are 16 and 17, and "Java" begins at 18. Counted in UTF-8 bytes it would
  // be 21.
  EXPECT_EQ(lines.lines[1].offset, 18);  // code points, not bytes
  // Index 2 equals the number of lines, one past the last record. OffsetOf accepts it and gives
  // the end of the text, 18 plus the 9 characters of "Java 2001". Indexing the vector with 2 would
  // not be valid.
  EXPECT_EQ(lines.OffsetOf(2), 27);
  EXPECT_EQ(lines.lines[1].digits, 4);
  EXPECT_EQ(lines.lines[1].letters, 4);
}

TEST(TextNormalizer, LettersOutsideWindows1252CountAsLetters) {
  // Neither call is given a list of the other letters, so the count can rest only on what FromUtf8
  // leaves in the string. Letters that Windows-1252 lacks must therefore stay distinguishable
  // there from signs such as the star.
  LineSet lines = TextNormalizer::Split(ansi::FromUtf8("Nguyễn Đỗ 1990 ★"));
  ASSERT_EQ(lines.Count(), 1);
  // Six letters in "Nguyễn" and two in "Đỗ"; the star adds none. Counting only letters that
  // Windows-1252 has would give 5.
  EXPECT_EQ(lines.lines[0].letters, 8);
  EXPECT_EQ(lines.lines[0].digits, 4);
}

// Runs longer than the normaliser counts at once: every character counts.
TEST(TextNormalizer, CountsEveryCharacterOfLongRuns) {
  struct LongCase {
    const char* label;
    std::string text;
    int letters;
    int digits;
    int punctuation;
  };
  std::string words;
  // Each round adds five characters: two letters, a digit, a semicolon and a blank. The kinds
  // change at nearly every byte over 75,000 characters, where the other case is one unbroken run
  // of a single kind.
  for (int i = 0; i < 15000; ++i) words += "ab1; ";
  // 70,000 is more than 16 bits can hold: a counter of that width would wrap past 65,535 and
  // report 4,464. The three numbers of each row are letters, digits and punctuation, in that
  // order, and blanks belong to none of them.
  const LongCase cases[] = {
      {"one word of 70,000 letters", std::string(70000, 'a') + " 12", 70000, 2, 0},
      {"15,000 words of two letters, a digit and a semicolon", words, 30000, 15000, 15000},
  };
  for (const LongCase& c : cases) {
    // The text goes in without FromUtf8 because it is plain ASCII, whose bytes are the same in
    // UTF-8 and Windows-1252.
    LineSet lines = TextNormalizer::Split(c.text);
    // Neither text holds a break or a sentence end, so however long it is it must stay one line. A
    // failure here leaves the whole test, and the later case is not run.
    ASSERT_EQ(lines.Count(), 1) << c.label;
    EXPECT_EQ(lines.lines[0].letters, c.letters) << c.label;
    EXPECT_EQ(lines.lines[0].digits, c.digits) << c.label;
    EXPECT_EQ(lines.lines[0].punctuation, c.punctuation) << c.label;
  }
}

}  // namespace

// Lower-casing goes eight bytes at a time: blocks that mix plain ASCII with
// Windows-1252's other bytes (letters, dashes, bullets) keep every byte.
TEST(AnsiText, LowerKeepsEveryByteOfMixedBlocks) {
  struct LowerCase {
    const char* label;
    const char* text;
    const char* lower;
  };
  // Lengths are meant in Windows-1252 bytes, one per character. "ÉCOLE – " fills a block of eight
  // and leaves "ZÜRICH" as a shorter tail. The signs @ [ ` { sit directly beside the ASCII letter
  // ranges and catch a bound that is off by one. Capitals outside ASCII do not all move by the
  // same distance: É goes up by 0x20, Š by 0x10 and Ÿ by 0x60.
  const LowerCase cases[] = {
      {"nothing", "", ""},
      {"one block of ASCII", "ABCDEFGH", "abcdefgh"},
      {"accents and a dash among ASCII", "ÉCOLE – ZÜRICH", "école – zürich"},
      {"a block of accents first", "ÀÉÎÕÜXYZ", "àéîõüxyz"},
      {"the bytes around the capitals", "Š•Ž@[`{Z", "š•ž@[`{z"},
      {"high bytes at both ends of a block", "ŸAbcdefŒ and MORE", "ÿabcdefœ and more"},
      {"a bullet line past two blocks", "• Led QA for ÖBB’s APIs", "• led qa for öbb’s apis"},
  };
  // The expected text is converted as well, so both sides are compared as Windows-1252 bytes.
  // Comparing with the UTF-8 literal would fail at the first accent or dash.
  for (const LowerCase& c : cases) EXPECT_EQ(ansi::Lower(ansi::FromUtf8(c.text)), ansi::FromUtf8(c.lower)) << c.label;
}

// Byte offsets pass runs of plain ASCII many bytes at a time: a character of
// two bytes before, inside or after such a run is counted once.
TEST(AnsiText, ByteOffsetCountsCharactersAroundLongRuns) {
  // The index counts characters and the offset counts bytes, so they drift apart by one with each
  // two-byte character passed.
  struct OffsetCase {
    const char* label;
    std::string utf8;
    std::size_t index;
    std::size_t offset;
  };
  // With 31 plain bytes in front, the two bytes of "é" are bytes 31 and 32, on either side of a
  // 32-byte boundary. With 40, a run of 32 fits whole and 8 plain bytes remain before the "é".
  const std::string a31(31, 'a');
  const std::string a40(40, 'a');
  // In the first three rows "é" takes bytes 40 and 41, so "b", character 41, is at byte 42, and
  // the end, index 42, is at 43. An index beyond the last character is held to the string's
  // length: 70 in a string of 64 bytes gives 64.
  const OffsetCase cases[] = {
      {"the character after 40 plain bytes", a40 + "éb", 40, 40},
      {"the byte after a character of two", a40 + "éb", 41, 42},
      {"the end", a40 + "éb", 42, 43},
      {"a character of two first", "é" + a40, 1, 2},
      {"32 plain bytes after a character of two", "é" + a40, 33, 34},
      {"a character of two as the 32nd", a31 + "é" + std::string(10, 'a'), 32, 33},
      {"eight characters past it", a31 + "é" + std::string(10, 'a'), 40, 41},
      {"past the end of 64 plain bytes", std::string(64, 'a'), 70, 64},
  };
  for (const OffsetCase& c : cases) EXPECT_EQ(ansi::ByteOffset(c.utf8, c.index), c.offset) << c.label;
}
