// Candidates saved with their children, reloaded, found as duplicates and
// deleted, against a real database.

#include <chrono>
#include <future>

#include "FlowTest.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "enginedb/NLEngineDb.h"

namespace {

// Builds candidates with known values, saves them through a collection and loads them back as
// separate objects. The database belongs to the one test, so row counts over whole tables are
// exact.
class CandidateTest : public ::testing::Test {
 protected:
  // A new candidate as the server makes one from a parsed resume.
  ComPtr<ICandidate> NewCandidate(const std::string& email) {
    auto candidate = Create<ICandidate>(CLSID_CandidateObj);
    // New asks for the candidate to be stored, not strictly for an insert: when a stored candidate
    // has the same address, the save updates that one and reports operation 0.
    candidate->put_New(1);
    candidate->put_FirstName(Bstr("Ann"));
    candidate->put_LastName(Bstr("Example"));
    candidate->put_Email(Bstr(email));
    candidate->put_Phone(Bstr("(555) 010-0199"));
    candidate->put_EducationLevel(Bstr("Master"));
    candidate->put_Salary(120000.0);
    candidate->put_Location(Bstr("Austin"));
    candidate->put_RState(Bstr("TX"));
    candidate->put_EmploymentLocation(2);
    candidate->put_EducationLocation(1);
    candidate->put_TotalExperience(11.5);
    candidate->put_AverageJobTenure(3.25);
    candidate->put_EmploymentStates(Bstr("TX CA"));
    candidate->put_From(Bstr("Ann Example <" + email + ">"));
    candidate->put_To(Bstr("jobs@agency.example"));
    candidate->put_MsgDate(Bstr("Fri, 1 Apr 2011 09:15:02 -0500"));
    candidate->put_MessID(Bstr("<1@mail.example>"));
    candidate->put_ResumeSubject(Bstr("Resume"));
    candidate->put_JobTitle(Bstr("Developer"));
    candidate->put_WebSite(Bstr("https://ann.example"));
    candidate->put_Consultant(2);  // stored as 1
    candidate->put_BlackList(2);
    candidate->put_ResumeText(Bstr("Ann Example r\xC3\xA9sum\xC3\xA9 text"));
    candidate->put_AttachText(Bstr("attachment text"));
    return candidate;
  }

  // Fills the collections and the file object that the candidate itself hands out, so that they
  // are saved along with it: three periods, twelve skills and one file. The values depend on the
  // index, so a reloaded child can be told from its neighbours.
  void AddChildren(ICandidate& candidate) {
    ComPtr<IDispatch> dispatch;
    candidate.get_Employments(dispatch.GetAddressOf());
    auto employments = QueryTo<IEmployments>(dispatch.Get());
    for (int i = 0; i < 3; ++i) {
      auto period = Create<IEmployment>(CLSID_EmploymentObj);
      period->put_New(1);
      // The periods begin in 2000, 2003 and 2006 and end in 2002, 2005 and 2008. Their offsets run
      // 0 to 90, 100 to 190 and 200 to 290.
      period->put_Begin(*DateFromParts(2000 + 3 * i, 1, 1));
      period->put_End(*DateFromParts(2002 + 3 * i, 6, 1));
      period->put_Title(Bstr("Title " + std::to_string(i)));
      period->put_Companies(Bstr("Company " + std::to_string(i)));
      period->put_Skills(Bstr("C++; SQL"));
      period->put_BeginOffset(100 * i);
      period->put_EndOffset(100 * i + 90);
      employments->Add(period.Get());
    }
    // ReleaseAndGetAddressOf gives up the employments interface before the pointer is filled
    // again; plain GetAddressOf would overwrite it and leak a reference.
    candidate.get_CandidateSkills(dispatch.ReleaseAndGetAddressOf());
    auto skills = QueryTo<ICandidateSkills>(dispatch.Get());
    for (int i = 0; i < 12; ++i) {
      auto skill = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
      skill->put_New(1);
      skill->put_Skill(Bstr("Skill " + std::to_string(i)));
      // Skill 11, the last one, gets 5.5 years here and 2011 as its last year below.
      skill->put_Years(0.5 * i);
      skill->put_Used(static_cast<SHORT>(i));
      skill->put_LastYear(static_cast<SHORT>(2000 + i));
      skills->Add(skill.Get());
    }
    candidate.get_CandidateFile(dispatch.ReleaseAndGetAddressOf());
    auto file = QueryTo<ICandidateFile>(dispatch.Get());
    file->put_FileName(Bstr("ann example.doc"));
    file->put_FileBody(Variant::FromBytes(fileBody_));
    candidate.put_ChanchedChild(1);
  }

  // Saves one candidate the way the server does.
  HRESULT SaveAlone(ICandidate& candidate) {
    // The collection is new and holds just this candidate, so position 0 is certain to be it. The
    // result is returned unchecked because several tests expect the save to fail.
    auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
    candidates->Add(&candidate);
    return candidates->UpdateItem(0);
  }

  // Gives an object of its own for the stored row, so what a test reads from it comes from the
  // database and not from the object that was saved. EXPECT is used since the fatal ASSERT macros
  // cannot stand in a function that returns a value.
  ComPtr<ICandidate> Load(LONG id) {
    auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
    EXPECT_EQ(candidates->InitOne(id), S_OK);
    EXPECT_EQ(CountOf(*candidates.Get()), 1);
    return At<ICandidate>(*candidates.Get(), 0);
  }

  std::size_t Rows(const std::string& table) { return std::stoul(world_.Scalar("SELECT count(*) FROM " + table)); }

  FlowTestEnvironment world_;
  // Two megabytes, so that a save with a file carries a body of some size. AddChildren copies
  // whatever this holds at that moment.
  std::vector<std::uint8_t> fileBody_ = std::vector<std::uint8_t>(2 * 1024 * 1024, 0x5A);
};

TEST_F(CandidateTest, SavedNewReloadedEqualChangedSavedAgainFoundAndDeleted) {
  // Puts a number at the start of each 4096-byte block, so that a lost or swapped block shows when
  // the body is compared. Byte 4096 becomes 1 and byte 8192 becomes 2; after 255 the numbers start
  // again at 0, at byte 1048576.
  for (std::size_t i = 0; i < fileBody_.size(); i += 4096) fileBody_[i] = static_cast<std::uint8_t>(i / 4096);
  auto candidate = NewCandidate("ann@example.com");
  AddChildren(*candidate.Get());
  // Stored by the server: only the server's saves give a candidate the key
  // of the message that brought it.
  FlowTestEnvironment::ActAsServer();
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  // Turning the connections back into the client's leaves them acting for nobody, so the logon
  // must follow before the candidate is loaded.
  FlowTestEnvironment::ActAsClient();
  FlowTestEnvironment::LogOnKnownAdministratorAgain();
  LONG id = Get<LONG>(*candidate.Get(), &ICandidate::get_Id);
  EXPECT_GT(id, 0);
  // The save writes its outcome back into the object: the id of the row, operation 1 for an insert
  // or 0 for an update, and New cleared. Before a save has succeeded, operation is -1.
  EXPECT_EQ(Get<SHORT>(*candidate.Get(), &ICandidate::get_Operation), 1);  // inserted
  EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_New), 0);

  auto loaded = Load(id);
  struct TextField {
    HRESULT (ICandidate::*getter)(Bstr*);
    const char* expected;
  };
  // The name is not put by NewCandidate: it is made of the first and last name with a space
  // between. The accented letters in the resume text are two bytes each in UTF-8 and must survive
  // the round trip.
  const TextField texts[] = {
      {&ICandidate::get_FirstName, "Ann"},
      {&ICandidate::get_LastName, "Example"},
      {&ICandidate::get_Name, "Ann Example"},
      {&ICandidate::get_Email, "ann@example.com"},
      {&ICandidate::get_Phone, "(555) 010-0199"},
      {&ICandidate::get_EducationLevel, "Master"},
      {&ICandidate::get_Location, "Austin"},
      {&ICandidate::get_RState, "TX"},
      {&ICandidate::get_EmploymentStates, "TX CA"},
      {&ICandidate::get_From, "Ann Example <ann@example.com>"},
      {&ICandidate::get_To, "jobs@agency.example"},
      {&ICandidate::get_MsgDate, "Fri, 1 Apr 2011 09:15:02 -0500"},
      {&ICandidate::get_MessID, "<1@mail.example>"},
      {&ICandidate::get_ResumeSubject, "Resume"},
      {&ICandidate::get_JobTitle, "Developer"},
      {&ICandidate::get_WebSite, "https://ann.example"},
      {&ICandidate::get_ResumeText, "Ann Example r\xC3\xA9sum\xC3\xA9 text"},
      {&ICandidate::get_AttachText, "attachment text"},
  };
  for (const auto& field : texts) EXPECT_EQ(Text(*loaded.Get(), field.getter), field.expected);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_Salary), 120000.0);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_TotalExperience), 11.5);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_AverageJobTenure), 3.25);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_EmploymentLocation), 2);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_EducationLocation), 1);
  // The two flags are treated differently: both were put as 2, but Consultant comes back as 1
  // while BlackList keeps its number.
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_Consultant), 1);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_BlackList), 2);

  ComPtr<IDispatch> dispatch;
  // The record is loaded without its children; this call reads the stored periods into the
  // collection it hands out.
  ASSERT_EQ(loaded->get_EmploymentsDb(dispatch.GetAddressOf()), S_OK);
  auto employments = QueryTo<IEmployments>(dispatch.Get());
  ASSERT_EQ(CountOf(*employments.Get()), 3);
  // Position 2 is the period made with i = 2: it begins in 2006 and its end offset is 100 * 2 + 90
  // = 290. This also shows that the order in which the periods were added is kept.
  auto period = At<IEmployment>(*employments.Get(), 2);
  EXPECT_EQ(Text(*period.Get(), &IEmployment::get_Title), "Title 2");
  EXPECT_EQ(Get<DATE>(*period.Get(), &IEmployment::get_Begin), *DateFromParts(2006, 1, 1));
  EXPECT_EQ(Get<LONG>(*period.Get(), &IEmployment::get_EndOffset), 290);
  ASSERT_EQ(loaded->get_CandidatesSkillsDb(dispatch.ReleaseAndGetAddressOf()), S_OK);
  auto skills = QueryTo<ICandidateSkills>(dispatch.Get());
  ASSERT_EQ(CountOf(*skills.Get()), 12);
  auto skill = At<ICandidateSkill>(*skills.Get(), 11);
  EXPECT_EQ(Text(*skill.Get(), &ICandidateSkill::get_Skill), "Skill 11");
  EXPECT_EQ(Get<double>(*skill.Get(), &ICandidateSkill::get_Years), 5.5);
  EXPECT_EQ(Get<SHORT>(*skill.Get(), &ICandidateSkill::get_LastYear), 2011);
  ASSERT_EQ(loaded->get_CandidateFile(dispatch.ReleaseAndGetAddressOf()), S_OK);
  auto file = QueryTo<ICandidateFile>(dispatch.Get());
  // The file object arrives without its content, and this call fetches name and body for the
  // candidate. The body is compared byte for byte with what was sent.
  ASSERT_EQ(file->ReadCandidateFile(id), S_OK);
  EXPECT_EQ(Text(*file.Get(), &ICandidateFile::get_FileName), "ann example.doc");
  Variant body;
  file->get_FileBody(&body);
  EXPECT_EQ(body.bytes(), fileBody_);

  // Changed and saved again: an update of the same candidate.
  loaded->put_Phone(Bstr("555-0100"));
  loaded->put_Edit(1);
  // With both flags at 0 the stored periods and skills outlive the update, as the counts of 3 and
  // 12 below show. A newly created record has both at 1, so a caller who wants to keep the rows
  // must put them.
  loaded->put_DelEmployments(0);
  loaded->put_DelSkills(0);
  ASSERT_EQ(SaveAlone(*loaded.Get()), S_OK) << LastError();
  EXPECT_EQ(Get<SHORT>(*loaded.Get(), &ICandidate::get_Operation), 0);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_Id), id);
  EXPECT_EQ(Text(*Load(id).Get(), &ICandidate::get_Phone), "555-0100");
  EXPECT_EQ(world_.Scalar("SELECT web_site FROM candidate"), "https://ann.example");  // not emptied by the save
  EXPECT_EQ(Rows("employment"), 3u);
  EXPECT_EQ(Rows("candidate_skill"), 12u);

  // The message that brought it is known by its Message-ID; the collection
  // is emptied. Another message with the same three texts is not that message.
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  // Added only so that the collection is not empty when CheckOne is called; otherwise the count of
  // 0 afterwards would prove nothing.
  candidates->Add(loaded.Get());
  LONG known = -1;
  // The recipient is written in capitals here and in small letters when stored, and the message is
  // still recognised.
  ASSERT_EQ(candidates->CheckOne(Bstr("Ann Example <ann@example.com>"), Bstr("JOBS@agency.example"),
                                 Bstr("Fri, 1 Apr 2011 09:15:02 -0500"), Bstr("<1@mail.example>"), &known),
            S_OK);
  EXPECT_EQ(known, 1);
  EXPECT_EQ(CountOf(*candidates.Get()), 0);
  ASSERT_EQ(candidates->CheckOne(Bstr("Ann Example <ann@example.com>"), Bstr("jobs@agency.example"),
                                 Bstr("Fri, 1 Apr 2011 09:15:02 -0500"), Bstr("<2@mail.example>"), &known),
            S_OK);
  EXPECT_EQ(known, 0);
  ASSERT_EQ(candidates->CheckOne(Bstr("Ann Example <ann@example.com>"), Bstr("jobs@agency.example"),
                                 Bstr("another date"), Bstr("<3@mail.example>"), &known),
            S_OK);
  EXPECT_EQ(known, 0);

  // Deleted with its children.
  loaded->put_Del(1);
  // One save of the flagged candidate must clear all four tables, so the children need no flags of
  // their own.
  ASSERT_EQ(SaveAlone(*loaded.Get()), S_OK) << LastError();
  for (const char* table : {"candidate", "employment", "candidate_skill", "candidate_file"})
    EXPECT_EQ(Rows(table), 0u) << table;
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_Del), 1);  // stays flagged
}

// Every value is different, so that a field sent as or loaded from another
// field's column shows; the same for an employment period and a skill. The
// server stores a candidate's status and recruiter as it gives them.
TEST_F(CandidateTest, EveryFieldComesBackInItsOwnField) {
  FlowTestEnvironment::ActAsServer();
  auto candidate = NewCandidate("fay@example.com");
  struct LongField {
    HRESULT (ICandidate::*put)(LONG);
    HRESULT (ICandidate::*get)(LONG*);
    LONG value;
  };
  // The numbers run on from field to field: 31 to 40 here, 41 for the status, 42.5 to 44.5 for the
  // amounts and 51 to 54 for the children. A wrong number in a failure therefore points at the
  // field it came from.
  const LongField longs[] = {
      {&ICandidate::put_ProjectID, &ICandidate::get_ProjectID, 31},
      {&ICandidate::put_EmploymentLocation, &ICandidate::get_EmploymentLocation, 32},
      {&ICandidate::put_EducationLocation, &ICandidate::get_EducationLocation, 33},
      {&ICandidate::put_BeginOffset, &ICandidate::get_BeginOffset, 34},
      {&ICandidate::put_EndOffset, &ICandidate::get_EndOffset, 35},
      {&ICandidate::put_Recruter, &ICandidate::get_Recruter, 36},
      {&ICandidate::put_Manual, &ICandidate::get_Manual, 37},
      {&ICandidate::put_BeginOffsetEmpl, &ICandidate::get_BeginOffsetEmpl, 38},
      {&ICandidate::put_EndOffsetEmpl, &ICandidate::get_EndOffsetEmpl, 39},
      {&ICandidate::put_BlackList, &ICandidate::get_BlackList, 40},
      {&ICandidate::put_Parsed, &ICandidate::get_Parsed, 1},
      {&ICandidate::put_Consultant, &ICandidate::get_Consultant, 1},
  };
  // Each setter is called through its member pointer, and its result is not looked at: a value
  // that was not taken shows in the comparison after the reload.
  for (const auto& field : longs) (candidate.Get()->*field.put)(field.value);
  candidate->put_Status(41);
  candidate->put_Salary(42.5);
  candidate->put_TotalExperience(43.5);
  candidate->put_AverageJobTenure(44.5);
  candidate->put_EducationSubject(Bstr("Physics"));
  candidate->put_DateRecord(*DateFromParts(2011, 4, 2));
  ComPtr<IDispatch> dispatch;
  candidate->get_Employments(dispatch.GetAddressOf());
  auto period = Create<IEmployment>(CLSID_EmploymentObj);
  period->put_New(1);
  period->put_Begin(*DateFromParts(2003, 2, 1));
  period->put_End(*DateFromParts(2004, 3, 1));
  period->put_Skills(Bstr("Go"));
  period->put_Title(Bstr("Lead"));
  period->put_Companies(Bstr("Initech"));
  period->put_BeginOffset(51);
  period->put_EndOffset(52);
  period->put_Manual(53);
  // The period goes into the candidate's own collection, so saving the candidate stores it;
  // neither the period nor the skill below is saved separately.
  QueryTo<IEmployments>(dispatch.Get())->Add(period.Get());
  candidate->get_CandidateSkills(dispatch.ReleaseAndGetAddressOf());
  auto skill = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
  skill->put_New(1);
  skill->put_Skill(Bstr("Rust"));
  skill->put_Years(6.5);
  skill->put_Used(54);
  skill->put_LastYear(2009);
  skill->put_Manual(1);
  QueryTo<ICandidateSkills>(dispatch.Get())->Add(skill.Get());
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  LONG id = Get<LONG>(*candidate.Get(), &ICandidate::get_Id);

  auto loaded = Load(id);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &ICandidate::get_Id), id);
  for (const auto& field : longs) EXPECT_EQ(Get<LONG>(*loaded.Get(), field.get), field.value);
  EXPECT_EQ(Get<SHORT>(*loaded.Get(), &ICandidate::get_Status), 41);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_Salary), 42.5);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_TotalExperience), 43.5);
  EXPECT_EQ(Get<double>(*loaded.Get(), &ICandidate::get_AverageJobTenure), 44.5);
  EXPECT_EQ(Text(*loaded.Get(), &ICandidate::get_EducationSubject), "Physics");
  // Cast to a date because only the day is put; the time of day and its format are left out of the
  // comparison.
  EXPECT_EQ(world_.Scalar("SELECT date_record::date::text FROM candidate"), "2011-04-02");

  ASSERT_EQ(loaded->get_EmploymentsDb(dispatch.ReleaseAndGetAddressOf()), S_OK);
  auto employments = QueryTo<IEmployments>(dispatch.Get());
  ASSERT_EQ(CountOf(*employments.Get()), 1);
  auto loadedPeriod = At<IEmployment>(*employments.Get(), 0);
  // A stored child has a positive id of its own, whereas one that was never stored has -1.
  EXPECT_GT(Get<LONG>(*loadedPeriod.Get(), &IEmployment::get_Id), 0);
  EXPECT_EQ(Get<DATE>(*loadedPeriod.Get(), &IEmployment::get_Begin), *DateFromParts(2003, 2, 1));
  EXPECT_EQ(Get<DATE>(*loadedPeriod.Get(), &IEmployment::get_End), *DateFromParts(2004, 3, 1));
  EXPECT_EQ(Text(*loadedPeriod.Get(), &IEmployment::get_Skills), "Go");
  EXPECT_EQ(Text(*loadedPeriod.Get(), &IEmployment::get_Title), "Lead");
  EXPECT_EQ(Text(*loadedPeriod.Get(), &IEmployment::get_Companies), "Initech");
  EXPECT_EQ(Get<LONG>(*loadedPeriod.Get(), &IEmployment::get_BeginOffset), 51);
  EXPECT_EQ(Get<LONG>(*loadedPeriod.Get(), &IEmployment::get_EndOffset), 52);
  EXPECT_EQ(Get<LONG>(*loadedPeriod.Get(), &IEmployment::get_Manual), 53);

  ASSERT_EQ(loaded->get_CandidatesSkillsDb(dispatch.ReleaseAndGetAddressOf()), S_OK);
  auto skills = QueryTo<ICandidateSkills>(dispatch.Get());
  ASSERT_EQ(CountOf(*skills.Get()), 1);
  auto loadedSkill = At<ICandidateSkill>(*skills.Get(), 0);
  EXPECT_GT(Get<LONG>(*loadedSkill.Get(), &ICandidateSkill::get_Id), 0);
  EXPECT_EQ(Text(*loadedSkill.Get(), &ICandidateSkill::get_Skill), "Rust");
  EXPECT_EQ(Get<double>(*loadedSkill.Get(), &ICandidateSkill::get_Years), 6.5);
  EXPECT_EQ(Get<SHORT>(*loadedSkill.Get(), &ICandidateSkill::get_Used), 54);
  EXPECT_EQ(Get<SHORT>(*loadedSkill.Get(), &ICandidateSkill::get_LastYear), 2009);
  // A skill's Manual is kept as a truth value, so 1 is used here, while the period's Manual above
  // keeps the number 53.
  EXPECT_EQ(Get<LONG>(*loadedSkill.Get(), &ICandidateSkill::get_Manual), 1);
}

TEST_F(CandidateTest, ChildListsThatCannotReloadPassOnTheirOwnFailure) {
  auto candidate = NewCandidate("dana@example.com");
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  // Replaces the two functions that read the children with ones that raise an error. PostgreSQL
  // refuses CREATE OR REPLACE when the result type differs, so the column lists must match the
  // schema's own functions exactly.
  world_.Sql(
      "CREATE OR REPLACE FUNCTION msp_SEmployments(p_candidate int) RETURNS TABLE (\"id\" int, \"begin\" timestamp, "
      "\"end\" timestamp, \"Skills\" text, \"Title\" text, \"Companies\" text, \"BeginOffset\" int, "
      "\"EndOffset\" int, \"ManualEmp\" int) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'employments refused'; "
      "END $$;"
      "CREATE OR REPLACE FUNCTION msp_SCandidateSkills(p_candidate int) RETURNS TABLE (\"id\" int, \"Years\" float8, "
      "\"Used\" smallint, \"LastYear\" smallint, \"Manual\" boolean, \"Skill\" text) LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'skills refused'; END $$");
  ComPtr<IDispatch> dispatch;
  EXPECT_EQ(candidate->get_EmploymentsDb(dispatch.GetAddressOf()), E_FAIL);
  EXPECT_NE(LastError().find("employments refused"), std::string::npos);
  // The second list must report its own message. If the error of the employments were left
  // standing, this would find "employments refused" instead.
  EXPECT_EQ(candidate->get_CandidatesSkillsDb(dispatch.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_NE(LastError().find("skills refused"), std::string::npos);
}

TEST_F(CandidateTest, AResumeSentAgainUpdatesTheCandidateOfThatAddress) {
  auto first = NewCandidate("bob@example.com");
  ASSERT_EQ(SaveAlone(*first.Get()), S_OK) << LastError();
  // Puts values that no resume supplies, as if someone had already been working on the candidate,
  // so that overwriting them would show.
  world_.Sql("UPDATE candidate SET status = 3, recruter = 7");
  // The address differs from the stored one in its capitals only and still has to find the same
  // candidate.
  auto again = NewCandidate("BOB@example.com");
  again->put_Phone(Bstr("new phone"));
  ASSERT_EQ(SaveAlone(*again.Get()), S_OK) << LastError();
  EXPECT_EQ(Get<SHORT>(*again.Get(), &ICandidate::get_Operation), 0);
  EXPECT_EQ(Get<LONG>(*again.Get(), &ICandidate::get_Id), Get<LONG>(*first.Get(), &ICandidate::get_Id));
  // The phone comes from the new resume, while status 3 and recruiter 7 stay, although the object
  // that was saved held neither.
  EXPECT_EQ(world_.Scalar("SELECT phone || ' ' || status || ' ' || recruter FROM candidate"), "new phone 3 7");
}

// A resume received again that gives no name, phone or place (the parser
// found none in it) keeps the stored ones; each is taken whole from the new
// resume when it gives any part of it.
TEST_F(CandidateTest, AResumeSentAgainKeepsTheNamePhoneOrPlaceItDoesNotGive) {
  struct Case {
    const char* first;
    const char* last;
    const char* phone;
    const char* location;
    const char* state;
    const char* stored;  // first|last|phone|location|state
  };
  // Name, phone and place are three separate groups. In the second case "Rafael" comes without a
  // last name, so "Example" is emptied, while phone and place stay. In the third the state "RI"
  // alone replaces the whole place, so "Austin" goes.
  const Case cases[] = {
      {"", "", "(555) 010-0123", "Dallas", "TX", "Ann|Example|(555) 010-0123|Dallas|TX"},
      {"Rafael", "", "", "", "", "Rafael||(555) 010-0199|Austin|TX"},
      {"", "Santos", "(555) 010-0123", "", "RI", "|Santos|(555) 010-0123||RI"},
      {"", "", "", "", "", "Ann|Example|(555) 010-0199|Austin|TX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "|" + c.last + "|" + c.phone + "|" + c.location + "|" + c.state);
    // Empties the table so that the next save inserts the starting values afresh; without this a
    // case would build on what the one before it left.
    world_.Sql("DELETE FROM candidate");
    ASSERT_EQ(SaveAlone(*NewCandidate("ann@example.com").Get()), S_OK) << LastError();
    // NewCandidate fills every field, so the five under test are all overwritten below, with empty
    // texts where the case gives nothing.
    auto again = NewCandidate("ann@example.com");
    again->put_FirstName(Bstr(c.first));
    again->put_LastName(Bstr(c.last));
    again->put_Phone(Bstr(c.phone));
    again->put_Location(Bstr(c.location));
    again->put_RState(Bstr(c.state));
    again->put_JobTitle(Bstr("Cook"));
    ASSERT_EQ(SaveAlone(*again.Get()), S_OK) << LastError();
    EXPECT_EQ(Get<SHORT>(*again.Get(), &ICandidate::get_Operation), 0);
    // concat_ws leaves out nulls together with their separator. The doubled bars in the expected
    // texts therefore also require an emptied field to be stored as an empty text and not as null.
    EXPECT_EQ(world_.Scalar("SELECT concat_ws('|', first_name, last_name, phone, location, r_state) FROM candidate"),
              c.stored);
    EXPECT_EQ(world_.Scalar("SELECT job_title || ' ' || manual FROM candidate"), "Cook 0")
        << "the rest comes from the new resume and no field is marked as corrected by hand";
  }
}

TEST_F(CandidateTest, ASaveThatFailsHalfWayLeavesNoTrace) {
  // The skills are stored after the candidate, its file and its periods.
  world_.Sql(
      "CREATE FUNCTION refuse_skills() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'skills refused'; END $$; "
      "CREATE TRIGGER refuse_skills BEFORE INSERT ON candidate_skill FOR EACH ROW EXECUTE FUNCTION refuse_skills()");
  auto candidate = NewCandidate("carl@example.com");
  AddChildren(*candidate.Get());
  // The trigger refuses the first skill, when the rows before it are already written. The save
  // must take those back, and the trigger's own message must reach the caller.
  EXPECT_EQ(SaveAlone(*candidate.Get()), E_FAIL);
  EXPECT_NE(LastError().find("skills refused"), std::string::npos);
  for (const char* table : {"candidate", "employment", "candidate_skill", "candidate_file"})
    EXPECT_EQ(Rows(table), 0u) << table;
  // The objects are as they were: a later save inserts everything again.
  EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_Id), -1);
  // New must still be 1 and the id still -1: a save that marked the object as stored before it
  // knew the outcome would make the next attempt look for a row that does not exist.
  EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_New), 1);
  EXPECT_EQ(Get<SHORT>(*candidate.Get(), &ICandidate::get_Operation), -1);
}

// The skills wait on a lock another session holds until the statement
// time-out ends them: the candidate and the employments saved before them in
// the same save are taken back too, and the failure says it was the time-out.
TEST_F(CandidateTest, ASaveStalledHalfWayEndsAtTheTimeOutAndLeavesNoTrace) {
  // One second, the same number the error text below names. It goes into the registry of the
  // test's own, so other tests keep their setting.
  CRegistrySettings(settings::kKeyDatabase).SetCommandTimeout(1);
  // The lock lasts as long as this transaction, which stays open on the test's own connection
  // until the COMMIT below. LOCK TABLE is refused outside a transaction.
  world_.Sql("BEGIN");
  // This mode blocks writers but lets plain reads through, so the save is held up where it writes
  // the skills and not by a mere look at the table.
  world_.Sql("LOCK TABLE candidate_skill IN EXCLUSIVE MODE");
  auto candidate = NewCandidate("erin@example.com");
  AddChildren(*candidate.Get());
  // The save runs on a second thread so that this one can limit the wait and release the lock. On
  // a single thread, a save that ignored its time-out would wait for a lock that nobody could give
  // up.
  auto save = std::async(std::launch::async, [&] {
    // COM is initialised for each thread separately, so the new thread needs its own call, paired
    // with CoUninitialize below.
    CoInitialize();
    const HRESULT hr = SaveAlone(*candidate.Get());
    // COM keeps error details per thread. The error is therefore picked up here, right after the
    // save, and carried back by value; the test's thread would find nothing.
    ComError error(hr);
    CoUninitialize();
    return error;
  });
  // Sixty seconds is far above the one-second time-out, so a slow machine does not fail the test.
  // The result is only noted, not asserted yet, because the lock has to be released first: the
  // future's destructor waits for the save to end.
  const bool ended = save.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  world_.Sql("COMMIT");  // a save that did not end goes on now
  ASSERT_TRUE(ended);
  const ComError error = save.get();
  EXPECT_EQ(error.Error(), E_FAIL);
  // The kind tells a time-out from other failures, which share the code E_FAIL.
  EXPECT_EQ(error.Kind(), static_cast<LONG>(DbError::kTimedOut));
  EXPECT_EQ(error.Description(),
            "Source = PostgreSQL. Description = The database did not finish the statement within its time-out (1 s): "
            "it was stopped and nothing it changed was kept.");
  for (const char* table : {"candidate", "employment", "candidate_skill", "candidate_file"})
    EXPECT_EQ(Rows(table), 0u) << table;
  EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_Id), -1);
}

// A candidate's save is one statement, whatever it holds: new, changed and
// deleted periods and skills, and texts with the characters that would break
// a list (quotes, backslashes, braces, commas, the word NULL, nothing at all)
// arrive as they were sent, and each object gets the id of its own row.
TEST_F(CandidateTest, ACandidateAndAllItsChildrenAreStoredByOneStatementAsTheyCame) {
  // statement_timestamp() stays the same throughout one statement sent by the client, including
  // the functions and triggers it runs. Counting the distinct times therefore counts statements.
  // SECURITY DEFINER lets the trigger write to seen_statement with its owner's rights, whoever is
  // acting.
  world_.Sql(
      "CREATE TABLE seen_statement (at timestamptz);"
      "CREATE FUNCTION note_statement() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS "
      "$$ BEGIN INSERT INTO seen_statement VALUES (statement_timestamp()); RETURN NULL; END $$;"
      "CREATE TRIGGER seen AFTER INSERT OR UPDATE OR DELETE ON candidate FOR EACH STATEMENT "
      "EXECUTE FUNCTION note_statement();"
      "CREATE TRIGGER seen AFTER INSERT OR UPDATE OR DELETE ON employment FOR EACH STATEMENT "
      "EXECUTE FUNCTION note_statement();"
      "CREATE TRIGGER seen AFTER INSERT OR UPDATE OR DELETE ON candidate_skill FOR EACH STATEMENT "
      "EXECUTE FUNCTION note_statement();"
      "CREATE TRIGGER seen AFTER INSERT OR UPDATE OR DELETE ON candidate_file FOR EACH STATEMENT "
      "EXECUTE FUNCTION note_statement();");
  auto candidate = NewCandidate("fay@example.com");
  AddChildren(*candidate.Get());
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  // All four tables were written and their triggers fired, yet there is a single time: a separate
  // statement for the children or the file would add another.
  EXPECT_EQ(world_.Scalar("SELECT count(DISTINCT at) FROM seen_statement"), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment") + " " +
                world_.Scalar("SELECT count(*) FROM "
                              "candidate_skill"),
            "3 12");
  // Forgets the first save, so that the count after the second one covers that save alone.
  world_.Sql("DELETE FROM seen_statement");

  ComPtr<IDispatch> dispatch;
  candidate->get_Employments(dispatch.GetAddressOf());
  auto employments = QueryTo<IEmployments>(dispatch.Get());
  auto gone = At<IEmployment>(*employments.Get(), 0);
  auto changed = At<IEmployment>(*employments.Get(), 1);
  // Both ids are taken before the second save, to look the rows up afterwards whatever the objects
  // then hold.
  const LONG goneId = Get<LONG>(*gone.Get(), &IEmployment::get_Id);
  const LONG changedId = Get<LONG>(*changed.Get(), &IEmployment::get_Id);
  gone->put_Del(1);
  // The test puts no flag on this period, only new values, and still expects them in the row it
  // already has.
  changed->put_Title(Bstr(R"(Lead "C" \ {C:\work}, NULL)"));
  changed->put_Companies(Bstr(""));
  changed->put_Skills(Bstr("Zo\xC3\xAB's; {a,b}"));
  // A DATE counts days, so 0.75 adds eighteen hours: the stored time is 2003-02-28 18:00:00.
  changed->put_Begin(*DateFromParts(2003, 2, 28) + 0.75);
  candidate->get_CandidateSkills(dispatch.ReleaseAndGetAddressOf());
  auto skills = QueryTo<ICandidateSkills>(dispatch.Get());
  At<ICandidateSkill>(*skills.Get(), 11)->put_Del(1);
  const char* names[] = {"NULL", R"(a\"b)", "}{"};
  // Keeps the new skills at hand in the order they were added, so that each object's id can be
  // checked against its own name.
  std::vector<ComPtr<ICandidateSkill>> added;
  for (const char* name : names) {
    auto skill = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
    skill->put_New(1);
    skill->put_Skill(Bstr(name));
    skill->put_Years(1.25);
    skill->put_Manual(1);
    skills->Add(skill.Get());
    added.push_back(skill);
  }
  candidate->put_Edit(1);
  // Put to 0 so that the rows this save does not delete by name stay; the totals below depend on
  // it.
  candidate->put_DelEmployments(0);
  candidate->put_DelSkills(0);
  candidate->put_Phone(Bstr("(555) 010-0200"));
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT count(DISTINCT at) FROM seen_statement"), "1");

  EXPECT_EQ(world_.Scalar("SELECT phone FROM candidate"), "(555) 010-0200");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment WHERE id = " + std::to_string(goneId)), "0");
  // The empty company leaves two bars side by side. The expected text is put together from raw and
  // ordinary literals because a raw literal does not interpret escapes such as the bytes of the
  // accented letter.
  EXPECT_EQ(world_.Column("SELECT title || '|' || companies || '|' || skills || '|' || begin_date FROM employment "
                          "WHERE id = " +
                          std::to_string(changedId)),
            (std::vector<std::string>{R"(Lead "C" \ {C:\work}, NULL||Zo)"
                                      "\xC3\xAB"
                                      R"('s; {a,b}|2003-02-28 18:00:00)"}));
  EXPECT_EQ(Get<LONG>(*changed.Get(), &IEmployment::get_Id), changedId);
  // Three periods less the deleted one leave 2; twelve skills less the deleted one plus three new
  // ones make 14.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment"), "2");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill"), "14");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill WHERE skill = 'Skill 11'"), "0");
  // Looks each row up by the id its object received. Totals alone would not notice ids handed to
  // the wrong objects, as would happen if the database's answers came back in another order.
  for (std::size_t i = 0; i < added.size(); ++i) {
    const LONG id = Get<LONG>(*added[i].Get(), &ICandidateSkill::get_Id);
    EXPECT_EQ(world_.Scalar("SELECT skill || ' ' || years || ' ' || manual FROM candidate_skill WHERE id = " +
                            std::to_string(id)),
              std::string(names[i]) + " 1.25 true");
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_file"), "1");
}

// A saved candidate shows the names its stored row gives: its project's
// manager and its recruiter (here those of the candidate its resume was
// received again for), whatever the object held before.
TEST_F(CandidateTest, ASavedCandidateShowsItsManagersAndRecruitersNames) {
  // The stored candidate already has recruiter 42 and the address that is saved again below, so
  // the save updates this row and finds its recruiter there.
  world_.Sql(
      "INSERT INTO app_user (id, login, first_name, last_name, access_level) VALUES (41, 'mm', 'Mary', 'Manager', 1), "
      "(42, 'al', 'Ann', 'Lee', 2); INSERT INTO project (id, name, owner_id) VALUES (5, 'Java', 41);"
      "INSERT INTO candidate (email, project_id, recruter) VALUES ('gus@example.com', 5, 42)");
  auto candidate = NewCandidate("gus@example.com");
  candidate->put_ProjectID(5);
  // Both names are filled with a text that no user has, so a save that left them alone would be
  // noticed.
  candidate->put_ManagerName(Bstr("typed by hand"));
  candidate->put_RecruterName(Bstr("typed by hand"));
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
  // Project 5 belongs to user 41, which gives "Mary Manager". The recruiter comes from the stored
  // row, user 42, although the object was never given one.
  EXPECT_EQ(Text(*candidate.Get(), &ICandidate::get_ManagerName), "Mary Manager");
  EXPECT_EQ(Text(*candidate.Get(), &ICandidate::get_RecruterName), "Ann Lee");
}

TEST_F(CandidateTest, MissingAnswersAreFailuresNotDuplicatesOrIdMinusOne) {
  // The check now answers with a null, which must be neither "known" nor "not known" but a
  // failure.
  world_.Sql(
      "CREATE OR REPLACE FUNCTION msp_SCandidate_Alone(p_from text, p_to text, p_msg_date text, "
      "p_mess_id text, OUT l_result int) LANGUAGE sql AS 'SELECT NULL::int'");
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  // Starts at a number that is no valid answer: a failed check has to leave the caller's variable
  // as it was.
  LONG known = 42;
  EXPECT_EQ(candidates->CheckOne(Bstr("a"), Bstr("b"), Bstr("c"), Bstr("d"), &known), E_FAIL);
  EXPECT_EQ(known, 42);

  // The save in one call stores the candidate through kv_iu_candidates.
  world_.Sql("ALTER FUNCTION kv_iu_candidates RENAME TO kv_iu_candidates_real");
  // This function takes over the name of the one moved aside and answers with a null id beside an
  // otherwise normal insert. The save must not accept that as success.
  world_.Sql(
      "CREATE FUNCTION kv_iu_candidates(p_id int, p_project int, p_from text, p_to text, p_msg_date text, "
      "p_first_name text, p_last_name text, p_email text, p_phone text, p_education_level text, "
      "p_salary float8, p_location text, p_employment_location int, p_begin_offset int, p_end_offset int, "
      "p_resume_text text, p_attach_text text, p_education_location int, p_total_experience float8, "
      "p_employment_states text, p_resume_subject text, p_consultant int, p_education_subject text, "
      "p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp, "
      "p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, "
      "p_job_title text, p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, "
      "p_end_offset_empl int, p_row_version int, p_receive_date timestamp, p_creating boolean, OUT idret int, "
      "OUT operation int, OUT row_version int) LANGUAGE sql AS 'SELECT NULL::int, 1, 1'");
  auto candidate = NewCandidate("dan@example.com");
  // With children present, the test also shows that none are stored under a candidate whose id is
  // missing.
  AddChildren(*candidate.Get());
  EXPECT_EQ(SaveAlone(*candidate.Get()), E_FAIL);
  EXPECT_EQ(Get<LONG>(*candidate.Get(), &ICandidate::get_Id), -1);
  EXPECT_EQ(Rows("employment"), 0u);
}

TEST_F(CandidateTest, TextsAreReadOnceAndATextPutBeforeIsKept) {
  auto candidate = NewCandidate("eve@example.com");
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK);
  LONG id = Get<LONG>(*candidate.Get(), &ICandidate::get_Id);

  auto loaded = Load(id);
  // Put before the text was ever read. The getter must return this and not fetch the stored text
  // over it, while the attachment text, which was not put, still comes from the database.
  loaded->put_ResumeText(Bstr("corrected by hand"));
  EXPECT_EQ(Text(*loaded.Get(), &ICandidate::get_ResumeText), "corrected by hand");
  EXPECT_EQ(Text(*loaded.Get(), &ICandidate::get_AttachTextA), "attachment text");

  // Once read, the database is not asked again.
  auto again = Load(id);
  EXPECT_EQ(Text(*again.Get(), &ICandidate::get_ResumeText), "Ann Example r\xC3\xA9sum\xC3\xA9 text");
  // Changes the row behind the object's back: a second read would return the new text, so the old
  // one below shows that the object answers from memory.
  world_.Sql("UPDATE candidate SET resume_text = 'changed elsewhere'");
  EXPECT_EQ(Text(*again.Get(), &ICandidate::get_ResumeTextA), "Ann Example r\xC3\xA9sum\xC3\xA9 text");

  // A failed read is reported and tried again later.
  world_.Sql("ALTER FUNCTION msp_SCandidateBlob RENAME TO msp_SCandidateBlob_away");
  auto failing = Load(id);
  Bstr text("unset");
  // The failure comes as DISP_E_EXCEPTION, and the result is set to null; it starts as "unset" so
  // that an untouched variable would be noticed.
  EXPECT_EQ(failing->get_ResumeText(&text), DISP_E_EXCEPTION);
  EXPECT_TRUE(text.IsNull());
  world_.Sql("ALTER FUNCTION msp_SCandidateBlob_away RENAME TO msp_SCandidateBlob");
  // The same object asks again and succeeds, so the failure was not remembered as an empty text.
  // It sees the text written by the UPDATE above, as this is its first successful read.
  EXPECT_EQ(Text(*failing.Get(), &ICandidate::get_ResumeText), "changed elsewhere");
}

// Hand corrections: a record loaded by a list holds no texts, so the stored
// resume text stays; a text put goes with the corrections; a copy read
// before another store is refused and stores nothing.
TEST_F(CandidateTest, HandCorrectionsKeepAResumeTextNeverReadAndRefuseAStaleCopy) {
  auto candidate = NewCandidate("hand@example.com");
  ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK);
  const LONG id = Get<LONG>(*candidate.Get(), &ICandidate::get_Id);
  const std::string where = " FROM candidate WHERE id = " + std::to_string(id);
  // Read before both stores below, so it is out of date by the time it is used.
  auto stale = Load(id);

  auto listed = Load(id);
  listed->put_FirstName(Bstr("Anne"));
  listed->put_Manual(1);
  ASSERT_EQ(listed->UpdateManual(), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT first_name || '|' || manual" + where), "Anne|1");
  // The record never read the resume text, so it has none to send. Storing that absence as an
  // empty text would wipe the resume.
  EXPECT_EQ(world_.Scalar("SELECT resume_text" + where), "Ann Example r\xC3\xA9sum\xC3\xA9 text");

  // The same record stores again over its own store, now with a text put.
  listed->put_ResumeText(Bstr("corrected by hand"));
  listed->put_LastName(Bstr("Exemplary"));
  // A second store from the same object succeeds without a reload, so the first one must have
  // brought the object up to date with the row it wrote.
  ASSERT_EQ(listed->UpdateManual(), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT last_name || '|' || resume_text" + where), "Exemplary|corrected by hand");

  stale->put_FirstName(Bstr("Stale"));
  EXPECT_EQ(stale->UpdateManual(), E_FAIL);
  EXPECT_NE(LastError().find("changed by another user"), std::string::npos);
  // Checks the first name and the text together: the refused copy held neither the current name
  // nor the corrected text, and neither may be lost.
  EXPECT_EQ(world_.Scalar("SELECT first_name || '|' || resume_text" + where), "Anne|corrected by hand");
}

// A candidate stored new with periods, skills and a file is versioned like
// any other once stored: a change of its periods, its skills or its file by
// another user makes a copy read before it stale.
TEST_F(CandidateTest, AChildChangedAfterANewCandidateWasStoredMakesACopyReadBeforeStale) {
  // The changes touch child tables only, never the candidate's own row, so a refusal shows that a
  // child's change counts as a change of its candidate. The mark {id} is replaced with the real id
  // below.
  const char* const otherChanges[] = {
      "INSERT INTO employment (candidate_id, title) VALUES ({id}, 'Theirs')",
      "INSERT INTO candidate_skill (candidate_id, skill) VALUES ({id}, 'Theirs')",
      "UPDATE candidate_file SET file_name = 'theirs.doc' WHERE candidate_id = {id}",
  };
  int n = 0;
  for (const char* otherChange : otherChanges) {
    SCOPED_TRACE(otherChange);
    // The counter gives each round a new address; with a repeated one the save would update the
    // candidate of the round before instead of storing a new one.
    auto candidate = NewCandidate("new" + std::to_string(++n) + "@example.com");
    AddChildren(*candidate.Get());
    ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK) << LastError();
    const std::string id = std::to_string(Get<LONG>(*candidate.Get(), &ICandidate::get_Id));
    // Has to be loaded before the other user's change is made, or it would not be stale.
    auto copy = Load(std::stol(id));

    std::string change = otherChange;
    // Four is the length of the mark {id}, which each statement contains once.
    change.replace(change.find("{id}"), 4, id);
    world_.Sql(change);
    copy->put_FirstName(Bstr("Stale"));
    EXPECT_EQ(copy->UpdateManual(), E_FAIL);
    EXPECT_NE(LastError().find("changed by another user"), std::string::npos) << LastError();
    EXPECT_EQ(world_.Scalar("SELECT first_name FROM candidate WHERE id = " + id), "Ann");
  }
}

TEST_F(CandidateTest, ANewRecordHasItsDefaults) {
  auto candidate = Create<ICandidate>(CLSID_CandidateObj);
  struct LongDefault {
    HRESULT (ICandidate::*getter)(LONG*);
    LONG expected;
  };
  // An id of -1 marks a record that has not been stored.
  const LongDefault longs[] = {
      {&ICandidate::get_Id, -1},       {&ICandidate::get_NeedBlob, 1},   {&ICandidate::get_DelEmployments, 1},
      {&ICandidate::get_DelSkills, 1}, {&ICandidate::get_Consultant, 0}, {&ICandidate::get_BlackList, 0},
      {&ICandidate::get_Manual, 0},    {&ICandidate::get_Parsed, 0}};
  for (const auto& field : longs) EXPECT_EQ(Get<LONG>(*candidate.Get(), field.getter), field.expected);
  EXPECT_EQ(Get<SHORT>(*candidate.Get(), &ICandidate::get_Operation), -1);
  // A new record is dated with the current moment. DATE counts days, so 2.0 / 86400 allows two
  // seconds between creating the record and reading the clock here.
  EXPECT_NEAR(Get<DATE>(*candidate.Get(), &ICandidate::get_ResumeDate), DateNow(), 2.0 / 86400);
  // Starts with a text so that a null afterwards must have been written by the getter. Sender and
  // status name begin as null, whereas the first name begins as an empty text that is not null.
  Bstr stored("x");
  candidate->get_FromA(&stored);
  EXPECT_TRUE(stored.IsNull());
  candidate->get_StatusNameA(&stored);
  EXPECT_TRUE(stored.IsNull());
  candidate->get_FirstNameA(&stored);
  EXPECT_FALSE(stored.IsNull());
}

TEST_F(CandidateTest, ListsAndNarrowUpdates) {
  world_.Sql("INSERT INTO candidate_status (id, status_name) VALUES (3, 'Submitted')");
  for (const char* email : {"a@x.example", "b@x.example", "c@x.example"}) {
    auto candidate = NewCandidate(email);
    // Emptied to show how the name is then put together: the space stays, which gives " Example"
    // below.
    candidate->put_FirstName(Bstr(""));
    ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK);
  }
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  ASSERT_EQ(candidates->InitLastResume(0), S_OK);
  ASSERT_EQ(CountOf(*candidates.Get()), 3);
  auto first = At<ICandidate>(*candidates.Get(), 0);
  EXPECT_EQ(Text(*first.Get(), &ICandidate::get_Name), " Example");
  // NewCandidate put 2 here and "Developer" as the job title, so the 0 and the empty text show
  // what this list leaves unfilled, not what is stored.
  EXPECT_EQ(Get<LONG>(*first.Get(), &ICandidate::get_BlackList), 0);  // not read by this list
  EXPECT_EQ(Text(*first.Get(), &ICandidate::get_JobTitle), "");
  EXPECT_EQ(Get<LONG>(*first.Get(), &ICandidate::get_Item), 0);

  // User 12, a manager, takes the first candidate: he owns the candidates' project.
  world_.Sql(
      "INSERT INTO app_user (id, login, password_hash, access_level) VALUES (12, 'u12', kv_password_hash('pw'), 1);"
      "INSERT INTO project (id, name, owner_id) VALUES (5, 'P5', 12);"
      "UPDATE candidate SET project_id = 5");
  // The change below is made for the user who is logged on, so user 12 must be logged on first and
  // not merely be passed to UpdateStatus.
  FlowTestEnvironment::LogOn("u12", "pw");
  first->put_Status(3);
  first->put_Recruter(12);
  // The object first is the record at position 0 of this collection, so the values just put on it
  // are the ones stored.
  ASSERT_EQ(candidates->UpdateStatus(0, 12), S_OK);
  // Each of these calls refills the same collection. User 12 has the one candidate he took; asked
  // by status, 3 finds it and 4 finds none.
  ASSERT_EQ(candidates->InitWork(12), S_OK);
  ASSERT_EQ(CountOf(*candidates.Get()), 1);
  EXPECT_EQ(Text(*At<ICandidate>(*candidates.Get(), 0).Get(), &ICandidate::get_StatusName), "Submitted");
  ASSERT_EQ(candidates->InitPending(12, 3), S_OK);
  EXPECT_EQ(CountOf(*candidates.Get()), 1);
  ASSERT_EQ(candidates->InitPending(12, 4), S_OK);
  EXPECT_EQ(CountOf(*candidates.Get()), 0);

  ASSERT_EQ(candidates->InitLastResume(0), S_OK);
  LONG id = Get<LONG>(*At<ICandidate>(*candidates.Get(), 2).Get(), &ICandidate::get_Id);
  // Deletes by id and not by position, directly in the database; the loaded collection keeps its
  // three records while the table is down to two.
  ASSERT_EQ(candidates->DeleteOne(id), S_OK);
  EXPECT_EQ(CountOf(*candidates.Get()), 3);  // the collection is not changed
  EXPECT_EQ(Rows("candidate"), 2u);
  // The collection holds three records, so position 7 is outside it and the call fails.
  EXPECT_EQ(candidates->UpdateStatus(7, 12), E_FAIL);
}

// UpdateOneResume writes the resume and attachment texts of the record at a
// position of the collection, and nothing else; a position outside the
// collection fails with the method's name and touches no row.
TEST_F(CandidateTest, UpdateOneResumeWritesTheTextsOfTheRecordAtAPosition) {
  for (const char* email : {"a@x.example", "b@x.example", "c@x.example"}) {
    auto candidate = NewCandidate(email);
    ASSERT_EQ(SaveAlone(*candidate.Get()), S_OK);
  }
  const std::string stored = "Ann Example r\xC3\xA9sum\xC3\xA9 text|attachment text|Ann";
  // Gathers all rows into one text ordered by address, so that a single comparison catches a
  // change in any of them, including the first name that must not be written.
  const std::string rows =
      "SELECT string_agg(email || '=' || resume_text || '|' || attach_text || '|' || first_name, "
      "', ' ORDER BY email) FROM candidate";
  struct Case {
    LONG position;
    HRESULT result;
    const char* changed;  // the address whose texts change, or "" for none
  };
  // One position inside the collection, the first one past its end, and a negative one.
  for (const Case& c : {Case{1, S_OK, "b@x.example"}, Case{3, E_FAIL, ""}, Case{-1, E_FAIL, ""}}) {
    // Restores the texts that an earlier case may have changed, so each case starts from the same
    // rows.
    world_.Sql(
        "UPDATE candidate SET resume_text = 'Ann Example r\xC3\xA9sum\xC3\xA9 text', "
        "attach_text = 'attachment text'");
    auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
    ASSERT_EQ(candidates->InitLastResume(0), S_OK);
    ASSERT_EQ(CountOf(*candidates.Get()), 3);
    // All three records are changed in memory, each with its own number. Only the one at the given
    // position may reach the database, and without its first name.
    for (LONG i = 0; i < 3; ++i) {
      auto record = At<ICandidate>(*candidates.Get(), i);
      record->put_ResumeText(Bstr("new resume " + std::to_string(i)));
      record->put_AttachText(Bstr("new attachment " + std::to_string(i)));
      record->put_FirstName(Bstr("Changed"));
    }
    std::string expected;
    for (const char* email : {"a@x.example", "b@x.example", "c@x.example"}) {
      // For position 1 the entry of b becomes "new resume 1|new attachment 1|Ann"; the others keep
      // the stored texts. In the two failing cases no address matches the empty one, so all three
      // stay.
      if (!expected.empty()) expected += ", ";
      // Of the three, b is in the middle: at position 1 whichever way the list runs.
      expected +=
          std::string(email) + "=" + (email == std::string(c.changed) ? "new resume 1|new attachment 1|Ann" : stored);
    }

    EXPECT_EQ(candidates->UpdateOneResume(c.position), c.result) << c.position;
    if (FAILED(c.result)) {
      // GetErrorInfo takes the error object off the thread as it hands it out, so it is asked once
      // and its description kept.
      ComPtr<IErrorInfo> info;
      ASSERT_EQ(GetErrorInfo(0, info.GetAddressOf()), S_OK);
      Bstr description;
      info->GetDescription(&description);
      EXPECT_NE(description.str().find("CCandidates::UpdateOneResume()"), std::string::npos) << description.str();
    }
    EXPECT_EQ(world_.Scalar(rows), expected) << c.position;
  }
}

TEST_F(CandidateTest, ReparsingSelectsCandidatesParsedBeforeADate) {
  FlowTestEnvironment::ActAsServer();
  for (const char* email : {"r1@x.example", "r2@x.example"}) ASSERT_EQ(SaveAlone(*NewCandidate(email).Get()), S_OK);
  // Sets the date between the two limits used below: both candidates lie before 2012, and neither
  // lies before 2010.
  world_.Sql("UPDATE candidate SET date_record = '2011-01-01'");
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  LONG count = -1;
  DATE reparseDate = *DateFromParts(2012, 1, 1);
  ASSERT_EQ(candidates->GetRecordsForReparsing(reparseDate, 0, &count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(candidates->GetRecordsForReparsing(*DateFromParts(2010, 1, 1), 0, &count), S_OK);
  EXPECT_EQ(count, 0);

  // Walks through the candidates one step at a time: each call gets the id of the one handled last
  // and loads the next, starting from 0. An empty collection ends the loop, so the id must be
  // carried forward each time.
  LONG lastId = 0;
  std::vector<std::string> seen;
  while (true) {
    ASSERT_EQ(candidates->SelReparsing(reparseDate, 0, lastId), S_OK);
    if (CountOf(*candidates.Get()) == 0) break;
    auto next = At<ICandidate>(*candidates.Get(), 0);
    lastId = Get<LONG>(*next.Get(), &ICandidate::get_Id);
    seen.push_back(Text(*next.Get(), &ICandidate::get_AttachText));
  }
  // Two entries, one per candidate, show that the walk neither skips nor repeats one, and that the
  // attachment text can be read from the records it loads.
  EXPECT_EQ(seen, (std::vector<std::string>{"attachment text", "attachment text"}));
}

}  // namespace
