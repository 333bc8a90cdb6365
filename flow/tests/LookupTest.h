#pragma once
// Helpers of the reference-table tests: a test database whose reference
// tables start empty (the installed seed data is removed), records made as
// the editors make them, and a table's content as text.

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "FlowTest.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "db/testing/QueryRows.h"

// Registering the libraries costs far more than a database, so a test
// program registers them once and gives each test a database of its own.
class LookupTest : public ::testing::Test {
 protected:
  LookupTest() {
    Libraries();
    CRegistrySettings(settings::kKeyDatabase).SetString(database_.name().c_str(), settings::kDatabase);
    Sql("TRUNCATE industry, company, company_synonym, title, title_synonym, master_skill, master_skill_synonym, "
        "country, country_synonym, first_name, first_name_synonym, education_level, education_level_synonym, "
        "education_subject, education_subject_synonym, state, area, location RESTART IDENTITY");
    FlowTestEnvironment::LogOnKnownAdministrator(database_.Connection());
  }

  // The registry with the engine and the data objects registered.
  static FlowTestEnvironment& Libraries() {
    static FlowTestEnvironment libraries;
    return libraries;
  }

  // Runs SQL on the test's database; fails the test on error.
  void Sql(const std::string& statement) { ASSERT_NO_THROW(QueryRows(database_.Connection(), statement)) << statement; }
  // The first column of every row, as text ("<NULL>" for NULL).
  std::vector<std::string> Column(const std::string& query) {
    std::vector<std::string> values;
    for (const QueryRow& row : QueryRows(database_.Connection(), query)) values.push_back(row.at(0));
    return values;
  }
  std::string Scalar(const std::string& query) {
    auto values = Column(query);
    return values.empty() ? "<no row>" : values.front();
  }
  std::string Count(const std::string& table) { return Scalar("SELECT count(*) FROM " + table); }

  // Replaces a procedure's body for a fault; `signature` is "name(arguments)".
  void ReplaceProcedure(const std::string& signature, const std::string& returns, const std::string& body) {
    Sql("CREATE OR REPLACE FUNCTION " + signature + " " + returns + " LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN " +
        body + " END $$");
  }

  TestDatabase database_;
};

// A record marked new with a name, as an editor adds one.
template <class R>
ComPtr<R> NewRecord(const CLSID& clsid, const std::string& name) {
  auto record = Create<R>(clsid);
  record->put_New(1);
  record->put_Name(Bstr(name));
  return record;
}

// The synonym list of a record through its getter.
template <class List, class R, class Getter>
ComPtr<List> ListOf(R& record, Getter getter) {
  ComPtr<IDispatch> list;
  EXPECT_EQ((record.*getter)(list.GetAddressOf()), S_OK);
  return QueryTo<List>(list.Get());
}

// The names of a collection's records, each followed by the names of its
// synonyms in brackets when `synonyms` is given: "Alpha[A1,A2] Beta[]".
template <class R, class Collection, class Getter = std::nullptr_t>
std::string Contents(Collection& collection, Getter synonyms = nullptr) {
  std::string text;
  for (LONG i = 0; i < CountOf(collection); ++i) {
    auto record = At<R>(collection, i);
    text += (i ? " " : "") + Text(*record.Get(), &R::get_Name);
    if constexpr (!std::is_same_v<Getter, std::nullptr_t>) {
      ComPtr<IDispatch> list;
      (record.Get()->*synonyms)(list.GetAddressOf());
      auto shape = QueryTo<ICollectionShape>(list.Get());
      text += "[";
      for (LONG j = 0; j < CountOf(*shape.Get()); ++j)
        text += (j ? "," : "") + Text(*At<IRecordShape>(*shape.Get(), j).Get(), &IRecordShape::get_Name);
      text += "]";
    }
  }
  return text;
}

// The flags of a record as "New Edit Del ChanchedChild", e.g. "1 0 0 1".
inline std::string Flags(IRecordShape& record) {
  LONG isNew = 0, edit = 0, del = 0, changed = 0;
  record.get_New(&isNew);
  record.get_Edit(&edit);
  record.get_Del(&del);
  record.get_ChanchedChild(&changed);
  return std::to_string(isNew) + " " + std::to_string(edit) + " " + std::to_string(del) + " " + std::to_string(changed);
}

inline LONG IdOf(IRecordShape& record) { return Get<LONG>(record, &IRecordShape::get_Id); }
