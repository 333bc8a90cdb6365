// Employments, candidate skills and files saved by themselves.

#include "FlowTest.h"

namespace {

// Each test gets a world of its own, with candidate 7 stored beforehand as the owner that the
// children saved here are filed under.
class CandidateChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.Sql("INSERT INTO candidate (id, first_name) VALUES (7, 'Owner')"); }
  FlowTestEnvironment world_;
};

TEST_F(CandidateChildrenTest, EmploymentsRefuseAMissingCandidateAndKeepTheirFlags) {
  auto employments = Create<IEmployments>(CLSID_EmploymentsObj);
  auto period = Create<IEmployment>(CLSID_EmploymentObj);
  period->put_New(1);
  period->put_Title(Bstr("Engineer"));
  employments->Add(period.Get());
  // Zero and a negative number are both refused before anything is written, which the empty table
  // below confirms. The period keeps its New flag, so the same collection can be saved for
  // candidate 7 afterwards.
  for (LONG candidate : {0, -5}) {
    EXPECT_EQ(employments->Update(candidate), E_FAIL);
    EXPECT_EQ(LastError(), "Input parameter: lCandidate out of range in function: CEmployments::Update().");
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment"), "0");

  ASSERT_EQ(employments->Update(7), S_OK) << LastError();
  LONG id = Get<LONG>(*period.Get(), &IEmployment::get_Id);
  EXPECT_GT(id, 0);
  EXPECT_EQ(Get<LONG>(*period.Get(), &IEmployment::get_CandidateId), 7);
  EXPECT_EQ(Get<LONG>(*period.Get(), &IEmployment::get_New), 1);  // flags are not cleared
  // The flag alone would ask for a second insert. The id the period got from the first save makes
  // this one keep the same row: the id is unchanged and the table still holds one period.
  ASSERT_EQ(employments->Update(7), S_OK);                        // sent again, with its id now
  EXPECT_EQ(Get<LONG>(*period.Get(), &IEmployment::get_Id), id);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment"), "1");

  // New is still 1 here, so Del has to win over it. The row goes, but the object stays in the
  // collection, which still counts one.
  period->put_Del(1);
  ASSERT_EQ(employments->Update(7), S_OK);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment"), "0");
  EXPECT_EQ(CountOf(*employments.Get()), 1);
}

TEST_F(CandidateChildrenTest, SkillsTravelUnchangedAndDeletedOnesNeverInsert) {
  auto skills = Create<ICandidateSkills>(CLSID_CandidateSkillsObj);
  auto kept = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
  kept->put_New(1);
  kept->put_Skill(Bstr("PostgreSQL"));
  kept->put_Years(2.75);
  kept->put_Used(3);
  kept->put_LastYear(2004);
  // The column holds a truth value, so this number is stored as true and comes back as 1 after the
  // reload below.
  kept->put_Manual(65537);
  auto dropped = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
  dropped->put_New(1);
  // Flagged both new and deleted: there is no row to remove and none may be created, yet the save
  // as a whole succeeds.
  dropped->put_Del(1);
  dropped->put_Skill(Bstr("Never stored"));
  // Carries neither flag, so Update passes over it and its id stays -1.
  auto unflagged = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
  unflagged->put_Skill(Bstr("Not sent"));
  skills->Add(kept.Get());
  skills->Add(dropped.Get());
  skills->Add(unflagged.Get());
  ASSERT_EQ(skills->Update(7), S_OK) << LastError();
  EXPECT_EQ(world_.Column("SELECT skill || ' ' || years || ' ' || used || ' ' || last_year || ' ' || manual "
                          "FROM candidate_skill"),
            (std::vector<std::string>{"PostgreSQL 2.75 3 2004 true"}));
  EXPECT_EQ(Get<LONG>(*unflagged.Get(), &ICandidateSkill::get_Id), -1);

  // Position 2 is the unflagged skill, added third. Position 3 lies one past the end and fails.
  ASSERT_EQ(skills->UpdateItem(7, 2), S_OK);  // saved whatever its flags
  EXPECT_GT(Get<LONG>(*unflagged.Get(), &ICandidateSkill::get_Id), 0);
  EXPECT_EQ(skills->UpdateItem(7, 3), E_FAIL);

  // The reload replaces the three working objects with the two stored rows; the dropped skill
  // never had one. Loaded skills have Use set to 1 and their candidate id left at 0.
  ASSERT_EQ(skills->Init(7), S_OK);
  ASSERT_EQ(CountOf(*skills.Get()), 2);
  auto loaded = At<ICandidateSkill>(*skills.Get(), 0);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidateSkill::get_Manual), 1);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidateSkill::get_Use), 1);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidateSkill::get_CandidateId), 0);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidateSkill::get_Years), 2.75);
}

TEST_F(CandidateChildrenTest, AFileIsStoredOnlyWithABodyAndReadOnlyForItsOwner) {
  auto file = Create<ICandidateFile>(CLSID_CandidateFileObj);
  // An empty variant, a text and a byte array of length zero all count as no body. Update reports
  // success for each but stores no row and gives no id.
  const Variant emptyBodies[] = {Variant(), Variant("text"), Variant::FromBytes(std::vector<std::uint8_t>{})};
  for (const auto& body : emptyBodies) {
    file->put_FileBody(body);
    ASSERT_EQ(file->Update(7), S_OK);
    EXPECT_EQ(Get<LONG>(*file.Get(), &ICandidateFile::get_Id), -1);
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_file"), "0");

  std::vector<std::uint8_t> bytes = {1, 2, 3};
  file->put_FileName(Bstr("cv.rtf"));
  file->put_FileBody(Variant::FromBytes(bytes));
  bytes[0] = 9;  // the object holds its own copy
  ASSERT_EQ(file->Update(7), S_OK);
  // A stored file takes its candidate's id, 7, as its own id.
  EXPECT_EQ(Get<LONG>(*file.Get(), &ICandidateFile::get_Id), 7);
  EXPECT_EQ(world_.Scalar("SELECT encode(file_body, 'hex') FROM candidate_file"), "010203");

  // A held file is handed out for its own candidate only.
  world_.Sql("INSERT INTO candidate (id) VALUES (8)");
  // Asking for candidate 8, who has no file, succeeds with an empty body rather than handing out
  // the one held for 7. The variant starts as "unset" so that an untouched result would show.
  ASSERT_EQ(file->ReadCandidateFile(8), S_OK);
  Variant body("unset");
  file->get_FileBody(&body);
  EXPECT_TRUE(body.IsEmpty());
  ASSERT_EQ(file->ReadCandidateFile(7), S_OK);
  file->get_FileBody(&body);
  EXPECT_EQ(body.bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(Text(*file.Get(), &ICandidateFile::get_FileName), "cv.rtf");
}

TEST_F(CandidateChildrenTest, TheRecordHandsOutOneCollectionOfEachKind) {
  auto candidate = Create<ICandidate>(CLSID_CandidateObj);
  candidate->put_Id(7);
  world_.Sql("INSERT INTO employment (candidate_id, title) VALUES (7, 'Stored')");
  ComPtr<IDispatch> working, loaded, again;
  candidate->get_Employments(working.GetAddressOf());
  auto period = Create<IEmployment>(CLSID_EmploymentObj);
  QueryTo<IEmployments>(working.Get())->Add(period.Get());
  ASSERT_EQ(candidate->get_EmploymentsDb(loaded.GetAddressOf()), S_OK);
  candidate->get_Employments(again.GetAddressOf());
  // COM promises one fixed pointer per object only for IUnknown, so identity is compared through
  // that interface and not through the IDispatch pointers.
  EXPECT_EQ(working.As<IUnknown>().Get(), loaded.As<IUnknown>().Get());
  EXPECT_EQ(working.As<IUnknown>().Get(), again.As<IUnknown>().Get());
  auto employments = QueryTo<IEmployments>(working.Get());
  ASSERT_EQ(CountOf(*employments.Get()), 1);  // the working record is gone, the stored one loaded
  EXPECT_EQ(Text(*At<IEmployment>(*employments.Get(), 0).Get(), &IEmployment::get_Title), "Stored");

  ComPtr<IDispatch> file, fresh;
  candidate->get_CandidateFile(file.GetAddressOf());
  // Dropping the held file makes the next get create a new one. The variable file still refers to
  // the old object, so the new one cannot turn up at the same address.
  ASSERT_EQ(candidate->putref_CandidateFile(nullptr), S_OK);
  candidate->get_CandidateFile(fresh.GetAddressOf());
  EXPECT_NE(file.As<IUnknown>().Get(), fresh.As<IUnknown>().Get());
}

}  // namespace
