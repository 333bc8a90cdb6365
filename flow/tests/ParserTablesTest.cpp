// The seed data's way into the reference tables, the parser's read-only lists
// loaded from them, and the last-modification dates the tables move.

#include <algorithm>
#include <functional>
#include <map>

#include "LookupTest.h"

namespace {

// Puts a small set of staging rows through kv_load_seed and checks what comes out on three sides:
// the reference tables read by SQL, the read-only list objects filled from them, and the
// modification date kept for each table. Each test that needs data calls LoadSampleSeed first, and
// the last test does without it because it looks at the database as installed. LinesOf loads a
// list object into plain lines, and AsParserReadsIt turns those lines into one text that can be
// compared. The expected texts are worked out from the sample rows, so a change to a row has to be
// carried through the tests that read it.
class ParserTablesTest : public LookupTest {
 protected:
  // Staging rows as the installer's seed files bring them, loaded as the
  // installation loads them.
  void LoadSampleSeed() {
    // The rows below are inserted without column names, so the column order here has to match the
    // order of their values.
    for (const char* staging :
         {"seed_industry (name text)", "seed_skill (industry text, skill_group text, skill text, synonyms text)",
          "seed_title (industry text, title text, synonyms text)",
          "seed_company (industry text, company text, synonyms text)", "seed_country (name text, synonyms text)",
          "seed_first_name (name text, synonyms text)",
          "seed_education_level (name text, level_order int, synonyms text)",
          "seed_education_subject (name text, synonyms text)", "seed_state (code text, name text, area_codes text)",
          "seed_zip (zip text, place text, county text, state_code text)"})
      Sql(std::string("CREATE TABLE ") + staging);
    // Of these four rows two survive: the blank name is dropped and 'finance' falls together with
    // 'Finance'. The third industry the tests expect, Logistics, comes only from the skill row for
    // SAP.
    Sql("INSERT INTO seed_industry VALUES ('Information Technology'), ('Finance'), ('  '), ('finance')");
    // Each row tries one rule of the load. 'javascript' repeats its own skill but for case and ' '
    // is blank, so JavaScript keeps only JS and ECMAScript. 'Programming Languages' names itself
    // as its group and so becomes the group. The two Linux rows differ only in case and merge into
    // one skill with the synonyms of both, GNU/Linux once.
    Sql("INSERT INTO seed_skill VALUES "
        "('Information Technology', 'Programming Languages', 'JavaScript', 'JS|ECMAScript|javascript| '),"
        "('Information Technology', 'Programming Languages', 'Java', NULL),"
        "('Information Technology', 'Programming Languages', 'Programming Languages', 'Languages'),"
        "('Information Technology', '', 'Linux', 'GNU/Linux|GNU/Linux'),"
        "('INFORMATION TECHNOLOGY', '', 'linux', 'Linux OS'),"
        "('Finance', '', 'Excel', 'MS Excel'),"
        "('Logistics', '', 'SAP', NULL)");
    Sql("INSERT INTO seed_title VALUES ('Information Technology', 'Software Engineer', 'SWE|Software Developer'),"
        "('Finance', 'Accountant', NULL)");
    Sql("INSERT INTO seed_company VALUES ('Information Technology', 'International Business Machines', 'IBM'),"
        "('Finance', 'Goldman Sachs', 'GS|Goldman')");
    Sql("INSERT INTO seed_country VALUES ('United States', 'USA|US|United States of America'), ('Germany', NULL)");
    Sql("INSERT INTO seed_first_name VALUES ('Robert', 'Bob|Rob|Bobby'), ('Alice', NULL)");
    Sql("INSERT INTO seed_education_level VALUES ('Doctorate', 9, 'PhD|Ph.D.'), ('High School', 1, 'GED'),"
        "('Bachelor', 5, 'BS|BA')");
    Sql("INSERT INTO seed_education_subject VALUES ('Computer Science', 'CS|Informatics'), ('History', NULL)");
    Sql("INSERT INTO seed_state VALUES ('NY', 'New York', '212|646|917'), ('MA', 'Massachusetts', '617|857'),"
        "('DC', 'District of Columbia', '202')");
    // Two of the six rows are left out: 'ABCDE' is no zip number, and CA is not among the states
    // above. '2134' gets its leading zero back and becomes '02134', and the state code 'ma' still
    // finds MA.
    Sql("INSERT INTO seed_zip VALUES ('10001', 'New York', 'New York County', 'NY'),"
        "('00501', 'Holtsville', 'Suffolk County', 'NY'), ('2134', 'Allston', 'Suffolk County', 'ma'),"
        "('90210', 'Beverly Hills', 'Los Angeles County', 'CA'), ('ABCDE', 'Nowhere', NULL, 'NY'),"
        "('20001', 'Washington', 'District of Columbia', 'DC')");
    Sql("SELECT kv_load_seed()");
  }
};

TEST_F(ParserTablesTest, TheSeedLoadFillsTheReferenceTables) {
  LoadSampleSeed();
  struct Case {
    const char* query;
    const char* expected;
  };
  // Each query folds a whole table into one value, so a missing, extra or wrongly linked row
  // changes the text. In the skill query a group_id of 0 prints '-', a group_id equal to the row's
  // own id prints 'group', and any other prints the group's name; the LEFT JOIN keeps the skills
  // that have no group.
  const Case cases[] = {
      {"SELECT string_agg(name, ',' ORDER BY name) FROM industry", "Finance,Information Technology,Logistics"},
      {"SELECT string_agg(m.name || ':' || CASE m.group_id WHEN 0 THEN '-' WHEN m.id THEN 'group' ELSE g.name END, "
       "',' ORDER BY m.name) FROM master_skill m LEFT JOIN master_skill g ON g.id = m.group_id",
       "Excel:-,Java:Programming Languages,JavaScript:Programming Languages,Linux:-,Programming Languages:group,SAP:-"},
      {"SELECT string_agg(m.name || '=' || s.name, ',' ORDER BY m.name, s.name) "
       "FROM master_skill_synonym s JOIN master_skill m ON m.id = s.skill_id",
       "Excel=MS Excel,JavaScript=ECMAScript,JavaScript=JS,Linux=GNU/Linux,Linux=Linux OS,"
       "Programming Languages=Languages"},
      {"SELECT string_agg(t.name || '=' || s.name, ',' ORDER BY s.name) "
       "FROM title t JOIN title_synonym s ON s.title_id = t.id",
       "Software Engineer=Software Developer,Software Engineer=SWE"},
      {"SELECT string_agg(c.name || ':' || i.name, ',' ORDER BY c.name) FROM company c "
       "JOIN industry i ON i.id = c.industry_id",
       "Goldman Sachs:Finance,International Business Machines:Information Technology"},
      {"SELECT count(*) FROM company_synonym", "3"},
      {"SELECT string_agg(name, ',' ORDER BY lower(name)) FROM country_synonym", "United States of America,US,USA"},
      {"SELECT string_agg(name, ',' ORDER BY name) FROM first_name_synonym", "Bob,Bobby,Rob"},
      {"SELECT string_agg(name || ':' || level_order, ',' ORDER BY level_order DESC) FROM education_level",
       "Doctorate:9,Bachelor:5,High School:1"},
      {"SELECT count(*) FROM education_level_synonym", "5"},
      {"SELECT string_agg(name, ',' ORDER BY name) FROM education_subject_synonym", "CS,Informatics"},
      {"SELECT string_agg(s.short_name || ':' || a.area_code, ',' ORDER BY s.short_name, a.area_code) "
       "FROM area a JOIN state s ON s.id = a.state_id",
       "DC:202,MA:617,MA:857,NY:212,NY:646,NY:917"},
      {"SELECT string_agg(s.short_name || ':' || l.zip_code || ':' || l.name || ':' || l.county, ',' "
       "ORDER BY l.zip_code) FROM location l JOIN state s ON s.id = l.state_id",
       "NY:00501:Holtsville:Suffolk County,MA:02134:Allston:Suffolk County,NY:10001:New York:New York County,"
       "DC:20001:Washington:District of Columbia"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(c.query), c.expected) << c.query;

  Sql("SELECT kv_load_seed()");  // loading again adds nothing
  // 6 skills, 6 skill synonyms, 4 locations and 6 area codes make 22, the same rows the cases
  // above list after the first load.
  EXPECT_EQ(Scalar("SELECT (SELECT count(*) FROM master_skill) + (SELECT count(*) FROM master_skill_synonym) + "
                   "(SELECT count(*) FROM location) + (SELECT count(*) FROM area)"),
            "22");
}

// One row of a parser list: its Id, SubId and Name.
struct Line {
  LONG id;
  // 0 marks a main entry; in a synonym it is the Id of the main entry the synonym belongs to.
  LONG subId;
  std::string name;
};

// Works for each list class that has Init and rows with Item, SubId and Name. The checks on Init
// are EXPECT and not ASSERT because an ASSERT returns without a value, which a function with a
// result cannot do.
template <class List, class Row>
std::vector<Line> LinesOf(const CLSID& clsid) {
  auto list = Create<List>(clsid);
  EXPECT_EQ(list->Init(), S_OK) << LastError();
  // If this second load appended, AsParserReadsIt would show synonyms twice, as in "Excel[MS
  // Excel,MS Excel]", because it merges main entries by name but not synonyms.
  EXPECT_EQ(list->Init(), S_OK);  // a reload replaces
  std::vector<Line> lines;
  for (LONG i = 0; i < CountOf(*list.Get()); ++i) {
    auto row = At<Row>(*list.Get(), i);
    EXPECT_EQ(Get<LONG>(*row.Get(), &Row::get_Item), i);
    lines.push_back({IdOf(*row.Get()), Get<LONG>(*row.Get(), &Row::get_SubId), Text(*row.Get(), &Row::get_Name)});
  }
  return lines;
}

// The list as the parser reads it: each main entry with its synonyms, each
// synonym linked to the first row whose Id is its SubId, which must be a
// main entry: "Robert[Bob,Bobby,Rob]".
std::string AsParserReadsIt(const std::vector<Line>& lines) {
  // The map orders the entries by name, so the text does not depend on the order of the list. The
  // order is by bytes, capitals before small letters, which is why the expected texts have "USA"
  // before "United States of America".
  std::map<std::string, std::vector<std::string>> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].subId == 0) {
      // Naming the key is enough to create the entry, so a name without synonyms still appears, as
      // "Alice[]".
      entries[lines[i].name];
      continue;
    }
    std::size_t main = 0;
    while (main < lines.size() && lines[main].id != lines[i].subId) ++main;
    // When no Id matches, main ends at lines.size(), which is above i, so this one test catches
    // both a missing main entry and one that comes too late. It also has to stand first, because
    // it keeps lines[main] from being read past the end.
    if (main >= i || lines[main].subId != 0) {
      ADD_FAILURE() << lines[i].name << " has no main entry before it";
      continue;
    }
    entries[lines[main].name].push_back(lines[i].name);
  }
  std::string text;
  for (auto& [name, synonyms] : entries) {
    std::sort(synonyms.begin(), synonyms.end());
    text += (text.empty() ? "" : " ") + name + "[";
    for (std::size_t i = 0; i < synonyms.size(); ++i) text += (i ? "," : "") + synonyms[i];
    text += "]";
  }
  return text;
}

TEST_F(ParserTablesTest, EachListGivesMainEntriesAndSynonymsPointingAtThem) {
  LoadSampleSeed();
  struct Case {
    const char* label;
    // Hides the different interface types of the lists behind one signature, so that a single loop
    // can run them. The load happens when the loop calls it.
    std::function<std::vector<Line>()> load;
    const char* read;
  };
  const Case cases[] = {
      {"companies", [] { return LinesOf<IServerCompanys, IServerCompany>(CLSID_ServerCompanysObj); },
       "Goldman Sachs[GS,Goldman] International Business Machines[IBM]"},
      {"countries", [] { return LinesOf<IServerCountrys, IServerCountry>(CLSID_ServerCountrysObj); },
       "Germany[] United States[US,USA,United States of America]"},
      {"education levels", [] { return LinesOf<IServerEducations, IServerEducation>(CLSID_ServerEducationsObj); },
       "Bachelor[BA,BS] Doctorate[Ph.D.,PhD] High School[GED]"},
      {"education subjects", [] { return LinesOf<IServerEduSubjects, IServerEduSubject>(CLSID_ServerEduSubjectsObj); },
       "Computer Science[CS,Informatics] History[]"},
      {"skills", [] { return LinesOf<IServerMasterSkills, IServerMasterSkill>(CLSID_ServerMasterSkillsObj); },
       "Excel[MS Excel] Java[] JavaScript[ECMAScript,JS] Linux[GNU/Linux,Linux OS] "
       "Programming Languages[Languages] SAP[]"},
      {"first names", [] { return LinesOf<IServerNames, IServerName>(CLSID_ServerNamesObj); },
       "Alice[] Robert[Bob,Bobby,Rob]"},
      {"titles", [] { return LinesOf<IServerTitles, IServerTitle>(CLSID_ServerTitlesObj); },
       "Accountant[] Software Engineer[SWE,Software Developer]"},
  };
  for (const Case& c : cases) EXPECT_EQ(AsParserReadsIt(c.load()), c.read) << c.label;
}

TEST_F(ParserTablesTest, ListRowsCarryTheirIndustryAndRank) {
  LoadSampleSeed();
  // Kept as text, the form Scalar gives, so the row's number is converted to text for the
  // comparison below.
  std::string finance = Scalar("SELECT id FROM industry WHERE name = 'Finance'");
  auto companies = Create<IServerCompanys>(CLSID_ServerCompanysObj);
  ASSERT_EQ(companies->Init(), S_OK);
  for (LONG i = 0; i < CountOf(*companies.Get()); ++i) {
    auto row = At<IServerCompany>(*companies.Get(), i);
    std::string name = Text(*row.Get(), &IServerCompany::get_Name);
    bool inFinance = name == "Goldman Sachs" || name == "GS" || name == "Goldman";
    // Compares two yes-or-no answers, so it fails both when a Finance name has another industry
    // and when a name such as IBM has Finance. The synonyms GS and Goldman must carry the industry
    // of their company.
    EXPECT_EQ(std::to_string(Get<LONG>(*row.Get(), &IServerCompany::get_IndustryId)) == finance, inFinance) << name;
  }
  auto levels = Create<IServerEducations>(CLSID_ServerEducationsObj);
  ASSERT_EQ(levels->Init(), S_OK);
  std::map<std::string, LONG> ranks;
  for (LONG i = 0; i < CountOf(*levels.Get()); ++i) {
    auto row = At<IServerEducation>(*levels.Get(), i);
    ranks[Text(*row.Get(), &IServerEducation::get_Name)] = Get<LONG>(*row.Get(), &IServerEducation::get_Level);
  }
  // PhD and GED are synonyms and take the level of their main entry, 9 from Doctorate and 1 from
  // High School. A name missing from the list would give 0 here and fail.
  EXPECT_EQ(ranks["PhD"], 9);
  EXPECT_EQ(ranks["GED"], 1);
  EXPECT_EQ(ranks["Bachelor"], 5);

  auto skills = Create<IServerMasterSkills>(CLSID_ServerMasterSkillsObj);
  ASSERT_EQ(skills->Init(), S_OK);
  auto skill = At<IServerMasterSkill>(*skills.Get(), 0);
  EXPECT_EQ(
      Get<LONG>(*skill.Get(), &IServerMasterSkill::get_Select) + Get<LONG>(*skill.Get(), &IServerMasterSkill::get_Must),
      0);
  EXPECT_EQ(Get<double>(*skill.Get(), &IServerMasterSkill::get_Exp) +
                Get<double>(*skill.Get(), &IServerMasterSkill::get_Last),
            0.0);
}

TEST_F(ParserTablesTest, TheSearchFormListsSkillsGroupsMembersAndSubjects) {
  LoadSampleSeed();
  LONG industry = std::stoi(Scalar("SELECT id FROM industry WHERE name = 'Information Technology'"));
  LONG group = std::stoi(Scalar("SELECT id FROM master_skill WHERE name = 'Programming Languages'"));
  // The cases all load this one object, so each load has to replace what the one before it left.
  auto skills = Create<IServerMasterSkills>(CLSID_ServerMasterSkillsObj);
  struct Case {
    const char* label;
    std::function<HRESULT()> load;
    const char* names;
  };
  // With 0 as its second argument InitLine gives the industry's skills, with 1 or -1 only the
  // groups. The order is not purely alphabetical: the group Programming Languages stands before
  // Java. An id that matches nothing, such as group + 1, gives an empty list and still S_OK.
  const Case cases[] = {
      // A skill stands once, whatever its synonyms.
      {"skills", [&] { return skills->InitLine(industry, 0); }, "Programming Languages Java JavaScript Linux"},
      {"groups", [&] { return skills->InitLine(industry, 1); }, "Programming Languages"},
      {"groups, any regime", [&] { return skills->InitLine(industry, -1); }, "Programming Languages"},
      {"members", [&] { return skills->InitGroup(group); }, "Java JavaScript"},
      {"a skill is no group", [&] { return skills->InitGroup(group + 1); }, ""},
      {"another industry", [&] { return skills->InitLine(industry + 100, 0); }, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.load(), S_OK) << c.label << ": " << LastError();
    EXPECT_EQ(Contents<IServerMasterSkill>(*skills.Get()), c.names) << c.label;
  }
  ASSERT_EQ(skills->InitLine(industry, 1), S_OK);
  auto entry = At<IServerMasterSkill>(*skills.Get(), 0);
  EXPECT_EQ(Get<LONG>(*entry.Get(), &IServerMasterSkill::get_GroupId), group);
  EXPECT_EQ(Get<LONG>(*entry.Get(), &IServerMasterSkill::get_IndustryId), industry);
  ASSERT_EQ(skills->InitLine(industry + 100, 1), S_OK);  // the industry asked for, whatever the rows say
  ASSERT_EQ(skills->InitGroup(group), S_OK);
  // The InitLine call just before asked for industry + 100, yet the member loaded by its group
  // must show the industry it really belongs to.
  EXPECT_EQ(Get<LONG>(*At<IServerMasterSkill>(*skills.Get(), 0).Get(), &IServerMasterSkill::get_IndustryId), industry);

  auto subjects = Create<IServerEduSubjects>(CLSID_ServerEduSubjectsObj);
  ASSERT_EQ(subjects->InitLineUdf(), S_OK) << LastError();
  // Unlike the skills, a subject comes once for each synonym: twice for Computer Science, with CS
  // and Informatics. History has none and still comes once.
  EXPECT_EQ(Contents<IServerEduSubject>(*subjects.Get()), "Computer Science Computer Science History");
}

TEST_F(ParserTablesTest, EachTableMovesItsLastModificationDate) {
  LoadSampleSeed();
  std::string state = Scalar("SELECT id FROM state WHERE short_name = 'NY'");
  struct Case {
    int table;
    std::string change;
  };
  // A main table and its synonym table share one number, as do state and area. The changes add up
  // over the loop, so a new case must name rows that the earlier ones left: after the GS Group
  // case, for example, no company is called Goldman Sachs.
  const Case cases[] = {
      {1, "UPDATE master_skill SET name = name || '!' WHERE name = 'SAP'"},
      {1, "DELETE FROM master_skill_synonym WHERE name = 'JS'"},
      {2, "INSERT INTO country (name) VALUES ('France')"},
      {2, "UPDATE country_synonym SET name = 'U.S.' WHERE name = 'US'"},
      {3, "DELETE FROM title WHERE name = 'Accountant'"},
      {3, "DELETE FROM title_synonym WHERE name = 'SWE'"},
      {4, "UPDATE company SET name = 'GS Group' WHERE name = 'Goldman Sachs'"},
      {4, "DELETE FROM company_synonym WHERE name = 'IBM'"},
      {5, "INSERT INTO education_subject (name) VALUES ('Law')"},
      {5, "DELETE FROM education_subject_synonym WHERE name = 'CS'"},
      {6, "UPDATE education_level SET level_order = 10 WHERE name = 'Doctorate'"},
      {6, "DELETE FROM education_level_synonym WHERE name = 'GED'"},
      {7, "INSERT INTO location (state_id, name, zip_code) VALUES (" + state + ", 'Albany', '12201')"},
      {8, "UPDATE state SET full_name = 'New York State' WHERE short_name = 'NY'"},
      {8, "DELETE FROM area WHERE area_code = '917'"},
      {13, "INSERT INTO first_name (name) VALUES ('Zoe')"},
      {13, "DELETE FROM first_name_synonym WHERE name = 'Bob'"},
  };
  // Dates come back to the second: each change starts from dates long past.
  auto lastModi = Create<ILastModi>(CLSID_LastModiObj);
  const DATE past = 36526.0;  // 2000-01-01
  for (const Case& c : cases) {
    // Sets every date back, so that a move made by the case before cannot be taken for one made by
    // this change.
    Sql("UPDATE last_modify SET modified = '2000-01-01'");
    Sql(c.change);
    for (int table : {1, 2, 3, 4, 5, 6, 7, 8, 13}) {
      DATE date = 0;
      ASSERT_EQ(lastModi->GetLastModi(table, 0, &date), S_OK);
      // Checks both directions: the changed table's date has to move, and the other dates must
      // still be exactly the one set above.
      if (table == c.table)
        EXPECT_GT(date, past) << c.change;
      else
        EXPECT_EQ(date, past) << c.change << " moved " << table;
    }
  }
}

TEST_F(ParserTablesTest, TheInstallationLeavesNoStagingTables) {
  // The doubled backslash reaches PostgreSQL as one, which makes LIKE take the underscore
  // literally; without it the underscore would match any character.
  EXPECT_EQ(Scalar("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'seed\\_%'"), "0");
  EXPECT_EQ(Scalar("SELECT count(*) FROM pg_proc WHERE proname = 'kv_load_seed'"), "1");
}

}  // namespace
