// Headings, the education section with its level, subject and institution
// indicator, and the word tests the stages share.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "TestTables.h"
#include "parsing/AnsiText.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

using namespace parsing_variable;

namespace {

using testing_tables::Parse;
using testing_tables::Text;

struct HeadingCase {
  const char* label;
  const char* text;
  int headings;
};

const HeadingCase kHeadings[] = {
    {"employment heading", "EMPLOYMENT HISTORY", 1},
    {"employment type is none", "Employment type: full time", 0},
    {"experience in is none", "Ten years of experience in sales", 0},
    {"experience inside a sentence is none", "I am a technician with compounding experience and I speak Spanish", 0},
    {"employment inside a sentence is none", "Looking for local employment so I can be home more", 0},
    {"a headline's part after a bar ending in projects is none", "Project Manager | Grain handling and plant projects",
     0},
    {"education heading", "EDUCATION", 1},
    {"education far on a line is none", "I value continuing my own education, always", 0},
    {"academic background", "ACADEMIC BACKGROUND\nB.S. Mathematics", 1},
    {"skills heading at the start", "Technical Skills: Java, C++", 1},
    {"skills heading further on is none", "My technical skills: Java", 0},
    {"heading words ending in skills", "CERTIFICATIONS AND SKILLS\nBLS, ACLS", 1},
    {"sentence ending in skills is none", "Excellent communication skills", 0},
    {"too many words before skills is none", "Nursing And Patient Care Skills", 0},
    {"resume word", "Resume\nObjective", 1},
    {"résumé with accents", "R\u00e9sum\u00e9 of Anne", 1},
    {"curriculum vitae", "Curriculum Vitae", 1},
    {"publications alone", "Publications", 1},
    {"three sections", "PROFESSIONAL EXPERIENCE\nEDUCATION\nTECHNICAL SKILLS", 3},
    {"spaced letters", "E X P E R I E N C E", 1},
    {"date entered line skipped", "Date entered: experience", 0},
    {"work alone, as web pages print it", "Work", 1},
    {"work in a sentence is none", "Work with teams", 0},
    {"career alone on its line", "Career\nTeacher", 1},
    {"career in a sentence is none", "Career goals in teaching", 0},
};

TEST(Headings, CountedHeadings) {
  for (const HeadingCase& c : kHeadings) EXPECT_EQ(Parse(c.text).headings, c.headings) << c.label;
}

struct EducationCase {
  const char* label;
  const char* text;
  const char* level;
  const char* subject;
  int institution;
};

const EducationCase kEducation[] = {
    {"bachelor with a state code", "EDUCATION\nB.S. Computer Science, State University, Boston, MA", "Bachelor",
     "Computer Science", 1},
    {"best level wins, subject after it",
     "EDUCATION\nBachelor of Science in Mathematics, 1990\nMaster of Science in Computer Science, 1992", "Master",
     "Computer Science", 0},
    {"synonym reports its main level", "EDUCATION\nMBA, Wharton School, 2000", "Master", "<null>", 0},
    {"doctorate and subject synonym", "EDUCATION\nPh.D. in Math, Oxford", "PhD", "Mathematics", 1},
    {"foreign school", "EDUCATION\nB.A. Accounting, University of Delhi, India", "Bachelor", "Accounting", 2},
    {"both", "EDUCATION\nB.S. Physics, Stanford University\nMS Physics, University of Toronto, Canada", "Master",
     "Physics", 3},
    {"MA after a comma is a state", "EDUCATION\nAssociate degree, Community College, Springfield, MA", "Associate",
     "<null>", 1},
    {"lone heading then other text", "EDUCATION\nOBJECTIVE: a new role", "<null>", "<null>", 0},
    // The degree under its own heading is no item of the skills list above it.
    {"academic background after a skills list",
     "TECHNICAL SKILLS\nPython\nSQL\nACADEMIC BACKGROUND\nB.S. Mathematics\nState University\n2015", "Bachelor",
     "Mathematics", 0},
    // A heading is no school's name wrapped before the list under it.
    {"a heading in capitals after the education",
     "EDUCATION\nB.S., State University, 2003\n\nCORE COMPETENCIES\nAccounting\nPayroll", "Bachelor", "<null>", 0},
    {"a year alone on its line under a school's line",
     "EDUCATION\nAssociate degree, Community College\n\n2014\n\nBachelor of Science in Computer Science, State "
     "University\n\n2013\n",
     "Bachelor", "Computer Science", 0},
    {"School alone heads the education",
     "Anne Smith\nSchool\nCommunity College, Associate degree\nState University, B.S. Computer Science\n", "Bachelor",
     "Computer Science", 0},
    {"School: before the school under the jobs",
     "Experience\nJan 2001 - Dec 2003 Electrician, Acme\nSchool: Associate degree, Community College (2015)\n",
     "Associate", "<null>", 0},
    {"school and a dash before the school under the jobs",
     "jobs\n01/2001 - 12/2003   electrician, acme\n\nskills - wiring, conduit\n\nschool - associate degree, "
     "community college 2015\n\nthanks\n",
     "Associate", "<null>", 0},
    {"a school under the skills' right column printed below the heading",
     "EXPERIENCE\n2001 - 2004 Teacher\nSKILLS\nPython\nSQL\n\nEDUCATION\n\nJava\nLinux\n\nB.S. Mathematics, State "
     "University, 2015\n",
     "Bachelor", "Mathematics", 0},
    {"Training alone heads the education under the jobs",
     "Experience\nJan 2001 - Dec 2003 Electrician, Acme\n\nTRAINING\nState Technical Institute, Associate in "
     "Physics\n(2000)\n",
     "Associate", "Physics", 0},
    {"a heading after the education",
     "EDUCATION\nB.S., State University, 2003\n\nCore Competencies\nAccounting: ledgers, payroll", "Bachelor", "<null>",
     0},
};

TEST(Education, LevelSubjectAndInstitution) {
  for (const EducationCase& c : kEducation) {
    ParseResult result = Parse(c.text);
    EXPECT_EQ(Text(result, kEducationLevel), c.level) << c.label;
    EXPECT_EQ(Text(result, kEducationSubject), c.subject) << c.label;
    EXPECT_EQ(result.institution, c.institution) << c.label;
  }
}

// A degree named with its school in the resume's head is the candidate's
// when the education section names none.
TEST(Education, DegreeWithItsSchoolInTheHead) {
  const struct {
    const char* label;
    const char* text;
    const char* level;
    const char* subject;
  } cases[] = {
      {"the section names the school only",
       "Anne Smith\nAnalyst (B.S. Physics, State University) with ten years of reports.\nEDUCATION\n"
       "State University\n2000 - 2004\n",
       "Bachelor", "Physics"},
      {"no education section", "Anne Smith\nAnalyst (MBA, State University) with ten years of reports.\n", "Master",
       "<null>"},
      {"a degree without a school", "Anne Smith\nI mentor BS students in labs.\nEDUCATION\nState University\n",
       "<null>", "<null>"},
      {"the section's degree wins",
       "Anne Smith\nAnalyst (MBA, State University)\nEDUCATION\nB.S. Physics, State University\n", "Bachelor",
       "Physics"},
  };
  for (const auto& c : cases) {
    ParseResult result = Parse(c.text);
    EXPECT_EQ(Text(result, kEducationLevel), c.level) << c.label;
    EXPECT_EQ(Text(result, kEducationSubject), c.subject) << c.label;
  }
}

struct JobsAndDegreeCase {
  const char* label;
  const char* text;
  int jobs;
  const char* level;
  const char* subject;
};

void ExpectJobsAndDegree(std::span<const JobsAndDegreeCase> cases) {
  for (const JobsAndDegreeCase& c : cases) {
    ParseResult result = Parse(c.text);
    auto jobs = std::count_if(result.periods.begin(), result.periods.end(), [](const auto& p) { return !p.gap; });
    EXPECT_EQ(jobs, c.jobs) << c.label;
    EXPECT_EQ(Text(result, kEducationLevel), c.level) << c.label;
    EXPECT_EQ(Text(result, kEducationSubject), c.subject) << c.label;
  }
}

// A mail body names the degree with its school on a line under the jobs,
// without a heading; a degree named in a job's lines is none of the
// candidate's.
TEST(Education, DegreeWithItsSchoolUnderTheJobs) {
  const JobsAndDegreeCase cases[] = {
      {"a master's line after the skills",
       "Dear Ms. Lee,\n\nHere is my work history.\n\n- Oak Elementary, Salem OR: Teacher (3rd grade), 8/2003 - "
       "present\n- Pine Schools: Substitute Teacher, 1/2001 - 6/2003\n\nSkills: Lesson Planning\n\nM.S., "
       "University of Oregon (2003)\n\nBest regards,\nAnne Smith\n",
       2, "Master", "<null>"},
      {"an associate degree with its subject",
       "Anne Smith\n* Acme Grill - Sous Chef - June 2003 to present\n\nSkills: Food Safety\nAssociate in Physics, "
       "City College (2002)\n",
       1, "Associate", "Physics"},
      {"a degree in a job's lines",
       "Anne Smith\nJan 2001 - Dec 2003 Lecturer, Acme\nTaught MBA courses for the State University.\n", 1, "<null>",
       "<null>"},
      {"a degree and its school after the last job's lines, before the skills",
       "Hello,\n\n- Account Executive, Acme Office Supply \u2014 Jan 2001 to now\n- Sales Representative, Beta "
       "Beverage Co. \u2014 May 1997 to Dec 2000\n\nB.S. Accounting, State University (1997)\nSkills: Negotiation\n",
       2, "Bachelor", "Accounting"},
      {"a degree with its year alone after the last job's lines",
       "work\nAcme Freight (Dallas) - truck driver - april 2001 to now\nBeta Moving (Irving) - delivery driver - "
       "august 1995 to march 2001\n\nCDL class A, medical card good till 3/2007\nGED 1992\n\nskills: Route "
       "Planning\n",
       2, "High School", "<null>"},
      {"a job's line that begins with a degree's letters",
       "Anne Smith\nJan 2001 - Dec 2003 Clerk, Acme\nMS Office reports for the sales team in 2002.\n", 1, "<null>",
       "<null>"},
  };
  ExpectJobsAndDegree(cases);
}

// "2001 - 2003  Associate in Physics, City College" among the jobs of a section of
// jobs and schooling: the dates of a degree, no job.
TEST(Education, DatedDegreeAmongTheJobs) {
  const JobsAndDegreeCase cases[] = {
      {"a degree with its school between two jobs",
       "Anne Smith\nEXPERIENCE & EDUCATION\nMar 2003 - now  Sous Chef, Acme Grill\n               Ran the line\n"
       "2001 - 2003  Associate in Physics, City College\nJun 1999 - Feb 2003  Prep Cook, Beta Diner\n",
       2, "Associate", "Physics"},
      {"a job at a school",
       "Anne Smith\nEXPERIENCE\nMar 2003 - now  Lecturer, City College\nJun 1999 - Feb 2003  Prep Cook, Beta "
       "Diner\n",
       2, "<null>", "<null>"},
  };
  ExpectJobsAndDegree(cases);
}

// A course under a heading of training after the jobs is schooling, dated as
// a job is.
TEST(Education, DatedTrainingUnderItsHeadingIsNoJob) {
  const JobsAndDegreeCase cases[] = {
      {"a heading alone",
       "EXPERIENCE\nAnalyst, Acme, Feb 2002 - present\n\nTraining\nBusiness Analysis "
       "Certificate, Tech Institute, 2001-08 - 2001-12\n",
       1, "Certificate", "<null>"},
      {"a Markdown heading",
       "## Experience\n### Analyst \u2014 Acme\n*2002-02 \u2013 present*\n\n## Training\n- Business Analysis "
       "Certificate, Tech Institute, 2001-08 \u2013 2001-12\n",
       1, "Certificate", "<null>"},
      {"an education heading after the training",
       "## Experience\n### Analyst \u2014 Acme\n*2002-02 \u2013 present*\n\n## Training\n- Business Analysis "
       "Certificate, Tech Institute, 2001-08 \u2013 2001-12\n\n## Skills\n`SQL`\n\n## Education\n- M.S., State "
       "University (2000)\n",
       1, "Master", "<null>"},
  };
  ExpectJobsAndDegree(cases);
}

// "B.A. Communication" / "Cal Poly Pomona" / "1995 - 1999": the school's line
// between the degree and its dates keeps the dates in the education; they
// date no job.
TEST(Education, DatesUnderTheSchoolUnderTheDegree) {
  const JobsAndDegreeCase cases[] = {
      {"a range alone",
       "Anne Smith\nEDUCATION\nB.A. Communication\nCal Poly Pomona\n1995 \u2013 1999\nAWARDS\nTop seller 2002\n"
       "EXPERIENCE\nAccount Executive\nAcme | Jun 2001 \u2013 Present\nSold paper.\n",
       1, "Bachelor", "<null>"},
      {"a year alone",
       "Anne Smith\nEDUCATION\nB.A. Communication\nCal Poly Pomona\n1999\n\nEXPERIENCE\nAccount Executive\nAcme | "
       "Jun 2001 \u2013 Present\nSold paper.\n",
       1, "Bachelor", "<null>"},
  };
  ExpectJobsAndDegree(cases);
}

TEST(Education, TextAndOffsetsOfTheSection) {
  ParseResult result = Parse("John Smith\nEDUCATION\n  B.S. Physics, 1990\nMinor in Math\n\nHOBBIES\nChess");
  EXPECT_EQ(result.educationBegin, 11);
  EXPECT_EQ(result.educationEnd, 56);
  EXPECT_EQ(Text(result, kEducationText), "EDUCATION\n  B.S. Physics, 1990\nMinor in Math\n\n");
}

TEST(Education, NoSectionNoOffsets) {
  ParseResult result = Parse("John Smith\nDeveloper");
  EXPECT_EQ(result.educationBegin, 0);
  EXPECT_EQ(result.educationEnd, 0);
  EXPECT_EQ(Text(result, kEducationText), "<null>");
}

struct MatchCase {
  const char* label;
  const char* text;
  std::size_t pos;
  std::size_t length;
  bool whole;
  bool skill;
};

const MatchCase kMatches[] = {
    {"inside a longer word", "oracles", 0, 6, false, false},   {"before a comma", "oracle, sql", 0, 6, true, true},
    {"in parentheses", "(oracle)", 1, 6, true, true},          {"c before a comma", "c, c++", 0, 1, true, true},
    {"c before a full stop", "in c. then", 3, 1, true, false}, {"c in parentheses", "(c)", 1, 1, true, false},
    {"net after a dotted word", "asp.net", 4, 3, true, false}, {"net after a lone dot", "use .net", 5, 3, true, true},
    {"before a colon", "java: yes", 0, 4, true, false},        {"digit after", "java2", 0, 4, false, false},
    {"c++ with a version", "c++17 and", 0, 3, false, true},    {"c# with a version", "c#10", 0, 2, false, true},
    {"c++ before a letter", "c++x", 0, 3, false, false},
};

TEST(WordTests, WholeWordAndSkillMatch) {
  for (const MatchCase& c : kMatches) {
    EXPECT_EQ(wordtest::IsWholeWord(c.text, c.pos, c.length), c.whole) << c.label;
    EXPECT_EQ(wordtest::IsSkillMatch(c.text, c.pos, c.length), c.skill) << c.label;
  }
}

TEST(WordTests, ContentWords) {
  for (const char* word : {"it", "acme", "developer"}) EXPECT_TRUE(words::IsContentWord(word)) << word;
  for (const char* word : {"the", "1998", "--", "which", "of"}) EXPECT_FALSE(words::IsContentWord(word)) << word;
}

TEST(WordTests, LargeTablesAreSortedSets) {
  EXPECT_TRUE(words::IsCompanyName("YAHOO"));
  EXPECT_TRUE(words::IsStreetSuffix("sumitt"));
  EXPECT_TRUE(words::IsJobWord("procurement"));
  EXPECT_TRUE(words::IsOccupation("zoologist"));
  EXPECT_FALSE(words::IsOccupation("java"));
  EXPECT_EQ(words::NameParticleIndex("Van"), 5);
}

}  // namespace

namespace {

TEST(ZipTable, BuiltInTableFindsCounties) {
  ZipTable zips = ZipTable::BuiltIn();
  const ZipCounty* menloPark = zips.Find("94025");
  ASSERT_NE(menloPark, nullptr);
  EXPECT_EQ(menloPark->county, "San Mateo");
  EXPECT_EQ(menloPark->state, "CA");
  EXPECT_EQ(zips.Find("00000"), nullptr);
}

// Every ZIP code the database's locations are seeded with, whether it has a
// row of its own or its prefix stands for it.
TEST(ZipTable, BuiltInTableFindsEverySeededZipCode) {
  ZipTable zips = ZipTable::BuiltIn();
  std::ifstream seed(SEED_ZIP_FILE);
  ASSERT_TRUE(seed) << SEED_ZIP_FILE;
  int checked = 0;
  for (std::string line; std::getline(seed, line); ++checked) {
    std::istringstream fields(line);
    std::string zip, place, county, state;
    std::getline(fields, zip, '\t');
    std::getline(fields, place, '\t');
    std::getline(fields, county, '\t');
    std::getline(fields, state, '\t');
    const ZipCounty* row = zips.Find(zip);
    ASSERT_NE(row, nullptr) << zip;
    EXPECT_EQ(row->county, county) << zip;
    EXPECT_EQ(row->state, state) << zip;
  }
  EXPECT_GT(checked, 40000);
}

TEST(ZipTable, BuiltInTableHoldsTerritoriesAndPrefixes) {
  ZipTable zips = ZipTable::BuiltIn();
  struct Case {
    const char* label;
    const char* zip;
    const char* county;  // null: not found
    const char* state;
  } const cases[] = {
      {"Puerto Rico", "00901", "San Juan", "PR"},
      {"municipio with accents", "00680", "Mayag\u00fcez", "PR"},
      {"Virgin Islands", "00802", "St. Thomas", "VI"},
      {"Virgin Islands, St. Croix", "00820", "St. Croix", "VI"},
      {"no row of its own, all of 200xx is DC", "20046", "District of Columbia", "DC"},
      {"no row of its own, all of 005xx is Suffolk", "00510", "Suffolk", "NY"},
      {"post office box of San Juan, not listed", "00936", nullptr, nullptr},
      {"Guam", "96910", nullptr, nullptr},
      {"military post office", "09001", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const ZipCounty* row = zips.Find(c.zip);
    if (!c.county) {
      EXPECT_EQ(row, nullptr) << c.label;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.label;
    EXPECT_EQ(row->county, c.county) << c.label;
    EXPECT_EQ(row->state, c.state) << c.label;
  }
}

TEST(ZipTable, PrefixEntriesMatchLongerCodes) {
  ZipTable zips(testing_tables::Zips());
  const ZipCounty* chicago = zips.Find("60614");
  ASSERT_NE(chicago, nullptr);
  EXPECT_EQ(chicago->county, "Cook");
  EXPECT_EQ(zips.Find("60714"), nullptr);
}

}  // namespace
