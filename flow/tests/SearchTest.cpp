// The candidate search on a fixture of candidates: every criterion alone and
// combined returns exactly the expected candidates.

#include <algorithm>
#include <sstream>

#include "FlowTest.h"

namespace {

// Insert writes one candidate_skill row for each of these. The years are stored as given, and
// lastYear is the calendar year the recency criterion is measured against.
struct Skill {
  const char* name;
  double years;
  int lastYear;
};

// The rows of kPeople fill this by position, so the order of the fields is part of the data: a
// field moved or inserted here shifts the values of each row, often without a compile error
// because the neighbours are numbers too.
struct Person {
  int id;
  const char* first;
  const char* last;
  const char* jobTitle;
  const char* state;
  const char* location;
  const char* level;
  const char* subject;
  double experience, tenure, salary;
  // blacklist holds more than yes and no: Bobby has 1 and Carl has 2, and the search for
  // blacklisted candidates expects both. daysAgo is counted back from the moment of the insert.
  int educationLocation, employmentLocation, status, recruter, blacklist, project, daysAgo;
  const char* resume;
  const char* company;
  std::vector<Skill> skills;
};

// Each row differs from its neighbours in few things, so that each criterion
// picks a known set.
const std::vector<Person> kPeople = {
    {1,
     "Ann",
     "Smith",
     "Developer",
     "CA",
     "Los Angeles",
     "TestMaster",
     "Computer Science",
     10,
     3,
     120000,
     1,
     1,
     0,
     0,
     0,
     1,
     1,
     "java spring",
     "Acme Corp",
     {{"TestJava", 8, 2025}, {"TestPostgres", 3, 2024}}},
    {2,
     "Anna",
     "Smithers",
     "Senior Developer",
     "CA",
     "San Diego",
     "TestBachelor",
     "Computer Science",
     5,
     2,
     90000,
     2,
     2,
     0,
     0,
     0,
     1,
     10,
     "java",
     "Globex",
     {{"TestJava", 4, 2020}}},
    {3,
     "Bob",
     "Jones",
     "Manager",
     "TX",
     "Austin",
     "TestPhD",
     "Physics",
     20,
     5,
     150000,
     3,
     3,
     2,
     7,
     0,
     2,
     40,
     "management 100%",
     "Acme Corp",
     {{"TestOracle", 6, 2023}}},
    {4, "Bobby", "Mcjones", "Developer", "TX", "Dallas",          "TBS",     "Mathematics",         2, 1, 60000, 0, 4,
     2, 7,       1,         2,           100,  "c++ under_score", "Initech", {{"TestCpp", 2, 2026}}},
    {5, "Carl", "O'Neil", "Tester", "NY", "New York", "TestHighSchool", "", 1, 1, 40000, 1,
     5, 3,      0,        2,        1,    400,        "selenium",       "", {}},
    {6,
     "Dana",
     "Smith",
     "Developer",
     "WA",
     "Seattle",
     "TestMaster",
     "Physics",
     12,
     4,
     130000,
     1,
     6,
     0,
     9,
     0,
     3,
     2,
     "python",
     "Microsoft",
     {{"TestPython", 12, 2026}, {"TestPostgres", 1, 2010}}},
};

// Lets a recency limit be written as a fixed year. CurrentYear() - 2024 years back reaches to 2024
// whichever later year the test runs in, while a literal number of years would move with the
// calendar.
int CurrentYear() { return DateToParts(DateNow())->year; }

class SearchTest : public ::testing::Test {
 protected:
  // A smaller level_order is the better level, from TestPhD at 10 to TestHighSchool at 50, so
  // "TestMaster or better" means an order of at most 20. TBS is a synonym of TestBachelor and is
  // also the level stored for Bobby. TestPostgres and TestOracle belong to group 9100. TestPython
  // and TestCpp are left out of master_skill, so those are found by the candidate's own skill name
  // alone.
  void SetUp() override {
    world_.Sql(
        "INSERT INTO education_level (id, name, level_order) VALUES (9001, 'TestHighSchool', 50), "
        "(9002, 'TestBachelor', 30), (9003, 'TestMaster', 20), (9004, 'TestPhD', 10);"
        "INSERT INTO education_level_synonym (level_id, name) VALUES (9002, 'TBS');"
        "INSERT INTO master_skill (id, name, group_id) VALUES (9100, 'TestDatabases', 9100), "
        "(9101, 'TestPostgres', 9100), (9102, 'TestOracle', 9100), (9103, 'TestJava', 0)");
    for (const Person& p : kPeople) Insert(p);
  }

  // Builds all the rows of one person as a single batch of SQL. First and last names stand between
  // $$ marks, so the apostrophe in O'Neil needs no escaping. The other texts stand in plain single
  // quotes, and an apostrophe in one of them would end the literal early and break the statement.
  void Insert(const Person& p) {
    std::ostringstream sql;
    // receive_date is worked out on the database's clock, so "received in the last week" keeps its
    // answer on any day: Ann at 1 day and Dana at 2 are inside, Anna at 10 is outside.
    sql << "INSERT INTO candidate (id, first_name, last_name, job_title, r_state, location, education_level, "
           "education_subject, total_experience, average_job_tenure, salary, education_location, employment_location, "
           "status, recruter, blacklist, project_id, receive_date, resume_text) VALUES ("
        << p.id << ", $$" << p.first << "$$, $$" << p.last << "$$, '" << p.jobTitle << "', '" << p.state << "', '"
        << p.location << "', '" << p.level << "', '" << p.subject << "', " << p.experience << ", " << p.tenure << ", "
        << p.salary << ", " << p.educationLocation << ", " << p.employmentLocation << ", " << p.status << ", "
        << p.recruter << ", " << p.blacklist << ", " << p.project << ", localtimestamp - interval '" << p.daysAgo
        << " days', '" << p.resume << "');";
    // An empty company means no employment row at all, not a row with an empty name. Every row
    // that is written has the title 'Engineer', so the title criterion "manager" can find Bob only
    // by something other than his employment.
    if (*p.company)
      sql << "INSERT INTO employment (candidate_id, companies, title) VALUES (" << p.id << ", '" << p.company
          << "', 'Engineer');";
    for (const Skill& s : p.skills)
      sql << "INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES (" << p.id << ", '" << s.name
          << "', " << s.years << ", " << s.lastYear << ");";
    world_.Sql(sql.str());
  }

  // Positional too: {"TestDatabases", 1, 0, 9100} asks for a group, and {"Cobol", 0, 0, 0, 0}
  // needs its fourth value, no group, only to reach the fifth, which turns must-have off.
  struct SkillCriterion {
    const char* name;
    double years;
    double yearsAgo;  // 0: no limit
    LONG groupId = 0;
    LONG mustHave = 1;
  };

  // The defaults ask for nothing, so a case sets only what it tests and the untouched fields leave
  // all six candidates in. Where 0 is a real request the neutral value is -1: recruter 0 asks for
  // candidates without a recruiter, while -1 does not ask.
  struct Criteria {
    LONG project = 0;
    std::string first, last, level, company, locations, states, title, subjects, jobTitle;
    // As the cases use it, accuracy 0 matches the beginning of the name, 1 the whole name and 2
    // any part of it. "jones" with 2 therefore finds both Jones and Mcjones.
    SHORT firstAccuracy = 0, lastAccuracy = 0, jobTitleAccuracy = 0;
    std::string words[4];
    // The logic values, as the cases show them: 0 at least, 1 more than, 2 less than, 3 at most.
    // With 10 years, 0 keeps Ann, who has exactly 10, and 1 drops her. A value of 0 years switches
    // the criterion off whatever its logic is.
    SHORT experience = 0, experienceLogic = -1, average = 0, averageLogic = -1, advance = -1, experienceLocation = -1;
    SHORT period = 0;
    LONG salary = 0;
    SHORT salaryLogic = -1, status = -1;
    LONG recruter = -1;
    SHORT blacklist = 0;
    std::vector<SkillCriterion> skills;
  };

  // A new collection for each search, so no case can see the rows of the one before. The temporary
  // pointer lives until the whole expression ends, which keeps the reference valid during the
  // inner call.
  std::vector<LONG> Search(const Criteria& c) { return Search(c, *Create<ICandidates>(CLSID_CandidatesObj).Get()); }

  // Runs the search on `candidates`; the ids it then holds, sorted.
  std::vector<LONG> Search(const Criteria& c, ICandidates& candidates) {
    // Stays null when no skill is asked for, so Init is also run without any skill collection and
    // not just with an empty one.
    ComPtr<ISofCandidateSkills> skills;
    if (!c.skills.empty()) {
      skills = Create<ISofCandidateSkills>(CLSID_SofCandidateSkillsObj);
      for (const auto& criterion : c.skills) {
        auto skill = Create<ISofCandidateSkill>(CLSID_SofCandidateSkillObj);
        skill->put_Name(Bstr(criterion.name));
        skill->put_Years(criterion.years);
        skill->put_LastYear(criterion.yearsAgo);
        skill->put_MustHave(criterion.mustHave);
        // A criterion is either one skill, looked up by its name, or a group, looked up by its id.
        // A groupId of 0 means a single skill, so no group can have the id 0 here.
        skill->put_Group(criterion.groupId ? 1 : 0);
        skill->put_SkillId(criterion.groupId);
        skills->Add(skill.Get());
      }
    }
    // The arguments go by position and many neighbours share a type, so two swapped ones would
    // still compile. Compare the order with ICandidates::Init whenever either side changes.
    HRESULT hr = candidates.Init(c.project, Bstr(c.first), c.firstAccuracy, Bstr(c.last), c.lastAccuracy, Bstr(c.level),
                                 Bstr(c.words[0]), Bstr(c.words[1]), Bstr(c.words[2]), Bstr(c.words[3]),
                                 Bstr(c.company), Bstr(c.locations), Bstr(c.states), Bstr(c.title), Bstr(c.subjects),
                                 c.experience, c.experienceLogic, c.average, c.averageLogic, c.advance,
                                 c.experienceLocation, c.period, c.salary, c.salaryLogic, c.status, c.recruter,
                                 Bstr(c.jobTitle), c.jobTitleAccuracy, c.blacklist, skills.Get());
    // This has to be EXPECT: googletest's ASSERT macros return without a value and do not compile
    // in a function that returns one. After a failure the function therefore goes on and returns
    // whatever the collection holds.
    EXPECT_EQ(hr, S_OK) << LastError();
    std::vector<LONG> ids;
    for (LONG i = 0; i < CountOf(candidates); ++i)
      ids.push_back(Get<LONG>(*At<ICandidate>(candidates, i).Get(), &ICandidate::get_Id));
    // Sorting makes the comparison one of sets. The order in which the search delivers its rows is
    // checked in the session test, which reads the ids straight from the database.
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // googletest builds a new fixture object for each test, so every test has its own environment
  // and SetUp fills in the six people again. Tests may change the rows without regard to each
  // other.
  FlowTestEnvironment world_;
};

// Each expected list names all the candidates that match, so a case fails both when a criterion
// misses someone and when it lets someone extra through.
TEST_F(SearchTest, EachCriterionSelectsExactlyItsCandidates) {
  using Ids = std::vector<LONG>;
  struct Case {
    const char* label;
    Criteria criteria;
    Ids expected;
  };
  // Starts from the neutral Criteria and applies one change, which lets a whole case stand in a
  // table row although Criteria has too many fields to list.
  auto with = [](auto change) {
    Criteria c;
    change(c);
    return c;
  };
  const Case cases[] = {
      {"nothing asked", Criteria{}, {1, 2, 3, 4, 5, 6}},
      {"project", with([](Criteria& c) { c.project = 2; }), {3, 4}},
      {"first name begins", with([](Criteria& c) { c.first = "ann"; }), {1, 2}},
      {"first name exact", with([](Criteria& c) { c.first = "ANN", c.firstAccuracy = 1; }), {1}},
      {"last name contains", with([](Criteria& c) { c.last = "jones", c.lastAccuracy = 2; }), {3, 4}},
      {"quote in a name", with([](Criteria& c) { c.last = "o'neil", c.lastAccuracy = 1; }), {5}},
      {"job title exact", with([](Criteria& c) { c.jobTitle = "developer", c.jobTitleAccuracy = 1; }), {1, 4, 6}},
      {"job title contains", with([](Criteria& c) { c.jobTitle = "develop", c.jobTitleAccuracy = 2; }), {1, 2, 4, 6}},
      {"keyword", with([](Criteria& c) { c.words[0] = "JAVA"; }), {1, 2}},
      {"two keywords", with([](Criteria& c) { c.words[0] = "java", c.words[3] = "spring"; }), {1}},
      {"percent is a letter", with([](Criteria& c) { c.words[1] = "100%"; }), {3}},
      {"underscore is a letter", with([](Criteria& c) { c.words[2] = "r_s"; }), {4}},
      {"a pattern cannot widen", with([](Criteria& c) { c.words[0] = "%"; }), {3}},
      {"education level or better", with([](Criteria& c) { c.level = "TestMaster"; }), {1, 3, 6}},
      {"education level by synonym", with([](Criteria& c) { c.level = "tbs"; }), {1, 2, 3, 4, 6}},
      {"subjects", with([](Criteria& c) { c.subjects = "physics; mathematics; "; }), {3, 4, 6}},
      {"states", with([](Criteria& c) { c.states = " CA;  tx; "; }), {1, 2, 3, 4}},
      {"locations", with([](Criteria& c) { c.locations = "austin; ; SEATTLE; "; }), {3, 6}},
      {"company", with([](Criteria& c) { c.company = "acme"; }), {1, 3}},
      {"title", with([](Criteria& c) { c.title = "manager"; }), {3}},
      {"experience at least", with([](Criteria& c) { c.experience = 10, c.experienceLogic = 0; }), {1, 3, 6}},
      {"experience more", with([](Criteria& c) { c.experience = 10, c.experienceLogic = 1; }), {3, 6}},
      {"experience less", with([](Criteria& c) { c.experience = 5, c.experienceLogic = 2; }), {4, 5}},
      {"experience at most", with([](Criteria& c) { c.experience = 5, c.experienceLogic = 3; }), {2, 4, 5}},
      {"experience 0 asks nothing",
       with([](Criteria& c) { c.experience = 0, c.experienceLogic = 2; }),
       {1, 2, 3, 4, 5, 6}},
      {"tenure", with([](Criteria& c) { c.average = 4, c.averageLogic = 0; }), {3, 6}},
      {"salary", with([](Criteria& c) { c.salary = 100000, c.salaryLogic = 1; }), {1, 3, 6}},
      {"US education only", with([](Criteria& c) { c.advance = 1; }), {1, 5, 6}},
      {"US or US/foreign education", with([](Criteria& c) { c.advance = 2; }), {1, 3, 5, 6}},
      {"US experience only", with([](Criteria& c) { c.experienceLocation = 1; }), {1, 4, 5, 6}},
      {"received in the last week", with([](Criteria& c) { c.period = 7; }), {1, 6}},
      {"status", with([](Criteria& c) { c.status = 2; }), {3, 4}},
      {"free candidates", with([](Criteria& c) { c.recruter = 0; }), {1, 2, 5}},
      {"recruiter", with([](Criteria& c) { c.recruter = 7; }), {3, 4}},
      {"blacklisted only", with([](Criteria& c) { c.blacklist = 1; }), {4, 5}},
      {"not blacklisted", with([](Criteria& c) { c.blacklist = 2; }), {1, 2, 3, 6}},
      {"skill with years",
       with([](Criteria& c) {
         // Ann has 8 years of TestJava and Anna 4, so 5 separates them. The lower-case name shows
         // that skill names match in any case.
         c.skills = {{"testjava", 5, 0}};
       }),
       {1}},
      {"skill with recency",
       with([](Criteria& c) {
         // Both candidates have enough years here; only the last use differs, 2025 for Ann and
         // 2020 for Anna, and a limit of 3 years leaves Anna out.
         c.skills = {{"TestJava", 1, 3}};
       }),
       {1}},
      {"skill years keep their fraction: 4 years are below 4.9",
       with([](Criteria& c) {
         // If 4.9 were cut to 4 on its way to the database, Anna with exactly 4 years would be
         // found as well.
         c.skills = {{"TestJava", 4.9, 0}};
       }),
       {1}},
      {"skill years met exactly",
       with([](Criteria& c) {
         c.skills = {{"TestJava", 4, 0}};
       }),
       {1, 2}},
      {"two skills",
       with([](Criteria& c) {
         // Anna has only TestJava and Dana only TestPostgres of the two, so a search that joined
         // the skills with "or" would return them too.
         c.skills = {{"TestJava", 1, 0}, {"TestPostgres", 1, 0}};
       }),
       {1}},
      // The skills narrow in the order given here (none is common): the
      // candidates left by the first are checked against the next.
      {"a later skill narrows",
       with([](Criteria& c) {
         c.skills = {{"TestPython", 1, 0}, {"TestPostgres", 1, 0}};
       }),
       {6}},
      {"a later skill keeps its own years",
       with([](Criteria& c) {
         // Dana has 12 years of TestPython but 1 of TestPostgres. She would be found if the second
         // skill were checked with the first one's limit of 1 year, or against the first one's
         // years.
         c.skills = {{"TestPython", 1, 0}, {"TestPostgres", 2, 0}};
       }),
       {}},
      {"a later skill keeps its own recency",
       with([](Criteria& c) {
         // The limit reaches back to 2024, and Dana last used TestPostgres in 2010. Her TestPython
         // use in 2026 must not count for it.
         c.skills = {{"TestPython", 1, 0}, {"TestPostgres", 0, static_cast<double>(CurrentYear() - 2024)}};
       }),
       {}},
      {"a later group is met by any member",
       with([](Criteria& c) {
         // No candidate has a skill called TestDatabases. Dana meets the group through
         // TestPostgres, one of its members, with exactly the 1 year asked for.
         c.skills = {{"TestPython", 1, 0}, {"TestDatabases", 1, 0, 9100}};
       }),
       {6}},
      {"a later group keeps its years",
       with([](Criteria& c) {
         c.skills = {{"TestPython", 1, 0}, {"TestDatabases", 2, 0, 9100}};
       }),
       {}},
      {"a skill nobody has",
       with([](Criteria& c) {
         // Zero years still ask for the skill itself, so the answer is nobody and not everybody.
         c.skills = {{"Cobol", 0, 0}};
       }),
       {}},
      {"not must-have asks nothing",
       with([](Criteria& c) {
         c.skills = {{"Cobol", 0, 0, 0, 0}};
       }),
       {1, 2, 3, 4, 5, 6}},
      {"group: any member",
       with([](Criteria& c) {
         c.skills = {{"TestDatabases", 1, 0, 9100}};
       }),
       {1, 3, 6}},
      {"group with years",
       with([](Criteria& c) {
         // Ann has 3 years of TestPostgres and Bob 6 of TestOracle; Dana's single year, enough in
         // the case before, no longer is.
         c.skills = {{"TestDatabases", 3, 0, 9100}};
       }),
       {1, 3}},
      {"group and skill",
       with(
           [](Criteria& c) {
             c.skills = {{"TestDatabases", 1, 0, 9100}, {"TestPython", 1, 0}};
           }),
       {6}},
      {"combined",
       with(
           [](Criteria& c) {
             // The states leave 1, 2 and 6, the 8 years drop Anna with her 5, and both who remain
             // have TestPostgres. Bob has the years but is in TX.
             c.states = "CA; WA; ", c.experience = 8, c.experienceLogic = 0, c.blacklist = 2;
             c.skills = {{"TestPostgres", 1, 0}};
           }),
       {1, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.criteria), c.expected) << c.label;
}

// Skill years are stored as whole years plus months as hundredths (2.06 is
// 2 years 6 months): a criterion in years asks for its months, a part of a
// month for the whole month.
TEST_F(SearchTest, FractionalSkillYearsAskForTheMonthsTheyMean) {
  // The stored values lie around the edges: none, one, five, six and eleven months over 2 years,
  // then a full 3, then ten and eleven months over 4. A limit wrong by one month adds or drops a
  // holder.
  const struct {
    int id;
    double stored;
  } holders[] = {{11, 2.00}, {12, 2.01}, {13, 2.05}, {14, 2.06}, {15, 2.11}, {16, 3.00}, {17, 4.10}, {18, 4.11}};
  for (const auto& holder : holders) {
    // Carl serves as the pattern because he has no skills and no company, so each copy differs
    // only in its id and its one TestGo row.
    Person person = kPeople[4];
    person.id = holder.id;
    person.skills = {{"TestGo", holder.stored, 0}};
    Insert(person);
  }
  // 0.1 has no exact binary form, so the sum need not be exactly 3. A tiny excess must not be
  // rounded up to 3 years 1 month, which would drop holder 16 with his 3.00.
  double tenthsToThree = 0;
  for (int step = 0; step < 30; ++step) tenthsToThree += 0.1;
  // A criterion is turned into the stored form before comparing: 2.5 gives 0.5 * 12 = 6 months and
  // so 2.06, which holder 14 just meets. 2.04 gives 0.48 of a month, rounded up to 1, and so 2.01,
  // which drops holder 11. Compared as plain numbers, 2.5 would wrongly pass over 14 and 15.
  const struct {
    const char* label;
    double years;
    std::vector<LONG> expected;
  } cases[] = {
      {"2.5 is 2 years 6 months", 2.5, {14, 15, 16, 17, 18}},
      {"4.9 is 4 years 10.8 months, so 11", 4.9, {18}},
      {"0 asks for the skill alone", 0, {11, 12, 13, 14, 15, 16, 17, 18}},
      {"below 0 asks for the skill alone", -1.5, {11, 12, 13, 14, 15, 16, 17, 18}},
      {"whole years", 2.0, {11, 12, 13, 14, 15, 16, 17, 18}},
      {"2.04 is 2 years and a part of a month", 2.04, {12, 13, 14, 15, 16, 17, 18}},
      {"2 years 1 month in twelfths", 2 + 1.0 / 12, {12, 13, 14, 15, 16, 17, 18}},
      {"2.99 is 11.88 months, so 3 years", 2.99, {16, 17, 18}},
      {"3 years added up in tenths", tenthsToThree, {16, 17, 18}},
      {"4 years 11 months met exactly", 4 + 11.0 / 12, {18}},
  };
  for (const auto& c : cases) {
    Criteria criteria;
    criteria.skills = {{"TestGo", c.years, 0}};
    EXPECT_EQ(Search(criteria), c.expected) << c.label;
  }
}

// One collection searched again and again holds only what the last search
// found: nothing after a search finding nothing, never the earlier rows.
// A session makes its skill table when a search first asks for skills: it
// searches before, with and after them, newest received first.
TEST_F(SearchTest, ASessionSearchesBeforeItsFirstRequiredSkillAndAfter) {
  // Calls the database function directly, past the collection and the sorting in Search, so the
  // order of the ids is visible. The text never changes; only the skills held by the session do.
  const std::string ids =
      "SELECT ids FROM msp_SCandidateIds(0, '', 0, '', 0, '', '', '', '', '', '', '', '', '', '', 0, -1, 0, -1, -1, "
      "-1, NULL, 0, -1, -1, -1, '', 0, 0)";
  // Newest first by daysAgo: 1, 2, 10, 40, 100 and 400 days belong to 1, 6, 2, 3, 4 and 5.
  EXPECT_EQ(world_.Scalar(ids), "1,6,2,3,4,5");
  world_.Sql("SELECT msp_ICandidateSkillSTemp('TestPostgres', 1, 0, 0)");
  EXPECT_EQ(world_.Scalar(ids), "1,6");
  // After the session's required skills are removed, the search must be unrestricted again, not
  // left with an empty requirement that nobody meets.
  world_.Sql("SELECT msp_DCandidateSkillSTemp()");
  EXPECT_EQ(world_.Scalar(ids), "1,6,2,3,4,5");
  // Two calls add up: TestPostgres leaves 1 and 6, and 5 years of TestJava leave only Ann.
  world_.Sql(
      "SELECT msp_ICandidateSkillSTemp('TestPostgres', 1, 0, 0); SELECT msp_ICandidateSkillSTemp('TestJava', 5, 0, 0)");
  EXPECT_EQ(world_.Scalar(ids), "1");
}

// "Contains" on the last name compares the stored name in lower case, beyond
// ASCII too, and follows the name as it is changed.
TEST_F(SearchTest, ALastNameContainsSearchFollowsTheStoredNameInAnyCase) {
  Criteria contains;
  contains.lastAccuracy = 2;
  world_.Sql("UPDATE candidate SET last_name = 'ÖZTÜRK' WHERE id = 2");
  contains.last = "ztü";
  EXPECT_EQ(Search(contains), std::vector<LONG>{2});
  contains.last = "ZTÜ";
  EXPECT_EQ(Search(contains), std::vector<LONG>{2});
  // The old name must stop matching at once and the new one must start, so a lower-case copy kept
  // beside the name has to change along with it.
  world_.Sql("UPDATE candidate SET last_name = 'Jonesdóttir' WHERE id = 2");
  contains.last = "ztü";
  EXPECT_EQ(Search(contains), std::vector<LONG>{});
  // The text crosses from the ASCII part of the name into the accented letter, in the opposite
  // case on both sides.
  contains.last = "ESDÓ";
  EXPECT_EQ(Search(contains), std::vector<LONG>{2});
  contains.last = "jones";
  EXPECT_EQ(Search(contains), (std::vector<LONG>{2, 3, 4}));
}

// Names match without regard to accents, as they match without regard to
// case: a name written with or without its accents finds the candidate whose
// stored name has them, and a stored name without accents is found by a name
// written with them.
TEST_F(SearchTest, ANameSearchIgnoresAccentsAsItIgnoresCase) {
  world_.Sql("UPDATE candidate SET first_name = 'José', last_name = 'García-López' WHERE id = 2");
  enum Field { kFirst, kLast };
  // The empty results keep the match from being too loose: "garcia" exact fails because the whole
  // name is García-López, and "garcias" is longer than what is stored. "SMÍTH" finds only 1 and 6
  // because candidate 2, formerly Smithers, has been renamed.
  const struct {
    Field field;
    const char* name;
    SHORT accuracy;
    std::vector<LONG> expected;
  } cases[] = {
      {kLast, "garcia", 0, {2}},   {kLast, "GARCIA", 0, {2}},       {kLast, "garcía", 0, {2}},
      {kLast, "GARCÍA", 0, {2}},   {kLast, "garcia-lopez", 1, {2}}, {kLast, "Garcia-López", 1, {2}},
      {kLast, "garcia", 1, {}},    {kLast, "LOPEZ", 2, {2}},        {kLast, "cia-lóp", 2, {2}},
      {kLast, "garcias", 0, {}},   {kLast, "gárza", 2, {}},         {kLast, "jönes", 1, {3}},
      {kLast, "SMÍTH", 0, {1, 6}}, {kFirst, "jose", 1, {2}},        {kFirst, "JOSE", 0, {2}},
      {kFirst, "josé", 0, {2}},    {kFirst, "OSE", 2, {2}},         {kFirst, "josefa", 0, {}},
      {kFirst, "Ánn", 1, {1}},     {kFirst, "bób", 0, {3, 4}},
  };
  for (const auto& c : cases) {
    Criteria criteria;
    (c.field == kFirst ? criteria.first : criteria.last) = c.name;
    (c.field == kFirst ? criteria.firstAccuracy : criteria.lastAccuracy) = c.accuracy;
    EXPECT_EQ(Search(criteria), c.expected)
        << (c.field == kFirst ? "first name " : "last name ") << c.name << ", accuracy " << c.accuracy;
  }
}

TEST_F(SearchTest, ASearchFindingNothingLeavesAnEmptyCollectionAndReplacesTheLast) {
  struct Step {
    const char* label;
    Criteria criteria;
    std::vector<LONG> expected;
  };
  auto firstName = [](const char* text) {
    Criteria c;
    c.first = text;
    return c;
  };
  Criteria projectTwo;
  projectTwo.project = 2;
  // The order of the steps is the test: an empty result comes after a full one twice, and a later
  // search finds others, so rows left over from any earlier step would show up.
  const Step steps[] = {
      {"finds two", firstName("ann"), {1, 2}},
      {"finds nothing", firstName("nobody"), {}},
      {"finds others", projectTwo, {3, 4}},
      {"finds the first two again", firstName("ann"), {1, 2}},
      {"finds nothing after finding some", firstName("zed"), {}},
  };
  // Created once, outside the loop; a new collection for each step would hide leftovers.
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  for (const auto& step : steps) {
    EXPECT_EQ(Search(step.criteria, *candidates.Get()), step.expected) << step.label;
    EXPECT_EQ(CountOf(*candidates.Get()), static_cast<LONG>(step.expected.size())) << step.label;
  }
}

}  // namespace
