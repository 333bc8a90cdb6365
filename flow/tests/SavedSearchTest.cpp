// Saved searches with their lists, export settings and report figures.

#include "FlowTest.h"

namespace {

// Each test gets a fresh fixture. NewSearch builds an unsaved search with its three lists in
// memory, StoredSearches saves one and reads it back, and Break and Restore rename a stored
// procedure so that a chosen step of a save or load fails. The expected row counts and values in
// the tests are those set in NewSearch, so a change there has to be carried into them.
class SavedSearchTest : public ::testing::Test {
 protected:
  // A new search of project 4 with two skills, a subject and two locations.
  ComPtr<ISof> NewSearch() {
    auto search = Create<ISof>(CLSID_SofObj);
    // The New flag marks an object for insertion at the next Update; the rows added to the lists
    // below carry it as well.
    search->put_New(1);
    search->put_Name(Bstr("Java in Texas"));
    search->put_ProjectID(4);
    search->put_FirstName(Bstr("Ann"));
    search->put_FNAccuracy(2);
    search->put_TotalExp(7.5);
    search->put_ExpLogic(3);
    search->put_KeyWord3(Bstr("spring"));
    search->put_BlackList(2);
    ComPtr<IDispatch> list;
    search->get_SofCandidateSkills(list.GetAddressOf());
    auto skills = QueryTo<ISofCandidateSkills>(list.Get());
    // The order matters: the reload test expects 9103 at index 0 and 9100 at index 1. Only 9100 is
    // flagged as a group, and 2.5 years shows whether a fraction survives storage.
    for (auto [skillId, years] : {std::pair{9103, 2.5}, std::pair{9100, 1.0}}) {
      auto skill = Create<ISofCandidateSkill>(CLSID_SofCandidateSkillObj);
      skill->put_New(1);
      skill->put_SkillId(skillId);
      skill->put_Years(years);
      skill->put_LastYear(3);
      skill->put_MustHave(1);
      skill->put_Group(skillId == 9100 ? 1 : 0);
      skills->Add(skill.Get());
    }
    // The same pointer receives the next list, so its old reference is released first; the skills
    // list stays reachable through the search.
    search->get_SofEducationSubjects(list.ReleaseAndGetAddressOf());
    auto subject = Create<ISofEducationSubject>(CLSID_SofEducationSubjectObj);
    subject->put_New(1);
    subject->put_EducationSubjectId(77);
    QueryTo<ISofEducationSubjects>(list.Get())->Add(subject.Get());
    search->get_SofLocations(list.ReleaseAndGetAddressOf());
    for (const char* place : {"Austin", "Dallas"}) {
      auto location = Create<ISofLocation>(CLSID_SofLocationObj);
      location->put_New(1);
      location->put_StateId(44);
      location->put_Location(Bstr(place));
      QueryTo<ISofLocations>(list.Get())->Add(location.Get());
    }
    return search;
  }

  // The count comes back as text, so adding several results joins their digits instead of summing
  // them.
  std::string Count(const char* table) { return world_.Scalar(std::string("SELECT count(*) FROM ") + table); }

  // Takes a stored procedure away from the test's database until Restore.
  void Break(const std::string& procedure) { world_.Sql("ALTER FUNCTION " + procedure + " RENAME TO broken_step"); }
  // Takes the name given to Break. The temporary name is fixed, so only one procedure can be
  // broken at a time, and each Break needs its Restore before the next one.
  void Restore(const std::string& procedure) { world_.Sql("ALTER FUNCTION broken_step RENAME TO " + procedure); }

  // NewSearch stored; its project's searches loaded again, lists untouched.
  ComPtr<ISofs> StoredSearches() {
    auto searches = Create<ISofs>(CLSID_SofsObj);
    searches->Add(NewSearch().Get());
    // These checks are EXPECT and not ASSERT because a fatal GoogleTest assertion can't be used in
    // a function that returns a value.
    EXPECT_EQ(searches->Update(0), S_OK) << LastError();
    // Init replaces the collection's content with what project 4 has stored, hence one search and
    // not two. Its lists have not been asked for yet, which the failure tests rely on.
    EXPECT_EQ(searches->Init(4), S_OK) << LastError();
    EXPECT_EQ(CountOf(*searches.Get()), 1);
    return searches;
  }

  FlowTestEnvironment world_;
};

TEST_F(SavedSearchTest, SavedTwiceRenamedReloadedEqualAndDeletedWithItsLists) {
  // NewSearch sets only skill ids; the name "Java" read back further down comes from this table.
  world_.Sql("INSERT INTO master_skill (id, name, group_id) VALUES (9100, 'Databases', 9100), (9103, 'Java', 0)");
  auto searches = Create<ISofs>(CLSID_SofsObj);
  auto search = NewSearch();
  searches->Add(search.Get());
  ASSERT_EQ(searches->Update(0), S_OK) << LastError();
  // The save writes the new id back into the caller's object and clears New, which is why a
  // further Update does not insert it again.
  LONG id = Get<LONG>(*search.Get(), &ISof::get_Id);
  EXPECT_GT(id, 0);
  EXPECT_EQ(Get<LONG>(*search.Get(), &ISof::get_New), 0);
  ASSERT_EQ(searches->Update(0), S_OK);  // a second save adds nothing
  // Joined digits, not a sum: one search, two skills, one subject and two locations give "1", "2",
  // "1", "2".
  EXPECT_EQ(Count("sof") + Count("sof_candidate_skill") + Count("sof_education_subject") + Count("sof_location"),
            "1212");

  search->put_Name(Bstr("Java and databases in Texas"));
  // A stored object is flagged with Edit after a change so that Update writes it.
  search->put_Edit(1);
  ASSERT_EQ(searches->Update(0), S_OK);

  // A second collection is loaded so that the values checked below come from the database and not
  // from the object still in memory.
  auto loaded = Create<ISofs>(CLSID_SofsObj);
  ASSERT_EQ(loaded->Init(4), S_OK) << LastError();
  ASSERT_EQ(CountOf(*loaded.Get()), 1);
  auto again = At<ISof>(*loaded.Get(), 0);
  EXPECT_EQ(Text(*again.Get(), &ISof::get_Name), "Java and databases in Texas");
  EXPECT_EQ(Text(*again.Get(), &ISof::get_FirstName), "Ann");
  EXPECT_EQ(Get<SHORT>(*again.Get(), &ISof::get_FNAccuracy), 2);
  EXPECT_EQ(Get<double>(*again.Get(), &ISof::get_TotalExp), 7.5);
  EXPECT_EQ(Get<SHORT>(*again.Get(), &ISof::get_ExpLogic), 3);
  EXPECT_EQ(Text(*again.Get(), &ISof::get_KeyWord3), "spring");
  EXPECT_EQ(Get<SHORT>(*again.Get(), &ISof::get_BlackList), 2);
  // NewSearch never sets this date, so a value above zero shows that storing the search filled it
  // in.
  EXPECT_GT(Get<DATE>(*again.Get(), &ISof::get_DateRecord), 0.0);

  ComPtr<IDispatch> list;
  ASSERT_EQ(again->get_SofCandidateSkills(list.GetAddressOf()), S_OK);
  auto skills = QueryTo<ISofCandidateSkills>(list.Get());
  ASSERT_EQ(CountOf(*skills.Get()), 2);
  auto java = At<ISofCandidateSkill>(*skills.Get(), 0);
  EXPECT_EQ(Text(*java.Get(), &ISofCandidateSkill::get_Name), "Java");
  EXPECT_EQ(Get<double>(*java.Get(), &ISofCandidateSkill::get_Years), 2.5);  // the fraction is kept
  EXPECT_EQ(Get<LONG>(*java.Get(), &ISofCandidateSkill::get_Group), 0);
  auto group = At<ISofCandidateSkill>(*skills.Get(), 1);
  EXPECT_EQ(Get<LONG>(*group.Get(), &ISofCandidateSkill::get_Group), 1);
  ASSERT_EQ(again->get_SofLocations(list.ReleaseAndGetAddressOf()), S_OK);
  auto locations = QueryTo<ISofLocations>(list.Get());
  ASSERT_EQ(CountOf(*locations.Get()), 2);
  EXPECT_EQ(Text(*At<ISofLocation>(*locations.Get(), 1).Get(), &ISofLocation::get_Location), "Dallas");
  ASSERT_EQ(again->get_SofEducationSubjects(list.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Get<LONG>(*At<ISofEducationSubject>(*QueryTo<ISofEducationSubjects>(list.Get()).Get(), 0).Get(),
                      &ISofEducationSubject::get_EducationSubjectId),
            77);

  ASSERT_EQ(loaded->InitLast(4), S_OK);
  EXPECT_EQ(CountOf(*loaded.Get()), 1);
  again->put_Del(1);
  // The search is deleted by flagging a loaded copy with Del and then updating its collection.
  ASSERT_EQ(searches->Init(4), S_OK);
  At<ISof>(*searches.Get(), 0)->put_Del(1);
  ASSERT_EQ(searches->Update(0), S_OK) << LastError();
  // Four counts of "0" joined: the rows of the three lists went together with the search.
  EXPECT_EQ(Count("sof") + Count("sof_candidate_skill") + Count("sof_education_subject") + Count("sof_location"),
            "0000");
}

TEST_F(SavedSearchTest, AProjectsSearchesGoWithTheProject) {
  world_.Sql("INSERT INTO project (id, name) VALUES (4, 'Texas'), (5, 'Ohio')");
  auto searches = Create<ISofs>(CLSID_SofsObj);
  auto kept = NewSearch();
  // Moved before the save, so the two searches differ only in their project.
  kept->put_ProjectID(5);
  searches->Add(NewSearch().Get());
  searches->Add(kept.Get());
  // One Update stores both searches, each under its own ProjectID, although the argument is 0.
  ASSERT_EQ(searches->Update(0), S_OK) << LastError();
  world_.Sql("DELETE FROM project WHERE id = 4");
  EXPECT_EQ(world_.Scalar("SELECT string_agg(project_id::text, ',') FROM sof"), "5");
  // Each search brought two skills, so of four rows the two of project 5's search remain.
  EXPECT_EQ(Count("sof_candidate_skill"), "2");
}

TEST_F(SavedSearchTest, AListIsNeverSavedUnderASearchNotStored) {
  auto skills = Create<ISofCandidateSkills>(CLSID_SofCandidateSkillsObj);
  auto skill = Create<ISofCandidateSkill>(CLSID_SofCandidateSkillObj);
  skill->put_New(1);
  skills->Add(skill.Get());
  // The argument is the id of the owning search; -1 stands for none, and the save must fail
  // without writing a row.
  EXPECT_EQ(skills->Update(-1), E_FAIL);
  EXPECT_EQ(Count("sof_candidate_skill"), "0");
  ASSERT_EQ(skills->ClearAll(), S_OK);
  EXPECT_EQ(CountOf(*skills.Get()), 0);
}

// A list that cannot be saved, or not loaded when the save takes a list no
// caller touched, fails the search's save with the step that failed, in
// place of the list's own text.
TEST_F(SavedSearchTest, AListStepThatFailsFailsTheSaveWithItsStep) {
  struct Case {
    const char* procedure;
    bool listsUntouched;  // the stored search loaded again; else a new search with new list rows
    const char* text;
  };
  // The first three break the saving of new list rows. The last three break the loading of a list,
  // which happens inside Update when nobody has fetched that list before.
  const Case cases[] = {
      {"msp_IUSofCandidateSkill", false, "Failed m_pISofCandidateSkills->Update(lId)"},
      {"msp_IUSofLocation", false, "Failed m_pISofLocations->Update(lId)"},
      {"msp_IUSofEducationSubject", false, "Failed m_pISofEducationSubjects->Update(lId)"},
      {"msp_SSofCandidateSkill", true, "Failed m_pISof->get_SofCandidateSkills(&pDispCandidateSkills)"},
      {"msp_SSofLocation", true, "Failed m_pISof->get_SofLocations(&pDispLocations)"},
      {"msp_SSofEducationSubject", true, "Failed m_pISof->get_SofEducationSubjects(&pDispEducationSubjects)"},
  };
  auto stored = StoredSearches();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    auto searches = stored;
    if (c.listsUntouched) {
      // Loading again for each case drops lists that an earlier case's save had already fetched;
      // otherwise the broken load might not run. It comes before Break so that the failure falls
      // in Update.
      ASSERT_EQ(searches->Init(4), S_OK) << LastError();
    } else {
      searches = Create<ISofs>(CLSID_SofsObj);
      searches->Add(NewSearch().Get());
    }
    Break(c.procedure);
    EXPECT_EQ(searches->Update(0), DISP_E_EXCEPTION);
    EXPECT_EQ(LastError(), c.text);
    // The checks above do not stop the test on failure, so this line is reached and the next case
    // starts with its procedures intact.
    Restore(c.procedure);
  }
}

// A list whose load fails reports the getter's text, hands out nothing, and
// is loaded again at the next access.
TEST_F(SavedSearchTest, AListThatFailsToLoadIsLoadedAgainAtTheNextAccess) {
  struct Case {
    const char* procedure;
    HRESULT (ISof::*getter)(IDispatch**);
    const char* text;
    // How many rows NewSearch put into that list.
    LONG rows;
  };
  const Case cases[] = {
      {"msp_SSofCandidateSkill", &ISof::get_SofCandidateSkills,
       "Unknown Error in STDMETHODIMP CSof::get_SofCandidateSkills(IDispatch **pVal) for "
       "m_pISofCandidateSkills->Init(lId)",
       2},
      {"msp_SSofEducationSubject", &ISof::get_SofEducationSubjects,
       "Unknown Error in STDMETHODIMP CSof::get_SofEducationSubjects(IDispatch **pVal) for "
       "m_pISofEducationSubjects->Init(lId)",
       1},
      {"msp_SSofLocation", &ISof::get_SofLocations,
       "Unknown Error in STDMETHODIMP CSof::get_SofLocations(IDispatch **pVal) for m_pISofLocations->Init(lId)", 2},
  };
  auto searches = StoredSearches();
  // One search object serves all cases, since each case touches a different list of it.
  auto search = At<ISof>(*searches.Get(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    Break(c.procedure);
    ComPtr<IDispatch> list;
    EXPECT_EQ(((*search.Get()).*c.getter)(list.GetAddressOf()), DISP_E_EXCEPTION);
    EXPECT_EQ(LastError(), c.text);
    EXPECT_FALSE(list);
    Restore(c.procedure);
    // Called on the same object as the failed access, so a failed load must not leave an empty
    // list behind that is then handed out as loaded.
    ASSERT_EQ(((*search.Get()).*c.getter)(list.GetAddressOf()), S_OK) << LastError();
    // This common interface lets one loop count three different collection types.
    auto collection = QueryTo<ICollectionShape>(list.Get());
    ASSERT_TRUE(collection);
    EXPECT_EQ(CountOf(*collection.Get()), c.rows);
  }
}

TEST_F(SavedSearchTest, ExportFieldsKeepEachUsersOrder) {
  const LONG tester = std::stol(world_.Scalar("SELECT id FROM app_user WHERE login = 'tester'"));
  const LONG other = world_.AddUser("other", "pw", 2);
  auto fields = Create<IExportFields>(CLSID_ExportFieldsObj);
  ASSERT_EQ(fields->GetByUser(tester), S_OK) << LastError();
  // The user has saved no order yet and still gets a full set of 15 fields, so the last one is at
  // index 14.
  ASSERT_EQ(CountOf(*fields.Get()), 15);
  auto first = At<IExportField>(*fields.Get(), 0);
  EXPECT_EQ(Text(*first.Get(), &IExportField::get_Name), "Date");
  EXPECT_EQ(Get<LONG>(*first.Get(), &IExportField::get_Include), 1);
  // Move the last field to the front and leave the date out.
  auto last = At<IExportField>(*fields.Get(), 14);
  last->put_Order(1);
  last->put_Edit(1);
  // The two changes leave no tie at the front: Recruiter has order 1 and Date has order 2, so
  // after the reload they are at index 0 and 1, Date with Include 0.
  first->put_Order(2);
  first->put_Include(0);
  first->put_Edit(1);
  ASSERT_EQ(fields->Update(tester), S_OK) << LastError();
  ASSERT_EQ(fields->GetByUser(tester), S_OK);
  EXPECT_EQ(Text(*At<IExportField>(*fields.Get(), 0).Get(), &IExportField::get_Name), "Recruiter");
  EXPECT_EQ(Get<LONG>(*At<IExportField>(*fields.Get(), 1).Get(), &IExportField::get_Include), 0);
  FlowTestEnvironment::LogOn("other", "pw");
  // The refusal depends on who is logged on: the same call succeeded above while the id belonged
  // to the current user.
  EXPECT_EQ(fields->GetByUser(tester), E_FAIL);  // nobody reads another's
  ASSERT_EQ(fields->GetByUser(other), S_OK);     // another user keeps the default order
  EXPECT_EQ(Text(*At<IExportField>(*fields.Get(), 0).Get(), &IExportField::get_Name), "Date");
}

TEST_F(SavedSearchTest, ReportFiguresCountThePeriod) {
  world_.Sql(
      "INSERT INTO candidate (receive_date, recruter) VALUES ('2011-04-01', 0), ('2011-04-02', 3), ('2012-01-01', 0);"
      "INSERT INTO inbox (received) VALUES ('2011-04-01')");
  auto report = Create<IReport>(CLSID_ReportObj);
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Resumes), 0);
  DATE from = *DateFromParts(2011, 1, 1), to = *DateFromParts(2011, 12, 31);
  // With 0 as the last argument only the period counts: two resumes of April 2011, while the one
  // of 2012 is left out.
  ASSERT_EQ(report->DbStatistics(from, to, 0), S_OK) << LastError();
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Resumes), 2);
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Inbox), 1);
  EXPECT_EQ(Get<DATE>(*report.Get(), &IReport::get_LastResume), *DateFromParts(2011, 4, 2));
  // 65537 is 65536 + 1, so the low 16 bits give 1. The period is then ignored and the resume of
  // 2012 makes three.
  ASSERT_EQ(report->DbStatistics(from, to, 65537), S_OK);  // bAny travels as its low 16 bits: 1
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Resumes), 3);
  // Starts at -1 so that a count that was never written can't pass for a result.
  LONG free = -1;
  ASSERT_EQ(report->GetFreeCandidates(from, to, 0, &free), S_OK);
  // Only the resume of April 1 qualifies: the one of April 2 has recruiter 3, and the third lies
  // outside the period.
  EXPECT_EQ(free, 1);

  // A period counts its last day whole: one ending on the day of a resume
  // received in the afternoon holds it.
  world_.Sql("INSERT INTO candidate (receive_date, recruter) VALUES ('2013-05-06 15:30', 0)");
  // Midnight at the start of the day, used as both ends; a plain comparison with the end would
  // miss 15:30.
  const DATE day = *DateFromParts(2013, 5, 6);
  ASSERT_EQ(report->DbStatistics(day, day, 0), S_OK) << LastError();
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Resumes), 1);
  EXPECT_EQ(Get<DATE>(*report.Get(), &IReport::get_LastResume), *DateFromParts(2013, 5, 6, 15, 30));
  ASSERT_EQ(report->GetFreeCandidates(day, day, 0, &free), S_OK);
  EXPECT_EQ(free, 1);
  // The counterpart: a period starting the next day must not reach back to the afternoon before.
  ASSERT_EQ(report->DbStatistics(*DateFromParts(2013, 5, 7), *DateFromParts(2013, 5, 7), 0), S_OK);
  EXPECT_EQ(Get<LONG>(*report.Get(), &IReport::get_Resumes), 0);
}

}  // namespace
