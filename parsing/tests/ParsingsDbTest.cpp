// The parser as its callers use it: created by CLSID, its tables loaded from
// NLFlow's collections over a test database, resumes parsed through IParsings.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <thread>

#include "flow/testing/FlowTestEnvironment.h"
#include "parsing/KVParsing.h"
#include "testing/LibraryRegistration.h"

namespace {

// ComError is given a fixed E_FAIL and no parser, so the text comes from error state kept outside
// both. Read it straight after the failing call, before another call can replace it. Streamed into
// an ASSERT or EXPECT it is evaluated just when the check fails.
std::string LastError() { return ComError(E_FAIL).Description(); }

// Reads in binary mode so that the bytes, line ends included, reach the parser as stored; the
// period offsets the tests compare count on that. A file that can't be opened raises no error
// here: the result is an empty string, and the test fails later, at the parse or at the values it
// expects.
std::string Resume(const char* name) {
  std::ifstream file(std::string(PARSING_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Turns a null result into the text "<null>", so that "the parser found nothing" can stand in a
// table of expected strings and stays distinct from an empty value. It checks with EXPECT because
// googletest's ASSERT macros need a function that returns void.
std::string Variable(IParsings& parser, LONG index) {
  Bstr value;
  EXPECT_EQ(parser.getVariable(index, &value), S_OK);
  return value.IsNull() ? "<null>" : value.str();
}

struct Skill {
  std::string name;
  double length;
  SHORT lastYear;
  SHORT used;
  friend bool operator==(const Skill&, const Skill&) = default;
};

// Keeps the parser's own order, index 0 first, because HandMadeTablesGiveTheWholeResult compares
// the list element by element. If the count can't be read it stays 0 and the list is empty, so the
// caller's comparison fails instead of this loop.
std::vector<Skill> Skills(IParsings& parser) {
  SHORT count = 0;
  parser.getSkillsCount(&count);
  std::vector<Skill> skills;
  for (SHORT i = 0; i < count; ++i) {
    Skill skill;
    Bstr name;
    EXPECT_EQ(parser.getSkill(i, &name, &skill.length, &skill.lastYear, &skill.used), S_OK);
    skill.name = name.str();
    skills.push_back(skill);
  }
  return skills;
}

// googletest finds this operator through the namespace of Skill and prints the rows with it when
// two lists differ; without it a failure would show raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Skill& s) {
  return out << s.name << " " << s.length << " " << s.lastYear << " " << s.used;
}

// Each test gets a new fixture, and so a parser without tables: a test has to load the ones it
// needs before loadResume. env_ is declared before parser_ and is therefore destroyed after it, so
// the parser is released while the test environment still exists. Keep that order.
class ParsingsDb : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class must be registered before CreateInstance can find it by its CLSID. A fatal failure
    // in SetUp keeps googletest from running the test body, so the tests may use parser_ without
    // checking it.
    RegisterLibrary(KVPARSING_PATH);
    ASSERT_EQ(CreateInstance(CLSID_ParsingsObj, &parser_), S_OK);
    // Months are 0-based, so this is March 2006. A fixed reference date keeps the lengths of jobs
    // and skills the same whatever day the tests run; tests that need another date set it again
    // before they parse.
    parser_->setCurrentDate(2, 2006);
  }

  // Replaces the seed with a small reference set of our own.
  void UseHandMadeTables() {
    // CASCADE also empties the tables that refer to these by foreign key, which is why tables
    // filled below, such as the synonyms, need not be listed. Raising client_min_messages to
    // warning silences the notice PostgreSQL would print for each table reached that way.
    env_.Sql(
        "SET client_min_messages TO warning; TRUNCATE master_skill, title, company, country, first_name, "
        "education_level, education_subject, "
        "state CASCADE");
    // Rows that point to another table by id (skill_id, level_id, state_id) are inserted after the
    // rows they point to. Six skills are listed, and OnlyTheSkillsTableIsEnoughToParse counts on
    // all six being found, so a new skill here that the sample resume names changes that count.
    env_.Sql(
        "INSERT INTO master_skill (id, name) VALUES (1, 'Java'), (2, 'SQL Server'), (3, 'C++'), "
        "(4, 'Linux'), (5, 'XML'), (6, 'Visual Basic')");
    env_.Sql("INSERT INTO master_skill_synonym (id, skill_id, name) VALUES (100, 2, 'mssql')");
    env_.Sql("INSERT INTO title (id, name) VALUES (1, 'Software Engineer'), (2, 'Developer')");
    env_.Sql("INSERT INTO company (id, name) VALUES (1, 'Microsoft')");
    env_.Sql("INSERT INTO first_name (id, name) VALUES (1, 'John'), (2, 'Mary')");
    env_.Sql("INSERT INTO country (id, name) VALUES (1, 'Germany')");
    // The parser reports a level by its name in this table. The hand-made rows say "Bachelor"
    // where the seed says "Bachelor's", so the expected texts differ between the tests on these
    // tables and those on the seed.
    env_.Sql("INSERT INTO education_level (id, name, level_order) VALUES (1, 'Master', 1), (2, 'Bachelor', 2)");
    env_.Sql("INSERT INTO education_level_synonym (id, level_id, name) VALUES (100, 2, 'B.S.')");
    env_.Sql("INSERT INTO education_subject (id, name) VALUES (1, 'Computer Science')");
    env_.Sql("INSERT INTO state (id, full_name, short_name) VALUES (1, 'California', 'CA'), (2, 'Washington', 'WA')");
    env_.Sql("INSERT INTO area (state_id, area_code) VALUES (1, '650'), (1, '415'), (2, '206')");
  }

  FlowTestEnvironment env_;
  ComPtr<IParsings> parser_;
};

TEST_F(ParsingsDb, HandMadeTablesGiveTheWholeResult) {
  // Must run before loadTables, which is when the parser takes the rows over; rows changed
  // afterwards wouldn't reach it until the next load.
  UseHandMadeTables();
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  ASSERT_EQ(parser_->loadResume(Bstr(Resume("01_chronological.txt"))), S_OK) << LastError();
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEmail), "john.smith@example.com");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kPhone), "(650) 555-1234");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), "John");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kLastName), "Smith");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kRate), "120000");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEducationLevel), "Bachelor");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEducationSubject), "Computer Science");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEmploymentStates), "CA,WA");
  SHORT code = 0;
  parser_->getIntVariable(parsing_variable::kWorkAuthorisation, &code);
  EXPECT_EQ(code, 4);
  // In the order first found: the newest period first, in each the table's order (most words first, then the
  // longer name).
  std::vector<Skill> expected = {{"SQL Server", 7.08, 2006, 3},   {"Linux", 5.02, 2006, 2},
                                 {"Java", 5.02, 2006, 2},         {"XML", 5.02, 2006, 2},
                                 {"Visual Basic", 2.06, 2000, 2}, {"C++", 2.06, 2000, 2}};
  // The lengths follow from the two periods checked below. June 1998 to December 2000 is 30
  // months, written 2.06; January 2001 to March 2006 is 62 months, written 5.02. SQL Server occurs
  // in both, so its 30 + 62 = 92 months are seven years eight months, written 7.08.
  EXPECT_EQ(Skills(*parser_.Get()), expected);
  SHORT periods = 0;
  parser_->getPeriodsCount(&periods);
  // The jobs are back to back (December 2000, then January 2001): no gap.
  ASSERT_EQ(periods, 2);
  SHORT bm, by, em, ey;
  Bstr titles, skills, company;
  LONG begin, end;
  // Index 0 is the newest period. The month values are 0-based, so 0, 2001 to 2, 2006 reads
  // January 2001 to March 2006.
  ASSERT_EQ(parser_->getPeriod(0, &bm, &by, &em, &ey, &titles, &skills, &company, &begin, &end), S_OK);
  // The last two numbers are the period's offsets in the resume text. The end is the first
  // position after the period: 371 ends this one and begins the next. All six go into one list so
  // that a failure shows them together.
  EXPECT_EQ((std::vector<int>{bm, by, em, ey, begin, end}), (std::vector<int>{0, 2001, 2, 2006, 216, 371}));
  EXPECT_EQ(titles.str(), "Software Engineer");
  // Within a period the skills are listed alphabetically, unlike the order in which getSkill
  // returns them.
  EXPECT_EQ(skills.str(), "Java, Linux, SQL Server, XML");
  // This company is not in the hand-made company table, which holds just Microsoft, so a name the
  // table lacks can still be taken from the text.
  EXPECT_EQ(company.str(), "Acme Solutions inc");
  ASSERT_EQ(parser_->getPeriod(1, &bm, &by, &em, &ey, &titles, &skills, &company, &begin, &end), S_OK);
  EXPECT_EQ((std::vector<int>{bm, by, em, ey, begin, end}), (std::vector<int>{5, 1998, 11, 2000, 371, 483}));
  EXPECT_EQ(titles.str(), "Developer");
  EXPECT_EQ(skills.str(), "C++, SQL Server, Visual Basic");
  EXPECT_EQ(company.str(), "Microsoft corp");
  LONG resume = 0;
  parser_->isResume(&resume);
  EXPECT_EQ(resume, 1);
  double experience = 0;
  parser_->getExperience(&experience);
  // Experience is a true decimal fraction, unlike a skill's length: June 1998 to March 2006 is 93
  // months, and 93 / 12 = 7.75. The whole span counts, including the step from December 2000 to
  // January 2001 that the sum of the skill lengths leaves out.
  EXPECT_NEAR(experience, 7.75, 1e-9);
}

TEST_F(ParsingsDb, OnlyTheSkillsTableIsEnoughToParse) {
  UseHandMadeTables();
  // The skills table is the one a parse can't do without:
  // FailedTableLoadReportsTheCollectionsErrorAndFreesTheTables shows loadResume failing once it is
  // gone. Every other table may be missing, and what depends on it then comes back null.
  ASSERT_EQ(parser_->loadSkillsTable(), S_OK) << LastError();
  ASSERT_EQ(parser_->loadResume(Bstr(Resume("01_chronological.txt"))), S_OK) << LastError();
  // Without the first-name table the name comes from the search by the shape of names.
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), "John");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEducationLevel), "<null>");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEmploymentStates), "<null>");
  Bstr titles;
  // A period without a known title is no error: the call succeeds and hands back null, so a caller
  // has to test for null before it uses the text.
  EXPECT_EQ(parser_->getPeriodTitle(0, &titles), S_OK);
  EXPECT_TRUE(titles.IsNull());
  SHORT count = 0;
  parser_->getSkillsCount(&count);
  // The same six skills as with all tables loaded, so the missing titles, companies and states
  // don't cost any skill.
  EXPECT_EQ(count, 6);
}

TEST_F(ParsingsDb, FailedTableLoadReportsTheCollectionsErrorAndFreesTheTables) {
  UseHandMadeTables();
  // A first load that works is part of the test: it fills the tables, so that the failing reload
  // after it can show that the old rows are dropped and not kept in use.
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // Breaks the load at the titles alone. The skills can still be read, which the recovery further
  // down needs.
  env_.Sql("DROP FUNCTION msp_SLineTitle()");
  EXPECT_EQ(parser_->loadTables(), E_FAIL);
  // Copied before the next calls on the parser, which may set an error of their own.
  std::string error = LastError();
  // The name is looked for in small letters because PostgreSQL folds unquoted names to lower case,
  // so its message doesn't have the capitals of the DROP statement.
  EXPECT_NE(error.find("msp_slinetitle"), std::string::npos) << error;
  // The skills from the first, successful load went as well, so a caller can't go on parsing with
  // old tables after a failed reload.
  EXPECT_EQ(parser_->loadResume(Bstr("John Smith")), E_FAIL);
  // loadSkillsTable on its own makes the parser usable again, without a new object and without the
  // function that was dropped.
  EXPECT_EQ(parser_->loadSkillsTable(), S_OK);
  // The job names Microsoft, which is in the company table, so a null company can only mean that
  // the table was not loaded again.
  ASSERT_EQ(parser_->loadResume(Bstr("EXPERIENCE\n2001 - 2004 Developer in Java at Microsoft")), S_OK);
  Bstr company;
  EXPECT_EQ(parser_->getPeriodCompany(0, &company), S_OK);
  EXPECT_TRUE(company.IsNull());  // the companies went with the failed load
}

TEST_F(ParsingsDb, ReferenceDateChoices) {
  UseHandMadeTables();
  ASSERT_EQ(parser_->loadSkillsTable(), S_OK);
  SHORT bm, by, em, ey;
  // Month 0 is January and a valid value, so it must not be taken for "not set". The date is set
  // before loadResume because the parse is what puts it in place of "Present": here the job ends
  // as {0, 2005}.
  parser_->setCurrentDate(0, 2005);
  ASSERT_EQ(parser_->loadResume(Bstr("EXPERIENCE\nMar 2003 - Present Java")), S_OK);
  ASSERT_EQ(parser_->getPeriodShort(0, &bm, &by, &em, &ey), S_OK);
  EXPECT_EQ((std::vector<int>{em, ey}), (std::vector<int>{0, 2005}));
  parser_->setCurrentDate(12, 2005);  // out of range: today's month and year, kept
  ASSERT_EQ(parser_->loadResume(Bstr("EXPERIENCE\nMar 2003 - Present Java")), S_OK);
  ASSERT_EQ(parser_->getPeriodShort(0, &bm, &by, &em, &ey), S_OK);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon is 0-based like the parser's months and needs no change, while tm_year counts from
  // 1900.
  EXPECT_EQ((std::vector<int>{em, ey}), (std::vector<int>{local.tm_mon, local.tm_year + 1900}));
}

// The full seed: the tables load and a resume of each shape parses.
TEST_F(ParsingsDb, FullSeedTables) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // The location table also has a load call of its own, made here after loadTables. The county and
  // residence state cases further down get their values after loadTables alone.
  ASSERT_EQ(parser_->loadLocationTable(), S_OK) << LastError();
  ASSERT_EQ(parser_->loadResume(Bstr(Resume("01_chronological.txt"))), S_OK) << LastError();
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), "John");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kLastName), "Smith");
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kResidenceState), "CA");
  std::vector<std::string> names;
  for (const Skill& skill : Skills(*parser_.Get())) names.push_back(skill.name);
  // Checks that one skill is there rather than the whole list, so that rows added to the seed
  // don't break the test.
  EXPECT_NE(std::find(names.begin(), names.end(), "Java"), names.end());
  LONG resume = 0;
  parser_->isResume(&resume);
  EXPECT_EQ(resume, 1);
}

std::vector<std::string> SkillNames(IParsings& parser) {
  std::vector<std::string> names;
  for (const Skill& skill : Skills(parser)) names.push_back(skill.name);
  return names;
}

// Compares whole names, capitals included. The checks that a short name is absent rest on this:
// "C" doesn't match an entry "C++", nor "ASP" an entry "ASP.NET".
bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The shipped skills list "C" before "C++" and "ASP" before "ASP.NET", each
// a name of one word: in resumes written for it the longer names are found
// whole, and no shorter name is made of a part of them.
TEST_F(ParsingsDb, SeedTablesFindLongerSkillNamesWhole) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  parser_->setCurrentDate(11, 2020);  // the resumes' jobs run up to 2020
  const std::vector<std::string> found = {"C++", "C#", "Objective-C", "ASP.NET", ".NET", "TCP/IP"};
  for (const char* resume : {"seed/systems_developer.txt", "seed/web_developer.txt"}) {
    ASSERT_EQ(parser_->loadResume(Bstr(Resume(resume))), S_OK) << LastError();
    std::vector<std::string> names = SkillNames(*parser_.Get());
    for (const std::string& name : found) EXPECT_TRUE(Holds(names, name)) << resume << ": " << name;
    // A bare "C" could be cut out of "C++", "C#" or "Objective-C", and "ASP" out of "ASP.NET";
    // either would show that a part of a longer name was counted as a skill.
    for (const char* name : {"C", "ASP"}) EXPECT_FALSE(Holds(names, name)) << resume << ": " << name;
  }
}

// One resume and the skills expected of it. The beforeJob text is joined directly to the
// EXPERIENCE heading, so it is either empty or ends with a blank line; otherwise the heading would
// run on from the skills list.
struct SkillCase {
  const char* label;
  const char* beforeJob;  // between the contact lines and the job
  const char* job;        // the job's description line
  // Names as the table spells them, which need not be the words of the resume: "Pre-trip
  // inspections" is expected as "Vehicle Inspection". Other skills may turn up without failing the
  // case; names that must not are in notFound.
  std::vector<std::string> found;
  std::vector<std::string> notFound;
};

// Skills as recruiters search them: a version written after a name that ends
// in a sign ("C++17") is no other skill, and a "SKILLS" heading alone on its
// line starts the skills section as "Skills:" does.
TEST_F(ParsingsDb, SeedTablesFindTheSkillsRecruitersSearchBy) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // The "C" in notFound catches a parser that gives up on "C++17" or "C#10" because of the digits
  // and falls back to the one letter. The case with both languages has an empty notFound, since
  // there "C" stands in the text itself. For joined skills the shared word counts twice: "Account
  // & territory management" gives Account Management and Territory Management.
  const SkillCase cases[] = {
      {"C++ with its standard's year", "", "Motion control firmware in C++17 and Java.", {"C++", "Java"}, {"C"}},
      {"C++ alone", "", "Motion control firmware in C++ and Java.", {"C++", "Java"}, {"C"}},
      {"C# with its version", "", "Desktop tools in C#10 and Java.", {"C#", "Java"}, {"C"}},
      {"C and C++ both", "", "Drivers in C and tools in C++17.", {"C", "C++"}, {}},
      {"skills one per line under a heading",
       "SKILLS\nPython\nGit\nScrum\nLinux\n\n",
       "Services in Java.",
       {"Java", "Python", "Git", "Scrum", "Linux"},
       {}},
      {"skills heading with a colon",
       "Skills:\nPython\nGit\nScrum\nLinux\n\n",
       "Services in Java.",
       {"Java", "Python", "Git", "Scrum", "Linux"},
       {}},
      // A common word or a city that a product shares its name with names no product.
      {"a language's level is no product",
       "Skills: Spanish (fluent), Git\n\n",
       "Services in Java.",
       {"Spanish"},
       {"ANSYS Fluent"}},
      {"a city is no database", "", "Services in Java for clinics in Aurora, CO.", {"Java"}, {"Amazon Aurora"}},
      {"a language named after bilingual",
       "Skills: bilingual English/Spanish, Git\n\n",
       "Services in Java.",
       {"Bilingual", "Spanish"},
       {}},
      // Two skills joined by "and" or "&" that share a word, as a reader
      // reads each; a name in the plural names its skill.
      {"two skills that share their last word",
       "Skills: Git \u00b7 Account & territory management\n\n",
       "Services in Java.",
       {"Account Management", "Territory Management"},
       {}},
      {"two skills that share their last word in the plural",
       "Skills: Class A CDL with Hazmat and Tanker endorsements\n\n",
       "Services in Java.",
       {"Hazmat Endorsement", "Tanker Endorsement"},
       {}},
      {"two skills that share their first word",
       "Skills: Legal research and writing (Westlaw), Git\n\n",
       "Services in Java.",
       {"Legal Research", "Legal Writing", "Westlaw"},
       {}},
      {"a skill's name in the plural",
       "Skills: Pre-trip inspections, Git\n\n",
       "Services in Java.",
       {"Vehicle Inspection"},
       {}},
      {"skills inline after \"Skills:\"",
       "Skills: Python, Git, Scrum, Linux\n\n",
       "Services in Java.",
       {"Java", "Python", "Git", "Scrum", "Linux"},
       {}},
  };
  for (const SkillCase& c : cases) {
    // Contact lines, the optional skills block, one job and its description. The job's head line
    // is the same in each case, so what changes between cases comes from beforeJob and job.
    std::string resume = std::string("Priya Raman\npriya.raman@example.com\n(404) 555-0142\n\n") + c.beforeJob +
                         "EXPERIENCE\nJan 2001 - Dec 2005  Software Engineer, Acme Robotics Inc., Atlanta, GA\n" +
                         c.job + "\n";
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    std::vector<std::string> names = SkillNames(*parser_.Get());
    for (const std::string& name : c.found) EXPECT_TRUE(Holds(names, name)) << c.label << ": " << name;
    // A wrong extra skill fails its own check with the case's label, and the loop goes on to the
    // remaining cases, so one run shows every case that is off.
    for (const std::string& name : c.notFound) EXPECT_FALSE(Holds(names, name)) << c.label << ": " << name;
  }
}

// Where the schools are: a state's name that is also a country's ("Georgia")
// is the state, and the United States are no country abroad.
TEST_F(ParsingsDb, SeedTablesTellUsSchoolsFromForeignOnes) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  struct Case {
    const char* label;
    const char* education;
    // In these cases 1 stands for schools in the United States, 2 for schools abroad and 3 for
    // both. "Atlanta, Georgia" has to give 1 although Georgia is also a country's name, and
    // "Austin, TX, USA" has to give 1 although a country is written out.
    SHORT institution;
  } const cases[] = {
      {"state university named after a state that is also a country",
       "B.S. Computer Science, Georgia State University, Atlanta, GA 2012\n", 1},
      {"state written out", "B.S. Computer Science, Emory University, Atlanta, Georgia 2012\n", 1},
      {"country written after the state", "B.S. Computer Science, University of Texas, Austin, TX, USA 2012\n", 1},
      {"school abroad", "Master of Science in Physics, University of Toronto, Canada 2010\n", 2},
      {"both",
       "B.S. Physics, University of Toronto, Canada 2008\nM.S. Computer Science, Georgia State University 2010\n", 3},
  };
  for (const auto& c : cases) {
    std::string resume =
        std::string("Priya Raman\npriya.raman@example.com\n(404) 555-0142\n\nEDUCATION\n") + c.education;
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    // The result of getIntVariable isn't checked, so the variable starts at -1, a value no case
    // expects. If the call leaves it untouched the comparison fails instead of passing on a
    // leftover.
    SHORT institution = -1;
    parser_->getIntVariable(parsing_variable::kInstitution, &institution);
    EXPECT_EQ(institution, c.institution) << c.label;
  }
}

// The degree of an education section, not the words of the seed table's
// degrees that mean something else there: a state code after a place, a
// trade's grade.
TEST_F(ParsingsDb, SeedTablesReadTheDegreeAReaderReads) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  struct Case {
    const char* label;
    // Placed directly under the EDUCATION heading. Where lines carry several degrees the order of
    // the lines doesn't decide: a certificate of 2006 followed by an associate in nursing gives
    // Associate, and a bachelor's followed by an associate of arts still gives the bachelor's.
    const char* education;
    // The level's name in the seed table, which may differ from the words in the text: "Au.D.",
    // "D.P.T." and "Pharm.D." all come out as "Professional Degree", while "D.N.P." comes out as
    // "Doctorate". Renaming a level in the seed means changing these texts too.
    const char* level;
  } const cases[] = {
      {"MD after a place is Maryland",
       "Towson University, Towson, MD \u2014 B.S. Information Technology\n2010 \u2013 2014\n", "Bachelor's"},
      {"a master electrician's licence",
       "Community College - Associate of Applied Science, Electrical Technology, 2009\n"
       "Licenses: Ohio Electrical Contractor (master), OSHA 30\n",
       "Associate"},
      {"the master grade of a licence", "Associate of Applied Science, 2009\nElectrical Contractor License (master)\n",
       "Associate"},
      {"a master electrician", "Associate of Applied Science, 2009\nMaster Electrician, State of Ohio, 2019\n",
       "Associate"},
      {"a master's degree", "Master of Science in Electrical Engineering, 2012\n", "Master's"},
      {"a master degree", "Master Degree in Electrical Engineering, 2012\n", "Master's"},
      {"master in an organisation's name",
       "Certified Sommelier, Court of Master Sommeliers, 2016\nB.A. in French, University of California, Davis, 2013\n",
       "Bachelor's"},
      {"the associate grade of a certification",
       "Certificate, Electrical Technology, Gateway Community College, 2008\nNABCEP PV Associate, 2009\n",
       "Certificate"},
      {"an associate in a field", "Certificate, Welding, 2006\nAssociate in Nursing, Lakeside College, 2010\n",
       "Associate"},
      // Degrees written with dots, above a bachelor's.
      {"Au.D.",
       "Au.D., Audiology, University of Iowa, 2016\nB.S., Communication Sciences and Disorders, University of Iowa, "
       "2012\n",
       "Professional Degree"},
      {"D.P.T.", "D.P.T., Creighton University, 2018\nB.S. Exercise Science, Creighton University, 2015\n",
       "Professional Degree"},
      {"Pharm.D.", "Pharm.D., University of Kansas, 2017\nB.S. Chemistry, Kansas State University, 2013\n",
       "Professional Degree"},
      {"D.N.P.", "D.N.P., Rush University, 2021\nM.S.N., Loyola University Chicago, 2016\n", "Doctorate"},
      {"M.S.N.", "M.S.N., Nursing Education, Loyola University Chicago, 2016\nB.S.N., DePaul University, 2011\n",
       "Master's"},
      {"B.B.A.", "B.B.A. in Finance, Baylor University, 2012\nAssociate of Arts, McLennan Community College, 2010\n",
       "Bachelor's"},
      // A college attended without a degree, above a high school's diploma.
      {"coursework without a degree",
       "Portland Community College - coursework in business admin, 2019-2020 (no degree)\n"
       "Franklin High School, diploma 2018\n",
       "Some College"},
      {"non-degree studies", "Lakeside College, non-degree studies, 2010 - 2011\nGED, 2008\n", "Some College"},
      {"a bachelor's above its coursework",
       "B.S. Nursing, Creighton University, 2015\nRelevant coursework, no degree required: Anatomy\n", "Bachelor's"},
      {"an associate's rank before an occupation",
       "Certificate, Museum Studies, Lakeside College, 2010\nAssociate Curator, Museum of Art, 2012\n", "Certificate"},
  };
  for (const auto& c : cases) {
    std::string resume =
        std::string("Priya Raman\npriya.raman@example.com\n(404) 555-0142\n\nEDUCATION\n") + c.education;
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEducationLevel), c.level) << c.label;
  }
}

// Where the jobs were, by the same rule: 1 states only, 2 countries only, 3 both.
TEST_F(ParsingsDb, SeedTablesTellUsJobsFromForeignOnes) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  struct Case {
    const char* label;
    // Follows the title on the job's line, so the place at its end is what decides the code.
    // Naming two places in one employer text, "Atlanta, Georgia and Toronto, Canada", is enough
    // for code 3.
    const char* employer;
    SHORT location;
  } const cases[] = {
      {"state written out that is also a country", "Acme Robotics Inc., Atlanta, Georgia", 1},
      {"country written after the state", "Acme Robotics Inc., Austin, TX, USA", 1},
      {"abroad", "Acme Robotics Inc., Toronto, Canada", 2},
      {"both", "Acme Robotics Inc., Atlanta, Georgia and Toronto, Canada", 3},
  };
  for (const auto& c : cases) {
    std::string resume = std::string("Priya Raman\npriya.raman@example.com\n\nEXPERIENCE\n") +
                         "Jan 2001 - Dec 2005  Software Engineer, " + c.employer + "\n";
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    SHORT location = -1;
    // The code for where the jobs were is read from the variable named kWorkAuthorisation, not
    // from kEmploymentStates, which holds the list of states as text.
    parser_->getIntVariable(parsing_variable::kWorkAuthorisation, &location);
    EXPECT_EQ(location, c.location) << c.label;
  }
}

// Each period newest first, as "YYYY-MM YYYY-MM" (months 1-based) and its
// titles, or "gap"; joined by "; ".
std::string PeriodsOf(IParsings& parser) {
  SHORT count = 0;
  parser.getPeriodsCount(&count);
  std::string periods;
  for (SHORT i = 0; i < count; ++i) {
    SHORT bm = 0, by = 0, em = 0, ey = 0;
    Bstr titles, skills, company;
    LONG begin = 0, end = 0;
    EXPECT_EQ(parser.getPeriod(i, &bm, &by, &em, &ey, &titles, &skills, &company, &begin, &end), S_OK);
    char dates[64];
    // The parser's months are 0-based, so one is added for print: begin month 0 of 2019 gives
    // "2019-01".
    std::snprintf(dates, sizeof dates, "%04d-%02d %04d-%02d", by, bm + 1, ey, em + 1);
    periods += (periods.empty() ? "" : "; ") + std::string(dates);
    // A gap is listed among the periods like a job, and the text "Gap found" in its skills is what
    // tells it apart. If a gap also held titles, a company or offsets, " with content" would be
    // appended, which no expected string contains, so the comparison would fail.
    if (!skills.IsNull() && skills.str() == "Gap found") {
      periods += " gap";
      // A gap holds nothing else.
      if (!titles.IsNull() || !company.IsNull() || begin != 0 || end != 0) periods += " with content";
    } else if (!titles.IsNull()) {
      // A job whose title isn't known adds its dates alone. That is why some expected strings have
      // a period without a title, such as "2021-06 2021-08" for the internship.
      periods += " " + titles.str();
    }
  }
  return periods;
}

// Returns the length in the years-and-months form of Skill, or -1 when the skill was not found. No
// case expects a negative length, so a missing skill fails the comparison.
double YearsOf(IParsings& parser, const std::string& skill) {
  for (const Skill& s : Skills(parser))
    if (s.name == skill) return s.length;
  return -1;
}

struct PeriodCase {
  const char* label;
  const char* jobs;  // the lines under the employment heading
  const char* periods;
  const char* skill;  // a skill of the jobs and its years of use
  // Written as Skill lengths are, with months in the two decimals: 0.08 is eight months and 3.05
  // is three years five months, not a twentieth of a year.
  double years;
};

// A resume with these lines under its employment heading, parsed against
// the reference date December 2024.
void ParseJobs(IParsings& parser, const char* jobs) {
  // The date is set before the parse because open jobs are closed with it: "Present" becomes
  // December 2024, month 11.
  parser.setCurrentDate(11, 2024);
  std::string resume = std::string("Dana Whitfield\ndana.whitfield@example.com\n(503) 555-0199\n\nEXPERIENCE\n") + jobs;
  // A fatal assertion leaves this helper and not the test that called it. After a failed parse the
  // caller still runs its comparisons, so one cause may show up as several failures.
  ASSERT_EQ(parser.loadResume(Bstr(resume)), S_OK) << LastError();
}

// Takes a span so that the tests can pass local arrays of different sizes. Each case is parsed
// afresh on the same parser, so a result that leaked from one resume into the next would show here
// as well.
void CheckPeriodCases(IParsings& parser, std::span<const PeriodCase> cases) {
  for (const PeriodCase& c : cases) {
    ParseJobs(parser, c.jobs);
    EXPECT_EQ(PeriodsOf(parser), c.periods) << c.label;
    EXPECT_NEAR(YearsOf(parser, c.skill), c.years, 1e-9) << c.label << ": " << c.skill;
  }
}

// Dates as web pages and forms print them: whole dates and years with months
// are the months they name, a dash that ends the line leaves the job open;
// numbers in a sentence are no years.
TEST_F(ParsingsDb, SeedTablesReadDatesOfWebPagesAndFormsAsMonths) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // A length is the end month minus the start month. July 2017 to December 2020 is 41 months,
  // written 3.05; the open job from January 2021 runs to the reference date, 47 months, written
  // 3.11. In "from 61 to 98" a parser that read two-digit years would see 1961 to 1998 and change
  // the period. Titles come back in the table's spelling, "Front End Developer" without the
  // hyphen.
  const PeriodCase cases[] = {
      {"whole dates", "2017-07-01 \u2014 2020-12-01 Front-End Developer, Brightwave LLC\nDashboards in JavaScript.\n",
       "2017-07 2020-12 Front End Developer", "JavaScript", 3.05},
      {"whole date with an open end",
       "2021-01-01 \u2014\nSenior Front-End Developer at Lumen Labs.\nA design system in JavaScript.\n",
       "2021-01 2024-12 Senior Front End Developer", "JavaScript", 3.11},
      {"years and months", "2017-07 \u2013 2020-12 Front-End Developer, Brightwave LLC\nDashboards in JavaScript.\n",
       "2017-07 2020-12 Front End Developer", "JavaScript", 3.05},
      {"numbers in a sentence",
       "Jan 2019 \u2013 Dec 2020 Front-End Developer, Brightwave LLC\n"
       "Raised the accessibility score from 61 to 98 in JavaScript.\n",
       "2019-01 2020-12 Front End Developer", "JavaScript", 1.11},
      {"years of a sentence",
       "Jan 2017 \u2013 Dec 2020 Front-End Developer, Brightwave LLC\n"
       "Cut load times 40% from 2018 to 2019 in JavaScript.\n",
       "2017-01 2020-12 Front End Developer", "JavaScript", 3.11},
      {"months of a sentence",
       "Jan 2017 \u2013 Dec 2020 Front-End Developer, Brightwave LLC\n"
       "- Rebuilt the checkout from January to May 2019 in JavaScript.\n",
       "2017-01 2020-12 Front End Developer", "JavaScript", 3.11},
      {"a line that begins with from",
       "From Jan 2017 to Dec 2020 Front-End Developer, Brightwave LLC\n"
       "Dashboards in JavaScript.\n",
       "2017-01 2020-12 Front End Developer", "JavaScript", 3.11},
  };
  CheckPeriodCases(*parser_.Get(), cases);
}

// A season with its year and no end is a period of the season's months
// ("Summer 2021" as "Jun 2021 - Aug 2021"); an internship so dated is a job
// of its own.
TEST_F(ParsingsDb, SeedTablesTakeASeasonAloneAsItsMonths) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // Summer runs from June to August, so its length is 8 - 6 = 2 months, written 0.02. In a range
  // the first season gives its first month and the second its last: "Fall 2019 – Spring 2020" is
  // September 2019 to May 2020, eight months, written 0.08. The season may stand before or after
  // the job's text and the result is the same.
  const PeriodCase cases[] = {
      {"season before the job",
       "Sep 2021 \u2013 Present Software Engineer, Acme Robotics Inc.\nFirmware in C++.\n"
       "Summer 2021 Software Engineering Intern, Globex Corporation\nTest tools in Python.\n",
       "2021-09 2024-12 Software Engineer; 2021-06 2021-08", "Python", 0.02},
      {"season after the job",
       "Sep 2021 \u2013 Present Software Engineer, Acme Robotics Inc.\nFirmware in C++.\n"
       "Software Engineering Intern, Globex Corporation, Summer 2021\nTest tools in Python.\n",
       "2021-09 2024-12 Software Engineer; 2021-06 2021-08", "Python", 0.02},
      {"seasons as a range", "Fall 2019 \u2013 Spring 2020 Research Assistant\nImage processing in MATLAB.\n",
       "2019-09 2020-05 Research Assistant", "MATLAB", 0.08},
  };
  CheckPeriodCases(*parser_.Get(), cases);
}

struct GapCase {
  const char* label;
  const char* jobs;
  const char* periods;
  // In true fractions of a year, as getExperience returns it, and not in the years-and-months form
  // used for skills.
  double experience;
};

// Jobs back to back leave no gap: a gap is a month without work.
TEST_F(ParsingsDb, SeedTablesFindNoGapBetweenJobsBackToBack) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // January 2015 to December 2024 is 119 months, or 9 + 11/12 years. With a job ending in October
  // 2018 the gap is listed from November 2018 to January 2019, two months, and 119 - 2 = 117
  // months gives 9 + 9/12. A year alone is printed as its January, "2018" as 2018-01, yet it
  // leaves no gap before a job that starts in the following year.
  const GapCase cases[] = {
      {"month against month", "Jan 2019 \u2013 Present Senior Data Analyst\nJan 2015 \u2013 Dec 2018 Data Analyst\n",
       "2019-01 2024-12 Senior Data Analyst; 2015-01 2018-12 Data Analyst", 9.0 + 11.0 / 12},
      {"year alone against month", "Jan 2019 \u2013 Present Senior Data Analyst\n2015 \u2013 2018 Data Analyst\n",
       "2019-01 2024-12 Senior Data Analyst; 2015-01 2018-01 Data Analyst", 9.0 + 11.0 / 12},
      {"two months without work",
       "Jan 2019 \u2013 Present Senior Data Analyst\nJan 2015 \u2013 Oct 2018 Data Analyst\n",
       "2019-01 2024-12 Senior Data Analyst; 2018-11 2019-01 gap; 2015-01 2018-10 Data Analyst", 9.0 + 9.0 / 12},
      // "Associate" before an occupation is a rank, no degree that would
      // make the line a school's.
      {"years alone, an associate's rank between",
       "2022 \u2013 Present Curator of Collections, Museum of Art\n2019 \u2013 2021 Associate Curator, Museum of "
       "Art\n2015 \u2013 2019 Assistant Curator, Gallery of Art\n",
       "2022-01 2024-12; 2019-01 2021-01; 2015-01 2019-01", 9.0 + 11.0 / 12},
  };
  for (const GapCase& c : cases) {
    // Parses against December 2024, so the open job of each case ends there, and the expected
    // experience counts up to that month.
    ParseJobs(*parser_.Get(), c.jobs);
    EXPECT_EQ(PeriodsOf(*parser_.Get()), c.periods) << c.label;
    double experience = 0;
    parser_->getExperience(&experience);
    EXPECT_NEAR(experience, c.experience, 1e-9) << c.label;
  }
}

// A job's title and employer on the lines above its dates, the commonest
// layout, belong to that job.
TEST_F(ParsingsDb, SeedTablesGiveTheTitleAboveTheDatesToItsJob) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // The skill chosen mostly belongs to the older job, so its length shows that the lines after the
  // second head were not given to the first: Python in a job from January 2015 to December 2018
  // has 47 months, 3.11. In the column of dates the first range goes with the first job and the
  // second with the second: "Brazing" gets June 2015 to March 2019, 45 months, 3.09.
  const PeriodCase cases[] = {
      {"title, employer, dates",
       "Senior Software Engineer\nAcme Robotics Inc.\nJan 2019 \u2013 Present\nFirmware in C++.\n\n"
       "Software Engineer\nGlobex Corporation\nJan 2015 \u2013 Dec 2018\nTest tools in Python.\n",
       "2019-01 2024-12 Senior Software Engineer; 2015-01 2018-12 Software Engineer", "Python", 3.11},
      {"title, employer, place, dates",
       "Senior Data Analyst\nHarbor Freight Logistics\nChicago, IL\nJan 2019 \u2013 Present\nDashboards in "
       "Tableau.\n\nData Analyst\nMidwest Mutual\nChicago, IL\nJan 2015 \u2013 Dec 2018\nReports in Python.\n",
       "2019-01 2024-12 Senior Data Analyst; 2015-01 2018-12 Data Analyst", "Python", 3.11},
      {"titles that hold a skill's name; none inside one (\"Server\")",
       "Java Developer\nLakeshore Payments LLC\nJan 2020 \u2013 Present\nPayment services in Java on SQL Server.\n\n"
       "Research Assistant\nUniversity of Illinois\nSep 2014 \u2013 Dec 2019\nSurvey research in R.\n",
       "2020-01 2024-12 Java Developer; 2014-09 2019-12 Research Assistant", "Java", 4.11},
      {"title with employer, whole dates",
       "Senior Front-End Developer, Lumen Labs\n2021-01-01 \u2014\nA design system in TypeScript.\n\n"
       "Front-End Developer, Brightwave\n2017-07-01 \u2014 2020-12-01\nDashboards in JavaScript.\n",
       "2021-01 2024-12 Senior Front End Developer; 2017-07 2020-12 Front End Developer", "JavaScript", 3.05},
      {"\"&\" for \"and\"",
       "Shipping & Receiving Clerk, Keystone Auto Parts\nSep 2017 \u2013 Jan 2021\nReceiving in SAP.\n",
       "2017-09 2021-01 Shipping and Receiving Clerk", "SAP", 3.04},
      // A personal site prints each job's head as "Title @ Employer" or
      // "Employer \u00b7 Title" above its dates.
      {"title @ employer above the dates",
       "Senior Product Designer @ Lumen Health\nJan 2021 \u2013 Present\nLed the design system of four teams.\n\n"
       "Product Designer @ Brightwave\nJul 2017 \u2013 Dec 2020\nOnboarding and billing pages in Figma.\n",
       "2021-01 2024-12 Senior Product Designer; 2017-07 2020-12 Product Designer", "Figma", 3.05},
      {"title @ employer whose name ends in initials with dots",
       "Lead Veterinary Technician @ Saguaro Animal Hospital, P.C.\nMay 2022 \u2014 Present \u00b7 Tucson, AZ\n"
       "Runs the technician team.\n"
       "Veterinary Technician @ Saguaro Animal Hospital, P.C.\nAug 2019 \u2014 Apr 2022 \u00b7 Tucson, AZ\n"
       "Surgical assisting, radiographs, lab work.\n",
       "2022-05 2024-12 Veterinary Technician; 2019-08 2022-04 Veterinary Technician", "Surgical Assisting", 2.08},
      {"employer \u00b7 title above the dates",
       "Lumen Health \u00b7 Senior Product Designer\nJan 2021 \u2013 Present\nLed the design system of four teams.\n\n"
       "Brightwave \u00b7 Product Designer\nJul 2017 \u2013 Dec 2020\nOnboarding and billing pages in Figma.\n",
       "2021-01 2024-12 Senior Product Designer; 2017-07 2020-12 Product Designer", "Figma", 3.05},
      // A PDF's column of dates read before the jobs beside it.
      {"a column of dates right under the heading, the jobs after it",
       "04/2019 \u2013 present\n06/2015 \u2013 03/2019\n\nHVAC Service Technician, Northland Mechanical Services, "
       "Inc., Duluth, MN\nRooftop units and boilers.\nHVAC Installer, Arrowhead Heating & Cooling LLC, Hermantown, "
       "MN\nResidential furnaces and heat pumps, brazing.\n",
       "2019-04 2024-12 HVAC Technician; 2015-06 2019-03 HVAC Technician", "Brazing", 3.09},
      // A table's name of several words matches it written with a hyphen between two of them.
      {"a title written with a hyphen where the table has a blank",
       "Speech-Language Pathologist, Mercy Rehabilitation Center\nSep 2016 \u2013 Present\n"
       "Speech therapy for stroke patients.\n",
       "2016-09 2024-12 Speech Language Pathologist", "Speech Therapy", 8.03},
  };
  CheckPeriodCases(*parser_.Get(), cases);
}

// The resume text here is the part after kHead, so it starts with the job's line. The other tables
// of cases differ in this: NameCase and ContactCase hold a whole resume.
struct WordCase {
  const char* label;
  const char* resume;
  std::vector<std::string> found;
  std::vector<std::string> notFound;
  const char* titles;  // of the newest period; null: not looked at
};

// Ends with the EXPERIENCE heading and its line break, so text appended to it is read as jobs. It
// is a plain pointer and has to be wrapped in a std::string before anything is added to it.
constexpr const char* kHead = "Dana Whitfield\ndana.whitfield@example.com\n(503) 555-0199\n\nEXPERIENCE\n";

// Index 0 is the newest period because the parser lists them newest first. In the cases that use
// this the resume has one job, so it is that job's title.
std::string NewestTitles(IParsings& parser) {
  Bstr titles;
  EXPECT_EQ(parser.getPeriodTitle(0, &titles), S_OK);
  return titles.IsNull() ? "<null>" : titles.str();
}

// Entries of two or three capitals ("OR" for Operating Room, "ANN" for
// Neural Networks, "MA" and "PA" for titles) are words of their own only as
// written in capitals, and never as the state code of an address; a season
// before a year is a date.
TEST_F(ParsingsDb, SeedTablesTakeShortCapitalEntriesOnlyAsWritten) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  parser_->setCurrentDate(11, 2024);
  // The same letters are placed where they mean different things. In "PA, Family Health Clinic,
  // Harrisburg, PA" the first is the title Physician Assistant and the second a state, so the
  // title must come out once. Small letters do count when the word is an item of a list ("hipaa,
  // bls"), but not inside a sentence ("worked with ann, the lab lead").
  const WordCase cases[] = {
      {"state code after a city",
       "Jan 2017 \u2013 Present Front-End Developer, Cascade Outdoor Gear, Portland, OR\nPages in JavaScript.\n",
       {"JavaScript"},
       {"Operating Room"},
       "Front End Developer"},
      {"state code before a ZIP code",
       "Jan 2017 \u2013 Present Front-End Developer, Cascade Outdoor Gear\n1200 NW Naito Pkwy, Portland OR 97209\n"
       "Pages in JavaScript.\n",
       {"JavaScript"},
       {"Operating Room"},
       "Front End Developer"},
      {"a title's code after a city",
       "Jan 2015 \u2013 Dec 2018 Software Engineer, Acme Robotics Inc., Boston, MA\nFirmware in C++.\n",
       {"C++"},
       {},
       "Software Engineer"},
      {"a title's code before a ZIP code",
       "Jan 2015 \u2013 Dec 2018 Senior Accountant, Keystone Foods\n1500 Walnut St, Philadelphia, PA 19103\n"
       "Month-end close in NetSuite.\n",
       {"NetSuite"},
       {},
       "Senior Accountant"},
      {"words in lower case",
       "Jan 2015 \u2013 Dec 2018 Data Analyst, Lakeshore Insurance\nReports in Python or SQL for whoever asked me.\n",
       {"Python", "SQL"},
       {"Operating Room"},
       "Data Analyst"},
      {"season before a year",
       "Fall 2019 \u2013 Spring 2020 Research Assistant\nImage processing in MATLAB.\n",
       {"MATLAB"},
       {"Spring Framework"},
       "Research Assistant"},
      {"written in capitals where they are meant",
       "Jan 2015 \u2013 Dec 2018 Staff Nurse, Providence Hospital, Portland, OR\n"
       "Scrub nurse in the OR for cardiac surgery.\n",
       {"Operating Room"},
       {},
       nullptr},
      {"an abbreviation in capitals",
       "Jan 2015 \u2013 Dec 2018 Data Scientist\nFraud scores from ANN models in Python.\n",
       {"Neural Networks", "Python"},
       {},
       "Data Scientist"},
      {"a title in capitals",
       "Jan 2015 \u2013 Dec 2018 PA, Family Health Clinic, Harrisburg, PA\nUrgent care.\n",
       {},
       {},
       "Physician Assistant"},
      {"the framework's name",
       "Jan 2015 \u2013 Dec 2018 Java Developer\nServices in Spring and Java.\n",
       {"Spring Framework", "Java"},
       {},
       "Java Developer"},
      {"an abbreviation in small letters, an item of a list",
       "Jan 2015 \u2013 Dec 2018 Phlebotomist, Valley Lab\nskills: phlebotomy, hipaa, bls\n",
       {"BLS", "HIPAA"},
       {},
       nullptr},
      {"a name in small letters in a sentence, no item of a list",
       "Jan 2015 \u2013 Dec 2018 Data Scientist\nworked with ann, the lab lead, on pricing in python.\n",
       {"Python"},
       {"Neural Networks"},
       nullptr},
  };
  for (const WordCase& c : cases) {
    ASSERT_EQ(parser_->loadResume(Bstr(std::string(kHead) + c.resume)), S_OK) << LastError();
    std::vector<std::string> names = SkillNames(*parser_.Get());
    for (const std::string& name : c.found) EXPECT_TRUE(Holds(names, name)) << c.label << ": " << name;
    for (const std::string& name : c.notFound) EXPECT_FALSE(Holds(names, name)) << c.label << ": " << name;
    // A null means the case makes no claim about the title. An expected missing title would be
    // written "<null>", the text NewestTitles gives for it.
    if (c.titles) {
      EXPECT_EQ(NewestTitles(*parser_.Get()), c.titles) << c.label;
    }
  }
  // A resume without dates, whose skills come from its whole text: the
  // first name "Ann" is no "ANN".
  ASSERT_EQ(parser_->loadResume(Bstr("Ann Kowalski\nann.kowalski@example.org\nPortland, OR 97205\n\n"
                                     "Data scientist: pricing models in Python and SQL.\n")),
            S_OK)
      << LastError();
  std::vector<std::string> names = SkillNames(*parser_.Get());
  EXPECT_TRUE(Holds(names, "Python"));
  // The text holds both traps at once: "Ann" with one capital, and "OR" before a ZIP code. With no
  // job in the resume, neither can be ruled out by where a job's lines begin.
  EXPECT_FALSE(Holds(names, "Neural Networks"));
  EXPECT_FALSE(Holds(names, "Operating Room"));
}

struct SkillsListCase {
  const char* label;
  // Follows the job and the education block and begins with the skills heading. Group lines such
  // as "Languages" or "Tools" stand between the skills, and the skills after them must still be
  // found.
  const char* after;  // the lines after the one job
  std::vector<std::string> found;
};

// Every skill listed under a skills heading is the candidate's, however the
// list is laid out, when the jobs name none of them: it comes without years
// (length 0, last year 0).
TEST_F(ParsingsDb, SeedTablesTakeEverySkillListedUnderASkillsHeading) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  parser_->setCurrentDate(11, 2024);
  // Ends with a blank line so that whatever is appended starts a section of its own. It stands
  // between the job and the skills in the table of cases, and after the skills or between two
  // skills lists in the two cases below it.
  constexpr const char* kEducation = "EDUCATION\nB.S. Computer Science, Portland State University, 2015\n\n";
  // Expected names are the table's: "Azure" is found as "Microsoft Azure" and "pandas" as
  // "Pandas". Short names such as "R" and "Go" count here because they stand as items under a
  // skills heading.
  const SkillsListCase cases[] = {
      {"one per line under group lines",
       "Skills\nLanguages\nJava\nSQL\nTools\nGit\nDocker\n",
       {"Java", "SQL", "Git", "Docker"}},
      {"one per line under a short group line",
       "Skills\nWeb\nReact\nNode.js\nCloud\nAzure\n",
       {"React", "Node.js", "Microsoft Azure"}},
      {"a skills table, cells one per line",
       "SKILLS\nSQL\nR\nGo\nKotlin\nScala\n",
       {"SQL", "R", "Go", "Kotlin", "Scala"}},
      {"items in lower case", "Skills\npandas\nNumPy\nTableau\n", {"Pandas", "NumPy", "Tableau"}},
      {"inline, with versions",
       "Skills: Tableau, Azure, Python 3.11, Java 17\n",
       {"Tableau", "Microsoft Azure", "Python", "Java"}},
      {"heading that ends in \"skills\"",
       "CERTIFICATIONS AND SKILLS\nBLS, ACLS, IV Therapy, Wound Care\n",
       {"BLS", "ACLS", "IV Therapy", "Wound Care"}},
      {"grouped lines",
       "Core Skills\nPatient care: triage, wound care, IV therapy\nSystems: Epic, Cerner\n",
       {"Triage", "Wound Care", "IV Therapy", "Epic", "Cerner"}},
      {"before the publications",
       "SKILLS\nJava, Kotlin\n\nPUBLICATIONS\nStream joins at scale, 2019.\n",
       {"Java", "Kotlin"}},
      {"in small letters, an abbreviation last", "skills\nphlebotomy, hipaa, epic, bls\n", {"HIPAA", "Epic", "BLS"}},
  };
  // Returns nothing, as ASSERT_EQ needs. A resume that fails to parse ends this one call, and the
  // cases after it still run.
  auto check = [&](const char* label, const std::string& resume, const std::vector<std::string>& found) {
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    std::vector<Skill> skills = Skills(*parser_.Get());
    for (const std::string& name : found) {
      auto skill = std::find_if(skills.begin(), skills.end(), [&](const Skill& s) { return s.name == name; });
      if (skill == skills.end()) {
        // Reported without ending the test, and then skipped: the iterator points past the end and
        // must not be read by the checks below.
        ADD_FAILURE() << label << ": " << name << " not found";
        continue;
      }
      // Exactly zero: a listed skill that no job mentions must not be given the years of the job
      // that stands before the list.
      EXPECT_EQ(skill->length, 0.0) << label << ": " << name;
      EXPECT_EQ(skill->lastYear, 0) << label << ": " << name;
    }
  };
  // The job is kept free of the listed skills. If it named one, that skill would get the job's
  // years, from January 2019 to December 2024, and the checks for zero would fail.
  const std::string job =
      std::string(kHead) + "Jan 2019 \u2013 Present Data Analyst, Acme Corp\nReports for the team.\n\n";
  for (const SkillsListCase& c : cases) check(c.label, job + kEducation + c.after, c.found);
  // If the line "Special Education" were taken for an education heading, the skills section would
  // end there and "Classroom Management" would be lost.
  check("a skill's name that ends in \"Education\" alone on its line, above the education",
        job + "Skills\nLesson Planning\nSpecial Education\nClassroom Management\n\n" + kEducation,
        {"Lesson Planning", "Special Education", "Classroom Management"});
  // The skills of both lists have to come back together, so a second skills heading must add to
  // the first list and not replace it.
  check("a skills heading before the education and one after it",
        job + "TECHNICAL SKILLS\nJava, Kotlin\n\n" + kEducation + "OTHER SKILLS\nPublic speaking, Spanish\n",
        {"Java", "Kotlin", "Public Speaking", "Spanish"});
}

// County and residence state of the candidate's address: Puerto Rico's
// municipios and the Virgin Islands' districts count as counties; a ZIP code
// missing from the lists finds its county through a prefix whose ZIP codes all
// lie in one county (every 200xx is in DC); in the territories, whose lists
// lack the post office boxes, it finds none, and the state comes from the
// phone's area code.
TEST_F(ParsingsDb, SeedTablesPlaceTerritoryAndPrefixZipCodes) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  struct Case {
    const char* label;
    // Placed between the name and the e-mail line, so each case decides alone whether there is an
    // address, a phone or both.
    const char* contact;
    // The text "<null>" stands for no county. It is expected for the post office box, whose ZIP
    // code 00936 finds none, and for the phone alone, where area code 340 still gives the state
    // VI.
    const char* county;
    const char* state;
  } const cases[] = {
      {"San Juan", "Calle Fortaleza 52\nSan Juan, PR 00901\n(787) 555-0110\n", "San Juan", "PR"},
      {"municipio with accents", "Calle Post 12\nMayag\u00fcez, PR 00680\n", "Mayag\u00fcez", "PR"},
      {"St. Thomas", "Charlotte Amalie, St. Thomas, VI 00802\n(340) 555-0112\n", "St. Thomas", "VI"},
      {"St. Croix", "Christiansted, VI 00820\n", "St. Croix", "VI"},
      {"DC ZIP code without a row of its own", "Washington, DC 20046\n", "District of Columbia", "DC"},
      {"San Juan post office box", "PO Box 9023\nSan Juan, PR 00936\n(787) 555-0114\n", "<null>", "PR"},
      {"Virgin Islands phone only", "(340) 555-0115\n", "<null>", "VI"},
  };
  for (const auto& c : cases) {
    std::string resume = std::string("Maria Rivera\n") + c.contact + "maria.rivera@example.com\n";
    ASSERT_EQ(parser_->loadResume(Bstr(resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kCounty), c.county) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kResidenceState), c.state) << c.label;
  }
}

// A whole resume and the name expected from it. A text that names nobody is written with "<null>"
// in both fields, the form in which Variable returns a null.
struct NameCase {
  const char* label;
  const char* resume;
  const char* first;
  const char* last;
};

// The first lines of resumes whose first name the shipped first names lack,
// or whose address holds words that are first names there ("Elvis", "Hi").
// A house number with a street word, a city with its state code and ZIP, or
// a state code after a city is an address, never a name; a word in quotes
// after the first name is a nickname; a name written again in brackets in
// Latin letters is read from them; middle names before the last name are
// passed over (the result has no place for them).
TEST_F(ParsingsDb, SeedTablesTakeTheNameLineNeverTheAddress) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // The expected names also fix how capitals come out: "OLUMIDE ADEBAYO" is returned as "Olumide"
  // and "Adebayo". Words after the name must not become the last name, whether set off by a comma
  // ("Thomas Berg, Ph.D.") or not ("Laura Kim CPA").
  const NameCase cases[] = {
      {"first name not in the table, street of first names",
       "OLUMIDE ADEBAYO\n4100 Elvis Presley Blvd\nMemphis, TN 38116\n(901) 555-0173\nolumide.adebayo@example.com\n",
       "Olumide", "Adebayo"},
      {"nickname in quotes",
       "Margaret \"Peggy\" Fitzgerald\n45 Elm Street\nHartford, CT 06103\n"
       "peggy.fitzgerald@example.com | (860) 555-0129\n",
       "Margaret", "Fitzgerald"},
      {"nickname in curly quotes", "Margaret \u201cPeggy\u201d Fitzgerald\n45 Elm Street\nHartford, CT 06103\n",
       "Margaret", "Fitzgerald"},
      {"name in Chinese with its Latin form in brackets",
       "\u738b\u4f1f (Wei Wang)\n123 Main Street\nSpringfield, IL 62701\nwei.wang@example.com\n(217) 555-0164\n", "Wei",
       "Wang"},
      {"city with a state code that is a first name",
       "Kenji Nakamura\nHonolulu, HI\nkenji.nakamura@example.com\n(808) 555-0112\n", "Kenji", "Nakamura"},
      {"middle name", "Emily Sarah Johnson\n2200 Lake Shore Drive, Chicago, IL 60616\nemily.johnson@example.com\n",
       "Emily", "Johnson"},
      {"name, street and city on one line", "David Brown, 4100 Elvis Presley Blvd, Memphis, TN 38116\n(901) 555-0188\n",
       "David", "Brown"},
      {"initial", "John A. Smith\n123 Main Street\nMenlo Park, CA 94025\n(650) 555-1234\n", "John", "Smith"},
      {"degree after a comma", "Thomas Berg, Ph.D.\nDepartment of Physics\nthomas.berg@example.edu\n", "Thomas",
       "Berg"},
      {"credential in capitals after the name", "Laura Kim CPA\n88 Oak Avenue\nBoston, MA 02108\n", "Laura", "Kim"},
  };
  for (const NameCase& c : cases) {
    ASSERT_EQ(parser_->loadResume(Bstr(c.resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), c.first) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kLastName), c.last) << c.label;
  }
}

// Byte position of character `index` of a UTF-8 text.
std::size_t ByteOfCharacter(const std::string& text, LONG index) {
  std::size_t pos = 0;
  for (LONG characters = 0; pos < text.size(); ++pos) {
    if ((static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) continue;
    if (characters++ == index) break;
  }
  return pos;
}

// The resume text between the offsets (in characters) of each period that is no gap.
std::vector<std::string> PeriodTexts(IParsings& parser, const std::string& resume) {
  SHORT count = 0;
  parser.getPeriodsCount(&count);
  std::vector<std::string> texts;
  for (SHORT i = 0; i < count; ++i) {
    LONG begin = 0, end = 0;
    EXPECT_EQ(parser.getPeriodLong(i, &begin, &end), S_OK);
    std::size_t from = ByteOfCharacter(resume, begin);
    // A gap has both offsets 0 and is left out by this test. The end offset is the position after
    // the last character, and the difference of the two byte positions is the length to cut.
    if (end > begin) texts.push_back(resume.substr(from, ByteOfCharacter(resume, end) - from));
  }
  return texts;
}

// The expected values are the forms the parser returns, "<null>" where the resume has no such
// data. The periods are checked along with them because contact lines between or after jobs must
// neither add a job nor end the list of jobs.
struct ContactCase {
  const char* label;
  const char* resume;
  const char* email;
  const char* phone;
  const char* zip;
  const char* periods;
};

// Contact data under a heading of their own wherever it stands (layouts of
// two columns and web pages print them after the jobs, the education or at
// the end) are read as in the head of the resume; their lines are no job's.
TEST_F(ParsingsDb, SeedTablesReadContactDataUnderTheirHeadingAnywhere) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // A phone written with parentheses comes back as written, while "312.555.0148" comes back as
  // "312-555-0148". In the case with more jobs after the contact data, "Work History" has to open
  // the employment section again. In the last case the digits of "2014-08-01 — 2016-05-01" must
  // not be taken for a phone number.
  const ContactCase cases[] = {
      {"heading alone after the jobs",
       "Priya Raman\nData Engineer\n\nEXPERIENCE\nData Engineer\nLakeshore Payments LLC, Chicago, IL\n"
       "Jan 2020 \u2013 Present\nPipelines in Python and SQL.\n\nCONTACT\npriya.raman@example.com\n(312) 555-0148\n"
       "880 N Lake Shore Dr\nChicago, IL 60611\n\nEDUCATION\nB.S. Computer Science, University of Illinois\n",
       "priya.raman@example.com", "(312) 555-0148", "60611", "2020-01 2024-12 Data Engineer"},
      {"phone and e-mail alone among the jobs, read there from a side column",
       "HIROSHI TANAKA, P.E., S.E.\nSTRUCTURAL ENGINEER\n\nCONTACT\n815 Seneca St, Unit 1204\nSeattle, WA 98101\n\n"
       "PROFESSIONAL EXPERIENCE\nCascadia Structural Partners, PLLC, Seattle, WA\n\n(206) 555-0174\n"
       "hiroshi.tanaka@example.com\n\nSenior Structural Engineer \u2014 Jan 2020 \u2013 Present\n"
       "Engineer of record for mass timber buildings.\n",
       "hiroshi.tanaka@example.com", "(206) 555-0174", "98101", "2020-01 2024-12 Senior Structural Engineer"},
      {"heading with a colon after the skills",
       "Priya Raman\n\nEXPERIENCE\nJan 2018 \u2013 Dec 2019 Data Analyst, Harbor Freight Logistics\n"
       "Reports in Python.\n\nSKILLS\nPython\nTableau\n\nContact Details:\nE-mail: priya.raman@example.com\n"
       "Phone: 312.555.0148\nChicago, Illinois 60611\n",
       "priya.raman@example.com", "312-555-0148", "60611", "2018-01 2019-12 Data Analyst"},
      {"heading in capitals on the line of the data",
       "Priya Raman\n\nEXPERIENCE\nJan 2018 \u2013 Dec 2019 Data Analyst, Harbor Freight Logistics\n"
       "Reports in Python.\nPERSONAL DETAILS priya.raman@example.com (312) 555-0148\n",
       "priya.raman@example.com", "(312) 555-0148", "<null>", "2018-01 2019-12 Data Analyst"},
      {"more jobs after the contact data",
       "Priya Raman\n\nEXPERIENCE\nJan 2020 \u2013 Present Data Engineer, Lakeshore Payments LLC\n"
       "Pipelines in Python.\n\nContact\npriya.raman@example.com\n(312) 555-0148\n\nWork History\n"
       "Jan 2016 \u2013 Dec 2019 Data Analyst, Harbor Freight Logistics\nReports in Tableau.\n",
       "priya.raman@example.com", "(312) 555-0148", "<null>",
       "2020-01 2024-12 Data Engineer; 2016-01 2019-12 Data Analyst"},
      {"dates of the education before it are no phone",
       "Priya Raman\n\nEXPERIENCE\nJan 2020 \u2013 Present Data Engineer, Lakeshore Payments LLC\n"
       "Jan 2016 \u2013 Dec 2019 Data Analyst, Harbor Freight Logistics\n\nEDUCATION\nUniversity of Illinois\n"
       "Master of Science, Statistics\n2014-08-01 \u2014 2016-05-01\n\nContact\nChicago, IL 60611\n(312) 555-0148\n"
       "priya.raman@example.com\n",
       "priya.raman@example.com", "(312) 555-0148", "60611",
       "2020-01 2024-12 Data Engineer; 2016-01 2019-12 Data Analyst"},
  };
  // Set once for all cases: the date stays with the parser from one loadResume to the next.
  parser_->setCurrentDate(11, 2024);
  for (const ContactCase& c : cases) {
    ASSERT_EQ(parser_->loadResume(Bstr(c.resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kEmail), c.email) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kPhone), c.phone) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kZip), c.zip) << c.label;
    EXPECT_EQ(PeriodsOf(*parser_.Get()), c.periods) << c.label;
    // Looks at the text each job covers, because the right e-mail and dates don't prove that the
    // contact lines were kept out of a job. The offsets count characters, and the resumes hold
    // dashes of several bytes, so PeriodTexts has to convert them before cutting.
    for (const std::string& text : PeriodTexts(*parser_.Get(), c.resume))
      EXPECT_EQ(text.find("priya.raman@"), std::string::npos) << c.label << ": a job holds the contact data";
  }
}

// Where a reader finds the name: never in a sentence, a company or a job
// title, whatever first names their words are; on a line of its own where it
// stands, after a web page's navigation lines or below the education (two
// columns), before any later line's words; its capitals as written.
TEST_F(ParsingsDb, SeedTablesFindTheNameWhereAReaderFindsIt) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // Many cases hold a rival that comes earlier or looks more like a name: a known first name in a
  // sentence, a nickname that closes a letter, "Grant" in a later line. Where a name occurs twice,
  // "Aoife FitzGerald" and then in capitals, the mixed capitals win. A last name broken after its
  // hyphen over two lines is joined again, "Nwankwo-" and "Whitaker" to "Nwankwo-Whitaker".
  const NameCase cases[] = {
      {"a sentence is no name",
       "Back-end Java engineer looking for a senior role in a small team.\nengineer.one@example.com\n"
       "(312) 555-0148\n",
       "<null>", "<null>"},
      {"a hospital is no name", "Grace Family Hospital\nStaff Nurse\nnurse.one@example.com\n", "<null>", "<null>"},
      {"a medical center is no name", "Summer Hill Medical Center\nStaff Nurse\nnurse.one@example.com\n", "<null>",
       "<null>"},
      {"a job title is no name", "Junior Business Analyst\nanalyst.one@example.com\n", "<null>", "<null>"},
      {"a company before a sentence on its line is no name",
       "Data analyst with SQL and Python.\n(404) 555-0100\n\nEXPERIENCE\n"
       "Jan 2019 \u2013 Present Data Analyst, Acme Robotics Inc.\nReports in SQL and Python.\n",
       "<null>", "<null>"},
      {"the name line before a job title of first names",
       "Tendai Moyo\nJunior Business Analyst\ntendai.moyo@example.com\n", "Tendai", "Moyo"},
      {"three words, the first not a known first name, before a later line's first name",
       "Tendai Moyo Banda\nData Analyst\nAtlanta, GA\ntendai.banda@example.com\nSUMMARY\n"
       "Analyst at Grant Thornton for six years.\n",
       "Tendai", "Banda"},
      // A page whose side column comes first: the name stands under its
      // lists, above the headline.
      {"under the side column, above a job title",
       "Contact\n1815 Leavenworth St\nOmaha, NE 68102\n(402) 555-0147\nadaeze.okafor@example.com\n\nSkills\n"
       "Rigging\nHydraulics\nMotor Controls\n\nAdaeze Okafor\nElevator Mechanic\n\nWORK HISTORY\n"
       "Elevator Mechanic, Prairie Lift Service, Omaha, NE\n04/2019 \u2013 Present\n",
       "Adaeze", "Okafor"},
      {"under the side column, a double last name wrapped after its hyphen",
       "Contact\n1815 Leavenworth St\nOmaha, NE 68102\n(402) 555-0147\nadaeze.whitaker@example.com\n\nSkills\n"
       "Rigging\nHydraulics\nMotor Controls\n\nAdaeze Nwankwo-\nWhitaker\nElevator Mechanic (QEI)\n\nWORK HISTORY\n"
       "Elevator Mechanic, Prairie Lift Service, Omaha, NE\n04/2019 \u2013 Present\n",
       "Adaeze", "Nwankwo-Whitaker"},
      {"under the side column, the name with its degree after a comma",
       "Contact\n100 Pearl St, Apt 1407\nHartford, CT 06103\n860.555.0148\n\nfarah.siddiqui@example.com\n\nSkills\n"
       "\u2022 Hearing aid fitting\n\u2022 Tinnitus management\n\u2022 Epic\n\nFarah Siddiqui, Au.D.\n\nClinical "
       "Audiologist\n\nExperience\nAudiologist\nConnecticut Hearing & Balance Center, LLC, Hartford, CT\n"
       "Sep 2019 \u2013 Present\n",
       "Farah", "Siddiqui"},
      {"under the side column's schools and languages, the name with its degree",
       "CONTACT\n512 Oberlin Rd\nRaleigh, NC 27601\n919.555.0191\nnomvula.dlamini@example.com\nSKILLS\n"
       "School counseling\nCrisis intervention\nPowerSchool\nEDUCATION\nM.Ed. School Counseling\nNC State "
       "University\n2016\u20132018\nLANGUAGES\nEnglish, isiZulu\nNomvula Dlamini, M.Ed.\nSchool Counselor\n"
       "EXPERIENCE\nSchool Counselor | Wake County Public School System\nAugust 2018 \u2013 Present\n",
       "Nomvula", "Dlamini"},
      {"after a web page's navigation lines",
       "Home\nPortfolio\nWork Experience\nSkills\nTendai Moyo\nData analyst in Harare.\ntendai.moyo@example.com\n\n"
       "Work Experience\nJan 2019 \u2013 Present Data Analyst, Acme Robotics Inc.\n",
       "Tendai", "Moyo"},
      {"after navigation lines that end with the contact heading",
       "About\nWork Experience\nSkills\nEducation\nContact\nChidinma Eze\nchidinma.eze@example.com\n", "Chidinma",
       "Eze"},
      {"below the education in two columns",
       "CONTACT\n4 Elm Street\nTrenton, NJ 08608\namelia.fontaine@example.com\nEDUCATION\nB.A. Economics\n"
       "Rutgers University, 2015\nAmelia Fontaine\nFinancial Analyst\nEXPERIENCE\n"
       "Jan 2016 \u2013 Present Financial Analyst, Garden State Credit Union\n",
       "Amelia", "Fontaine"},
      {"the closing of a letter is no name",
       "Hello,\nPlease find my resume below.\nThanks,\nAmara\n\nAmara Okafor\namara.okafor@example.com\n", "Amara",
       "Okafor"},
      {"mixed capitals kept", "LaToya McKenzie\nlatoya.mckenzie@example.com\n", "LaToya", "McKenzie"},
      {"mixed capitals kept by a name line", "Jean-Luc DuBois\njl.dubois@example.com\n", "Jean-Luc", "DuBois"},
      {"a letter's greeting is no name",
       "Dear Hiring Committee,\n\nI am writing to apply for the grade 8 science position for the next\n"
       "school year. I have taught grade 7 and 8 science in Providence since the fall\n"
       "of 2019 and would love to bring my lab-first approach to your school.\n\nKind regards,\n"
       "Aoife FitzGerald\n\nRESUME - AOIFE FITZGERALD\n",
       "Aoife", "FitzGerald"},
      {"a greeting of the reader's name is no name",
       "Hi Jordan,\n\nThanks for the call on Tuesday. As promised, my resume is in the body of this\n"
       "mail since our system strips attachments. I'm most interested in the\nenterprise role.\n\nBest,\nSid\n\n"
       "Siddharth (Sid) Iyer\nSenior Account Executive\n",
       "Siddharth", "Iyer"},
      {"an apostrophe in a first name", "D'Angelo Russo\nWarehouse Lead\ndangelo.russo@example.com\n", "D'Angelo",
       "Russo"},
      {"capitals after a hyphen as written", "Jae-won Park\njaewon.park@example.com\n", "Jae-won", "Park"},
      {"a name particle as written", "Lucia Del Valle\nlucia.delvalle@example.com\n", "Lucia", "Del Valle"},
      {"a name in capitals", "LUCIA DEL VALLE\nlucia.delvalle@example.com\n", "Lucia", "Del Valle"},
  };
  for (const NameCase& c : cases) {
    ASSERT_EQ(parser_->loadResume(Bstr(c.resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), c.first) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kLastName), c.last) << c.label;
  }
}

struct SenderCase {
  const char* label;
  const char* sender;  // display name of the From field
  const char* resume;
  const char* first;
  const char* last;
};

// A mailed resume whose text names nobody is named by its sender's display
// name, rather than by words of its text; a name in the text wins.
TEST_F(ParsingsDb, SeedTablesNameAMailedResumeByItsSender) {
  ASSERT_EQ(parser_->loadTables(), S_OK) << LastError();
  // A second interface of the same object, so the name set through it is the one the next
  // parser_->loadResume uses. The ComPtr holds a reference of its own.
  ComPtr<IParsingsSender> sender = QueryTo<IParsingsSender>(parser_.Get());
  ASSERT_TRUE(sender);
  // Has to outlive the cases, which keep pointers into it from c_str(), and must not be changed
  // while they are in use. It deliberately holds capitalised words such as "Data Warehouse
  // Reporting" that could pass for a name.
  const std::string nameless =
      "Please consider me for the analyst role.\nData Warehouse Reporting\n(312) 555-0148\n\nEXPERIENCE\n"
      "Jan 2019 \u2013 Present Data Analyst, Acme Robotics Inc.\nReports in SQL and Python.\n";
  const SenderCase cases[] = {
      {"the text names nobody", "Tendai Moyo", nameless.c_str(), "Tendai", "Moyo"},
      {"last name first", "Moyo, Tendai", nameless.c_str(), "Tendai", "Moyo"},
      {"in small letters", "tendai moyo", nameless.c_str(), "Tendai", "Moyo"},
      {"mixed capitals kept", "LaToya McKenzie", nameless.c_str(), "LaToya", "McKenzie"},
      {"no display name", "", nameless.c_str(), "<null>", "<null>"},
      {"a team is no name", "Careers Team", nameless.c_str(), "<null>", "<null>"},
      {"the text's name wins", "Recruiting Desk", "Amara Okafor\namara.okafor@example.com\n", "Amara", "Okafor"},
  };
  for (const SenderCase& c : cases) {
    // Set before each parse, since a sender's name serves one resume. The case with an empty name
    // shows that an empty text counts as no sender and gives a null name.
    ASSERT_EQ(sender->setSenderName(Bstr(c.sender)), S_OK);
    ASSERT_EQ(parser_->loadResume(Bstr(c.resume)), S_OK) << LastError();
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), c.first) << c.label;
    EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kLastName), c.last) << c.label;
  }
  // The sender names the next resume only.
  ASSERT_EQ(sender->setSenderName(Bstr("Tendai Moyo")), S_OK);
  ASSERT_EQ(parser_->loadResume(Bstr(nameless)), S_OK) << LastError();
  // The first of the two parses uses up the sender's name; this one has the same text and no
  // sender left. Without that a mailbox of nameless resumes would all get the name of the first
  // sender.
  ASSERT_EQ(parser_->loadResume(Bstr(nameless)), S_OK) << LastError();
  EXPECT_EQ(Variable(*parser_.Get(), parsing_variable::kFirstName), "<null>");
}

// Parsers of their own on several threads at once, loading and parsing.
TEST_F(ParsingsDb, ParsersOnSeveralThreads) {
  // The rows are replaced and the library is registered before any thread starts, so the threads
  // do nothing but read the tables.
  UseHandMadeTables();
  std::string text = Resume("01_chronological.txt");
  constexpr int kThreads = 3;
  // Sized in advance, with one element for each thread: no thread makes the vector move its
  // storage, and no two write the same element, so no lock is needed.
  std::vector<std::string> emails(kThreads);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop changes t while the threads run; the rest is
  // captured by reference and stays alive until after the joins.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // COM is set up for each thread separately, so the test's own thread can't do it for these.
      // Each call needs its CoUninitialize on the same thread.
      CoInitialize();
      {
        // The inner block ends the parser's life before CoUninitialize runs; releasing a COM
        // object after that call would be too late.
        ComPtr<IParsings> parser;
        // Failures are tested with SUCCEEDED rather than an ASSERT, which would leave the lambda
        // and skip CoUninitialize. A thread that fails to create, load or parse leaves its element
        // empty, and the comparison at the end reports it.
        if (SUCCEEDED(CreateInstance(CLSID_ParsingsObj, &parser)) && SUCCEEDED(parser->loadTables()))
          for (int round = 0; round < 3; ++round)
            if (SUCCEEDED(parser->loadResume(Bstr(text))))
              emails[static_cast<std::size_t>(t)] = Variable(*parser.Get(), parsing_variable::kEmail);
      }
      CoUninitialize();
    });
  // All threads must have ended before the results are read, and before text and emails, which
  // they use by reference, go out of scope.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& email : emails) EXPECT_EQ(email, "john.smith@example.com");
}

}  // namespace
