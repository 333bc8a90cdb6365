// Every reference table with synonyms follows the companies' pattern; each
// has particulars of its own: industries, ranks, skill groups, failure codes.

#include "LookupTest.h"

namespace {

// Runs the same tests over seven reference tables and then tests what is particular to education
// levels, countries, first names, industries and skill groups. Table and the structs derived from
// it hide the differences between the interfaces, so one test body can create records, add them to
// a list, save them and compare a fresh load as text. The helpers come from LookupTest. In the
// text made by Flags the first digit is New, the second Edit and the last ChanchedChild. Records
// are loaded and saved under this industry unless a test sets another.
constexpr LONG kIndustry = 4;

// What a test needs to know of one table: its interfaces and classes, the
// records' synonym getter and the tables behind it. A table kept by industry
// loads and saves kIndustry; master skills save one record with UpdateOne.
template <class ListI, class RecordI, class SynonymsI, class SynonymI, const CLSID& kListId, const CLSID& kRecordId,
          const CLSID& kSynonymId, auto kGetter>
struct Table {
  using List = ListI;
  using Record = RecordI;
  using Synonyms = SynonymsI;
  using Synonym = SynonymI;
  static constexpr const CLSID& kList = kListId;
  static constexpr const CLSID& kRecord = kRecordId;
  static constexpr const CLSID& kSynonym = kSynonymId;
  // A pointer to the record's getter, so ListOf and Contents can reach the synonyms without
  // knowing the record type.
  static constexpr auto kSynonyms = kGetter;

  // The choice is made at compile time by whether the list's Init accepts an industry. For a table
  // without industries the argument is ignored, so countries load whole whatever number is passed.
  static HRESULT Init(List& list, LONG industry = kIndustry) {
    if constexpr (requires { list.Init(industry); })
      return list.Init(industry);
    else
      return list.Init();
  }
  // Compiles to nothing for records that have no industry.
  static void Prepare(Record& record) {
    if constexpr (requires { record.put_IndustryId(kIndustry); }) record.put_IndustryId(kIndustry);
  }
  // UpdateOne has to be tried first. Master skills have UpdateItem as well, but there it stores a
  // new record as a skill group, as AddGroup below shows; the other tables save a single record
  // with UpdateItem.
  static HRESULT SaveOne(List& list, LONG i) {
    if constexpr (requires { list.UpdateOne(i); })
      return list.UpdateOne(i);
    else
      return list.UpdateItem(i);
  }
};

// The table names are for the tests' direct SQL. No class id is given for the synonym list,
// because a record hands out its own list through the getter.
struct Companies : Table<ICompanys, ICompany, ICompanySynonyms, ICompanySynonym, CLSID_CompanysObj, CLSID_CompanyObj,
                         CLSID_CompanySynonymObj, &ICompany::get_CompanySynonyms> {
  static constexpr const char* kTable = "company";
  static constexpr const char* kSynonymTable = "company_synonym";
};
struct Titles : Table<ITitles, ITitle, ITitleSynonyms, ITitleSynonym, CLSID_TitlesObj, CLSID_TitleObj,
                      CLSID_TitleSynonymObj, &ITitle::get_TitleSynonyms> {
  static constexpr const char* kTable = "title";
  static constexpr const char* kSynonymTable = "title_synonym";
};
struct MasterSkills : Table<IMasterSkills, IMasterSkill, ISkillSynonyms, ISkillSynonym, CLSID_MasterSkillsObj,
                            CLSID_MasterSkillObj, CLSID_SkillSynonymObj, &IMasterSkill::get_SkillSynonyms> {
  static constexpr const char* kTable = "master_skill";
  static constexpr const char* kSynonymTable = "master_skill_synonym";
};
struct Countries : Table<ICountrys, ICountry, ICountrySynonyms, ICountrySynonym, CLSID_CountrysObj, CLSID_CountryObj,
                         CLSID_CountrySynonymObj, &ICountry::get_CountrySynonyms> {
  static constexpr const char* kTable = "country";
  static constexpr const char* kSynonymTable = "country_synonym";
};
struct FirstNames : Table<IFirstNames, IFirstName, IFirstNameSynonyms, IFirstNameSynonym, CLSID_FirstNamesObj,
                          CLSID_FirstNameObj, CLSID_FirstNameSynonymObj, &IFirstName::get_FirstNameSynonyms> {
  static constexpr const char* kTable = "first_name";
  static constexpr const char* kSynonymTable = "first_name_synonym";
};
struct Educations : Table<IEducations, IEducation, IEduSynonyms, IEduSynonym, CLSID_EducationsObj, CLSID_EducationObj,
                          CLSID_EduSynonymObj, &IEducation::get_EduSynonyms> {
  static constexpr const char* kTable = "education_level";
  static constexpr const char* kSynonymTable = "education_level_synonym";
};
struct EduSubjects : Table<IEduSubjects, IEduSubject, IEduSubSynonyms, IEduSubSynonym, CLSID_EduSubjectsObj,
                           CLSID_EduSubjectObj, CLSID_EduSubSynonymObj, &IEduSubject::get_EduSubSynonyms> {
  static constexpr const char* kTable = "education_subject";
  static constexpr const char* kSynonymTable = "education_subject_synonym";
};

// Adds to LookupTest the steps that depend on the table. Its base members and its own are reached
// through this-> in the tests, since the fixture depends on the type parameter.
template <class T>
class LookupTableTest : public LookupTest {
 protected:
  using List = typename T::List;
  using Record = typename T::Record;

  // A new list is made for each load, so what it shows comes from the database and not from
  // records still in memory. The check is an EXPECT because an ASSERT cannot be used in a function
  // that returns a value.
  ComPtr<List> Load() {
    auto list = Create<List>(T::kList);
    EXPECT_EQ(T::Init(*list.Get()), S_OK) << LastError();
    return list;
  }
  // Puts the record in memory only; the caller saves it, by position or with the whole list. With
  // synonyms given, ChanchedChild is set by the time the record joins the list.
  ComPtr<Record> Add(List& list, const std::string& name, std::initializer_list<const char*> synonyms) {
    auto record = NewRecord<Record>(T::kRecord, name);
    T::Prepare(*record.Get());
    for (const char* synonym : synonyms) AddSynonym(*record.Get(), synonym);
    list.Add(record.Get());
    return record;
  }
  void AddSynonym(Record& record, const std::string& name) {
    SynonymsOf(record)->Add(NewRecord<typename T::Synonym>(T::kSynonym, name).Get());
    // Marks the record as having synonyms to save. A save that stores them all sets it back to 0,
    // and one that fails part way leaves it at 1.
    record.put_ChanchedChild(1);
  }
  ComPtr<typename T::Synonyms> SynonymsOf(Record& record) { return ListOf<typename T::Synonyms>(record, T::kSynonyms); }
  // Gives text such as "Alpha[A1,A2] Beta[]": each record with its synonyms in brackets, in the
  // order loaded.
  std::string Stored() { return Contents<Record>(*Load().Get(), T::kSynonyms); }
  // Counts rows directly, so "2+2" means two records and two synonyms. This shows a synonym left
  // behind by a deleted record, which a loaded list would not.
  std::string Rows() { return Count(T::kTable) + "+" + Count(T::kSynonymTable); }
};

using TablesWithSynonyms =
    ::testing::Types<Companies, Titles, MasterSkills, Countries, FirstNames, Educations, EduSubjects>;
// Each typed test on this fixture runs once for each of the seven tables.
TYPED_TEST_SUITE(LookupTableTest, TablesWithSynonyms);

// Takes two records through their whole life: added, saved singly and together, reloaded, changed,
// saved twice and deleted.
TYPED_TEST(LookupTableTest, AddsRenamesAndDeletesByFlagsAndReloadsEqual) {
  using T = TypeParam;
  auto list = this->Load();
  ASSERT_EQ(CountOf(*list.Get()), 0);
  auto alpha = this->Add(*list.Get(), "Alpha", {"A1", "A2"});
  auto beta = this->Add(*list.Get(), "Beta", {});
  ASSERT_EQ(T::SaveOne(*list.Get(), 0), S_OK) << LastError();
  // The single save was for position 0, so Beta must still be new.
  EXPECT_EQ(Flags(*beta.Get()), "1 0 0 0");
  ASSERT_EQ(list->Update(), S_OK) << LastError();
  EXPECT_EQ(Flags(*alpha.Get()) + "|" + Flags(*beta.Get()), "0 0 0 0|0 0 0 0");
  auto a2 = At<typename T::Synonym>(*this->SynonymsOf(*alpha.Get()).Get(), 1);
  // Alpha had no database id when its synonyms were added, so the save must have handed the new id
  // on to them.
  EXPECT_EQ(Get<LONG>(*a2.Get(), &T::Synonym::get_SubId), IdOf(*alpha.Get()));
  EXPECT_EQ(this->Stored(), "Alpha[A1,A2] Beta[]");

  auto loaded = this->Load();
  auto first = At<typename T::Record>(*loaded.Get(), 0);
  EXPECT_EQ(IdOf(*first.Get()), IdOf(*alpha.Get()));
  auto synonyms = this->SynonymsOf(*first.Get());
  // Position 0 is A1. Removing it and adding A3 leaves A2 and A3, so a single save has to carry
  // out a deletion and an insertion among the same record's synonyms.
  At<typename T::Synonym>(*synonyms.Get(), 0)->put_Del(1);
  this->AddSynonym(*first.Get(), "A3");
  auto second = At<typename T::Record>(*loaded.Get(), 1);
  second->put_Name(Bstr("Gamma"));
  second->put_Edit(1);
  ASSERT_EQ(loaded->Update(), S_OK) << LastError();
  EXPECT_EQ(this->Stored(), "Alpha[A2,A3] Gamma[]");
  ASSERT_EQ(loaded->Update(), S_OK);  // nothing is stored twice
  EXPECT_EQ(this->Rows(), "2+2");

  first->put_Del(1);
  ASSERT_EQ(T::SaveOne(*loaded.Get(), 0), S_OK) << LastError();
  EXPECT_EQ(this->Stored(), "Gamma[]");
  // Deleting Alpha takes A2 and A3 along: from two records and two synonyms, one record and none
  // remain.
  EXPECT_EQ(this->Rows(), "1+0");
}

// The constraint accepts "Fine" and refuses the synonym after it, so the save fails when part of
// the work is already stored.
TYPED_TEST(LookupTableTest, AFailedSynonymSaveIsReportedAndKeepsChanchedChild) {
  using T = TypeParam;
  this->Sql(std::string("ALTER TABLE ") + T::kSynonymTable + " ADD CHECK (name <> 'Refused')");
  auto list = this->Load();
  auto record = this->Add(*list.Get(), "Alpha", {"Fine", "Refused"});
  EXPECT_TRUE(FAILED(T::SaveOne(*list.Get(), 0)));
  EXPECT_NE(LastError().find("check constraint"), std::string::npos);
  EXPECT_GT(IdOf(*record.Get()), 0);
  // The record itself was stored, so New is cleared and it has an id, while ChanchedChild stays
  // set for the synonym still missing.
  EXPECT_EQ(Flags(*record.Get()), "0 0 0 1");
  // One record and "Fine" stay in the database: this save is not undone as a whole, unlike
  // SaveGroup below.
  EXPECT_EQ(this->Rows(), "1+1");
}

// Companies, titles and master skills are kept by industry.
template <class T>
using IndustryTableTest = LookupTableTest<T>;
using TablesByIndustry = ::testing::Types<Companies, Titles, MasterSkills>;
// The alias gives the same fixture a second suite name, because a suite name can be tied to one
// list of types only.
TYPED_TEST_SUITE(IndustryTableTest, TablesByIndustry);

// Saves records of three industries from one list: the record's own industry is stored, not the
// one the list was loaded with.
TYPED_TEST(IndustryTableTest, LoadsTheIndustryAskedForAndSavesTheRecordsIndustry) {
  using T = TypeParam;
  auto list = this->Load();
  this->Add(*list.Get(), "Ours", {});
  auto elsewhere = this->Add(*list.Get(), "Theirs", {});
  elsewhere->put_IndustryId(kIndustry + 1);
  // Made without Prepare, so no industry is set and 0 is stored.
  auto unset = NewRecord<typename T::Record>(T::kRecord, "Nowhere");
  list->Add(unset.Get());
  ASSERT_EQ(list->Update(), S_OK) << LastError();
  EXPECT_EQ(this->Column(std::string("SELECT name || ':' || industry_id FROM ") + T::kTable + " ORDER BY id"),
            (std::vector<std::string>{"Ours:4", "Theirs:5", "Nowhere:0"}));

  auto other = Create<typename T::List>(T::kList);
  ASSERT_EQ(T::Init(*other.Get(), kIndustry + 1), S_OK);
  EXPECT_EQ(Contents<typename T::Record>(*other.Get()), "Theirs");
  EXPECT_EQ(Get<LONG>(*At<typename T::Record>(*other.Get(), 0).Get(), &T::Record::get_IndustryId), kIndustry + 1);
  // An industry without records is no error: the load succeeds and empties the list that held
  // "Theirs".
  ASSERT_EQ(T::Init(*other.Get(), 99), S_OK);
  EXPECT_EQ(CountOf(*other.Get()), 0);
}

// The free rank is one above the highest in the list, and 0 for an empty list. The rest of the
// test shows that ranks are stored as given, gaps included.
TEST_F(LookupTest, EducationLevelsKeepTheirRankAndFindAFreeOne) {
  auto levels = Create<IEducations>(CLSID_EducationsObj);
  struct Case {
    std::vector<LONG> ranks;
    LONG free;
  };
  // Gaps are not filled: 3, 1 and 7 give 8 although 2 is unused. With -3 and -1 the highest is -1,
  // and the answer is 0.
  const Case cases[] = {{{}, 0}, {{2, 5, 5}, 6}, {{3, 1, 7}, 8}, {{0}, 1}, {{-3, -1}, 0}};
  for (const Case& c : cases) {
    levels->Clear();
    for (LONG rank : c.ranks) {
      auto level = Create<IEducation>(CLSID_EducationObj);
      level->put_Level(rank);
      level->put_Del(1);  // deleted levels count too
      levels->Add(level.Get());
    }
    LONG free = -1;
    ASSERT_EQ(levels->GetFreeLevel(&free), S_OK);
    EXPECT_EQ(free, c.free) << c.ranks.size();
  }
  levels->Clear();
  // The list accepts an object of another kind; the failure comes when GetFreeLevel meets it.
  levels->Add(Create<ICompany>(CLSID_CompanyObj).Get());
  LONG free = 0;
  EXPECT_EQ(levels->GetFreeLevel(&free), E_FAIL);
  EXPECT_EQ(LastError(), "Unexpected error in function CEducations::GetFreeLevel().");

  levels->Clear();
  for (auto [name, rank] : {std::pair{"Bachelor", 3}, std::pair{"Doctorate", 9}}) {
    auto level = NewRecord<IEducation>(CLSID_EducationObj, name);
    level->put_Level(rank);
    levels->Add(level.Get());
  }
  ASSERT_EQ(levels->Update(), S_OK) << LastError();
  ASSERT_EQ(levels->Init(), S_OK);
  // Doctorate is at position 1 but has rank 9, so the rank does not follow from the position.
  EXPECT_EQ(Get<LONG>(*At<IEducation>(*levels.Get(), 1).Get(), &IEducation::get_Level), 9);
  EXPECT_EQ(Column("SELECT name || ':' || level_order FROM education_level ORDER BY id"),
            (std::vector<std::string>{"Bachelor:3", "Doctorate:9"}));
}

TEST_F(LookupTest, EducationSubjectSavesReportOtherFailuresAsExceptions) {
  auto subjects = Create<IEduSubjects>(CLSID_EduSubjectsObj);
  // The list is empty, so position 0 does not exist. The same mistake gives E_FAIL for industries;
  // callers of education subjects must expect DISP_E_EXCEPTION.
  EXPECT_EQ(subjects->UpdateItem(0), DISP_E_EXCEPTION);
  EXPECT_EQ(LastError(), "Unknown error in module CEduSubjects::UpdateItem()");
  // The empty name is accepted in memory and is refused by the table's check constraint at the
  // save.
  subjects->Add(NewRecord<IEduSubject>(CLSID_EduSubjectObj, "").Get());
  EXPECT_EQ(subjects->Update(), DISP_E_EXCEPTION);  // the database's text, raised by the engine
  EXPECT_NE(LastError().find("education_subject_name_check"), std::string::npos);
}

// Covers a new country saved with its synonyms, then the replacement of its synonym list, and last
// a save of a country that has no list at all.
TEST_F(LookupTest, ACountrysSynonymsAreSavedWithItAndCanBeReplaced) {
  auto countries = Create<ICountrys>(CLSID_CountrysObj);
  auto country = NewRecord<ICountry>(CLSID_CountryObj, "Germany");
  auto synonyms = ListOf<ICountrySynonyms>(*country.Get(), &ICountry::get_CountrySynonyms);
  synonyms->Add(NewRecord<ICountrySynonym>(CLSID_CountrySynonymObj, "Deutschland").Get());
  countries->Add(country.Get());  // ChanchedChild is not set: the synonyms go with the country
  ASSERT_EQ(countries->Update(), S_OK) << LastError();
  EXPECT_EQ(Flags(*country.Get()), "0 0 0 0");
  EXPECT_EQ(Scalar("SELECT name FROM country_synonym"), "Deutschland");

  // Another country's list takes the place of this one's; an object that is
  // no country-synonym list leaves the country without one.
  auto other = Create<ICountrySynonyms>(CLSID_CountrySynonymsObj);
  ASSERT_EQ(country->putref_CountrySynonyms(other.Get()), S_OK);
  EXPECT_EQ(ListOf<ICountrySynonyms>(*country.Get(), &ICountry::get_CountrySynonyms), other);
  // The wrong kind of object is not refused: the call returns S_OK and the country loses the list
  // it had. A caller learns of it by reading the list back, which gives S_OK and a null pointer.
  ASSERT_EQ(country->putref_CountrySynonyms(Create<ICompanys>(CLSID_CompanysObj).Get()), S_OK);
  ComPtr<IDispatch> none;
  EXPECT_EQ(country->get_CountrySynonyms(none.GetAddressOf()), S_OK);
  EXPECT_FALSE(none);
  country->put_Edit(1);
  country->put_Name(Bstr("Deutschland"));
  // With no synonym list the country's own fields must still be saved.
  ASSERT_EQ(countries->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(Scalar("SELECT name FROM country"), "Deutschland");
}

TEST_F(LookupTest, AFirstNameWithANegativeIdIsInserted) {
  auto names = Create<IFirstNames>(CLSID_FirstNamesObj);
  auto name = Create<IFirstName>(CLSID_FirstNameObj);
  // New is not set here, only Edit, so the negative id is what makes this save an insertion.
  name->put_Id(-7);
  name->put_Edit(1);
  name->put_Name(Bstr("Robert"));
  names->Add(name.Get());
  ASSERT_EQ(names->UpdateItem(0), S_OK) << LastError();
  // The id read from the row is compared with the one in memory, which shows that the save
  // replaced -7.
  EXPECT_EQ(Scalar("SELECT id || name FROM first_name"), std::to_string(IdOf(*name.Get())) + "Robert");
  ASSERT_EQ(names->UpdateItem(0), S_OK);  // an update now
  EXPECT_EQ(Count("first_name"), "1");
}

// Status is a number in memory and a boolean in the table. The test also checks that ids come back
// after a save and that deleting an industry removes the companies under it.
TEST_F(LookupTest, IndustriesSaveTheirStatusAndKeepTheirIds) {
  auto industries = Create<IIndustrys>(CLSID_IndustrysObj);
  auto fresh = Create<IIndustry>(CLSID_IndustryObj);
  EXPECT_EQ(Get<LONG>(*fresh.Get(), &IIndustry::get_Status), 1);
  struct Case {
    const char* name;
    LONG status;
    const char* stored;
  };
  // Any status other than 0 tried here is stored as true, 5 as well as 1, so the number itself is
  // not kept.
  const Case cases[] = {{"Banking", 5, "true"}, {"Farming", 0, "false"}, {"Mining", 1, "true"}};
  for (const Case& c : cases) {
    auto industry = NewRecord<IIndustry>(CLSID_IndustryObj, c.name);
    industry->put_Status(c.status);
    industries->Add(industry.Get());
  }
  // Banking is saved alone, then the whole list is saved twice. Three rows at the end show that no
  // save inserted a record again.
  ASSERT_EQ(industries->UpdateItem(0), S_OK) << LastError();
  ASSERT_EQ(industries->Update(), S_OK) << LastError();
  ASSERT_EQ(industries->Update(), S_OK);  // stored once: the ids came back
  for (LONG i = 0; i < 3; ++i) {
    auto industry = At<IIndustry>(*industries.Get(), i);
    EXPECT_EQ(Flags(*industry.Get()), "0 0 0 0");
    EXPECT_EQ(Scalar("SELECT name || status FROM industry WHERE id = " + std::to_string(IdOf(*industry.Get()))),
              std::string(cases[i].name) + cases[i].stored);
  }
  EXPECT_EQ(Count("industry"), "3");

  ASSERT_EQ(industries->Init(0), S_OK);
  EXPECT_EQ(Contents<IIndustry>(*industries.Get()), "Banking Farming Mining");
  EXPECT_EQ(Get<LONG>(*At<IIndustry>(*industries.Get(), 1).Get(), &IIndustry::get_Status), 0);
  // Three industries are loaded, at positions 0 to 2, so 3 is past the end.
  EXPECT_EQ(industries->UpdateItem(3), E_FAIL);
  EXPECT_EQ(LastError(), "Unexpected error in function CIndustrys::UpdateItem().");

  // An industry takes its companies, titles and skills along.
  LONG banking = IdOf(*At<IIndustry>(*industries.Get(), 0).Get());
  // The company of industry 0 is there for comparison: it has to survive when Banking's company
  // goes.
  Sql("INSERT INTO company (industry_id, name) VALUES (" + std::to_string(banking) + ", 'Bank'), (0, 'Kept')");
  At<IIndustry>(*industries.Get(), 0)->put_Del(1);
  ASSERT_EQ(industries->Update(), S_OK) << LastError();
  EXPECT_EQ(Scalar("SELECT string_agg(name, ',') FROM company"), "Kept");
}

// A skill group is itself a master skill, one whose GroupId equals its own id. A member carries
// the group's id, and 0 means that the skill is in no group.
class SkillGroupTest : public LookupTest {
 protected:
  ComPtr<IMasterSkills> Load() {
    auto skills = Create<IMasterSkills>(CLSID_MasterSkillsObj);
    EXPECT_EQ(skills->Init(kIndustry), S_OK) << LastError();
    return skills;
  }
  // Saves the record just added, which is at the last position, and returns its database id. A
  // group given here has to be stored already, or the save is refused.
  LONG AddSkill(IMasterSkills& skills, const std::string& name, LONG group) {
    auto skill = NewRecord<IMasterSkill>(CLSID_MasterSkillObj, name);
    skill->put_IndustryId(kIndustry);
    skill->put_GroupId(group);
    skills.Add(skill.Get());
    EXPECT_EQ(skills.UpdateOne(CountOf(skills) - 1), S_OK) << LastError();
    return IdOf(*skill.Get());
  }
  // Uses UpdateItem where AddSkill uses UpdateOne. For a new record this call creates the group:
  // the id it receives is also written to GroupId.
  LONG AddGroup(IMasterSkills& skills, const std::string& name) {
    auto group = NewRecord<IMasterSkill>(CLSID_MasterSkillObj, name);
    group->put_IndustryId(kIndustry);
    skills.Add(group.Get());
    EXPECT_EQ(skills.UpdateItem(CountOf(skills) - 1), S_OK) << LastError();
    EXPECT_EQ(Get<LONG>(*group.Get(), &IMasterSkill::get_GroupId), IdOf(*group.Get()));
    EXPECT_EQ(Flags(*group.Get()), "0 0 0 0");
    return IdOf(*group.Get());
  }
  // The view arrives as a plain IDispatch, so the caller names the list interface to ask it for.
  template <class View>
  std::string Names(IDispatch* view) {
    return Contents<IRecordShape>(*QueryTo<View>(view).Get());
  }
};

// Positions matter here: Languages is at 0, C++ at 1, Rust at 2, Linux at 3 and Odd at 4, both as
// added and after the reload.
TEST_F(SkillGroupTest, GroupsListTheirMembersAndFreeThemWhenRemoved) {
  auto skills = Load();
  LONG languages = AddGroup(*skills.Get(), "Languages");
  AddSkill(*skills.Get(), "C++", languages);
  AddSkill(*skills.Get(), "Rust", languages);
  AddSkill(*skills.Get(), "Linux", 0);
  // A negative group counts as none: Odd is listed below among the available skills, next to
  // Linux.
  AddSkill(*skills.Get(), "Odd", -4);
  EXPECT_EQ(skills->UpdateItem(1), S_OK);  // not new: nothing is sent
  EXPECT_EQ(Count("master_skill"), "5");

  skills = Load();
  // Group is 1 for the record that is a group and 0 for its member, although both carry the same
  // GroupId.
  EXPECT_EQ(Get<LONG>(*At<IMasterSkill>(*skills.Get(), 0).Get(), &IMasterSkill::get_Group), 1);
  EXPECT_EQ(Get<LONG>(*At<IMasterSkill>(*skills.Get(), 1).Get(), &IMasterSkill::get_Group), 0);
  auto unsaved = NewRecord<IMasterSkill>(CLSID_MasterSkillObj, "Unsaved");
  skills->Add(unsaved.Get());
  ComPtr<IDispatch> available, members, again;
  ASSERT_EQ(skills->get_AvailableSkills(available.GetAddressOf()), S_OK);
  // The group, its two members and the record not yet saved are left out.
  EXPECT_EQ(Names<ILookSkills>(available.Get()), "Linux Odd");
  ASSERT_EQ(skills->get_CurrentSkills(languages, members.GetAddressOf()), S_OK);
  EXPECT_EQ(Names<ICurrentSkills>(members.Get()), "C++ Rust");
  // Rust is second in the view but its Item is 2, its position in the full list of skills. Use
  // Item to get from a view back to the skill.
  EXPECT_EQ(
      Get<LONG>(*At<ICurrentSkill>(*QueryTo<ICurrentSkills>(members.Get()).Get(), 1).Get(), &ICurrentSkill::get_Item),
      2);
  ASSERT_EQ(skills->get_CurrentSkills(-1, again.GetAddressOf()), S_OK);
  EXPECT_EQ(again, members);  // the same view, refilled
  // No group has the id -1, so asking for it empties the view. Whoever still holds the view from
  // an earlier call sees its contents change.
  EXPECT_EQ(Names<ICurrentSkills>(members.Get()), "");

  // A removed group frees its members in memory and in the database.
  auto group = At<IMasterSkill>(*skills.Get(), 0);
  group->put_Del(1);
  ASSERT_EQ(skills->ResetGroup(languages), S_OK);
  // C++ was a member and is now marked as edited; Linux, at position 3, was not and stays
  // unmarked.
  EXPECT_EQ(Flags(*At<IMasterSkill>(*skills.Get(), 1).Get()), "0 1 0 0");
  EXPECT_EQ(Flags(*At<IMasterSkill>(*skills.Get(), 3).Get()), "0 0 0 0");
  // The group's record alone is saved, yet C++ and Rust are free in the table afterwards: deleting
  // a group clears its members' rows without saving their records.
  ASSERT_EQ(skills->UpdateOne(0), S_OK) << LastError();
  EXPECT_EQ(Column("SELECT name || ':' || group_id FROM master_skill ORDER BY id"),
            (std::vector<std::string>{"C++:0", "Rust:0", "Linux:0", "Odd:0"}));
}

TEST_F(SkillGroupTest, ASkillJoinsOnlyAGroupThatExists) {
  auto skills = Load();
  LONG group = AddGroup(*skills.Get(), "Databases");
  LONG linuxId = AddSkill(*skills.Get(), "Linux", 0);
  auto skill = At<IMasterSkill>(*skills.Get(), 1);
  // No stored skill has this id, as Linux, the last one added, has an id 100 lower.
  skill->put_GroupId(linuxId + 100);
  skill->put_Edit(1);
  EXPECT_EQ(skills->UpdateOne(1), E_FAIL);
  EXPECT_NE(LastError().find("There is no skill group"), std::string::npos);
  // The refused save keeps Edit set, so the same record can be corrected and saved again, as is
  // done next.
  EXPECT_EQ(Flags(*skill.Get()), "0 1 0 0");
  skill->put_GroupId(group);
  ASSERT_EQ(skills->UpdateOne(1), S_OK) << LastError();
  EXPECT_EQ(Scalar("SELECT group_id FROM master_skill WHERE name = 'Linux'"), std::to_string(group));

  // A group renamed to a plain skill frees its members.
  auto entry = At<IMasterSkill>(*skills.Get(), 0);
  // With 0 in place of its own id the record stops being a group. The sum below covers Linux too,
  // so it is 0 only if the member was freed in the table.
  entry->put_GroupId(0);
  entry->put_Edit(1);
  ASSERT_EQ(skills->UpdateOne(0), S_OK) << LastError();
  EXPECT_EQ(Scalar("SELECT sum(group_id) FROM master_skill"), "0");
}

// The replaced procedure succeeds but returns 0 as the new id. The save must treat that as a
// failure and leave the record's id, group and flags as they were.
TEST_F(SkillGroupTest, ANewGroupWithoutAnIdIsReportedAndStaysNew) {
  ReplaceProcedure("msp_IMasterSkillGroup(p_industry int, p_name text, OUT idret int)", "", "idret := 0;");
  auto skills = Load();
  auto group = NewRecord<IMasterSkill>(CLSID_MasterSkillObj, "Clouds");
  skills->Add(group.Get());
  EXPECT_EQ(skills->UpdateItem(0), E_FAIL);
  EXPECT_EQ(LastError(), "Failed function msp_IMasterSkillGroup.");
  EXPECT_EQ(IdOf(*group.Get()), -1);
  EXPECT_EQ(Get<LONG>(*group.Get(), &IMasterSkill::get_GroupId), 0);
  EXPECT_EQ(Flags(*group.Get()), "1 0 0 0");
}

// SaveGroup stores a group and its members as one unit. It is tried with a member that no longer
// exists, then as a new group, then as a renamed group that loses a member.
TEST_F(SkillGroupTest, AGroupIsStoredWithAllItsMembersOrNotAtAll) {
  auto skills = Load();
  LONG go = AddSkill(*skills.Get(), "Go", 0);
  LONG java = AddSkill(*skills.Get(), "Java", 0);
  LONG kotlin = AddSkill(*skills.Get(), "Kotlin", 0);
  // Builds an entry for the view of members: the id is that of the skill, and Del set to 1 means
  // that the skill is to be taken out of the group.
  const auto entry = [](LONG id, LONG del) {
    auto added = Create<ICurrentSkill>(CLSID_CurrentSkillObj);
    added->put_Id(id);
    added->put_Del(del);
    added->put_New(1);
    return added;
  };
  ComPtr<IDispatch> view;
  ASSERT_EQ(skills->get_CurrentSkills(-1, view.GetAddressOf()), S_OK);
  auto members = QueryTo<ICurrentSkills>(view.Get());
  // Go stands between the other two, so the missing skill is met with one valid member before it
  // and one after it.
  for (LONG id : {java, go, kotlin}) members->Add(entry(id, 0).Get());
  auto group = NewRecord<IMasterSkill>(CLSID_MasterSkillObj, "JVM");
  group->put_IndustryId(kIndustry);
  skills->Add(group.Get());

  // Go removed meanwhile: nothing is stored, and the records stay as they were.
  Sql("DELETE FROM master_skill WHERE name = 'Go'");
  // Position 3 is the new group, after Go, Java and Kotlin. Go is deleted from the table only and
  // keeps its place in the list, so later positions do not shift.
  EXPECT_EQ(skills->SaveGroup(3, members.Get()), E_FAIL);
  EXPECT_NE(LastError().find("The master skill " + std::to_string(go) + " is no longer stored"), std::string::npos)
      << LastError();
  // Java and Kotlin remain; the group's own row must not be there.
  EXPECT_EQ(Count("master_skill"), "2");
  EXPECT_EQ(Scalar("SELECT sum(group_id) FROM master_skill"), "0");
  EXPECT_EQ(Flags(*group.Get()), "1 0 0 0");
  EXPECT_EQ(Get<LONG>(*At<IMasterSkill>(*skills.Get(), 1).Get(), &IMasterSkill::get_GroupId), 0);

  // Without Go: the group and both members; a member taken out (Del) is
  // freed, and the last entry of a skill decides.
  ASSERT_EQ(skills->get_CurrentSkills(-1, view.ReleaseAndGetAddressOf()), S_OK);
  // The members pointer still refers to the view that was just emptied and refilled, so these
  // entries start from an empty list. Kotlin is put in, taken out and put in again, and ends up in
  // the group.
  for (auto [id, del] : {std::pair{java, 0L}, {kotlin, 0L}, {kotlin, 1L}, {kotlin, 0L}})
    members->Add(entry(id, del).Get());
  ASSERT_EQ(skills->SaveGroup(3, members.Get()), S_OK) << LastError();
  const LONG jvm = IdOf(*group.Get());
  EXPECT_EQ(Get<LONG>(*group.Get(), &IMasterSkill::get_GroupId), jvm);
  EXPECT_EQ(Flags(*group.Get()), "0 0 0 0");
  // The new group's own row shows true as well, because its group id is its own id.
  EXPECT_EQ(Column("SELECT name || ':' || (group_id = " + std::to_string(jvm) + ") FROM master_skill ORDER BY id"),
            (std::vector<std::string>{"Java:true", "Kotlin:true", "JVM:true"}));

  // Renamed with Java taken out.
  ASSERT_EQ(skills->get_CurrentSkills(jvm, view.ReleaseAndGetAddressOf()), S_OK);
  // The view now holds the stored members, Java at position 0 and Kotlin at 1.
  At<ICurrentSkill>(*members.Get(), 0)->put_Del(1);
  group->put_Name(Bstr("JVM languages"));
  // The group has an id by now, so Edit makes this save rename the existing row; the members keep
  // pointing to the same id.
  group->put_Edit(1);
  ASSERT_EQ(skills->SaveGroup(3, members.Get()), S_OK) << LastError();
  EXPECT_EQ(Column("SELECT name || ':' || (group_id = " + std::to_string(jvm) + ") FROM master_skill ORDER BY id"),
            (std::vector<std::string>{"Java:false", "Kotlin:true", "JVM languages:true"}));
  // Java is freed in memory too, at position 1 of the skills, and not in the table alone.
  EXPECT_EQ(Get<LONG>(*At<IMasterSkill>(*skills.Get(), 1).Get(), &IMasterSkill::get_GroupId), 0);
}

}  // namespace
