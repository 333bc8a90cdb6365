// Employment periods: gaps and experience, and what each period holds
// (companies, titles, skills with their years and last year), and the states
// of the employment text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>

#include "TestTables.h"

namespace {

using testing_tables::Parse;

std::string Company(std::string_view text) {
  ParseResult result = Parse(text);
  if (result.periods.empty()) return "<no period>";
  return result.periods.front().company.value_or("<null>");
}

struct TextCase {
  const char* label;
  const char* text;
  const char* expected;
};

const TextCase kCompanies[] = {
    {"words before inc", "Software engineer, Acme Solutions Inc., 1998 - 2001", "Acme Solutions inc"},
    {"company name before corp", "1998 - 2001 Microsoft Corp, Redmond", "Microsoft corp"},
    {"company words before llc", "1998 - 2001 Global Data Systems LLC", "Global Data Systems llc"},
    {"content word and company word", "1998 - 2001 Zenith Consulting Corporation", "Zenith Consulting corporation"},
    {"conjunction inside the name", "1998 - 2001 Smith and Partners Ltd", "Smith and Partners ltd"},
    {"product word after the vendor", "1998 - 2001 Used Microsoft Word daily", "<null>"},
    {"vendor alone from the table", "1998 - 2001 Developer at Microsoft", "Microsoft"},
    {"synonym reports its main entry", "1998 - 2001 International Business Machines", "IBM"},
    {"processor after intel", "1998 - 2001 Intel Pentium validation", "<null>"},
    {"two words from the table", "1998 - 2001 Analyst, Wells Fargo", "Wells Fargo"},
    {"two companies sorted", "1998 - 2001 Intel, then Boeing", "Boeing, Intel"},
    {"nothing", "1998 - 2001 Freelance work", "<null>"},
    {"a skill's name is no employer", "1998 - 2001 Oracle DBA", "<null>"},
    {"an employer beside a skill and a title", "1998 - 2001 Java Developer, Boeing", "Boeing"},
    {"capitals: conjunction inside the name", "1998 - 2001 SMITH AND PARTNERS LTD", "SMITH AND PARTNERS ltd"},
    {"capitals: content word and company word", "1998 - 2001 ZENITH CONSULTING CORPORATION",
     "ZENITH CONSULTING corporation"},
    {"letters outside Windows-1252 as written", "1998 - 2001 Ďáblík Consulting Corporation",
     "Ďáblík Consulting corporation"},
    {"letters outside Windows-1252 on the period's second line",
     "1998 - 2001 Developer\nŁukowski Consulting Corporation", "Łukowski Consulting corporation"},
};

TEST(PeriodContent, Companies) {
  for (const TextCase& c : kCompanies) EXPECT_EQ(Company(c.text), c.expected) << c.label;
}

// The employers are looked for where no skill or title stands, as if those
// names were blanks: "Able - - Baker" stands in "Able -C- Baker" once the
// skill C is blanked.
TEST(PeriodContent, CompanyNamedWhereASkillWasBlanked) {
  CTextParsing parser = testing_tables::MakeParser();
  parser.Tables().SetCompanies({{1, 0, 0, "Able - - Baker"}, {2, 0, 0, "Boeing"}});
  parser.LoadResume("1998 - 2001 Able -C- Baker");
  ASSERT_EQ(parser.Result().periods.size(), 1u);
  const PeriodRecord& period = parser.Result().periods.front();
  EXPECT_EQ(period.skills.value_or("<null>"), "C");
  EXPECT_EQ(period.company.value_or("<null>"), "Able - - Baker");
}

// A corporate suffix inside a skill's name ("PLC Programming") is blanked
// with it: the employer's name goes with the suffix that stands.
TEST(PeriodContent, SuffixInsideASkillIsNone) {
  CTextParsing parser = testing_tables::MakeParser();
  parser.Tables().SetSkills({{1, 0, 0, "PLC Programming"}});
  parser.LoadResume("1998 - 2001 Wrote PLC programming for Acme Corp");
  ASSERT_EQ(parser.Result().periods.size(), 1u);
  const PeriodRecord& period = parser.Result().periods.front();
  EXPECT_EQ(period.skills.value_or("<null>"), "PLC Programming");
  EXPECT_EQ(period.company.value_or("<null>"), "Acme corp");
}

const TextCase kEmploymentStates[] = {
    {"codes, in the table's order", "EXPERIENCE\nJan 2001 - Present Developer, Seattle, WA and Austin, TX\n", "TX,WA"},
    {"dotted code", "EXPERIENCE\nJan 2001 - Present Developer in Albany, N.Y.\n", "NY"},
    {"full name in capitals", "EXPERIENCE\nJan 2001 - Present Developer in NEW JERSEY\n", "NJ"},
    {"full name and code", "EXPERIENCE\nJan 2001 - Present Developer, Chicago, Illinois and Newark, NJ\n", "IL,NJ"},
    {"a code in small letters is none", "EXPERIENCE\nJan 2001 - Present Developer, ca\n", "<null>"},
    {"a code inside a word is none", "EXPERIENCE\nJan 2001 - Present CAD Developer\n", "<null>"},
};

TEST(PeriodContent, EmploymentStates) {
  for (const TextCase& c : kEmploymentStates)
    EXPECT_EQ(testing_tables::Text(Parse(c.text), parsing_variable::kEmploymentStates), c.expected) << c.label;
}

const TextCase kTitles[] = {
    {"synonym gives the main title", "1998 - 2001 Senior Programmer", "Developer"},
    {"two titles sorted", "1998 - 2001 Project Manager and DBA", "Database Administrator, Project Manager"},
    {"longer title first", "1998 - 2001 Network Engineer", "Network Engineer"},
    {"inside a word is none", "1998 - 2001 Teachers union", "<null>"},
    // A head wrapped in a table's cell, its dates read between its two lines.
    {"a title after a dash wrapped under the dates",
     "Experience\nCarolina Textile Group, Inc., Charlotte \u2014 Software\nJANUARY 2002 - PRESENT\nEngineer\n"
     "Employee relations for 640 employees.\n",
     "Software Engineer"},
    {"a title wrapped under dates written in small letters",
     "Experience\nAcme Corp | Network\nJan 2002 - Present\nEngineer\nRan the network.\n", "Network Engineer"},
    {"a title under the employer's last words is none",
     "Experience\nMagnolia Project\nJanuary 2002 - Present\nManager\nRan the office.\n", "<null>"},
    {"a place under the dates joins no title",
     "Experience\nAcme \u2014 Software Engineer\nJanuary 2002 - Present\nCharlotte\nRan the network.\n",
     "Software Engineer"},
};

TEST(PeriodContent, Titles) {
  for (const TextCase& c : kTitles) {
    ParseResult result = Parse(c.text);
    ASSERT_FALSE(result.periods.empty()) << c.label;
    EXPECT_EQ(result.periods.front().titles.value_or("<null>"), c.expected) << c.label;
  }
}

// A title that holds a skill's name is a title all the same, and the skill
// is found too; a title inside a longer skill's name is none.
TEST(PeriodContent, TitlesThatNameASkill) {
  CTextParsing parser;
  parser.Tables().SetSkills({{1, 0, 0, "Java"}, {2, 0, 0, "Research"}, {3, 0, 0, "Forklift"}, {4, 0, 0, "SQL Server"}});
  parser.Tables().SetTitles(
      {{1, 0, 0, "Java Developer"}, {2, 0, 0, "Research Assistant"}, {3, 0, 0, "Developer"}, {4, 0, 0, "Server"}});
  parser.SetCurrentDate(testing_tables::kReferenceMonth, testing_tables::kReferenceYear);
  const struct {
    const char* label;
    const char* job;
    const char* titles;
    const char* skills;
  } cases[] = {
      {"skill first in the title", "Java Developer, Acme", "Java Developer", "Java"},
      {"skill first in the title, in capitals", "JAVA DEVELOPER, ACME", "Java Developer", "Java"},
      {"skill in a title of a job of other skills", "Research Assistant; survey data", "Research Assistant",
       "Research"},
      {"skill and a shorter title", "Forklift Developer", "Developer", "Forklift"},
      {"a title inside a longer skill's name is none", "Reports on SQL Server", "<null>", "SQL Server"},
      {"the same title apart from the skill", "Server, then reports on SQL Server", "Server", "SQL Server"},
  };
  for (const auto& c : cases) {
    parser.LoadResume(std::string("EXPERIENCE\n1998 - 2001 ") + c.job);
    ASSERT_EQ(parser.Result().periods.size(), 1u) << c.label;
    EXPECT_EQ(parser.Result().periods[0].titles.value_or("<null>"), c.titles) << c.label;
    EXPECT_EQ(parser.Result().periods[0].skills.value_or("<null>"), c.skills) << c.label;
  }
}

// A title written with a typographic apostrophe is the title of the table,
// written with a plain one.
TEST(PeriodContent, TitlesWithEitherApostrophe) {
  CTextParsing parser;
  parser.Tables().SetTitles({{1, 0, 0, "Teacher"}, {2, 0, 0, "Teacher Assistant"}, {3, 2, 0, "Teacher's Aide"}});
  parser.SetCurrentDate(testing_tables::kReferenceMonth, testing_tables::kReferenceYear);
  const TextCase cases[] = {
      {"a plain apostrophe", "Teacher's Aide, Acme School", "Teacher Assistant"},
      {"a typographic apostrophe", "Teacher\u2019s Aide, Acme School", "Teacher Assistant"},
      {"a typographic apostrophe in capitals", "TEACHER\u2019S AIDE, ACME SCHOOL", "Teacher Assistant"},
  };
  for (const TextCase& c : cases) {
    parser.LoadResume(std::string("EXPERIENCE\n1998 - 2001 ") + c.text);
    ASSERT_EQ(parser.Result().periods.size(), 1u) << c.label;
    EXPECT_EQ(parser.Result().periods[0].titles.value_or("<null>"), c.expected) << c.label;
  }
}

// A skill's name inside an organisation's longer name on a line of the
// job's head names the employer; a title that starts with a skill's name
// keeps the skill.
TEST(PeriodContent, SkillsInTheEmployersName) {
  CTextParsing parser;
  parser.Tables().SetSkills({{1, 0, 0, "Java"}, {2, 0, 0, "Blue Yonder"}, {3, 0, 0, "Cisco"}, {4, 0, 0, "Ember"}});
  parser.Tables().SetTitles({{1, 0, 0, "Software Engineer"}, {2, 0, 0, "Java Developer"}});
  parser.SetCurrentDate(testing_tables::kReferenceMonth, testing_tables::kReferenceYear);
  const struct {
    const char* label;
    const char* job;
    const char* skills;
  } cases[] = {
      {"employer's name on the head line above the dates",
       "Software Engineer, Blue Yonder Airlines, Redmond, WA\nJan 2004 - Dec 2005\nBuilt Java services.\n", "Java"},
      {"employer's name on the dates line", "Jan 2004 - Dec 2005 Software Engineer, Blue Yonder Airlines\n", "<null>"},
      {"employer's name on the line after the dates",
       "Jan 2004 - Dec 2005\nSoftware Engineer, Cisco Systems Inc.\nBuilt Java services.\n", "Java"},
      {"a skill that starts the title", "Java Developer, Acme Airlines\nJan 2004 - Dec 2005\n", "Java"},
      {"a skill named alone on the head line", "Software Engineer, Blue Yonder, Acme Airlines\nJan 2004 - Dec 2005\n",
       "Blue Yonder"},
      {"a skill's name in a restaurant's name",
       "Software Engineer \u2014 Oak & Ember Bistro, Napa, CA\tMar 2004 \u2013 Dec 2005\n\u2022 Built Java services\n",
       "Java"},
  };
  for (const auto& c : cases) {
    parser.LoadResume(std::string("EXPERIENCE\n") + c.job);
    ASSERT_EQ(parser.Result().periods.size(), 1u) << c.label;
    EXPECT_EQ(parser.Result().periods[0].skills.value_or("<null>"), c.skills) << c.label;
  }
}

struct SkillCase {
  const char* label;
  const char* text;
  const char* skill;
  double length;
  int lastYear;
  int counter;
};

const SkillCase kSkills[] = {
    {"overlapping periods count once", "EXPERIENCE\n2002 - 2006 Java\n2001 - 2003 Java", "Java", 5.0, 2006, 3},
    {"months as hundredths", "EXPERIENCE\nJan 2001 - Jul 2002 Java", "Java", 1.06, 2002, 2},
    {"two synonyms in one period", "EXPERIENCE\n2001 - 2004 SQL Server and mssql", "SQL Server", 3.0, 2004, 3},
    {"open end", "EXPERIENCE\nMar 2004 - Present Python", "Python", 2.0, 2006, 2},
    {"only in the skills section", "EXPERIENCE\n2001 - 2004 Java\nTECHNICAL SKILLS\nPerl, Unix, Perl", "Perl", 0.0, 0,
     2},
    {"no period at all", "Skills: Java, Oracle, Java", "Java", 0.0, 0, 2},
    {"synonym without its main entry reports itself", "EXPERIENCE\n2001 - 2004 J2EE", "J2EE", 3.0, 2004, 2},
    {"c in parentheses is no skill", "EXPERIENCE\n2001 - 2004 Copyright (c) Acme, C and Java", "C", 3.0, 2004, 2},
};

TEST(PeriodContent, SkillYearsAndLastYear) {
  for (const SkillCase& c : kSkills) {
    ParseResult result = Parse(c.text);
    auto skill = std::find_if(result.skills.begin(), result.skills.end(),
                              [&](const SkillRecord& s) { return s.name == c.skill; });
    ASSERT_NE(skill, result.skills.end()) << c.label;
    EXPECT_DOUBLE_EQ(skill->length, c.length) << c.label;
    EXPECT_EQ(skill->lastYear, c.lastYear) << c.label;
    EXPECT_EQ(skill->counter, c.counter) << c.label;
  }
}

struct ListedSkillCase {
  const char* label;
  const char* text;
  const char* skill;
  bool found;
};

// A skills list as themes print it, each item ending in a colon with nothing
// after it, names its skills; a label before its own items ("Accounting:
// Excel") names none. A heading of a few capitalised words that holds
// "Skills" heads the list wherever the word stands, and so do "Competencies",
// "Proficiencies" and "Expertise". Lines that each hold a
// skill's name alone are a list of skills, heading or not (a theme's side
// column).
TEST(PeriodContent, SkillsOfAListInItsOwnLayout) {
  const ListedSkillCase cases[] = {
      {"each item ending in a colon", "SKILLS\nPerl:\nUnix:\nPython:\nEXPERIENCE\n2001 - 2004 Java\n", "Python", true},
      {"the first item ending in a colon", "SKILLS\nPerl:\nUnix:\nPython:\nEXPERIENCE\n2001 - 2004 Java\n", "Perl",
       true},
      {"a label before its items", "SKILLS\nAccounting: Excel, Payroll\nEXPERIENCE\n2001 - 2004 Java\n", "Accounting",
       false},
      {"labels above their items", "SKILLS\nAccounting:\nExcel, Payroll\nEXPERIENCE\n2001 - 2004 Java\n", "Accounting",
       false},
      {"the items under the labels", "SKILLS\nAccounting:\nExcel, Payroll\nEXPERIENCE\n2001 - 2004 Java\n", "Payroll",
       true},
      {"skills before the heading's last word",
       "Professional Skills Summary\nPerl, Unix\nEXPERIENCE\n2001 - 2004 Java\n", "Perl", true},
      {"a sentence that holds skills heads nothing", "My skills grew with Perl\nEXPERIENCE\n2001 - 2004 Java\n", "Perl",
       false},
      {"competencies head the list", "CORE COMPETENCIES\nPerl, Unix\nEXPERIENCE\n2001 - 2004 Java\n", "Perl", true},
      {"proficiencies head the list", "Technical Proficiencies\nPerl\nUnix\nEXPERIENCE\n2001 - 2004 Java\n", "Unix",
       true},
      {"expertise alone heads the list", "Expertise:\nPerl, Unix\nEXPERIENCE\n2001 - 2004 Java\n", "Unix", true},
      {"a sentence that holds competencies heads nothing", "Built competencies in Perl\nEXPERIENCE\n2001 - 2004 Java\n",
       "Perl", false},
      {"three lines of skill names alone are a list without a heading",
       "Anne Smith\nJava\nPerl\nPython\nEXPERIENCE\n2001 - 2004 Teacher\n", "Python", true},
      {"two lines of skill names alone are no list", "Anne Smith\nPerl\nPython\nEXPERIENCE\n2001 - 2004 Teacher\n",
       "Python", false},
      {"short names joined on one line after their label, a label before the names are enough",
       "Anne Smith\nanne@example.com\n\nLanguages\nC\nXML\nJava\nSpreadsheets\nExcel\nEXPERIENCE\n2001 - 2004 "
       "Teacher\n",
       "XML", true},
      {"short names joined on one line count each",
       "Anne Smith\nanne@example.com\n\nLanguages\nJava\nXML\nC\n\nEXPERIENCE\n2001 - 2004 Teacher\n", "XML", true},
      {"skill names alone after bullets are such a list",
       "Anne Smith\n\u2022 Java\n\u2022 Perl\n\u2022 Python\nEXPERIENCE\n2001 - 2004 Teacher\n", "Python", true},
      {"a skill among other words is no item of such a list",
       "Anne Smith\nJava\nPerl\nPython scripts for the lab\nEXPERIENCE\n2001 - 2004 Teacher\n", "Python", false},
      // A theme's side column in groups, each under its label.
      {"a group's label between the names goes on the list",
       "Anne Smith\nJava\nPerl\nPython\nSpreadsheets\nExcel\nEXPERIENCE\n2001 - 2004 Teacher\n", "Excel", true},
      {"a short name joined to the label above the names",
       "Anne Smith\nanne@example.com\n\nMarkup\nXML\nJava\nPerl\nPython\nEXPERIENCE\n2001 - 2004 Teacher\n", "XML",
       true},
      // A heading in capitals before the list's first names on its line.
      {"a heading in capitals before the list on its line",
       "SKILLS Perl \u00b7 Unix \u00b7 Python\nEXPERIENCE\n2001 - 2004 Java\n", "Unix", true},
      {"a heading of two words in capitals before the list", "CORE SKILLS Perl, Unix\nEXPERIENCE\n2001 - 2004 Java\n",
       "Perl", true},
      {"words in capitals before a skill hold no heading", "NEW DEVELOPMENT Perl\nEXPERIENCE\n2001 - 2004 Java\n",
       "Perl", false},
      // A table of skills read column by column, the next heading put
      // before its right column.
      {"the right column of the skills under the next heading",
       "EXPERIENCE\n2001 - 2004 Teacher\nSKILLS\nPerl\nUnix\n\nEDUCATION\n\nJava\nPython\n\n"
       "B.S. Mathematics, State University, 2015\n",
       "Python", true},
      {"skill names under an education heading with no skills list above",
       "EXPERIENCE\n2001 - 2004 Teacher\nEDUCATION\n\nJava\nPython\n", "Python", false},
      // A skill's name that holds "Education" heads no section.
      {"a bullet's name ending in education",
       "EXPERIENCE\nJan 2001 - Present Teacher\n\n## Skills\n\n- Perl\n- Adult Education\n- Python\n\n"
       "## Education\n\n- B.S. Mathematics, State University, 1998\n",
       "Python", true},
      {"a comma list's name holding education",
       "EXPERIENCE\n2001 - 2004 Teacher\nSKILLS\nPerl, Java, Special Education Programs, Unix\nEDUCATION\n"
       "B.S. Mathematics, State University, 2000\n",
       "Unix", true},
      {"a list's name holding education, the names set apart by dots",
       "EXPERIENCE\n2001 - 2004 Teacher\nSKILLS\nPerl \u00b7 Java \u00b7 Adult Education \u00b7 Unix \u00b7 "
       "Python\nEDUCATION\n"
       "B.S. Mathematics, State University, 2000\n",
       "Python", true},
      // A theme's list of names, each with its level under it.
      {"a level under each name goes on the list",
       "Anne Smith\nJava\nExpert\nPerl\nAdvanced\nPython\nIntermediate\nEXPERIENCE\n2001 - 2004 Teacher\n", "Java",
       true},
      {"a short name joined to the level above it",
       "Anne Smith\nPerl\nExpert\nXML\nAdvanced\nJava\nBasic\nEXPERIENCE\n2001 - 2004 Teacher\n", "XML", true},
      {"two names with their levels are no list",
       "Anne Smith\nPerl\nExpert\nPython\nAdvanced\nEXPERIENCE\n2001 - 2004 Teacher\n", "Python", false},
      {"two lines between the names end the list",
       "Anne Smith\nJava\nPerl\nPython\nSpreadsheets\nAnd Others\nExcel\nEXPERIENCE\n2001 - 2004 Teacher\n", "Excel",
       false},
  };
  for (const ListedSkillCase& c : cases) {
    ParseResult result = Parse(c.text);
    bool found = std::any_of(result.skills.begin(), result.skills.end(),
                             [&](const SkillRecord& s) { return s.name == c.skill; });
    EXPECT_EQ(found, c.found) << c.label;
  }
}

// A skills table whose shorter names come before the longer names that
// contain them, each a name of one word.
std::vector<ReferenceRow> ShortNamesFirst() {
  return {{1, 0, 0, "C"},  {2, 0, 0, "ASP"},         {3, 0, 0, ".NET"},    {4, 0, 0, "IP"},     {5, 0, 0, "C++"},
          {6, 0, 0, "C#"}, {7, 0, 0, "Objective-C"}, {8, 0, 0, "ASP.NET"}, {9, 6, 0, "C#.NET"}, {10, 0, 0, "TCP/IP"}};
}

std::string PeriodSkills(const std::vector<ReferenceRow>& skills, const std::string& text) {
  CTextParsing parser;
  parser.Tables().SetSkills(skills);
  parser.SetCurrentDate(testing_tables::kReferenceMonth, testing_tables::kReferenceYear);
  parser.LoadResume("EXPERIENCE\n2001 - 2004 " + text);
  if (parser.Result().periods.empty()) return "<no period>";
  return parser.Result().periods.front().skills.value_or("<null>");
}

// Of names with as many words the longer is searched first: a shorter name
// that stands earlier in the table does not take part of a longer one.
TEST(PeriodContent, LongerNameOfAsManyWordsIsFoundFirst) {
  const TextCase cases[] = {
      {"c++ before c", "Developer in C++", "C++"},
      {"c# before c", "Developer in C#", "C#"},
      {"objective-c before c", "Developer in Objective-C", "Objective-C"},
      {"asp.net before asp and .net", "Developer in ASP.NET", "ASP.NET"},
      {"synonym c#.net before .net", "Developer in C#.NET", "C#"},
      {"tcp/ip before ip", "Network code on TCP/IP", "TCP/IP"},
      {"the short names alone", "Developer in C, ASP and .NET over IP", ".NET, ASP, C, IP"},
      {"short and long names together", "C, C++ and Objective-C; ASP.NET on .NET",
       ".NET, ASP.NET, C, C++, Objective-C"},
  };
  std::vector<ReferenceRow> skills = ShortNamesFirst();
  for (const TextCase& c : cases) EXPECT_EQ(PeriodSkills(skills, c.text), c.expected) << c.label;
  // Reversed, the table gives the same.
  std::reverse(skills.begin(), skills.end());
  for (const TextCase& c : cases) EXPECT_EQ(PeriodSkills(skills, c.text), c.expected) << c.label << ", reversed";
}

TEST(PeriodContent, SynonymsTwiceInThePeriodText) {
  ParseResult result = Parse("EXPERIENCE\n2001 - 2004 SQL Server and mssql");
  ASSERT_EQ(result.periods.size(), 1u);
  EXPECT_EQ(result.periods[0].skills.value_or(""), "SQL Server, SQL Server");
}

// A skill written through two synonyms in each of fifty periods collects a
// hundred period entries.
TEST(PeriodContent, ManyPeriodEntriesOfOneSkill) {
  std::string text = "EXPERIENCE\n";
  for (int year = 1955; year < 2005; ++year)
    text += "Jan " + std::to_string(year) + " - Jul " + std::to_string(year) + " SQL Server, mssql\n";
  ParseResult result = Parse(text);
  ASSERT_EQ(result.skills.size(), 1u);
  EXPECT_EQ(result.skills[0].counter, 101);
  EXPECT_EQ(result.skills[0].entries.size(), 100u);
  EXPECT_DOUBLE_EQ(result.skills[0].length, 25.0);
  EXPECT_EQ(result.skills[0].lastYear, 2004);
}

// The periods' texts are searched one after the other in one text: a
// name that would run from the end of one job into the next job's first
// line ("... in SQL" / "Server Administrator") belongs to neither.
TEST(PeriodContent, NameAcrossTwoJobsIsNeithers) {
  ParseResult result = Parse(
      "EXPERIENCE\nDeveloper, Acme\nJan 2003 - Dec 2005\nTuned queries in SQL\n"
      "Server Administrator, Boeing\nJan 2000 - Dec 2002\nRan the Java build\n");
  ASSERT_EQ(result.periods.size(), 2u);
  EXPECT_EQ(result.periods[0].skills.value_or("<null>"), "<null>");
  EXPECT_EQ(result.periods[1].skills.value_or("<null>"), "Java");
  EXPECT_TRUE(std::none_of(result.skills.begin(), result.skills.end(),
                           [](const SkillRecord& s) { return s.name == "SQL Server"; }));
}

// The employment text is searched for the skills, titles, countries, the
// states' full names and the companies in one walk once the tables are
// indexed together; each table gets what a search of its own finds, in the
// table's order (most words first, then the longer name), then by place.
TEST(PeriodContent, EmploymentSearchOfAllTablesAtOnce) {
  const struct {
    const char* label;
    const char* lower;  // a lower-cased employment text
    const char* skills;
    const char* titles;
    bool country;
    const char* states;
    const char* companies;  // found with the others once the tables are indexed
  } cases[] = {
      {"one of each", "java developer in berlin, germany, then austin, texas ", "java", "developer", true, "texas", ""},
      {"a longer name holds a shorter one", "sql server dba for new jersey ", "sql server", "dba", false, "new jersey",
       ""},
      {"names inside words are none", "javanese texasville germanyx boeingx ", "", "", false, "", ""},
      {"the same word in three tables", "oracle dba and oracle developer ", "oracle oracle", "developer dba", false, "",
       "oracle oracle"},
      {"a country of two words", "consultant in the united kingdom ", "", "consultant", true, "", ""},
      {"the first state of the table", "teacher in san diego, california ", "", "teacher", false, "california", ""},
      {"companies by the table's order", "intel, wells fargo, ibm, intel ", "", "", false, "",
       "wells fargo intel intel ibm"},
      {"nothing", "freelance work ", "", "", false, "", ""},
  };
  auto names = [](const std::vector<PhraseIndex::Match>& matches, const Vocabulary& table) {
    std::string joined;
    for (const PhraseIndex::Match& match : matches)
      joined += (joined.empty() ? "" : " ") + table[static_cast<std::size_t>(match.phrase)].search;
    return joined;
  };
  ReferenceTables tables;
  testing_tables::Fill(tables);
  for (bool indexed : {false, true}) {
    if (indexed) tables.IndexEmployment();
    ASSERT_EQ(tables.EmploymentIndexed(), indexed);
    for (const auto& c : cases) {
      std::string label = std::string(c.label) + (indexed ? ", indexed" : ", table by table");
      WordStarts starts(c.lower);
      ReferenceTables::EmploymentFinds finds = tables.FindInEmployment(c.lower, starts);
      EXPECT_EQ(names(finds.skills, tables.skills), c.skills) << label;
      EXPECT_EQ(names(finds.titles, tables.titles), c.titles) << label;
      EXPECT_EQ(finds.country, c.country) << label;
      std::string states;
      for (std::size_t i = 0; i < finds.statesByName.size(); ++i)
        if (finds.statesByName[i]) states += (states.empty() ? "" : " ") + tables.states[i].fullName;
      EXPECT_EQ(states, c.states) << label;
      EXPECT_EQ(finds.companiesFound, indexed) << label;
      if (finds.companiesFound) EXPECT_EQ(names(finds.companies, tables.companies), c.companies) << label;
    }
  }
}

// The places a word search looks at: the first byte of each run of letters
// and digits and every other byte but blanks, read eight bytes at a time
// where they are plain ASCII and byte by byte where they are not.
TEST(PeriodContent, WordStartsOfAText) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::uint32_t> starts;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"words and blanks", "ab cd", {0, 3}},
      {"a word across eight bytes", "abcdefghij k", {0, 11}},
      {"punctuation starts at each byte", "a--b, c", {0, 1, 2, 3, 4, 6}},
      {"digits are word bytes", "c++ 2019-2021", {0, 1, 2, 4, 8, 9}},
      {"a word at the second block's first byte", "1234567 890ab !", {0, 8, 14}},
      {"letters past ASCII", "caf\xE9 na\xEFve \x93x\x94", {0, 5, 11, 12, 13}},
      {"a blank ends the first block", "abcdefg hij", {0, 8}},
      {"a line break is no blank", "ab\ncd", {0, 2, 3}},
      {"control bytes are no word bytes", "a\x13z", {0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(WordStarts(c.text).Positions(), c.starts) << c.label;
}

// The job "to 2001" may have lasted through December 2001: the months
// without work are those of 2002.
TEST(Periods, GapBetweenTwoJobs) {
  ParseResult result = Parse("EXPERIENCE\n2003 - 2005 Beta\n1999 - 2001 Acme");
  ASSERT_EQ(result.periods.size(), 3u);
  EXPECT_EQ(result.periods[1].skills.value_or(""), "Gap found");
  EXPECT_EQ(result.periods[1].begin, (MonthYear{0, 2002}));
  EXPECT_EQ(result.periods[1].end, (MonthYear{0, 2003}));
  EXPECT_FALSE(result.periods[1].titles);
  EXPECT_DOUBLE_EQ(result.experience, 6.0 - 1.0);
  EXPECT_DOUBLE_EQ(result.tenure, 2.5);
}

// The school job "to 1999" meets Acme's begin in 2000; measured against the
// evening job's begin (2002) instead, a gap of 2000 and 2001 would show.
TEST(Periods, LongJobOverlappingAShortOneIsNotShortened) {
  ParseResult result = Parse("EXPERIENCE\n2000 - 2005 Acme\n2002 - 2003 Evening job\n1998 - 1999 School job");
  ASSERT_EQ(result.periods.size(), 3u);
  EXPECT_DOUBLE_EQ(result.experience, 7.0);
  for (const PeriodRecord& period : result.periods) EXPECT_FALSE(period.gap);
}

struct GapCase {
  const char* label;
  const char* jobs;  // the lines under the employment heading
  const char* gaps;  // each gap as "YYYY-MM YYYY-MM" (months 1-based), joined by ", "; "" for none
  double experience;
};

// A gap is a month without work, not the step from a job's last month to the
// next job's first; a year alone as an end may stand for December.
TEST(Periods, GapsAreMonthsWithoutWork) {
  const GapCase cases[] = {
      {"back to back", "Jan 2004 - Present Beta\nJan 2001 - Dec 2003 Acme", "", 5.0 + 2.0 / 12},
      {"back to back, numeric", "01/2004 - 02/2006 Beta\n06/2001 - 12/2003 Acme", "", 4.0 + 8.0 / 12},
      {"year alone against a month", "Jan 2004 - Present Beta\n2001 - 2003 Acme", "", 5.0 + 2.0 / 12},
      {"years alone back to back", "2004 - 2005 Beta\n2001 - 2003 Acme", "", 4.0},
      {"two months without work", "Jan 2004 - Present Beta\nJan 2001 - Oct 2003 Acme", "2003-11 2004-01", 5.0},
      {"a year without work", "2004 - 2005 Beta\n2001 - 2002 Acme", "2003-01 2004-01", 3.0},
      {"after a summer job", "Jan 2004 - Present Beta\nJun 2003 - Aug 2003 Intern", "2003-09 2004-01",
       2.0 + 9.0 / 12 - 4.0 / 12},
      {"after a season alone", "Jan 2004 - Present Beta\nSummer 2003 Intern", "2003-09 2004-01",
       2.0 + 9.0 / 12 - 4.0 / 12},
  };
  for (const GapCase& c : cases) {
    ParseResult result = Parse(std::string("EXPERIENCE\n") + c.jobs);
    std::string gaps;
    for (const PeriodRecord& period : result.periods) {
      if (!period.gap) continue;
      char text[64];
      std::snprintf(text, sizeof text, "%04d-%02d %04d-%02d", period.begin.year, period.begin.month + 1,
                    period.end.year, period.end.month + 1);
      gaps += (gaps.empty() ? "" : ", ") + std::string(text);
    }
    EXPECT_EQ(gaps, c.gaps) << c.label;
    EXPECT_NEAR(result.experience, c.experience, 1e-9) << c.label;
  }
}

struct HeadCase {
  const char* label;
  const char* text;
  const char* titles;  // of each period, newest first, joined by " | "
};

std::string PeriodTitles(const ParseResult& result) {
  std::string titles;
  for (const PeriodRecord& period : result.periods)
    if (!period.gap) titles += (titles.empty() ? "" : " | ") + period.titles.value_or("<null>");
  return titles;
}

// The commonest layout puts a job's title and employer on the lines above its
// dates; they belong to that job, not to the one before it. Where the first
// job shows its dates first, lines above later dates stay with the job
// before.
TEST(Periods, LinesOfAJobsHeadAboveItsDates) {
  const HeadCase cases[] = {
      {"a mail written without capitals",
       "work\n\nteacher - acme school\nmay 2004 - now\nmath for 6 classes a day, reading, art\n\nanalyst - beta "
       "bank\nfeb 2001 - mar 2004\nreports\n",
       "Teacher | Analyst"},
      {"title, employer, dates",
       "EXPERIENCE\nSoftware Engineer\nAcme Solutions Inc.\nJan 2004 - Present\nBuilt Java services.\n"
       "Analyst\nWells Fargo\nJan 2001 - Dec 2003\nReports in Excel.\n",
       "Software Engineer | Analyst"},
      {"title, dates",
       "EXPERIENCE\nSoftware Engineer\nJan 2004 - Present\nBuilt Java services.\nAnalyst\nJan 2001 - Dec 2003\n",
       "Software Engineer | Analyst"},
      {"an employer's last word and the title under it make no title",
       "Work Experience\nSummit Software\nEngineer\n2004 - Present\nBuilt Java services.\nWells Fargo\nAnalyst\n"
       "2001 - 2003\n",
       "<null> | Analyst"},
      {"under a heading in a sentence's words",
       "Anne Smith\nWHAT I DO\nI teach and keep books.\nWHERE I HAVE WORKED\nAcme School \u2013 Teacher\n2004 to date\n"
       "Beta Bank \u2013 Analyst\n2001 to 2003\n",
       "Teacher | Analyst"},
      {"under a web page's heading \"Work\"",
       "Work\nSoftware Engineer\nAcme Solutions Inc.\nJan 2004 - Present\nBuilt Java services.\n"
       "Analyst\nWells Fargo\nJan 2001 - Dec 2003\nReports in Excel.\n",
       "Software Engineer | Analyst"},
      {"under a Markdown heading \"## Work\"",
       "## Work\n**Software Engineer**, Acme Solutions (Austin, TX)\n2004-02 - present\n\n"
       "**Analyst**, Wells Fargo (Austin, TX)\n2001-08 - 2004-01\n",
       "Software Engineer | Analyst"},
      {"a table's column labels above the first dates are no head",
       "EXPERIENCE\nDates\nEmployer\nRole\nJan 2004 - Present\nAcme Solutions, Austin, TX\nSoftware Engineer\n"
       "Jan 2001 - Dec 2003\nWells Fargo, Austin, TX\nAnalyst\n",
       "Software Engineer | Analyst"},
      {"labelled lines",
       "EXPERIENCE\nEmployer: Acme\nTitle: Teacher\nDates: Jan 2004 - Present\nMath classes.\n"
       "Employer: Beta\nTitle: Accountant\nDates: Jan 2001 - Dec 2003\n",
       "Teacher | Accountant"},
      {"a later job with fewer lines above its dates keeps the bullet before them",
       "EXPERIENCE\nSoftware Engineer\nAcme Solutions Inc.\nJan 2004 - Present\n- Trained each new Analyst.\n"
       "Teacher\nJan 2001 - Dec 2003\n",
       "Analyst, Software Engineer | Teacher"},
      {"a later job's head above its bullets, its dates under them",
       "EXPERIENCE\nAcme \u2014 Analyst\nJan 2004 - Present\n\u2022 Led the team\nBeta \u2014 Teacher\n\u2022 Taught "
       "math classes\n\nJan 2001 - Dec 2003\n",
       "Analyst | Teacher"},
      {"a line of the job before above the dates is no head",
       "EXPERIENCE\nTeacher\nJan 2004 - Present\nTaught math to Analyst trainees\nJan 2001 - Dec 2003\nAccountant\n",
       "Analyst, Teacher | Accountant"},
      {"dates first: lines above later dates stay with the job before",
       "EXPERIENCE\nJan 2004 - Present\nSoftware Engineer at Acme\nAnalyst work\nJan 2001 - Dec 2003\nTeacher\n",
       "Analyst, Software Engineer | Teacher"},
      {"title on the dates line", "EXPERIENCE\nJan 2004 - Present Teacher\nAnalyst\nJan 2001 - Dec 2003 Accountant\n",
       "Analyst, Teacher | Accountant"},
      {"the years glued to the employer's name, the title under them",
       "Work Experience\nDelta Freightways2003 - Present\nAnalyst\nRan the dispatch desk.\n"
       "Mid-South Partners2000 - 2003\nAccountant\nBooked loads.\n",
       "Analyst | Accountant"},
      {"a head of ten words and a dash between its parts",
       "EXPERIENCE\nSoftware Engineer, Acme Solutions Inc. — Palo Alto, CA\nJan 2004 - Present\nBuilt Java services.\n"
       "Analyst, North Valley Regional Credit Union Bank — Santa Clara, CA\nJan 2001 - Dec 2003\n",
       "Software Engineer | Analyst"},
      {"a place that ends a head is none of its words",
       "EXPERIENCE\nSoftware Engineer at Acme Solutions, Palo Alto, CA\nJan 2004 - Present\nBuilt Java services.\n"
       "Analyst at North Valley Regional Credit Union Bank, Santa Clara, CA\nJan 2001 - Dec 2003\n",
       "Software Engineer | Analyst"},
      {"an employer's range over the positions under it is no job",
       "EXPERIENCE\nAcme Corp, Boston, MA  Jan 2001 - Present\nSoftware Engineer  Jan 2004 - Present\n"
       "Analyst  Jan 2001 - Dec 2003\n- Wrote reports.\nBeta Inc, Austin, TX  Jan 1998 - Dec 2000\nTeacher\n",
       "Software Engineer | Analyst | Teacher"},
      {"the first job's position dated under its employer's range: the next head stands above its dates",
       "EXPERIENCE\nTEACHER, Broussard & Rousseau LLC            2004 to date\n"
       "    October 2004 - present. Math classes for the upper grades.\n"
       "ANALYST, Capitol Parish Title Co.\n    February 2001 - September 2004. Title abstracts.\n",
       "Teacher | Analyst"},
      {"a job with lines of its own over a shorter one stays a job",
       "EXPERIENCE\nAcme | Software Engineer | Jan 2001 - Present\n- Built services.\n- Led the team.\n"
       "Beta | Teacher | Jan 2004 - Dec 2005\n",
       "Software Engineer | Teacher"},
      {"a Markdown head in bold above the dates",
       "## Experience\n**Software Engineer** | Acme, Austin, TX\n*Jan 2004 - Present*\n- Built Java services.\n"
       "**Analyst** | Wells Fargo, Austin, TX\n*Jan 2001 - Dec 2003*\n- Reports in Excel.\n",
       "Software Engineer | Analyst"},
      {"a Markdown heading of a job above the dates",
       "## Experience\n### Software Engineer - Acme\n_Jan 2004 - Present_\n- Built Java services.\n"
       "### Analyst - Wells Fargo\n_Jan 2001 - Dec 2003_\n",
       "Software Engineer | Analyst"},
      // A table row: the head and what the job was on the left, the dates
      // alone in the right cell, read after them.
      {"dates alone after each job's head and its sentence",
       "EXPERIENCE\nSoftware Engineer, Acme\nBuilt services for the shop floor.\nJan 2004 - Present\n"
       "Analyst, Wells Fargo\nWrote the monthly reports for the branch.\nJan 2001 - Dec 2003\n",
       "Software Engineer | Analyst"},
      {"dates alone after the head, then a sentence: the next job's head stays its own",
       "EXPERIENCE\nSoftware Engineer, Acme\nBuilt services for the shop floor.\nJan 2004 - Present\n"
       "- Trained each new hire.\nAnalyst, Wells Fargo\nJan 2001 - Dec 2003\n",
       "Software Engineer | Analyst"},
      {"dates alone after the head and its bullets, a box of the job's bullets under them",
       "EXPERIENCE\nSoftware Engineer \u00b7 Acme\n\u2022 Built services.\n\nJan 2004 \u2013 Present\n\n"
       "Key achievements\n\u2022 Cut costs by 20%\n\u2022 Won an award\n\u2022 Opened accounts\n"
       "Analyst \u00b7 Wells Fargo\n\u2022 Wrote reports.\n\nJan 2001 \u2013 Dec 2003\n",
       "Software Engineer | Analyst"},
      {"a line of eleven words is no head",
       "EXPERIENCE\nSoftware Engineer\nJan 2004 - Present\n"
       "Analyst North Valley Regional Credit Union Bank Santa Clara County CA\nJan 2001 - Dec 2003\n",
       "Analyst, Software Engineer | <null>"},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// A season with its year and no end dates a job among jobs; elsewhere it is
// no job ("Expected graduation: Spring 2005").
TEST(Periods, SeasonAloneDatesAJobOnlyAmongJobs) {
  const HeadCase cases[] = {
      {"under the employment heading", "EXPERIENCE\nSummer 2004 Teacher, Acme\n", "Teacher"},
      {"after a job", "EXPERIENCE\nJan 2005 - Present Analyst\nSummer 2004 Teacher\n", "Analyst | Teacher"},
      {"bullets under a heading of internships",
       "Dear team,\n\nInternships:\n* Teacher, Acme, Austin - Summer 2004\n* Analyst, Beta, Austin - Summer 2003\n",
       "Teacher | Analyst"},
      {"outside the jobs", "Anne Smith\nExpected graduation: Spring 2005\n", ""},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// A school's dates, on the line below its degree and its name or above
// them, are no job, though the education comes before the jobs.
TEST(Periods, DatesOfASchoolAreNoJob) {
  const HeadCase cases[] = {
      {"dates under the school",
       "Anne Smith\nEDUCATION\nB.S. Physics\nState University\n2000 - 2004\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"dates under the degree",
       "Anne Smith\nEDUCATION\nState University\nB.S. Physics\nSep 2000 – May 2004\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"dates above the degree",
       "Anne Smith\nEDUCATION\n2000 - 2004\nB.S. Physics, State University\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"a school's name wrapped before its education word",
       "Anne Smith\nEDUCATION\nB.S. Physics\nThe Ohio State\nUniversity\n2000.09 – 2004.05\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"a school's name wrapped before a degree",
       "Anne Smith\nEDUCATION\nCarnegie Mellon\nUniversity, B.S. Physics\n2000 - 2004\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"a degree wrapped on two lines, then a school named without a school's word",
       "Anne Smith\nEDUCATION\nB.S. Computer\nScience, Mathematics\nUNC Charlotte\n2000 - 2004\nEXPERIENCE\n"
       "Acme | Developer | Jan 2005 - Present\n",
       "Developer"},
      {"a degree's last words wrapped above the school",
       "Anne Smith\nEDUCATION\nCertificate, Electrical\nTechnology\nGateway Community College\n2000 - 2002\n"
       "EXPERIENCE\nAcme | Developer | Jan 2003 - Present\n",
       "Developer"},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// Each period's begin and end as "YYYY-MM YYYY-MM" (months 1-based), newest first, joined by " | ".
std::string PeriodDates(const ParseResult& result) {
  std::string dates;
  for (const PeriodRecord& period : result.periods) {
    if (period.gap) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d %04d-%02d", period.begin.year, period.begin.month + 1, period.end.year,
                  period.end.month + 1);
    dates += (dates.empty() ? "" : " | ") + std::string(text);
  }
  return dates;
}

// Numbers of a date that may be read either way are day, month and year
// where the document writes its dates so: a date above them whose day is
// above 12, or a Europass CV.
TEST(Periods, NumericDatesReadDayFirstWhereTheDocumentWritesThemSo) {
  const struct {
    const char* label;
    const char* text;
    const char* dates;
  } cases[] = {
      {"a date of birth with its day above 12",
       "Anne Smith\nDate of birth 14/08/1970\nEXPERIENCE\n01/03/2001 - 01/11/2003 Analyst\n", "2001-03 2003-11"},
      {"a Europass CV", "europass\nCurriculum Vitae\nAnne Smith\nEXPERIENCE\n01/03/2001 - 01/11/2003 Analyst\n",
       "2001-03 2003-11"},
      {"an earlier job's range with its day above 12",
       "Anne Smith\nEXPERIENCE\n11/01/1996 - 28/02/1999 Teacher\n01/03/1999 - 01/11/2003 Analyst\n",
       "1999-03 2003-11 | 1996-01 1999-02"},
      {"month first where no date shows otherwise", "Anne Smith\nEXPERIENCE\n01/03/2001 - 01/11/2003 Analyst\n",
       "2001-01 2003-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(PeriodDates(Parse(c.text)), c.dates) << c.label;
}

struct DatedJobsCase {
  const char* label;
  const char* text;
  const char* dates;  // as PeriodDates writes them
  const char* titles;
};

void ExpectDatesAndTitles(std::span<const DatedJobsCase> cases) {
  for (const DatedJobsCase& c : cases) {
    ParseResult result = Parse(c.text);
    EXPECT_EQ(PeriodDates(result), c.dates) << c.label;
    EXPECT_EQ(PeriodTitles(result), c.titles) << c.label;
  }
}

// Dates a reader completes: the first job of a list dated by its begin alone
// goes on; a table's "From" and "To" cells, each on its own line, make one
// range.
TEST(Periods, DatesAReaderCompletes) {
  const DatedJobsCase cases[] = {
      {"the first job's begin alone at the end of its head",
       "EXPERIENCE\nAcme | Teacher Mar 2004\nMath classes.\nBeta | Analyst Feb 2001 \u2014 Feb 2004\nReports.\n",
       "2004-03 2006-03 | 2001-02 2004-02", "Teacher | Analyst"},
      {"a begin alone after the first job is no job",
       "EXPERIENCE\nAcme | Teacher Mar 2004 - Present\nAward May 2005\nBeta | Analyst Feb 2001 - Feb 2004\n",
       "2004-03 2006-03 | 2001-02 2004-02", "Teacher | Analyst"},
      {"a begin alone outside the jobs is no job", "Anne Smith\nGraduated May 2000\nEXPERIENCE\nAcme | Teacher\n", "",
       ""},
      {"a table's cells one a line, a blank line between",
       "WORK HISTORY\nPosition\n\nEmployer\n\nFrom\n\nTo\n\nTeacher\n\nAcme School\n\n09/2004\n\npresent\n\n"
       "part-time\n\nAnalyst\n\nBeta Bank\n\n06/2001\n\n08/2004\n\nfull-time\n",
       "2004-09 2006-03 | 2001-06 2004-08", "Teacher | Analyst"},
      {"a table's cells one a line, the dates first",
       "Employment\nStart\n\nEnd\n\nRole\n\nCompany\n\n09/2004\n\npresent\n\nTeacher\n\nAcme School\n\n06/2001\n\n"
       "08/2004\n\nAnalyst\n\nBeta Bank\n",
       "2004-09 2006-03 | 2001-06 2004-08", "Teacher | Analyst"},
      {"the first job's begin and a dash, the end's column left empty",
       "EXPERIENCE\n2004-03 -            Teacher, Acme School\n2001-02 - 2004-02    Analyst, Beta Bank\n",
       "2004-03 2006-03 | 2001-02 2004-02", "Teacher | Analyst"},
      {"the first job's begin and a dash ending its line, its duties under it",
       "EXPERIENCE\nAcme School, Austin, TX\nTeacher, March 2004 \u2013\nMath classes for six grades\n"
       "Beta Bank, Austin, TX\nAnalyst, June 2001 \u2013 February 2004\nReports.\n",
       "2004-03 2006-03 | 2001-06 2004-02", "Teacher | Analyst"},
      {"a begin and a dash ending its line, the end wrapped under it",
       "EXPERIENCE\nTeacher, Acme School, March 2004 -\nPresent\nAnalyst, Beta Bank, June 2001 -\nFebruary 2004\n",
       "2004-03 2006-03 | 2001-06 2004-02", "Teacher | Analyst"},
      {"a table's rows led by their dates, the first job's end cell left empty",
       "EXPERIENCE\nFrom To Employer Position\n03/2004 Acme School Teacher\n02/2001 02/2004 Beta Bank Analyst\n",
       "2004-03 2006-03 | 2001-02 2004-02", "Teacher | Analyst"},
      {"a margin of years, each job's begin and end on two lines",
       "EXPERIENCE\n2004\nnow\nTeacher, Acme School, Austin\nMath classes\n2001\n2004\nAnalyst, Beta Bank, Austin\n"
       "Reports\n",
       "2004-01 2006-03 | 2001-01 2004-01", "Teacher | Analyst"},
      {"a margin of years, an end cell of a month and year",
       "EXPERIENCE\n2004\nPresent\nTeacher, Acme School, Austin\nMath classes\n2001\nDec 2003\n"
       "Analyst, Beta Bank, Austin\nReports\n",
       "2004-01 2006-03 | 2001-01 2003-12", "Teacher | Analyst"},
      {"a begin and a dash after the first job is no job",
       "EXPERIENCE\n2004-03 - 2005-01    Teacher, Acme School\nMar 2005 - Award of the year\n", "2004-03 2005-01",
       "Teacher"},
  };
  ExpectDatesAndTitles(cases);
}

// A page of two columns flattened: the jobs one under the other, then their
// dates, each alone on its line, in the same order. Each range dates the job
// of its rank: a line each, or a head with the bullets under it.
TEST(Periods, AColumnOfDatesAfterTheJobs) {
  const DatedJobsCase cases[] = {
      {"a line each",
       "EXPERIENCE\nAcme Hotel, Orlando \u2014 Teacher\nBeta Suites, Kissimmee \u2014 Analyst (part-time)\n"
       "Gamma Inn \u2014 Developer\n\nApr 2005 \u2013 Present\nAug 2003 \u2013 Dec 2004\nFeb 2001 \u2013 Mar 2003\n\n"
       "SKILLS\nJava\n",
       "2005-04 2006-03 | 2003-08 2004-12 | 2001-02 2003-03", "Teacher | Analyst | Developer"},
      {"a head with its bullets, wrapped",
       "TEACHING EXPERIENCE\nTeacher, Monona High School, Madison, WI\n\u2022 English 9, five sections a year\n"
       "\u2022 Chair of the writing committee\nAnalyst, Department of English, Lakeshore State\nUniversity\n"
       "\u2022 Taught six sections\n\nAug. 2004 \u2013 present\n\nSept. 2001 \u2013 May 2004\n\nPUBLICATIONS\n",
       "2004-08 2006-03 | 2001-09 2004-05", "Teacher | Analyst"},
      {"a head with its bullets, then heads without",
       "EXPERIENCE\nAcme Hotel \u2014 Teacher\n\u2022 Caseload of 410 guests\n\u2022 Crisis team lead\n"
       "Beta Suites \u2014 Analyst\nGamma Inn \u2014 Developer\n\nApr 2005 \u2013 Present\n\n"
       "Aug 2003 \u2013 Dec 2004\nFeb 2001 \u2013 Mar 2003\n\nSKILLS\nJava\n",
       "2005-04 2006-03 | 2003-08 2004-12 | 2001-02 2003-03", "Teacher | Analyst | Developer"},
      {"the same, the dates written day first",
       "EXPERIENCE\nAcme Hotel \u2014 Teacher\n\u2022 Caseload of 410 guests\n\u2022 Crisis team lead\n"
       "Beta Suites \u2014 Analyst\nGamma Inn \u2014 Developer\n\n10.04.2005 \u2013 present\n\n"
       "01.08.2003 \u2013 30.12.2004\n01.02.2001 \u2013 02.03.2003\n\nSKILLS\nJava\n",
       "2005-04 2006-03 | 2003-08 2004-12 | 2001-02 2003-03", "Teacher | Analyst | Developer"},
  };
  ExpectDatesAndTitles(cases);
}

// A table's column of dates read before its column of jobs: the first job's
// head, then every job's dates, then the first job's bullets and each other
// job's head and bullets. Each range dates the job of its rank.
TEST(Periods, AColumnOfDatesUnderTheFirstJobsHead) {
  const DatedJobsCase cases[] = {
      {"the title above the employer, the dates written year first",
       "EXPERIENCE\nTeacher\nAcme School, Hartford, CT\n2004-01-10 \u2013 present\n\n2001-07-09 \u2013 2003-12-17\n\n"
       "1999-06-01 \u2013 2001-05-31\n\n\u2022 Math classes\n\u2022 Chess club\nAnalyst\nBeta Bank, Hartford, CT\n"
       "\u2022 Loss reports for auto lines\nDeveloper\nGamma Partners, Farmington, CT\n\u2022 Claims reports in SQL\n\n"
       "EDUCATION\nB.S., Mathematics\nState University\n1995 \u2013 1999\n",
       "2004-01 2006-03 | 2001-07 2003-12 | 1999-06 2001-05", "Teacher | Analyst | Developer"},
      {"the employer above the title, the dates written day first",
       "Work history\nAcme School, El Paso, TX\nTeacher\n03.09.2004 \u2013 present\n\n09.02.2001 \u2013 31.07.2004\n\n"
       "04.06.1999 \u2013 19.12.2000\n\n\u2022 Math classes\n\u2022 Chess club\nBeta Bank, El Paso, TX\nAnalyst\n"
       "\u2022 Loss reports\nGamma Partners, El Paso, TX\nDeveloper\n\u2022 Claims reports\n\nEducation\n"
       "B.A., Spanish\nState University\n1995 \u2013 1999\n",
       "2004-09 2006-03 | 2001-02 2004-07 | 1999-06 2000-12", "Teacher | Analyst | Developer"},
  };
  ExpectDatesAndTitles(cases);
}

// Dates printed apart from the jobs of a flattened page, at the text's end:
// the jobs under the first one without dates take them in their order.
TEST(Periods, DatesLeftAtTheEndDateTheJobsWithout) {
  const DatedJobsCase cases[] = {
      {"two jobs without dates, two ranges at the end",
       "EXPERIENCE\nTeacher \u2014 Acme School, Raleigh\nJune 2004 \u2013 Present\n\u2022 Math classes\n"
       "Analyst \u2014 Beta Insurance, Cary\n\u2022 Reports\nDeveloper \u2014 Gamma Partners, Durham\n"
       "\u2022 Cleaned data\n\nSKILLS\nJava\n\nEDUCATION\nB.S. Physics, State University, 2000\n\n"
       "January 2001 \u2013 May 2004\nSummer 2000\n",
       "2004-06 2006-03 | 2001-01 2004-05 | 2000-06 2000-08", "Teacher | Analyst | Developer"},
      {"no job dated, as many ranges at the end as jobs",
       "EXPERIENCE\nAcme School, Raleigh\nTeacher\n\u2022 Math classes\n\u2022 Reading\nAnalyst\n\u2022 Reports\n"
       "Beta Insurance, Cary\nDeveloper\n\u2022 Cleaned data\n\nSKILLS\nJava\n\nEDUCATION\n"
       "B.S. Physics, State University, 2000\n\nApril 2004 to Present\n\nMarch 2001 to March 2004\n\n"
       "May 2000 to October 2000\n",
       "2004-04 2006-03 | 2001-03 2004-03 | 2000-05 2000-10", "Teacher | Analyst | Developer"},
      {"heads wrapping onto a second line, their ranges at the end after the certifications",
       "EXPERIENCE\nTeacher \u2014 Acme Valley Public\nSchool, Raleigh, NC\n\u2022 Math classes\n"
       "Analyst \u2014 Beta Insurance,\nCary, NC\n\u2022 Reports\nDeveloper \u2014 Gamma Software\n"
       "Partners, Durham, NC\n\u2022 Cleaned data\n\nSKILLS\nJava\n\nEDUCATION\nB.S. Physics, State University\n"
       "1994 \u2013 1998\n\nCERTIFICATIONS\n\u2022 Teaching license (State Board), 1999 \u2013 2009\n"
       "\u2022 CPR, American Heart Association, exp. 08/2007\n\n07/2003 \u2013 Present\n\n01/2000 \u2013 06/2003\n\n"
       "11/1998 \u2013 12/1999\n",
       "2003-07 2006-03 | 2000-01 2003-06 | 1998-11 1999-12", "Teacher | Analyst | Developer"},
      {"the school's dates at the end, under jobs that all have theirs",
       "EXPERIENCE\nTeacher \u2014 Acme School\nJune 2004 \u2013 Present\n\u2022 Math classes\n"
       "Analyst \u2014 Beta Insurance\nJanuary 2001 \u2013 May 2004\n\u2022 Reports\n\nEDUCATION\n"
       "B.S. Physics, State University\n1996 \u2013 2000\n",
       "2004-06 2006-03 | 2001-01 2004-05", "Teacher | Analyst"},
  };
  ExpectDatesAndTitles(cases);
}

// Dates of what is no job: a bullet or a sentence under a job that dates
// what was done in it, inside the job's own dates ("• Deployed 2002 – 2003
// …", "• 118% of quota 2003 – 2005"); a fact of the head above the heading of
// the jobs ("Secret clearance (1995 – 2001)").
TEST(Periods, DatedFactsAreNoJob) {
  const DatedJobsCase cases[] = {
      {"a sentence under the job that goes on after its dates",
       "EXPERIENCE\nUnited States Army\nTeacher (MOS 88M)\tJune 1994 \u2013 November 2001\n"
       "Deployed 1997 \u2013 1998 in support of the operation\nTrained 9 soldiers\n",
       "1994-06 2001-11", "Teacher"},
      {"a clearance in the head",
       "Anne Smith\nU.S. Army veteran \u00b7 Secret clearance (1995 \u2013 2001)\nPROFESSIONAL EXPERIENCE\n"
       "Acme Freight\nTeacher\tJanuary 2002 \u2013 Present\n",
       "2002-01 2006-03", "Teacher"},
      {"a clearance in the head, the first job's head and bullets above its dates",
       "Anne Smith\nU.S. Army veteran \u00b7 Secret clearance (1995 \u2013 2001)\n\nPROFESSIONAL EXPERIENCE\n"
       "Acme Freight, Fayetteville, NC\nTeacher\n\u2022 Planned loads\n\u2022 Tracked hours\n\nJanuary 2002 \u2013 "
       "Present\n",
       "2002-01 2006-03", "Teacher"},
      {"a deployment under the job",
       "EXPERIENCE\nUnited States Army\nJune 1994 \u2013 November 2001\nTeacher (MOS 88M)\n"
       "\u2022 Deployed 1997 \u2013 1998 in support of the operation\n\u2022 Trained 9 soldiers\n",
       "1994-06 2001-11", "Teacher"},
      {"the grades of a school job after it",
       "EXPERIENCE\nTeacher, Acme School\nJan 2004 - Present\nCaseload of 410 students, grades 01-03.\n"
       "Analyst, Beta Bank\nJan 2000 - Dec 2003\n",
       "2004-01 2006-03 | 2000-01 2003-12", "Teacher | Analyst"},
      {"a quota under the job, the next job after it",
       "EXPERIENCE\nTeacher \u00b7 Acme\nJul 2001 \u2013 Present\nKey achievements\n\u2022 118% of quota 2002 \u2013 "
       "2004\n"
       "Analyst \u00b7 Beta\nMar 1997 \u2013 Jun 2001\n",
       "2001-07 2006-03 | 1997-03 2001-06", "Teacher | Analyst"},
      {"a count per month under the job",
       "EXPERIENCE\nAcme Bank\nAnalyst, 02/2003 \u2013 present\n\u2022 Underwrote 60-70 loan files a month.\n"
       "Teacher, 06/2001 \u2013 01/2003\n\u2022 Graded 90-95 papers a week\n",
       "2003-02 2006-03 | 2001-06 2003-01", "Analyst | Teacher"},
  };
  ExpectDatesAndTitles(cases);
}

// A range in a sentence of the resume's head dates what the sentence tells:
// a job when nothing else lists them, the job listed again under the
// employment heading below when one does.
TEST(Periods, RangeInASentenceOfTheHead) {
  const HeadCase cases[] = {
      {"jobs listed under their heading below",
       "Anne Smith\nSince 2002 I have used those skills as an analyst on claims systems.\nSkills\nSQL\n"
       "Professional experience\nAnalyst, Acme, Feb 2002 - present\nTeacher, Beta, Jan 1995 - Dec 2001\n",
       "Analyst | Teacher"},
      {"no jobs listed", "Hello,\n\nSince 2002 I have worked as an analyst for Acme.\n\nThanks,\nAnne\n", "Analyst"},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// A range inside the job above, on a bullet under a head that is none or in
// the middle of a sentence of its duties, dates a duty, not a job; bullets
// that date positions at their employer, sharing its bound, are jobs.
TEST(Periods, RangesInsideAJobsDutiesAreNoJob) {
  const HeadCase cases[] = {
      {"a bullet under the job's head",
       "EXPERIENCE\nTeacher, Acme School, Aug 1995 - Jun 2004\n\u2022 Raised test scores\n\u2022 Math department "
       "lead, 2000 - 2003\n",
       "Teacher"},
      {"in the middle of a sentence",
       "EXPERIENCE\nJan 2001 - Present Analyst\nLeads the team; served on the practice council (2002 - 2004) and "
       "rewrote the checklist.\n",
       "Analyst"},
      {"bullets of positions at the employer",
       "EXPERIENCE\nAcme, Jan 1995 - Dec 2004\n\u2022 Analyst, Jan 2000 - Dec 2004\n\u2022 Teacher, Jan 1995 - "
       "Dec 1999\n",
       "Analyst | Teacher"},
      {"jobs written as bullets",
       "EXPERIENCE\n- Analyst, Acme \u2014 Jan 1995 to Dec 2004\n- Teacher, Beta \u2014 Jan 1997 to Dec 1999\n",
       "Analyst | Teacher"},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// Projects, volunteering and certifications under their own heading after
// the jobs are no employment, though dated as jobs are; a resume that heads
// its jobs "Projects" keeps them.
TEST(Periods, DatedProjectsAndVolunteeringAfterTheJobsAreNoJob) {
  const HeadCase cases[] = {
      {"projects after the jobs",
       "EXPERIENCE\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Teacher\nPROJECTS\nFeb 2003 - Oct 2003 Developer\n",
       "Analyst | Teacher"},
      {"volunteering after the jobs",
       "WORK EXPERIENCE\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Developer\nVolunteer Experience:\n"
       "Mar 2006 - Present Teacher\n",
       "Analyst | Developer"},
      {"jobs under their heading after the projects",
       "EXPERIENCE\nJan 2005 - Present Analyst\nPROJECTS\nFeb 2003 - Oct 2003 Developer\nWORK EXPERIENCE\n"
       "Jan 2001 - Dec 2004 Teacher\n",
       "Analyst | Teacher"},
      {"a heading in capitals joined with the first entry",
       "EXPERIENCE\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Teacher\nPROJECTS ledgerlint Feb 2003 - Oct 2003 "
       "Developer\n",
       "Analyst | Teacher"},
      {"a heading alone above a project in small letters",
       "EXPERIENCE\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Teacher\nProjects\nledgerlint (Feb 2003 - Oct "
       "2003): a linter\n",
       "Analyst | Teacher"},
      {"a job's line that begins with the word",
       "EXPERIENCE\nJan 2005 - Present Analyst\nProjects for the billing team\nJan 2001 - Dec 2004 Teacher\n",
       "Analyst | Teacher"},
      {"a Markdown heading of projects after the jobs",
       "## Experience\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Teacher\n## Projects\n"
       "Feb 2003 - Oct 2003 Developer\n",
       "Analyst | Teacher"},
      {"a job dated with its length after certifications printed between the jobs",
       "Experience\nAcme\nAnalyst\nJan 2005 - Present (1 year 3 months)\nCertifications\nPMP, 2005\n\nBeta\nTeacher\n"
       "Jan 2001 - Dec 2004 (4 years)\n",
       "Analyst | Teacher"},
      {"a certificate's validity after the jobs",
       "Experience\nAcme\nAnalyst\nJan 2005 - Present (1 year 3 months)\nCertifications\nDeveloper licence\n"
       "Jan 2001 - Dec 2004\n",
       "Analyst"},
      {"a bootcamp between the jobs",
       "EXPERIENCE\nJan 2005 - Present Analyst\nCareer change\nAnalysis Certificate, Tech Institute (full-time "
       "bootcamp), Aug 2004 - Dec 2004\nTeaching experience\nJan 2001 - Dec 2003 Teacher\n",
       "Analyst | Teacher"},
      {"projects as the jobs' own heading", "PROJECTS\nJan 2005 - Present Analyst\nJan 2001 - Dec 2004 Teacher\n",
       "Analyst | Teacher"},
  };
  for (const HeadCase& c : cases) EXPECT_EQ(PeriodTitles(Parse(c.text)), c.titles) << c.label;
}

// A two-column page flattened into plain text: the education in the left
// column stands beside the last jobs of the right one. Read column by column,
// every job is found, and the education's offsets span its own lines.
TEST(Periods, JobsOfAFlattenedRightColumn) {
  const std::string text =
      "John Smith\n"
      "SKILLS          EXPERIENCE\n"
      "Java            Acme | Developer | Jan 2003 - Present\n"
      "Oracle          Built the billing system.\n"
      "EDUCATION       Beta | Analyst | Jan 1999 - Dec 2002\n"
      "B.S. Physics    Gamma | Teacher | Jun 1996 - Dec 1998\n";
  ParseResult result = Parse(text);
  EXPECT_EQ(PeriodTitles(result), "Developer | Analyst | Teacher");
  EXPECT_EQ(testing_tables::Text(result, parsing_variable::kEducationLevel), "Bachelor");
  EXPECT_EQ(result.educationBegin, 134);
  EXPECT_EQ(result.educationEnd, 198);
  ASSERT_FALSE(result.periods.empty());
  EXPECT_EQ(result.periods.front().beginOffset, 54);
}

// The period's text, and so its offsets, begin at its title line.
TEST(Periods, PeriodBeginsAtItsTitleLine) {
  ParseResult result = Parse("EXPERIENCE\nTeacher\nJan 2004 - Present\nAnalyst\nJan 2001 - Dec 2003\n");
  ASSERT_EQ(result.periods.size(), 2u);
  EXPECT_EQ(result.periods[0].beginOffset, 11);
  EXPECT_EQ(result.periods[0].endOffset, 38);
  EXPECT_EQ(result.periods[1].beginOffset, 38);
}

// A long job listed before a short one inside it: the experience runs from
// the earliest begin (1990) to the newest end (2005), 15 years, not from the
// begin of the period sorted last (1995), which would give 10; no gap.
TEST(Periods, ExperienceRunsFromTheEarliestBeginNotFromThePeriodSortedLast) {
  ParseResult result = Parse("EXPERIENCE\n1990 - 2005 Acme\n1995 - 1996 Evening job");
  ASSERT_EQ(result.periods.size(), 2u);
  EXPECT_EQ(result.periods[1].begin, (MonthYear{0, 1995}));
  EXPECT_DOUBLE_EQ(result.experience, 15.0);
  EXPECT_DOUBLE_EQ(result.tenure, 7.5);
}

TEST(Periods, NewestFirstWithOffsets) {
  ParseResult result = Parse("EXPERIENCE\n1998 - 2001 Acme\n2001 - 2004 Beta");
  ASSERT_EQ(result.periods.size(), 2u);
  EXPECT_EQ(result.periods[0].begin.year, 2001);
  EXPECT_EQ(result.periods[0].beginOffset, 28);
  EXPECT_EQ(result.periods[0].endOffset, 44);
  EXPECT_EQ(result.periods[1].beginOffset, 11);
  EXPECT_EQ(result.periods[1].endOffset, 28);
}

TEST(Periods, ExperienceIsCappedAtForty) {
  ParseResult result = Parse("EXPERIENCE\n1951 - 2005 Acme");
  EXPECT_DOUBLE_EQ(result.experience, 40.0);
  EXPECT_DOUBLE_EQ(result.tenure, 54.0);
}

TEST(Periods, AtMostFiftyPeriods) {
  std::string text = "EXPERIENCE\n";
  for (int year = 1951; year < 2005; ++year) text += std::to_string(year) + " - " + std::to_string(year + 1) + " job\n";
  EXPECT_EQ(Parse(text).periods.size(), 50u);
}

TEST(Periods, NoRangeNoPeriod) {
  ParseResult result = Parse("John Smith\nJava and Oracle developer");
  EXPECT_TRUE(result.periods.empty());
  EXPECT_DOUBLE_EQ(result.tenure, 0.0);
  for (const SkillRecord& skill : result.skills) {
    EXPECT_DOUBLE_EQ(skill.length, 0.0);
    EXPECT_EQ(skill.lastYear, 0);
  }
}

}  // namespace
