/*
 * Drives the registered list objects as a COM client would: a test creates one by its CLSID, calls
 * Init with a data source and a logon, and reads the records back through Count and Item. The
 * fixture's helpers turn those records into plain strings and structs that can be compared whole.
 * One OdbcTestWorld serves the whole suite, so the tests share its databases and must leave the
 * tables as they found them. Failures are checked by the HRESULT and by the text of the COM error
 * object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OdbcSelect.h"
#include "OdbcTestWorld.h"
#include "com/Com.h"
#include "odbc/TQodbc.h"

namespace {

class OdbcBrowsingTest : public ::testing::Test {
 protected:
  // The world is built once per suite, not per test, because it creates a database and files and
  // registers the library. It must exist before any helper runs a list's Init.
  static void SetUpTestSuite() { world_ = new OdbcTestWorld(); }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }

  template <class Interface>
  static ComPtr<Interface> Create(REFCLSID clsid) {
    ComPtr<Interface> object;
    // A failed creation is recorded but not fatal here; the caller then gets an empty pointer.
    EXPECT_EQ(CreateInstance(clsid, &object), S_OK);
    return object;
  }

  // Reads a collection through its general shape, so the same code serves data sources, tables and
  // columns. Indexes run from 0 to Count - 1, and the records keep the collection's order, which
  // the column tests rely on.
  template <class Record>
  static std::vector<ComPtr<Record>> Records(ICollectionShape& list) {
    LONG count = 0;
    EXPECT_EQ(list.get_Count(&count), S_OK);
    std::vector<ComPtr<Record>> records;
    for (LONG i = 0; i < count; ++i) {
      Variant item;
      EXPECT_EQ(list.Item(Variant(i), &item), S_OK);
      // Item hands the record out as an IDispatch inside the Variant; the query turns it into the
      // interface the test reads, and the ComPtr keeps it alive after the Variant is gone.
      records.push_back(QueryTo<Record>(item.pdispVal()));
    }
    return records;
  }

  static std::vector<std::string> Names(ICollectionShape& list) {
    std::vector<std::string> names;
    for (const auto& record : Records<IRecordShape>(list)) {
      Bstr name;
      record->get_Name(&name);
      names.push_back(name.str());
    }
    return names;
  }

  // GetErrorInfo takes the thread's current error object and clears it, so this must be called
  // once, straight after the failing call. A second call would give "<no error>".
  static std::string ErrorText() {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.GetAddressOf()) != S_OK || !info) return "<no error>";
    Bstr description;
    info->GetDescription(&description);
    return description.str();
  }

  static std::vector<std::string> Tables(const std::string& dsn, const std::string& login = OdbcTestWorld::OsUser(),
                                         const std::string& password = "") {
    auto tables = Create<ITableLists>(CLSID_TableListsObj);
    // The streamed ErrorText runs only when the check fails, so a passing call leaves the error
    // object alone.
    EXPECT_EQ(tables->Init(Bstr(dsn), Bstr(login), Bstr(password)), S_OK) << ErrorText();
    return Names(*tables);
  }

  struct Column {
    std::string name;
    int type;
    LONG size;
    // Compares name, type and size together, so whole vectors of columns can be checked with one
    // EXPECT_EQ.
    bool operator==(const Column&) const = default;
  };
  // Lets gtest print a mismatching column as, say, "id 3 4" instead of raw bytes. As a friend
  // defined in the class it is found through the fixture that encloses Column.
  friend std::ostream& operator<<(std::ostream& out, const Column& c) {
    return out << c.name << " " << c.type << " " << c.size;
  }

  static std::vector<Column> Columns(const std::string& dsn, const std::string& table) {
    auto columns = Create<IColumnLists>(CLSID_ColumnListsObj);
    EXPECT_EQ(columns->Init(Bstr(dsn), Bstr(table), Bstr(OdbcTestWorld::OsUser()), Bstr("")), S_OK) << ErrorText();
    std::vector<Column> found;
    for (const auto& column : Records<IColumnList>(*columns)) {
      Column c;
      Bstr name;
      column->get_Name(&name);
      c.name = name.str();
      column->get_Type(&c.type);
      column->get_Size(&c.size);
      found.push_back(c);
    }
    return found;
  }

  static OdbcTestWorld* world_;
};

OdbcTestWorld* OdbcBrowsingTest::world_ = nullptr;

// These must spell the names that OdbcTestWorld creates; there each inner quote is doubled, as SQL
// asks, while here the names stand as the catalog returns them.
constexpr const char* kOddTable = "Old \"CV\" [box]; list";
constexpr const char* kOddColumn = "the \"text\" [v1]; part";

TEST_F(OdbcBrowsingTest, ListsUserAndSystemDataSourcesWithTheirWholeNames) {
  auto sources = Create<IOdbcs>(CLSID_OdbcsObj);
  ASSERT_EQ(sources->Init(), S_OK) << ErrorText();
  // Three sources come from the user file and two from the system file. The order is left open, as
  // the test asks for the names and not for a sequence.
  EXPECT_THAT(Names(*sources), ::testing::UnorderedElementsAre("PgUnicode", "PgAnsi", "Resumes file",
                                                               OdbcTestWorld::kLongName, "PgPassword"));
  // A second Init gives the same list, not the list twice.
  ASSERT_EQ(sources->Init(), S_OK);
  EXPECT_EQ(Names(*sources).size(), 5u);
}

TEST_F(OdbcBrowsingTest, ListsTablesAndViewsOnly) {
  // Three tables and the view "recent". Both drivers must give the umlaut in the same UTF-8 form,
  // although one speaks wide and the other narrow characters.
  const std::vector<std::string> pg = {"resumes", kOddTable, "Lebensläufe", "recent"};
  EXPECT_THAT(Tables("PgUnicode"), ::testing::UnorderedElementsAreArray(pg));
  EXPECT_THAT(Tables("PgAnsi"), ::testing::UnorderedElementsAreArray(pg));
  // SQLite lists no system tables here (sqlite_master is not a "TABLE").
  EXPECT_THAT(Tables("Resumes file", ""),
              ::testing::UnorderedElementsAre("resume_rows", "resumeXrows", kOddTable, "named"));
}

// The same object is filled twice: four tables must stay four and not become eight, and the two
// columns of "recent" must not repeat.
TEST_F(OdbcBrowsingTest, ASecondInitReplacesTheList) {
  auto tables = Create<ITableLists>(CLSID_TableListsObj);
  const Bstr login(OdbcTestWorld::OsUser());
  ASSERT_EQ(tables->Init(Bstr("PgUnicode"), login, Bstr("")), S_OK) << ErrorText();
  ASSERT_EQ(tables->Init(Bstr("PgUnicode"), login, Bstr("")), S_OK) << ErrorText();
  EXPECT_EQ(Names(*tables).size(), 4u);

  auto columns = Create<IColumnLists>(CLSID_ColumnListsObj);
  ASSERT_EQ(columns->Init(Bstr("PgUnicode"), Bstr("recent"), login, Bstr("")), S_OK) << ErrorText();
  ASSERT_EQ(columns->Init(Bstr("PgUnicode"), Bstr("recent"), login, Bstr("")), S_OK) << ErrorText();
  EXPECT_EQ(Names(*columns), (std::vector<std::string>{"id", "name"}));
}

// Types: the driver's ODBC type turned into ADO's number. The Unicode
// PostgreSQL driver gives the wide character types (130, 202, 203) to a caller
// of its wide entry points, as the library is; the ANSI driver and the SQLite
// driver (which has no wide entry points) give the narrow ones (129, 200,
// 201). Sizes: characters for character types, 2147483647 for long types,
// the byte size of fixed ones.
TEST_F(OdbcBrowsingTest, ListsColumnsInOrderWithTheirAdoTypes) {
  const long kLong = 2147483647;
  struct Case {
    const char* dsn;
    const char* table;
    std::vector<Column> columns;
  };
  const Case cases[] = {
      {"PgUnicode",
       "resumes",
       {{"id", 3, 4},
        {"name", 202, 40},
        {"code", 130, 10},
        {"body", 203, kLong},
        {"received", 133, 6},
        {"salary", 131, 19},
        {"counted", 20, 8},
        {"rated", 5, 8},
        {"stamped", 135, 16}}},
      {"PgAnsi",
       "resumes",
       {{"id", 3, 4},
        {"name", 200, 40},
        {"code", 129, 10},
        {"body", 201, kLong},
        {"received", 133, 6},
        {"salary", 131, 19},
        {"counted", 20, 8},
        {"rated", 5, 8},
        {"stamped", 135, 16}}},
      {"PgUnicode", "recent", {{"id", 3, 4}, {"name", 202, 40}}},
      {"PgUnicode", "Lebensläufe", {{"Käse", 202, 20}}},
      {"Resumes file", "resume_rows", {{"id", 3, 4}, {"name", 200, 40}, {"body", 201, kLong}, {"received", 133, 6}}},
      {"Resumes file", "named", {{"name", 200, 40}}},
  };
  // Comparing vectors also checks the order of the columns, so a list that is right but shuffled
  // fails.
  for (const Case& c : cases) EXPECT_EQ(Columns(c.dsn, c.table), c.columns) << c.dsn << " " << c.table;
}

TEST_F(OdbcBrowsingTest, NamesWithQuotesBracketsAndASemicolonAreListedAndRead) {
  // The odd column is declared as text without a length, so it comes back as a long type: 203
  // through the Unicode driver, 201 through the other two.
  EXPECT_EQ(Columns("PgUnicode", kOddTable), (std::vector<Column>{{kOddColumn, 203, 2147483647}, {"n_o", 3, 4}}));
  EXPECT_EQ(Columns("PgAnsi", kOddTable), (std::vector<Column>{{kOddColumn, 201, 2147483647}, {"n_o", 3, 4}}));
  EXPECT_EQ(Columns("Resumes file", kOddTable), (std::vector<Column>{{kOddColumn, 201, 2147483647}}));
  // Listing a name is not enough: it must also work when quoted into a SELECT. The rows are
  // sorted, so "first resume" comes before "second resume".
  EXPECT_EQ(SelectColumn("PgAnsi", OdbcTestWorld::OsUser(), "", kOddTable, kOddColumn),
            (std::vector<std::string>{"first resume", "second resume"}));
  EXPECT_EQ(SelectColumn("Resumes file", "", "", kOddTable, kOddColumn), (std::vector<std::string>{"only resume"}));
}

// A name is taken whole: neither a pattern ("resume_rows" must not bring in
// "resumeXrows") nor a statement.
TEST_F(OdbcBrowsingTest, ATableNameIsNeitherAPatternNorAStatement) {
  // As a LIKE pattern the underscore would match the X of "resumeXrows" and add its column
  // "other", giving 5 instead of 4.
  EXPECT_EQ(Columns("Resumes file", "resume_rows").size(), 4u);
  // The names stand for a wildcard, an appended statement, bracket quoting, another letter case
  // and a schema prefix. Each comes close to the real table "resumes", yet must be refused.
  const char* refused[] = {"resume%", "resumes; DROP TABLE resumes", "[resumes]", "RESUMES", "public.resumes"};
  for (const char* name : refused) {
    auto columns = Create<IColumnLists>(CLSID_ColumnListsObj);
    EXPECT_EQ(columns->Init(Bstr("PgUnicode"), Bstr(name), Bstr(OdbcTestWorld::OsUser()), Bstr("")), E_FAIL) << name;
    EXPECT_EQ(ErrorText(), std::string("Code = 80004005. Source = ODBC.\r\nDescription = The data source PgUnicode "
                                       "lists no table or view ") +
                               name + ".");
  }
  // Still four tables, so the DROP TABLE in the refused name was not carried out.
  EXPECT_EQ(Tables("PgUnicode").size(), 4u);
}

// Each failure is told with the driver's own text, whole: a refusal of the
// password names the instance's socket and the login it refused, so that a
// failure of another kind (another host, a missing database) cannot pass.
TEST_F(OdbcBrowsingTest, FailuresAreReportedWithTheDriversText) {
  // The instance must run before "PgPassword" is opened; it then stays up until the world is
  // destroyed.
  world_->StartPasswordInstance();
  // The right password lists the (empty) database.
  EXPECT_TRUE(Tables("PgPassword", OdbcTestWorld::kPasswordLogin, OdbcTestWorld::kPassword).empty());

  const std::string server =
      "[unixODBC]connection to server on socket \"" + world_->passwordInstance() + "/.s.PGSQL.5432\" failed: ";
  struct Case {
    const char* dsn;
    const char* password;
    std::string description;
  };
  const Case cases[] = {
      {"PgPassword", "wrong", server + "FATAL:  password authentication failed for user \"odbc_reader\"\n"},
      {"PgPassword", "", server + "fe_sendauth: no password supplied\n"},
      {"No such source", "", "[unixODBC][Driver Manager]Data source name not found and no default driver specified"},
      // Listed whole, but the driver manager opens no name longer than 32 characters.
      {OdbcTestWorld::kLongName, "", "[unixODBC][Driver Manager]Invalid string or buffer length"},
  };
  for (const Case& c : cases) {
    const std::string expected = "Code = 80004005. Source = ODBC.\r\nDescription = " + c.description;
    auto tables = Create<ITableLists>(CLSID_TableListsObj);
    EXPECT_EQ(tables->Init(Bstr(c.dsn), Bstr(OdbcTestWorld::kPasswordLogin), Bstr(c.password)), E_FAIL);
    EXPECT_EQ(ErrorText(), expected) << c.dsn << " / " << c.password;

    // The column list must fail with the same text as the table list. The connection is refused
    // before "resumes" is looked up; otherwise the text would say that no such table is listed.
    auto columns = Create<IColumnLists>(CLSID_ColumnListsObj);
    EXPECT_EQ(columns->Init(Bstr(c.dsn), Bstr("resumes"), Bstr(OdbcTestWorld::kPasswordLogin), Bstr(c.password)),
              E_FAIL);
    EXPECT_EQ(ErrorText(), expected) << c.dsn << " / " << c.password;
  }
}

TEST_F(OdbcBrowsingTest, ColumnsNameTheirTypes) {
  auto columns = Create<IColumnLists>(CLSID_ColumnListsObj);
  ASSERT_EQ(columns->Init(Bstr("PgUnicode"), Bstr("resumes"), Bstr(OdbcTestWorld::OsUser()), Bstr("")), S_OK);
  std::vector<std::string> names;
  for (const auto& column : Records<IColumnList>(*columns)) {
    Bstr type;
    EXPECT_EQ(column->get_StringType(&type), S_OK);
    names.push_back(type.str());
  }
  // The names follow the table's column order. "name" (202) and "body" (203) both read "text",
  // while the fixed-length "code" (130) reads "WChar".
  EXPECT_EQ(names, (std::vector<std::string>{"integer", "text", "WChar", "text", "dbdate", "numeric", "bigint",
                                             "double", "dbtimestamp"}));
}

}  // namespace
