// The pattern every reference table with synonyms follows, on the companies:
// one query loads records and synonyms, flags drive what a save sends, and a
// failed save is reported and can be repeated without storing anything twice.

#include "LookupTest.h"

namespace {

// Drives a company collection, with a synonym list nested in each company, through load, save,
// failure, retry and delete on the test's own database. Records are built in memory with flags
// set, saved through the collection, then checked on the same objects by flags and ids, and in the
// database by a fresh load or a row count. Faults and odd rows come from replacing stored
// procedures, so a replacement must be in place before the save or load it is meant for.
constexpr LONG kIndustry = 3;

class CompanyPatternTest : public LookupTest {
 protected:
  // Each call loads a new collection, so a second call shows what was stored and shares no edits
  // with the first. Init's result is dropped here; tests about loading call Init themselves.
  ComPtr<ICompanys> Companies() {
    auto companies = Create<ICompanys>(CLSID_CompanysObj);
    companies->Init(kIndustry);
    return companies;
  }
  // A new company of kIndustry with new synonyms, added to `companies`.
  ComPtr<ICompany> AddCompany(ICompanys& companies, const std::string& name,
                              std::initializer_list<const char*> synonyms) {
    // Nothing is sent until a save. With synonyms the company starts as "1 0 0 1", without as "1 0
    // 0 0", because AddSynonym is what sets ChanchedChild.
    auto company = NewRecord<ICompany>(CLSID_CompanyObj, name);
    company->put_IndustryId(kIndustry);
    for (const char* synonym : synonyms) AddSynonym(*company.Get(), synonym);
    companies.Add(company.Get());
    return company;
  }
  ComPtr<ICompanySynonym> AddSynonym(ICompany& company, const std::string& name) {
    auto synonym = NewRecord<ICompanySynonym>(CLSID_CompanySynonymObj, name);
    SynonymsOf(company)->Add(synonym.Get());
    company.put_ChanchedChild(1);
    return synonym;
  }
  ComPtr<ICompanySynonyms> SynonymsOf(ICompany& company) {
    return ListOf<ICompanySynonyms>(company, &ICompany::get_CompanySynonyms);
  }
  std::string Stored() { return Contents<ICompany>(*Companies().Get(), &ICompany::get_CompanySynonyms); }
};

TEST_F(CompanyPatternTest, RecordsAndSynonymsAreSavedByTheirFlagsAndReloadEqual) {
  auto companies = Companies();
  ASSERT_EQ(CountOf(*companies.Get()), 0);
  auto acme = AddCompany(*companies.Get(), "Acme", {"ACME Corp", "Acme Inc"});
  auto bolt = AddCompany(*companies.Get(), "Bolt", {});
  ASSERT_EQ(companies->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(Flags(*acme.Get()), "0 0 0 0");
  EXPECT_EQ(Flags(*bolt.Get()), "1 0 0 0");  // UpdateItem saves one record only
  ASSERT_EQ(companies->Update(), S_OK) << LastError();
  EXPECT_EQ(Flags(*bolt.Get()), "0 0 0 0");
  LONG acmeId = IdOf(*acme.Get());
  EXPECT_GT(acmeId, 0);
  auto acmeInc = At<ICompanySynonym>(*SynonymsOf(*acme.Get()).Get(), 1);
  EXPECT_GT(IdOf(*acmeInc.Get()), 0);
  // A synonym's SubId is its company's id, which a new company gets from its own insert, so the
  // company has to be saved before its synonyms.
  EXPECT_EQ(Get<LONG>(*acmeInc.Get(), &ICompanySynonym::get_SubId), acmeId);
  EXPECT_EQ(Flags(*acmeInc.Get()), "0 0 0 0");

  // Loaded as saved: ids, names, positions, the industry asked for.
  auto loaded = Companies();
  EXPECT_EQ(Contents<ICompany>(*loaded.Get(), &ICompany::get_CompanySynonyms), "Acme[ACME Corp,Acme Inc] Bolt[]");
  auto first = At<ICompany>(*loaded.Get(), 0);
  EXPECT_EQ(IdOf(*first.Get()), acmeId);
  EXPECT_EQ(Get<LONG>(*At<ICompany>(*loaded.Get(), 1).Get(), &ICompany::get_Item), 1);
  EXPECT_EQ(Get<LONG>(*first.Get(), &ICompany::get_IndustryId), kIndustry);
  auto loadedSynonym = At<ICompanySynonym>(*SynonymsOf(*first.Get()).Get(), 1);
  EXPECT_EQ(IdOf(*loadedSynonym.Get()), IdOf(*acmeInc.Get()));
  EXPECT_EQ(Get<LONG>(*loadedSynonym.Get(), &ICompanySynonym::get_Item), 1);
  EXPECT_EQ(Flags(*loadedSynonym.Get()), "0 0 0 0");

  // Rename, delete and add, each by its flag; unflagged records send nothing.
  first->put_Name(Bstr("Acme Group"));
  first->put_Edit(1);
  auto synonyms = SynonymsOf(*first.Get());
  // A synonym's own Del or Edit says what to send for it; the company's ChanchedChild, set here
  // through AddSynonym below, says that the list holds changes.
  At<ICompanySynonym>(*synonyms.Get(), 0)->put_Del(1);
  loadedSynonym->put_Name(Bstr("Acme Incorporated"));
  loadedSynonym->put_Edit(1);
  AddSynonym(*first.Get(), "AG");
  auto second = At<ICompany>(*loaded.Get(), 1);
  second->put_Del(1);
  ASSERT_EQ(loaded->Update(), S_OK) << LastError();
  EXPECT_EQ(Flags(*first.Get()), "0 0 0 0");
  EXPECT_EQ(Flags(*second.Get()), "0 0 1 0");  // a deleted record stays, marked
  EXPECT_EQ(CountOf(*loaded.Get()), 2);
  EXPECT_EQ(Stored(), "Acme Group[Acme Incorporated,AG]");
  EXPECT_EQ(Count("company_synonym"), "2");

  // Saving again sends the deleted record again and stores nothing twice.
  ASSERT_EQ(loaded->Update(), S_OK) << LastError();
  // Count returns text, so the plus joins digits: "1" company and "2" synonyms give "12".
  EXPECT_EQ(Count("company") + Count("company_synonym"), "12");
}

TEST_F(CompanyPatternTest, ASynonymSaveThatFailsIsReportedAndKeepsChanchedChild) {
  // The empty second argument leaves out RETURNS, since the OUT parameter already defines the
  // result.
  ReplaceProcedure("msp_IUCompanySynonym(p_id int, p_parent int, p_name text, OUT idret int)", "",
                   "RAISE EXCEPTION 'synonyms are read-only today';");
  auto companies = Companies();
  auto acme = AddCompany(*companies.Get(), "Acme", {"ACME Corp"});
  EXPECT_EQ(companies->UpdateItem(0), E_FAIL);
  EXPECT_NE(LastError().find("synonyms are read-only today"), std::string::npos);
  // The company itself is stored and knows its id; its synonyms are still to save.
  LONG id = IdOf(*acme.Get());
  EXPECT_GT(id, 0);
  EXPECT_EQ(Flags(*acme.Get()), "0 0 0 1");
  auto synonym = At<ICompanySynonym>(*SynonymsOf(*acme.Get()).Get(), 0);
  EXPECT_EQ(Flags(*synonym.Get()), "1 0 0 0");
  EXPECT_EQ(IdOf(*synonym.Get()), -1);

  // PostgreSQL identifies a function by name and input types, so the OUT parameter is not listed.
  // The plain CREATE below would fail while the old function exists.
  Sql("DROP FUNCTION msp_IUCompanySynonym(int, int, text)");
  Sql("CREATE FUNCTION msp_IUCompanySynonym(p_id int, p_parent int, p_name text, OUT idret int) LANGUAGE sql "
      "SECURITY DEFINER AS "
      "$$ INSERT INTO company_synonym (company_id, name) VALUES (p_parent, p_name) RETURNING id $$");
  ASSERT_EQ(companies->Update(), S_OK) << LastError();
  EXPECT_EQ(Flags(*acme.Get()), "0 0 0 0");
  // The unchanged id and the single Acme in Stored() show that the retry sent the synonym without
  // inserting the company again.
  EXPECT_EQ(IdOf(*acme.Get()), id);
  EXPECT_EQ(Stored(), "Acme[ACME Corp]");
}

TEST_F(CompanyPatternTest, AnInsertThatGivesNoIdIsReportedAndLeavesTheRecordNew) {
  struct Case {
    const char* label;
    const char* body;
  };
  // An insert counts as done only when it gives an id above 0, so -5 must not end up in the record
  // either.
  const Case cases[] = {
      {"no id", "idret := NULL;"},
      {"id 0", "idret := 0;"},
      {"negative id", "idret := -5;"},
  };
  auto companies = Companies();
  auto acme = AddCompany(*companies.Get(), "Acme", {"ACME Corp"});
  // This id is neither -1 nor a value from the table, so the -1 expected in the first round must
  // have been written by the failed save.
  acme->put_Id(-9);
  for (const Case& c : cases) {
    ReplaceProcedure("msp_IUCompany(p_id int, p_industry int, p_name text, OUT idret int)", "", c.body);
    EXPECT_EQ(companies->Update(), E_FAIL) << c.label;
    EXPECT_EQ(LastError(), "Failed function msp_IUCompany.") << c.label;
    EXPECT_EQ(IdOf(*acme.Get()), -1) << c.label;
    // Both flags survive, so each round sends the same new company again. Its synonym is not
    // stored while the company has no id, hence the count of 0 after the loop.
    EXPECT_EQ(Flags(*acme.Get()), "1 0 0 1") << c.label;
  }
  EXPECT_EQ(Count("company_synonym"), "0");
}

TEST_F(CompanyPatternTest, AnUpdateAfterAFailureStoresOnlyWhatIsMissing) {
  // The third company's insert fails once; the first two are stored by then.
  // Counts across the rolled-back calls; the procedures run as the schema's owner.
  Sql("CREATE SEQUENCE crux_tries");
  Sql("ALTER SEQUENCE crux_tries OWNER TO kv_owner");
  // A sequence does not go back on rollback: the first try for Crux draws 1 and raises, the second
  // draws 2 and goes on. The UPDATE leaves idret NULL when no row has p_id, and then the INSERT
  // runs.
  ReplaceProcedure("msp_IUCompany(p_id int, p_industry int, p_name text, OUT idret int)", "",
                   "IF p_name = 'Crux' AND nextval('crux_tries') = 1 THEN RAISE EXCEPTION 'try again'; END IF; "
                   "UPDATE company SET name = p_name WHERE id = p_id RETURNING id INTO idret; "
                   "IF idret IS NULL THEN "
                   "  INSERT INTO company (industry_id, name) VALUES (p_industry, p_name) RETURNING id INTO idret; "
                   "END IF;");
  auto companies = Companies();
  AddCompany(*companies.Get(), "Acme", {"A"});
  AddCompany(*companies.Get(), "Bolt", {"B"});
  auto crux = AddCompany(*companies.Get(), "Crux", {"C"});
  EXPECT_EQ(companies->Update(), E_FAIL);
  EXPECT_NE(LastError().find("try again"), std::string::npos);
  EXPECT_EQ(Flags(*crux.Get()), "1 0 0 1");
  ASSERT_EQ(companies->Update(), S_OK) << LastError();
  EXPECT_EQ(Stored(), "Acme[A] Bolt[B] Crux[C]");
  ASSERT_EQ(companies->Update(), S_OK);
  EXPECT_EQ(Count("company") + Count("company_synonym"), "33");
}

TEST_F(CompanyPatternTest, PositionsOutsideTheCollectionAndEmptySavesAreHandled) {
  auto companies = Companies();
  EXPECT_EQ(companies->Update(), S_OK);  // nothing to save
  // The collection is empty, so position 0 is outside it just as -1 and 1 are.
  for (LONG index : {-1, 0, 1}) {
    EXPECT_EQ(companies->UpdateItem(index), E_FAIL) << index;
    EXPECT_EQ(LastError(), "Unexpected error in function CCompanys::UpdateItem().") << index;
  }
  // A synonym of a company never stored has no parent to be saved under.
  auto unsaved = Create<ICompany>(CLSID_CompanyObj);
  AddSynonym(*unsaved.Get(), "Orphan");
  companies->Add(unsaved.Get());
  EXPECT_EQ(companies->UpdateItem(0), E_FAIL);
  EXPECT_EQ(LastError(), "Input parameter: lParent out of range in function: CCompanySynonyms::Update.");
  EXPECT_EQ(Flags(*unsaved.Get()), "0 0 0 1");
  EXPECT_EQ(Count("company_synonym"), "0");
}

TEST_F(CompanyPatternTest, ADeletedCompanyTakesItsSynonymsAlong) {
  auto companies = Companies();
  AddCompany(*companies.Get(), "Acme", {"A", "B"});
  ASSERT_EQ(companies->Update(), S_OK);
  auto loaded = Companies();
  auto acme = At<ICompany>(*loaded.Get(), 0);
  acme->put_Del(1);
  // Just one of the two synonyms is flagged; the save must cope with deletes on both levels and
  // still remove the other one.
  At<ICompanySynonym>(*SynonymsOf(*acme.Get()).Get(), 0)->put_Del(1);
  // Set by hand, because no AddSynonym call does it here.
  acme->put_ChanchedChild(1);
  ASSERT_EQ(loaded->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(Count("company") + Count("company_synonym"), "00");
  EXPECT_EQ(Flags(*acme.Get()), "0 0 1 0");
}

// Rows as a select may give them: the rows of a record must be adjacent.
TEST_F(CompanyPatternTest, RowsAreGroupedByAdjacentIds) {
  struct Case {
    const char* label;
    const char* rows;  // (id, name, id_syn, name_syn)
    const char* loaded;
  };
  // A record starts where the id differs from the row before, whatever the name: ids 1, 2, 1 give
  // three records. A NULL or 0 synonym id on a record's first row means no synonyms, but a
  // repeated id adds a synonym even from NULL columns, hence "A[a1,]". Where a column holds
  // nothing but NULL, the cast to int keeps PostgreSQL from making it text.
  const Case cases[] = {
      {"no rows", "SELECT 1, 'x', 1, 'x' WHERE false", ""},
      {"no synonyms", "VALUES (1, 'A', NULL::int, NULL::text), (2, 'B', 0, NULL)", "A[] B[]"},
      {"three synonyms", "VALUES (1, 'A', 4, 'a1'), (1, 'A', 5, 'a2'), (1, 'A', 6, 'a3')", "A[a1,a2,a3]"},
      {"same name, two ids", "VALUES (1, 'A', NULL::int, NULL::text), (2, 'A', NULL, NULL)", "A[] A[]"},
      {"ids apart", "VALUES (1, 'A', 4, 'a1'), (2, 'B', NULL, NULL), (1, 'A', 5, 'a2')", "A[a1] B[] A[a2]"},
      {"repeated id without synonym", "VALUES (1, 'A', 4, 'a1'), (1, 'A', NULL, NULL)", "A[a1,]"},
  };
  for (const Case& c : cases) {
    // CREATE OR REPLACE cannot change a function's result columns, so this list has to match the
    // function being replaced.
    ReplaceProcedure("msp_SCompany(p_industry int)",
                     "RETURNS TABLE (\"id\" int, \"name\" text, \"id_syn\" int, \"name_syn\" text)",
                     std::string("RETURN QUERY ") + c.rows + ";");
    auto companies = Create<ICompanys>(CLSID_CompanysObj);
    ASSERT_EQ(companies->Init(kIndustry), S_OK) << c.label << ": " << LastError();
    EXPECT_EQ(Contents<ICompany>(*companies.Get(), &ICompany::get_CompanySynonyms), c.loaded) << c.label;
    ASSERT_EQ(companies->Init(kIndustry), S_OK);  // a reload replaces, never adds
    EXPECT_EQ(Contents<ICompany>(*companies.Get(), &ICompany::get_CompanySynonyms), c.loaded) << c.label;
  }
}

TEST_F(CompanyPatternTest, ALoadThatFailsIsReported) {
  ReplaceProcedure("msp_SCompany(p_industry int)",
                   "RETURNS TABLE (\"id\" int, \"name\" text, \"id_syn\" int, \"name_syn\" text)",
                   "RAISE EXCEPTION 'no companies today';");
  auto companies = Create<ICompanys>(CLSID_CompanysObj);
  EXPECT_EQ(companies->Init(kIndustry), E_FAIL);
  std::string error = LastError();
  // With position 0, rfind looks at the start alone, so this tests for a prefix.
  EXPECT_EQ(error.rfind("Source = ", 0), 0u) << error;
  EXPECT_NE(error.find("no companies today"), std::string::npos) << error;
}

}  // namespace
