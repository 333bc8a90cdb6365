// Date ranges at a position of a line (its start unless a case says), against
// the reference date March 2006.

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <tuple>

#include "parsing/AnsiText.h"
#include "parsing/DateRangeParser.h"

namespace {

// The range that begins at `start` of the line, as "YYYY-MM YYYY-MM"
// (months 1-based), or "none".
std::string Range(std::string_view line, std::size_t start = 0, MonthYear reference = {2, 2006}) {
  DateRangeParser parser(reference);
  std::string lower = ansi::Lower(ansi::FromUtf8(line));
  auto range = parser.Parse(lower, start);
  if (!range) return "none";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d %04d-%02d", range->begin.year, range->begin.month + 1, range->end.year,
                range->end.month + 1);
  return text;
}

struct Case {
  const char* label;
  const char* line;
  const char* range;  // "YYYY-MM YYYY-MM" (months 1-based), or "none"
};

const Case kCases[] = {
    {"month names and present", "Jan 2001 - Present", "2001-01 2006-03"},
    {"full month names", "January 2001 - December 2003", "2001-01 2003-12"},
    {"abbreviation then the same month's name", "Jun 2001 - June 2003", "2001-06 2003-06"},
    {"name then the same month's abbreviation", "March 2001 - Mar 2003", "2001-03 2003-03"},
    {"abbreviation with a dot", "Sept. 1999 to Feb. 2002", "1999-09 2002-02"},
    {"sep as a word", "Sep 1999 - Oct 2000", "1999-09 2000-10"},
    {"apostrophe year", "Jan. '01 - Mar '03", "2001-01 2003-03"},
    {"day between month and year", "Jan 15, 2001 - Mar 20, 2003", "2001-01 2003-03"},
    {"two-digit years after months", "Jun 98 - Aug 02", "1998-06 2002-08"},
    {"begin month takes the end's year", "March - June 2005", "2005-03 2005-06"},
    {"begin month before an open end", "June - present", "2005-06 2006-03"},
    // A season begins with its first month and ends with its last.
    {"seasons", "Summer 2003 - Fall 2004", "2003-06 2004-11"},
    {"winter and spring", "Winter 2001 - Spring 2002", "2001-01 2002-05"},
    {"autumn and misspelt summer", "Autumn 1999 - Sumer 2000", "1999-09 2000-08"},
    {"numeric month and year", "06/1998 - 12/2000", "1998-06 2000-12"},
    {"numeric with days", "06/15/98 - 03/20/01", "1998-06 2001-03"},
    {"numeric two-digit years", "06/98 - 12/00", "1998-06 2000-12"},
    {"years alone", "1998 - 2001", "1998-01 2001-01"},
    {"year and two digits", "1998-99", "1998-01 1999-01"},
    {"two-digit years with a dash", "98-99", "1998-01 1999-01"},
    {"two-digit year above 50 and a spaced dash", "98 - 01", "1998-01 2001-01"},
    {"to between years", "1998 to 2001", "1998-01 2001-01"},
    {"thru after the end year", "1998 - 2001 thru contract", "1998-01 2001-01"},
    {"en dash", "2001 \u2013 2004", "2001-01 2004-01"},
    {"current as the end", "2001 - current", "2001-01 2006-03"},
    {"till date", "May 2002 till date", "2002-05 2006-03"},
    {"to date", "May 2002 to date", "2002-05 2006-03"},
    {"written end is not overridden by a later open-end word", "Jan 2001 - Dec 2003, current employer",
     "2001-01 2003-12"},
    {"open-end word later on the line without a written end", "Jan 2001 - (as of today)", "2001-01 2006-03"},
    {"one-month range refused", "1998 - 1998", "none"},
    {"end before begin refused", "2003 - 2001", "none"},
    {"end in the reference month refused", "Jan 2004 - Mar 2006", "none"},
    {"begin after the reference date refused", "Jan 2007 - Present", "none"},
    {"year before 1950 refused", "1945 - 1950", "none"},
    {"version numbers", "3.1/95/98 - 2000", "none"},
    {"time of day", "10:30 am - 11:45 am", "none"},
    {"pm after a number", "10/30 pm", "none"},
    {"decimal with comma", "1.5, 2.5", "none"},
    {"month inside a word refuses", "Marketing 2001 - 2003", "none"},
    {"digit after a letter", "x2001 - 2003", "none"},
    {"no end", "2001 Acme", "none"},
    {"one-digit number before a dash", "5-2001", "none"},
    {"years written short are no year and month", "2001-05", "2001-01 2005-01"},
    {"two-digit years with apostrophes", "'01 - '03", "2001-01 2003-01"},
};

// Dates as web pages and forms write them, numbers in sentences, seasons
// alone; none of them was read right before.
const Case kWrittenToday[] = {
    {"full dates, em dash", "2001-07-01 — 2004-12-01", "2001-07 2004-12"},
    {"full dates, hyphen", "2001-07-01 - 2004-12-01", "2001-07 2004-12"},
    {"full date and a dash ending the line: an open end", "2004-01-01 —", "2004-01 2006-03"},
    {"year and month, en dash", "2001-07 – 2004-12", "2001-07 2004-12"},
    {"year and month to present", "2001-07 to present", "2001-07 2006-03"},
    {"month name and a dash ending the line", "Jan 2004 —", "2004-01 2006-03"},
    {"numbers in a sentence", "61 to 98", "none"},
    {"season alone", "Summer 2004", "2004-06 2004-08"},
    {"fall alone", "Fall 2005", "2005-09 2005-11"},
    {"season alone not over yet ends at the reference date", "Winter 2006", "2006-01 2006-03"},
    {"season alone before punctuation", "Spring 2005.", "2005-03 2005-05"},
    {"seasons as a range", "Fall 2003 – Spring 2004", "2003-09 2004-05"},
    {"year and month with slashes", "2001/10 - 2004/03", "2001-10 2004-03"},
    {"full dates with slashes, the year first", "2001/10/01 - 2004/03/31", "2001-10 2004-03"},
    {"year and month with dots", "2001.10 - 2004.03", "2001-10 2004-03"},
    {"full dates with dots, the year first", "2001.10.01 - 2004.03.31", "2001-10 2004-03"},
    {"year and month with a slash to present", "2002/03 – present", "2002-03 2006-03"},
    {"month and year with a dash", "10-2001 - 03-2004", "2001-10 2004-03"},
    {"month and year with a dash, to", "03-2002 to 06-2004", "2002-03 2004-06"},
    {"day, month and year with dots", "01.10.2001 - 31.03.2004", "2001-10 2004-03"},
    {"month, day and year with dots", "06.15.1998 - 03.20.2001", "1998-06 2001-03"},
    {"now as the end", "2001 – Now", "2001-01 2006-03"},
    {"now after to", "10/2001 to now", "2001-10 2006-03"},
    {"ongoing as the end", "Oct 2001 - Ongoing", "2001-10 2006-03"},
    {"year, then the month's abbreviation", "2001-Sep - 2004-Mar", "2001-09 2004-03"},
    {"year, then the month's name, to present", "2001-June - Present", "2001-06 2006-03"},
    {"year and a month's abbreviation with slashes", "2001/Sept – 2002/Jan", "2001-09 2002-01"},
    {"year and a word that is no month", "2001-Acme - 2004-Beta", "none"},
    {"now later in a sentence is no end", "2001 Acme, now part of Beta", "none"},
    // A theme's arrow between the dates, a sign Windows-1252 lacks.
    {"full dates, an arrow between", "2001-06-01 \u2192 2001-08-20", "2001-06 2001-08"},
    {"month names, a long arrow between", "Sep 2001 \u27F6 Mar 2004", "2001-09 2004-03"},
    {"an arrow to present", "2001-07 \u2192 Present", "2001-07 2006-03"},
    // A page's two dates flattened without the dash its style sheet drew.
    {"open end glued to the begin's year", "July 2001Present", "2001-07 2006-03"},
    {"month glued to the begin's year", "February 2001June 2004", "2001-02 2004-06"},
    {"a word glued to a year is no end", "June 2001Acme", "none"},
    // Day, month and year with slashes, as European forms write them: a
    // first number above 12 is a day, and the range's other date is read
    // the same way.
    {"day first to current", "26/08/2004 \u2013 CURRENT", "2004-08 2006-03"},
    {"day first in the end shows it in the begin", "05/09/2001 \u2013 14/06/2004", "2001-09 2004-06"},
    {"day first in the end, a begin that reads either way", "06/03/2005 \u2013 26/05/2005", "2005-03 2005-05"},
    {"day first in the begin shows it in the end", "26/08/2001 \u2013 01/09/2004", "2001-08 2004-09"},
    {"month first where no number is above 12", "06/03/2001 - 05/09/2004", "2001-06 2004-05"},
    // "President's Club 2003, 2004": a list of years, no range.
    {"years listed with a comma", "2003, 2004", "none"},
    {"months listed with a comma", "May 2003, June 2004", "none"},
};

TEST(DateRangeParser, FormsWrittenToday) {
  for (const Case& c : kWrittenToday) EXPECT_EQ(Range(c.line), c.range) << c.label << ": " << c.line;
}

struct AtCase {
  const char* label;
  const char* line;
  std::size_t start;
  const char* range;
};

// A season alone opens a period where it stands apart from the line's other
// words, not inside a sentence.
TEST(DateRangeParser, SeasonAloneOnlyApartFromOtherWords) {
  const AtCase cases[] = {
      {"after the employer", "Intern, Acme, Summer 2004", 14, "2004-06 2004-08"},
      {"before the employer", "Summer 2004 | Intern, Acme", 0, "2004-06 2004-08"},
      {"inside a sentence", "Shipped the Summer 2004 release", 12, "none"},
      {"numbers after a word", "score from 61 to 98", 11, "none"},
  };
  for (const AtCase& c : cases) EXPECT_EQ(Range(c.line, c.start), c.range) << c.label << ": " << c.line;
}

// An end written as a year alone is marked, since it may stand for any
// month of that year.
// "Since" before a begin leaves its end open where a job's dates stand: at
// the line's start or after a mark between the parts of its head; not in a
// sentence.
TEST(DateRangeParser, SinceLeavesTheEndOpenOnlyWhereAJobsDatesStand) {
  const AtCase cases[] = {
      {"after a bar between the head's parts", "Acme | Engineer | Since 2004", 24, "2004-01 2006-03"},
      {"at the line's start, with a month", "Since March 2004", 6, "2004-03 2006-03"},
      {"after a comma", "Engineer, Acme, since Jan 2005", 22, "2005-01 2006-03"},
      {"a written end is kept", "Acme | Since 2001 - 2004", 13, "2001-01 2004-01"},
      {"in a sentence", "Led the team since 2004", 19, "none"},
      {"a word ending in since is no since", "Acme | Evensince 2004", 17, "none"},
  };
  for (const AtCase& c : cases) EXPECT_EQ(Range(c.line, c.start), c.range) << c.label << ": " << c.line;
}

TEST(DateRangeParser, EndOfAYearAloneIsMarked) {
  DateRangeParser parser({2, 2006});
  const std::pair<const char*, bool> cases[] = {
      {"1998 - 2001", true},
      {"1998-99", true},
      {"98 - 01", true},
      {"jan 2001 - dec 2003", false},
      {"06/1998 - 12/2000", false},
      {"2001-07 - 2004-12", false},
      {"jan 2001 - present", false},
  };
  for (const auto& [line, yearOnly] : cases) {
    auto range = parser.Parse(line, 0);
    ASSERT_TRUE(range) << line;
    EXPECT_EQ(range->endYearOnly, yearOnly) << line;
  }
}

TEST(DateRangeParser, FormsOfRanges) {
  for (const Case& c : kCases) EXPECT_EQ(Range(c.line), c.range) << c.label << ": " << c.line;
}

// The cheap test made before the searches holds wherever a range begins,
// and fails for the words of a line that begin none.
TEST(DateRangeParser, MayBeginDateWhereverARangeBegins) {
  for (std::span<const Case> table : {std::span<const Case>(kCases), std::span<const Case>(kWrittenToday)})
    for (const Case& c : table)
      if (std::string_view(c.range) != "none")
        EXPECT_TRUE(DateRangeParser::MayBeginDate(ansi::Lower(ansi::FromUtf8(c.line)), 0)) << c.label << ": " << c.line;
  const std::tuple<const char*, const char*, std::size_t, bool> cases[] = {
      {"a title's first word", "lead engineer, acme", 0, false},
      {"a title's second word", "lead engineer, acme", 5, false},
      {"a month beyond reach", "at the jan 2001", 0, false},
      {"past the line's end", "acme", 4, false},
      {"a month after a bracket", "(jan 2001 - mar 2003)", 0, true},
      {"a year after an apostrophe", "'01 - '03", 0, true},
  };
  for (const auto& [label, line, start, may] : cases) {
    EXPECT_EQ(DateRangeParser::MayBeginDate(line, start), may) << label << ": " << line;
    if (!may) EXPECT_EQ(Range(line, start), "none") << label << ": " << line;
  }
}

TEST(DateRangeParser, NoRangeAfterAVersionWord) {
  DateRangeParser parser({2, 2006});
  std::string line = "windows 2000 - 2003";
  EXPECT_FALSE(parser.Parse(line, 8));
  EXPECT_TRUE(parser.Parse("from 2000 - 2003", 5));
  DateRangeParser later({5, 2025});
  EXPECT_FALSE(later.Parse("windows server 2016/2019/2022", 15));
  EXPECT_FALSE(later.Parse("sql server 2012 - 2016", 11));
  EXPECT_TRUE(later.Parse("server 2012 - 2016", 7));
}

// "grades 10-12", "ages 18-24": two-digit numbers that the word before them
// counts are no years, nor are those that count the word after them.
TEST(DateRangeParser, NoRangeOfGradesOrAges) {
  const AtCase cases[] = {
      {"grades", "caseload of 410 students, grades 10-12.", 33, "none"},
      {"a grade in capitals", "Grade 10-12 English", 6, "none"},
      {"ages", "groups for ages 18-24", 16, "none"},
      {"a word ending in grades", "upgrades 10-12", 9, "2010-01 2012-01"},
      {"years of four digits after grades", "grades 2010 - 2012", 7, "2010-01 2012-01"},
      // Two numbers of two digits between words of a sentence count what the word after them names.
      {"numbers that count what follows them", "Coordinate 60\u201380 truckloads a week.", 11, "none"},
      {"two-digit years before an employer", "98-01 Acme Corp", 0, "1998-01 2001-01"},
      {"two-digit years after an employer", "Acme Corp 98-01", 10, "1998-01 2001-01"},
  };
  for (const AtCase& c : cases) EXPECT_EQ(Range(c.line, c.start, {5, 2025}), c.range) << c.label << ": " << c.line;
}

// "60-70 files a month": two-digit numbers that a rate after them counts
// are no years; years that a rate does not follow stay years.
TEST(DateRangeParser, NoRangeOfACountPerTime) {
  const AtCase cases[] = {
      {"files a month in a sentence", "Underwrote 60-70 conventional and FHA files a month in Encompass.", 11, "none"},
      {"consults a day after a semicolon", "renal patients; 14-18 consults a day.", 16, "none"},
      {"at the line's start", "14-18 consults a day", 0, "none"},
      {"per week", "98-99 calls per week", 0, "none"},
      {"a hyphenated word before the rate", "15-25 purchase-money loans a month", 0, "none"},
      {"an adverb of rate", "20-25 patients daily", 0, "none"},
      {"years before a title", "98-01 Engineer, Acme", 0, "1998-01 2001-01"},
      {"the rate beyond a few words", "98-01 Engineer at the Acme plant, two shifts a day", 0, "1998-01 2001-01"},
      {"the rate after a comma", "98-01 Engineer, three shifts a week", 0, "1998-01 2001-01"},
      {"years of four digits", "2014-2018 consults a day", 0, "2014-01 2018-01"},
      {"apostrophes", "'98-'01 calls a day", 1, "1998-01 2001-01"},
  };
  for (const AtCase& c : cases) EXPECT_EQ(Range(c.line, c.start, {5, 2025}), c.range) << c.label << ": " << c.line;
}

TEST(DateRangeParser, EndPositionFollowsTheRange) {
  DateRangeParser parser({2, 2006});
  std::size_t end = 0;
  ASSERT_TRUE(parser.Parse("jan 2001 - dec 2003 acme", 0, &end));
  EXPECT_EQ(end, 19u);
}

}  // namespace
