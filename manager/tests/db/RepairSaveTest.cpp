// Saving a repaired candidate and parsing it again, on real data objects
// stored in a test database: which values a save writes and which bits it
// sets, what a reparse keeps, and that saving again replaces the parsed
// periods and skills instead of adding them a second time.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "com/CollectionItem.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "manager/controls/RecordValue.h"
#include "manager/repair/RepairFields.h"
#include "manager/repair/RepairReparse.h"
#include "manager/repair/RepairSave.h"

namespace {

using namespace repair;

template <class T>
ComPtr<T> Create(const CLSID& clsid) {
  ComPtr<T> object;
  EXPECT_EQ(CreateInstance(clsid, &object), S_OK);
  return object;
}

// The candidate's properties a save or a reparse may write, as texts.
using Values = std::map<std::string, std::string>;

Values ValuesOf(ICandidate& c) {
  auto number = [](double value) { return std::to_string(value); };
  return {{"FirstName", TextOf(c, &ICandidate::get_FirstName)},
          {"LastName", TextOf(c, &ICandidate::get_LastName)},
          {"ProjectID", number(ValueOf(c, &ICandidate::get_ProjectID))},
          {"Email", TextOf(c, &ICandidate::get_Email)},
          {"Phone", TextOf(c, &ICandidate::get_Phone)},
          {"RState", TextOf(c, &ICandidate::get_RState)},
          {"Location", TextOf(c, &ICandidate::get_Location)},
          {"JobTitle", TextOf(c, &ICandidate::get_JobTitle)},
          {"BlackList", number(ValueOf(c, &ICandidate::get_BlackList))},
          {"EducationLevel", TextOf(c, &ICandidate::get_EducationLevel)},
          {"EducationLocation", number(ValueOf(c, &ICandidate::get_EducationLocation))},
          {"Salary", number(ValueOf(c, &ICandidate::get_Salary))},
          {"TotalExperience", number(ValueOf(c, &ICandidate::get_TotalExperience))},
          {"AverageJobTenure", number(ValueOf(c, &ICandidate::get_AverageJobTenure))},
          {"EmploymentLocation", number(ValueOf(c, &ICandidate::get_EmploymentLocation))},
          {"BeginOffset", number(ValueOf(c, &ICandidate::get_BeginOffset))},
          {"EndOffset", number(ValueOf(c, &ICandidate::get_EndOffset))},
          {"EducationSubject", TextOf(c, &ICandidate::get_EducationSubject)},
          {"EmploymentStates", TextOf(c, &ICandidate::get_EmploymentStates)},
          {"Consultant", number(ValueOf(c, &ICandidate::get_Consultant))}};
}

// A candidate as the parser left it, before the recruiter's repairs.
void FillAsParsed(ICandidate& c) {
  c.put_FirstName(Bstr("Jon"));
  c.put_LastName(Bstr("Smyth"));
  c.put_ProjectID(7);  // a project the user's list does not hold
  c.put_Email(Bstr("jon@old.example"));
  c.put_Phone(Bstr("555-0000"));
  c.put_RState(Bstr("TX"));
  c.put_Location(Bstr("Austin"));
  c.put_JobTitle(Bstr("Clerk"));
  c.put_BlackList(0);
  c.put_EducationLevel(Bstr("Bachelor"));
  c.put_EducationLocation(1);
  c.put_Salary(40000);
  c.put_TotalExperience(3);
  c.put_AverageJobTenure(1.5);
  c.put_EmploymentLocation(1);
  c.put_BeginOffset(10);
  c.put_EndOffset(20);
}

// What the grid holds after the recruiter changed every row.
RepairGridValues EditedGrid() {
  RepairGridValues v;
  v.firstName = "John";
  v.lastName = "Smith";
  v.project = "Any projects";
  v.email = "john@new.example";
  v.phone = "555-1234";
  v.state = "CA";
  v.location = "";
  v.jobTitle = "Developer";
  v.blackList = true;
  v.educationLevel = "Master";
  v.educationLocation = "US/Foreign";
  v.salary = 85000;
  v.totalExperience = 7.5;
  v.jobTenure = 2.25;
  v.workStatus = "H-1";
  v.beginOffset = 30;
  v.endOffset = 95;
  return v;
}

class RepairSaveTest : public ::testing::Test {
 protected:
  FlowTestEnvironment world_;
};

// Each kind of edit writes its own properties, and only those, and sets its
// bit; the mask keeps the bits it had.
TEST_F(RepairSaveTest, EachEditWritesItsValuesAndBit) {
  struct Case {
    const char* label;
    int field;
    Values written;
    LONG bit;
  };
  const Case cases[] = {
      {"first name", kFirstName, {{"FirstName", "John"}}, 0x1},
      {"last name", kLastName, {{"LastName", "Smith"}}, 0x2},
      {"project to any", kProject, {{"ProjectID", "-1.000000"}}, 0x8000},
      {"e-mail", kEmail, {{"Email", "john@new.example"}}, 0x4},
      {"phone", kPhone, {{"Phone", "555-1234"}}, 0x8},
      {"location", kLocation, {{"RState", "CA"}, {"Location", ""}}, 0x10},
      {"job title", kJobTitle, {{"JobTitle", "Developer"}}, 0x1000},
      {"blacklist", kBlackList, {{"BlackList", "1.000000"}}, 0x2000},
      {"degree", kEducationLevel, {{"EducationLevel", "Master"}}, 0x20},
      {"education location", kEducationLocation, {{"EducationLocation", "3.000000"}}, 0x40},
      {"salary", kSalary, {{"Salary", "85000.000000"}}, 0x80},
      {"experience", kTotalExperience, {{"TotalExperience", "7.500000"}}, 0x400},
      {"tenure", kJobTenure, {{"AverageJobTenure", "2.250000"}}, 0x800},
      {"work status", kEmploymentLocation, {{"EmploymentLocation", "6.000000"}}, 0x100},
      {"education passage", kEducation, {{"BeginOffset", "30.000000"}, {"EndOffset", "95.000000"}}, 0x200},
  };
  for (const Case& c : cases) {
    auto candidate = Create<ICandidate>(CLSID_CandidateObj);
    FillAsParsed(*candidate.Get());
    candidate->put_Manual(0x4000);
    Values expected = ValuesOf(*candidate.Get());
    for (const auto& [name, value] : c.written) expected[name] = value;

    RepairGridValues grid = EditedGrid();
    grid.changed = {c.field};
    CRepairSave::WriteChanged(*candidate.Get(), grid,
                              [](const QString& name) { return name == "Any projects" ? -1 : 3; });
    EXPECT_EQ(ValuesOf(*candidate.Get()), expected) << c.label;
    EXPECT_EQ(ValueOf(*candidate.Get(), &ICandidate::get_Manual), 0x4000 | c.bit) << c.label;
  }
}

// Nothing edited: nothing written, the project stays even when the user's
// list does not hold it; a negative mask counts as 0; bits only grow.
TEST_F(RepairSaveTest, MaskAfterSave) {
  struct Case {
    const char* label;
    LONG mask;
    std::set<int> changed;
    LONG after;
  };
  const Case cases[] = {
      {"nothing edited", 0, {}, 0},
      {"negative mask", -1, {kFirstName}, 0x1},
      {"old bits stay", 0x4001, {kSalary, kPhone}, 0x4089},
      {"every row", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0xBFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(CRepairSave::MaskAfter(c.mask, c.changed), c.after) << c.label;

  auto candidate = Create<ICandidate>(CLSID_CandidateObj);
  FillAsParsed(*candidate.Get());
  const Values before = ValuesOf(*candidate.Get());
  bool asked = false;
  CRepairSave::WriteChanged(*candidate.Get(), EditedGrid(), [&asked](const QString&) {
    asked = true;
    return -1;
  });
  EXPECT_EQ(ValuesOf(*candidate.Get()), before);
  EXPECT_FALSE(asked);
  EXPECT_EQ(ValueOf(*candidate.Get(), &ICandidate::get_ProjectID), 7);
}

// A new candidate goes into the collection once, also when the first save
// failed after adding it; a stored one is edited where it is.
TEST_F(RepairSaveTest, PlaceInCollection) {
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  auto listed = Create<ICandidate>(CLSID_CandidateObj);
  listed->put_Id(40);
  listed->put_Item(0);
  candidates->Add(listed.Get());

  auto fresh = Create<ICandidate>(CLSID_CandidateObj);
  fresh->put_Id(-1);
  EXPECT_EQ(CRepairSave::PlaceInCollection(*candidates.Get(), *fresh.Get()), 1);
  EXPECT_EQ(CRepairSave::PlaceInCollection(*candidates.Get(), *fresh.Get()), 1);
  EXPECT_EQ(ValueOf(*candidates.Get(), &ICandidates::get_Count), 2);
  EXPECT_EQ(ValueOf(*fresh.Get(), &ICandidate::get_New), 1);

  EXPECT_EQ(CRepairSave::PlaceInCollection(*candidates.Get(), *listed.Get()), 0);
  EXPECT_EQ(ValueOf(*listed.Get(), &ICandidate::get_Edit), 1);
  EXPECT_EQ(ValueOf(*listed.Get(), &ICandidate::get_New), 0);
  EXPECT_EQ(ValueOf(*candidates.Get(), &ICandidates::get_Count), 2);
}

ParsedResume Parsed(std::initializer_list<const char*> skills, int periods) {
  ParsedResume p;
  p.email = Bstr("parsed@example.com");
  p.phone = Bstr("555-9999");
  p.rate = Bstr("77000");
  p.firstName = Bstr("Parsed");
  p.lastName = Bstr("Person");
  p.educationLevel = Bstr("PhD");
  p.educationSubject = Bstr("Physics");
  p.county = Bstr("Dallas");
  p.employmentStates = Bstr("TX");
  p.residenceState = Bstr("OK");
  p.contract = 1;
  p.institution = 2;
  p.workAuthorisation = 4;
  p.educationBegin = 100;
  p.educationEnd = 150;
  p.experience = 12;
  p.tenure = 4;
  for (const char* name : skills) p.skills.push_back({Bstr(name), 2.5, 2010, 3});
  for (int i = 0; i < periods; ++i)
    p.periods.push_back({0, static_cast<SHORT>(2000 + 2 * i), 11, static_cast<SHORT>(2001 + 2 * i), Bstr("Engineer"),
                         Bstr("C++"), Bstr("Acme"), 10 * i, 10 * i + 5});
  return p;
}

// A value whose bit is set survives; the others are the parser's; the
// education subject, employment states and contract mark always are.
TEST_F(RepairSaveTest, ReparseKeepsHandSetValues) {
  struct Case {
    const char* label;
    LONG mask;
    Values kept;  // hand-set values that must stay
  };
  const Values parsedValues = {{"FirstName", "Parsed"},
                               {"LastName", "Person"},
                               {"Email", "parsed@example.com"},
                               {"Phone", "555-9999"},
                               {"Salary", "77000.000000"},
                               {"BeginOffset", "100.000000"},
                               {"EndOffset", "150.000000"},
                               {"EducationLevel", "PhD"},
                               {"Location", "Dallas"},
                               {"RState", "OK"},
                               {"EducationLocation", "2.000000"},
                               {"EmploymentLocation", "4.000000"},
                               {"TotalExperience", "12.000000"},
                               {"AverageJobTenure", "4.000000"},
                               {"EducationSubject", "Physics"},
                               {"EmploymentStates", "TX"},
                               {"Consultant", "1.000000"}};
  const Case cases[] = {
      {"nothing by hand", 0, {}},
      {"first name", 0x1, {{"FirstName", "Jon"}}},
      {"salary", 0x80, {{"Salary", "40000.000000"}}},
      {"location", 0x10, {{"Location", "Austin"}, {"RState", "TX"}}},
      {"education passage", 0x200, {{"BeginOffset", "10.000000"}, {"EndOffset", "20.000000"}}},
      {"e-mail and phone", 0xC, {{"Email", "jon@old.example"}, {"Phone", "555-0000"}}},
      {"codes", 0x140, {{"EducationLocation", "1.000000"}, {"EmploymentLocation", "1.000000"}}},
      {"numbers", 0xC00, {{"TotalExperience", "3.000000"}, {"AverageJobTenure", "1.500000"}}},
      {"names and degree", 0x23, {{"FirstName", "Jon"}, {"LastName", "Smyth"}, {"EducationLevel", "Bachelor"}}},
  };
  for (const Case& c : cases) {
    auto candidate = Create<ICandidate>(CLSID_CandidateObj);
    FillAsParsed(*candidate.Get());
    candidate->put_Manual(c.mask);
    Values expected = ValuesOf(*candidate.Get());
    for (const auto& [name, value] : parsedValues) expected[name] = value;
    for (const auto& [name, value] : c.kept) expected[name] = value;
    CRepairReparse::Apply(*candidate.Get(), Parsed({}, 0));
    EXPECT_EQ(ValuesOf(*candidate.Get()), expected) << c.label;
  }
}

TEST_F(RepairSaveTest, ReparseSalaryFromRate) {
  struct Case {
    const char* rate;
    double salary;
  };
  const Case cases[] = {{"5", 0}, {"85000", 85000}, {"k500", 0}, {"", 0}, {"60k", 60}};
  for (const Case& c : cases) {
    auto candidate = Create<ICandidate>(CLSID_CandidateObj);
    ParsedResume parsed = Parsed({}, 0);
    parsed.rate = Bstr(c.rate);
    CRepairReparse::Apply(*candidate.Get(), parsed);
    EXPECT_DOUBLE_EQ(ValueOf(*candidate.Get(), &ICandidate::get_Salary), c.salary) << c.rate;
  }
}

// New only for a candidate without an id: a stored one is updated, never
// stored a second time.
TEST_F(RepairSaveTest, ReparseMarksOnlyUnstoredCandidateNew) {
  auto fresh = Create<ICandidate>(CLSID_CandidateObj);
  fresh->put_Id(-1);
  CRepairReparse::Apply(*fresh.Get(), Parsed({}, 0));
  EXPECT_EQ(ValueOf(*fresh.Get(), &ICandidate::get_New), 1);
  EXPECT_EQ(ValueOf(*fresh.Get(), &ICandidate::get_DelEmployments), 1);

  world_.Sql("INSERT INTO candidate (id, first_name) VALUES (501, 'Stored')");
  auto stored = Create<ICandidate>(CLSID_CandidateObj);
  stored->put_Id(501);
  stored->put_New(0);
  CRepairReparse::Apply(*stored.Get(), Parsed({}, 0));
  EXPECT_EQ(ValueOf(*stored.Get(), &ICandidate::get_New), 0);
}

class RepairStoreTest : public RepairSaveTest {
 protected:
  // Stores the candidate as the repair form does: placed in the collection,
  // then stored with its children.
  void Store(ICandidate& candidate) {
    const LONG index = CRepairSave::PlaceInCollection(*candidates_.Get(), candidate);
    ASSERT_EQ(candidates_->UpdateItem(index), S_OK);
  }
  std::vector<std::string> StoredSkills(LONG id) {
    return world_.Column(
        "SELECT skill || CASE WHEN manual THEN '*' ELSE '' END FROM candidate_skill WHERE "
        "candidate_id = " +
        std::to_string(id) + " ORDER BY lower(skill)");
  }
  std::string PeriodCount(LONG id) {
    return world_.Scalar("SELECT count(*) FROM employment WHERE candidate_id = " + std::to_string(id));
  }
  // A skill the recruiter added in the form: stored at once with Manual 1,
  // through the candidate, as the form stores it.
  void AddHandSkill(ICandidate& candidate, const char* name) {
    auto skills = ChildObjectOf<ICandidateSkills>(candidate, &ICandidate::get_CandidateSkills);
    auto skill = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
    skill->put_New(1);
    skill->put_Skill(Bstr(name));
    skill->put_Manual(1);
    skills->Add(skill.Get());
    ASSERT_EQ(candidates_->UpdateItem(ValueOf(candidate, &ICandidate::get_Item)), S_OK);
  }

  ComPtr<ICandidates> candidates_ = Create<ICandidates>(CLSID_CandidatesObj);
};

// Three saves of a new candidate add it once; every reparse replaces the
// parsed skills and periods; a skill entered by hand stays, and a parsed skill
// of the same name is not added beside it.
TEST_F(RepairStoreTest, ThreeSavesStoreEachSkillAndPeriodOnce) {
  auto candidate = Create<ICandidate>(CLSID_CandidateObj);
  candidate->put_Id(-1);
  candidate->put_Manual(0x4000);
  candidate->put_ResumeText(Bstr("resume"));
  CRepairReparse::Apply(*candidate.Get(), Parsed({"C++", "SQL"}, 2));
  Store(*candidate.Get());
  const LONG id = ValueOf(*candidate.Get(), &ICandidate::get_Id);
  ASSERT_GT(id, 0);
  EXPECT_EQ(StoredSkills(id), (std::vector<std::string>{"C++", "SQL"}));
  EXPECT_EQ(PeriodCount(id), "2");

  AddHandSkill(*candidate.Get(), "Java");
  for (int save = 2; save <= 3; ++save) {
    CRepairReparse::Apply(*candidate.Get(), Parsed({"C++", "java", "Perl"}, 3));
    Store(*candidate.Get());
    EXPECT_EQ(StoredSkills(id), (std::vector<std::string>{"C++", "Java*", "Perl"})) << "save " << save;
    EXPECT_EQ(PeriodCount(id), "3") << "save " << save;
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate"), "1");
  EXPECT_EQ(ValueOf(*candidates_.Get(), &ICandidates::get_Count), 1);
}

// A period the recruiter marked as hand-made outlives the reparse, which
// otherwise drops the stored periods.
TEST_F(RepairStoreTest, HandMadePeriodStays) {
  world_.Sql("INSERT INTO candidate (id, first_name) VALUES (601, 'Ann')");
  world_.Sql("INSERT INTO employment (candidate_id, title, manual) VALUES (601, 'by hand', 1), (601, 'parsed', 0)");
  auto candidate = Create<ICandidate>(CLSID_CandidateObj);
  candidate->put_Id(601);
  candidate->put_Item(0);
  candidates_->Add(candidate.Get());
  CRepairReparse::Apply(*candidate.Get(), Parsed({}, 1));
  Store(*candidate.Get());
  EXPECT_EQ(world_.Column("SELECT title FROM employment WHERE candidate_id = 601 ORDER BY title"),
            (std::vector<std::string>{"Engineer", "by hand"}));
}

}  // namespace
