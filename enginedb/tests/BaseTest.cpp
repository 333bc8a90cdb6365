// BaseObj against a real server: procedures with input and output lists,
// chunks, binary data, the connection's temporary table, failures and the
// asynchronous connection test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "ado/AdoTypes.h"
#include "ado/Session.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "enginedb/ConnectionSettings.h"
#include "testing/RegistryScope.h"

namespace {

using BaseTest = EngineFixture;

// Positions count from 0. The result of get_Value is not checked, so a failure shows up as an
// empty Variant in the caller's comparison.
Variant ValueAt(IDbases& list, LONG position) {
  Variant value;
  EntryAt(list, position)->get_Value(&value);
  return value;
}

LONG CountOf(IDbases& list) {
  // Starts at -1 so that a failed get_Count cannot pass for an empty list.
  LONG count = -1;
  list.get_Count(&count);
  return count;
}

// A failed read is reported with the column's name, and the test goes on with an empty Variant.
Variant Field(ado::IRecordset& rows, const char* name) {
  Variant value;
  EXPECT_EQ(rows.GetFieldValue(Bstr(name), &value), S_OK) << name;
  return value;
}

TEST_F(BaseTest, RunsAProcedureWithoutListsOrRows) {
  Sql("CREATE TABLE calls (n int)");
  Sql("CREATE FUNCTION msp_ICall() RETURNS void LANGUAGE sql SECURITY DEFINER AS 'INSERT INTO calls VALUES (1)'");
  auto base = NewBase();
  // Both lists and the recordset pointer may be null. The procedure returns nothing, so only the
  // row it leaves in the table proves that it ran.
  EXPECT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_ICall"), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM calls"), "1");
}

TEST_F(BaseTest, OutputsComeBackNamelessInParameterOrder) {
  Sql("CREATE FUNCTION msp_IUThing(OUT idret int, IN name text, OUT echo text) LANGUAGE plpgsql AS "
      "$$ BEGIN idret := length(name); echo := upper(name); END $$");
  auto base = NewBase();
  auto in = NewList();
  auto out = NewList();
  // Direction 2 is an output and 1 an input. The entries follow the order of the function's
  // parameters because they are bound by position; the output values given here are placeholders.
  in->AddShortValue(0, Bstr("idret"), 2);
  in->AddBSTRValue(Bstr("hello"), Bstr("name"), 1);
  in->AddBSTRValue(Bstr(""), Bstr("echo"), 2);
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_IUThing"), in.Get(), out.Get(), nullptr), S_OK);
  // Only the two outputs are in the list, so echo, third among the parameters, sits at position 1.
  ASSERT_EQ(CountOf(*out.Get()), 2);
  EXPECT_TRUE(ValueAt(*out.Get(), 0) == Variant(5));  // a short output comes back as a long
  EXPECT_TRUE(ValueAt(*out.Get(), 1) == Variant("HELLO"));
  // The name and the type start with values the engine would not give, so the empty name and the 0
  // below must have been written by the getters.
  Bstr name("unset");
  SHORT type = -1;
  EntryAt(*out.Get(), 0)->get_Name(&name);
  EntryAt(*out.Get(), 0)->get_DataTypeEnum(&type);
  EXPECT_EQ(name, Bstr(""));
  EXPECT_EQ(type, 0);
}

TEST_F(BaseTest, LongTextsAndBinaryDataTravelWhole) {
  Sql("CREATE TABLE files (body text, picture bytea)");
  Sql("CREATE FUNCTION msp_IFile(body text, picture bytea, OUT idret int) LANGUAGE plpgsql SECURITY DEFINER AS "
      "$$ BEGIN INSERT INTO files VALUES (body, picture); idret := length(body); END $$");
  // Inside the quoted function body the four quotes stand for two, so the third column is an empty
  // text, not a null.
  Sql("CREATE FUNCTION msp_SFile() RETURNS TABLE (Body text, Picture bytea, Empty text) LANGUAGE sql SECURITY DEFINER "
      "AS "
      "'SELECT body, picture, ''''::text FROM files'");
  std::string text;
  // Each line holds two accented letters of two bytes each in UTF-8, which makes the text 40000
  // bytes longer than its count of characters. A mix-up of the two measures therefore shows.
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " r\xC3\xA9sum\xC3\xA9\n";
  std::vector<std::uint8_t> bytes(2 * 1024 * 1024);
  // The bytes start 7, 38, 69 and, as 31 is odd, run through all 256 values, zero included. Data
  // cut at a zero byte or converted as text would not compare equal.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);

  auto base = NewBase();
  auto in = NewList();
  auto out = NewList();
  in->AddChunkValue(Bstr(text), Bstr("body"), 1);
  in->AddImageValue(Variant::FromBytes(bytes), Bstr("picture"), 1);
  in->AddLongValue(0, Bstr("idret"), 2);
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_IFile"), in.Get(), out.Get(), nullptr), S_OK);
  // PostgreSQL's length counts characters, so the expected value is the number of code points, not
  // the size of the string.
  EXPECT_TRUE(ValueAt(*out.Get(), 0) == Variant(static_cast<LONG>(CodePointCount(text))));

  ComPtr<ado::IRecordset> rows;
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_SFile"), nullptr, nullptr, rows.GetAddressOf()), S_OK);
  ASSERT_TRUE(rows);
  LONG size = 0;
  Variant chunk;
  // The size of a text field is in bytes, unlike the length the procedure returned. It is then
  // passed on as the amount to read, so one chunk fetches the whole field.
  rows->GetFieldActualSize(Bstr("body"), &size);
  EXPECT_EQ(size, static_cast<LONG>(text.size()));
  // Column names are found whatever their case: the same column is asked for as "body" and as
  // "BODY".
  rows->GetFieldChunk(Bstr("BODY"), size, &chunk);
  EXPECT_EQ(chunk.bstrVal().str(), text);
  rows->GetFieldActualSize(Bstr("picture"), &size);
  EXPECT_EQ(size, static_cast<LONG>(bytes.size()));
  rows->GetFieldChunk(Bstr("picture"), size, &chunk);
  EXPECT_EQ(chunk.bytes(), bytes);
  // An empty text has size 0, and the field is still found.
  rows->GetFieldActualSize(Bstr("empty"), &size);
  EXPECT_EQ(size, 0);
}

TEST_F(BaseTest, RowsArriveWithTheirTypes) {
  // The first row gives a value for every type and the second puts nulls where the first had
  // values, so a column's type must not depend on one row.
  Sql("CREATE FUNCTION msp_STypes() RETURNS TABLE (Id int, Small smallint, Ratio float8, Salary numeric(12,2), "
      "Created timestamp, Active boolean, Name text, Missing int) LANGUAGE sql AS $$ "
      "VALUES (1, -5::smallint, 0.5::float8, 120000.25, '2011-04-01 09:15:02'::timestamp, true, 'Ann', NULL::int), "
      "(2, 7::smallint, 1.5::float8, NULL, NULL, false, 'Bob', NULL) $$");
  auto base = NewBase();
  ComPtr<ado::IRecordset> rows;
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_STypes"), nullptr, nullptr, rows.GetAddressOf()), S_OK);
  // Positions of rows count from 1, and a fresh recordset already stands on its first row.
  LONG position = 0;
  rows->get_AbsolutePosition(&position);
  EXPECT_EQ(position, 1);
  EXPECT_TRUE(Field(*rows.Get(), "id") == Variant(1));
  EXPECT_TRUE(Field(*rows.Get(), "SMALL") == Variant(static_cast<std::int16_t>(-5)));
  EXPECT_TRUE(Field(*rows.Get(), "Ratio") == Variant(0.5));
  // A numeric column arrives as a decimal, not as a double, so an amount keeps its exact digits;
  // comparing its text checks that.
  EXPECT_EQ(Field(*rows.Get(), "Salary").vt(), VT_DECIMAL);
  EXPECT_EQ(Field(*rows.Get(), "Salary").decVal().ToString(), "120000.25");
  EXPECT_TRUE(Field(*rows.Get(), "Created") == Variant::FromDate(*DateFromParts(2011, 4, 1, 9, 15, 2)));
  EXPECT_TRUE(Field(*rows.Get(), "Active") == Variant::FromBool(true));
  EXPECT_TRUE(Field(*rows.Get(), "Name") == Variant("Ann"));
  // A database null comes back as VT_NULL, which differs from the empty Variant of a field that
  // was not read.
  EXPECT_EQ(Field(*rows.Get(), "Missing").vt(), VT_NULL);
  Variant unknown;
  EXPECT_EQ(rows->GetFieldValue(Bstr("NoSuchColumn"), &unknown), ado::adErrItemNotFound);

  ASSERT_EQ(rows->MoveNext(), S_OK);
  rows->get_AbsolutePosition(&position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(Field(*rows.Get(), "Salary").vt(), VT_NULL);
  // Moving past the last row succeeds. The end shows only in get_EOF and in the special position,
  // and reading a field there is an error of its own.
  ASSERT_EQ(rows->MoveNext(), S_OK);
  VARIANT_BOOL atEnd = VARIANT_FALSE;
  rows->get_EOF(&atEnd);
  EXPECT_EQ(atEnd, VARIANT_TRUE);
  rows->get_AbsolutePosition(&position);
  EXPECT_EQ(position, ado::adPosEOF);
  EXPECT_EQ(rows->GetFieldValue(Bstr("id"), &unknown), ado::adErrNoCurrentRecord);
}

// Readers of many rows find a field's position once and read it by that
// position: the same values as by name, and the same refusals.
TEST_F(BaseTest, FieldsReadByPositionAsByName) {
  // The last column is null in the first row and 3 in the second, so a value kept from the
  // previous row would be noticed.
  Sql("CREATE FUNCTION msp_SPairs() RETURNS TABLE (Id int, Name text, Missing int) LANGUAGE sql AS $$ "
      "VALUES (7, 'Ann', NULL::int), (9, 'Bob', 3) $$");
  auto base = NewBase();
  ComPtr<ado::IRecordset> rows;
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_SPairs"), nullptr, nullptr, rows.GetAddressOf()), S_OK);
  // Field positions count from 0, with the value expected in each of the two rows.
  struct Case {
    LONG index;
    Variant first;
    Variant second;
  } cases[] = {
      {0, Variant(7), Variant(9)},
      {1, Variant("Ann"), Variant("Bob")},
      {2, Variant::Null(), Variant(3)},
  };
  for (const Case& c : cases) {
    Variant value;
    ASSERT_EQ(rows->GetFieldValueAt(c.index, &value), S_OK) << c.index;
    EXPECT_TRUE(value == c.first) << c.index;
  }
  Variant value;
  // The three columns have positions 0 to 2, so 3 is the first one past the end; a negative
  // position gets the same refusal.
  EXPECT_EQ(rows->GetFieldValueAt(3, &value), ado::adErrItemNotFound);
  EXPECT_EQ(rows->GetFieldValueAt(-1, &value), ado::adErrItemNotFound);
  ASSERT_EQ(rows->MoveNext(), S_OK);
  for (const Case& c : cases) {
    ASSERT_EQ(rows->GetFieldValueAt(c.index, &value), S_OK) << c.index;
    EXPECT_TRUE(value == c.second) << c.index;
  }
  ASSERT_EQ(rows->MoveNext(), S_OK);
  // Past the last row the column exists but the row does not, and after Close there is no
  // recordset to read, so the two refusals differ.
  EXPECT_EQ(rows->GetFieldValueAt(0, &value), ado::adErrNoCurrentRecord);
  ASSERT_EQ(rows->Close(), S_OK);
  EXPECT_EQ(rows->GetFieldValueAt(0, &value), ado::adErrObjectClosed);
}

TEST_F(BaseTest, TheTemporaryTableLivesAsLongAsTheConnection) {
  // PL/pgSQL resolves the session's temporary table when it runs; the
  // procedures that use it make it first.
  Sql("CREATE FUNCTION msp_ITemp(skill text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS "
      "$$ BEGIN PERFORM kv_open_skill_table(); "
      "INSERT INTO CandidateTemp (Skill, Years, LastYear) VALUES (skill, 3, 2010); END $$");
  Sql("CREATE FUNCTION msp_STempCount(OUT total int) LANGUAGE plpgsql SECURITY DEFINER AS "
      "$$ BEGIN PERFORM kv_open_skill_table(); SELECT count(*)::int INTO total FROM CandidateTemp; END $$");
  // Opening the table is part of the counted procedure, so the count also works on a connection
  // that has none yet and gives 0 there.
  auto countRows = [&](IBase& base) {
    auto in = NewList();
    auto out = NewList();
    in->AddLongValue(0, Bstr("total"), 2);
    EXPECT_EQ(base.ExecStoredProcRecordsetNull(Bstr("msp_STempCount"), in.Get(), out.Get(), nullptr), S_OK);
    return ValueAt(*out.Get(), 0).lVal();
  };
  auto base = NewBase();
  auto in = NewList();
  in->AddBSTRValue(Bstr("C++"), Bstr("skill"), 1);
  ASSERT_EQ(base->ExecStoredProcRecordsetNull(Bstr("msp_ITemp"), in.Get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(countRows(*base.Get()), 1);
  EXPECT_EQ(countRows(*NewBase().Get()), 0);  // another object, another connection
  ASSERT_EQ(base->CloseConnection(), S_OK);
  // The same object opens a connection again by itself after the close, and the row added before
  // is gone.
  EXPECT_EQ(countRows(*base.Get()), 0);
}

TEST_F(BaseTest, AFailingProcedureRaisesItsTextCutTo299) {
  Sql("CREATE FUNCTION msp_DFail() RETURNS void LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'refused: %', repeat('x', 400); END $$");
  auto base = NewBase();
  std::string text =
      RaisedText([&] { return base->ExecStoredProcRecordsetNull(Bstr("msp_DFail"), nullptr, nullptr, nullptr); });
  // A search from the end limited to position 0 is a test for the beginning of the text.
  EXPECT_EQ(text.rfind("Source = PostgreSQL. Description = refused: xxx", 0), 0u) << text;
  // Uncut, the text would have at least 444 characters: 44 up to the end of "refused: " and 400
  // times x.
  EXPECT_EQ(text.size(), 299u);

  text = RaisedText([&] { return base->ExecStoredProcRecordsetNull(Bstr("msp_Missing"), nullptr, nullptr, nullptr); });
  // PostgreSQL folds unquoted names to lower case, so its message shows the name that way.
  EXPECT_NE(text.find("msp_missing"), std::string::npos) << text;
  text =
      RaisedText([&] { return base->ExecStoredProcRecordsetNull(Bstr("x; DROP TABLE y"), nullptr, nullptr, nullptr); });
  EXPECT_NE(text.find("Invalid stored procedure name"), std::string::npos) << text;
}

TEST_F(BaseTest, ChkRegistryReportsAnUnreachableDatabase) {
  EXPECT_EQ(NewBase()->ChkRegistry(), S_OK);
  // Only the database name is changed, so the server still answers and the failure is its refusal.
  // The object used next is a new one, with no connection opened under the old setting.
  CRegistrySettings(settings::kKeyDatabase).SetString("no_such_database", settings::kDatabase);
  auto base = NewBase();
  EXPECT_EQ(base->ChkRegistry(), E_FAIL);
  // ChkRegistry returns its failure instead of throwing; the details travel in COM's error
  // information, which ComError picks up here.
  ComError error(E_FAIL);
  EXPECT_EQ(error.Source(), "NLEngineDb.Base.1");
  EXPECT_EQ(error.Description().rfind("Source = PostgreSQL. Description = ", 0), 0u) << error.Description();
}

TEST(ConnectionStringBuild, FormatsTheSettingsAndRefusesOverlongOnes) {
  RegistryScope registry;
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString("Hirobe", settings::kDatabase);
  store.SetString("db.example.com", settings::kSqlServer);
  store.SetString("sa", settings::kLoginSql);
  store.SetSqlPwd(Bstr("pw"));
  store.SetDword(0, settings::kAuthentication);
  store.SetTimeout(12);
  LONG timeout = 0;
  // The second argument is left out, so the statement time-out is not asked for.
  EXPECT_EQ(BuildConnectionString(&timeout),
            "Provider=SQLOLEDB.1;Persist Security Info=False;Password =pw;User ID=sa;Initial Catalog=Hirobe;Data "
            "Source=db.example.com");
  EXPECT_EQ(timeout, 12);

  // Unquoted, the semicolon would end the password and start a second Data Source keyword.
  store.SetSqlPwd(Bstr("a;Data Source=evil"));  // stays one value
  EXPECT_NE(BuildConnectionString(&timeout).find("Password =\"a;Data Source=evil\";"), std::string::npos);

  // Login and password are still stored, yet neither may appear in the text for integrated
  // security.
  store.SetDword(1, settings::kAuthentication);
  EXPECT_EQ(BuildConnectionString(&timeout),
            "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Hirobe;Data "
            "Source=db.example.com");

  // Each value is 250 characters long. The four make 1000 and the fixed parts add 97, so the text
  // needs at least 1097 characters and passes the limit only as a sum, not through one value.
  store.SetString(std::string(250, 'd').c_str(), settings::kDatabase);
  store.SetString(std::string(250, 's').c_str(), settings::kSqlServer);
  store.SetString(std::string(250, 'l').c_str(), settings::kLoginSql);
  store.SetSqlPwd(Bstr(std::string(250, 'p')));
  store.SetDword(0, settings::kAuthentication);
  EXPECT_THROW(BuildConnectionString(&timeout), TextError);
}

// A TCP port that accepts connections and never says a word.
class SilentServer {
 public:
  SilentServer() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one and getsockname reads it back, in
    // network byte order.
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Nobody calls accept: the system completes connections in the backlog by itself, so a client
    // connects and then waits for an answer that never comes.
    listen(socket_, 8);
    socklen_t length = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(socket_); }
  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

class AsyncConnectionTest : public EngineFixture {
 protected:
  void PointAtSilentServer() {
    CRegistrySettings store(settings::kKeyDatabase);
    // The server is written as address, comma, port, the form SQL Server settings use.
    store.SetString(("127.0.0.1," + std::to_string(silent_.port())).c_str(), settings::kSqlServer);
    store.SetString("sa", settings::kLoginSql);
    store.SetDword(0, settings::kAuthentication);
    // Two seconds keep the tests short and still leave time for a stop request to arrive first.
    store.SetTimeout(2);
  }

  // The sessions on the test database other than the test's own, and how
  // many of them have been handed back to the process's session pool: idle,
  // their last statement the reset the pool sends when it takes a session
  // back. A session left open never shows that reset.
  struct Sessions {
    // Both stay -1 when the query fails, so a failure cannot pass for a server without sessions.
    int open = -1;
    int pooled = -1;
  };
  Sessions OtherSessions() {
    // One query gives both counts, so they describe the same moment. The test's own session is
    // left out by its process id.
    const std::string query =
        std::string("SELECT count(*), count(*) FILTER (WHERE state = 'idle' AND query LIKE '%EXECUTE ") +
        ado::Session::kResetStatement +
        "') FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()";
    PGresult* result = PQexec(world_.Database().Connection(), query.c_str());
    Sessions sessions;
    if (PQresultStatus(result) == PGRES_TUPLES_OK)
      sessions = {std::stoi(PQgetvalue(result, 0, 0)), std::stoi(PQgetvalue(result, 0, 1))};
    PQclear(result);
    return sessions;
  }

  // OtherSessions once the server has run the resets the pool sent: the pool
  // does not wait for them, so this waits until every session shows its
  // reset, giving up after ten seconds.
  Sessions OtherSessionsSettled() {
    Sessions sessions = OtherSessions();
    // A failed query gives -1 twice and ends the wait at once; the caller's check for at least one
    // open session then fails.
    for (int i = 0; i < 200 && sessions.pooled != sessions.open; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      sessions = OtherSessions();
    }
    return sessions;
  }

  SilentServer silent_;
};

// A successful check closes its session while the object lives on: the
// server sees every session handed back to the process's pool (which keeps a
// closed session as OLE DB session pooling does) and none held open.
TEST_F(AsyncConnectionTest, SucceedsAgainstARealServerAndLeavesNoConnection) {
  // With no other session at the start, those counted later come from the checks.
  ASSERT_EQ(OtherSessions().open, 0);
  auto base = NewBase();
  // The second round uses the same object, which shows that a check leaves it fit for another one.
  for (int check = 1; check <= 2; ++check) {
    SCOPED_TRACE(check);
    EXPECT_EQ(base->ChkAsyncConnection(), S_OK);
    Sessions sessions = OtherSessionsSettled();
    EXPECT_GE(sessions.open, 1);  // the check did reach this database
    EXPECT_EQ(sessions.pooled, sessions.open);
  }
}

TEST_F(AsyncConnectionTest, TimesOutAgainstAServerThatNeverAnswers) {
  PointAtSilentServer();
  auto base = NewBase();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(base->ChkAsyncConnection(), E_FAIL);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ComError(E_FAIL).Description(), "Timeout occurred. The database server does not exist.");
  // The lower bound proves that the check waited for the time-out and was not refused early; 100
  // milliseconds are left for timer tolerance.
  EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
}

TEST_F(AsyncConnectionTest, AStopRequestEndsOneTestOnly) {
  PointAtSilentServer();
  auto base = NewBase();
  // A request made before the check is not cleared when the check starts, so it ends that check.
  base->put_StopAsyncConnection(1);  // set before the test starts
  EXPECT_EQ(base->ChkAsyncConnection(), E_FAIL);
  EXPECT_EQ(ComError(E_FAIL).Description(), "The Stop Button has been pressed");

  // This request comes from another thread while the check is waiting, 200 milliseconds into a
  // time-out of two seconds, so the description tells a stop from a time-out.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    base->put_StopAsyncConnection(1);
  });
  EXPECT_EQ(base->ChkAsyncConnection(), E_FAIL);
  // The thread uses base by reference and must have ended before the test goes on, whatever the
  // check returned.
  stopper.join();
  EXPECT_EQ(ComError(E_FAIL).Description(), "The Stop Button has been pressed");

  // The next test runs to its end.
  world_.UseTestDatabase();
  // The flag reads 0 because the check that a request ended has used it up; otherwise the check
  // below would stop too.
  LONG stop = -1;
  base->get_StopAsyncConnection(&stop);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(base->ChkAsyncConnection(), S_OK);
}

TEST_F(BaseTest, VersionText) {
  ComPtr<INLEngineVersionInfo> version;
  // Created by its ProgID through COM, so the library's class map is tested along with the text.
  ASSERT_EQ(CreateInstance("NLEngineDb.NLEngineVersionInfo", &version), S_OK);
  Bstr text;
  version->GetVersion(&text);
  EXPECT_EQ(text, Bstr("Version 3.20. Last build on 09/07/10"));
}

}  // namespace

namespace {

// Writes go through the engine's connection and Saved reads through the fixture's own, so Saved
// sees only what has been committed.
class TransactionTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The fixture's set-up comes first, because the statements below need its database.
    EngineFixture::SetUp();
    Sql("CREATE TABLE saved (n int)");
    Sql("CREATE FUNCTION msp_ISaved(n int) RETURNS void LANGUAGE sql SECURITY DEFINER AS 'INSERT INTO saved VALUES "
        "(n)'");
  }
  void Insert(IBase& base, LONG n) {
    auto in = NewList();
    in->AddLongValue(n, Bstr("n"), 1);
    // A failed ASSERT leaves only this helper; the calling test runs on and fails further down as
    // well.
    ASSERT_EQ(base.ExecStoredProcRecordsetNull(Bstr("msp_ISaved"), in.Get(), nullptr, nullptr), S_OK);
  }
  // Gives the numbers in ascending order, such as "1,2". Without rows string_agg yields null,
  // which coalesce turns into an empty text.
  std::string Saved() { return world_.Scalar("SELECT coalesce(string_agg(n::text, ',' ORDER BY n), '') FROM saved"); }
};

TEST_F(TransactionTest, WorkIsKeptOnlyWhenCommitted) {
  auto base = NewBase();
  // Another interface of the same object, so the transaction covers what base runs.
  auto transaction = base.As<IBaseTransaction>();
  ASSERT_TRUE(transaction);
  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  Insert(*base.Get(), 1);
  EXPECT_EQ(Saved(), "");  // not visible to others before the commit
  ASSERT_EQ(transaction->CommitTrans(), S_OK);
  EXPECT_EQ(Saved(), "1");

  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  Insert(*base.Get(), 2);
  ASSERT_EQ(transaction->RollbackTrans(), S_OK);
  EXPECT_EQ(Saved(), "1");

  // A connection closed in the middle of a transaction keeps nothing of it.
  ASSERT_EQ(transaction->BeginTrans(), S_OK);
  Insert(*base.Get(), 3);
  // Both pointers hold a reference to the object. It goes away, and its connection with it, only
  // when the second one is released.
  transaction.Reset();
  base.Reset();
  EXPECT_EQ(Saved(), "1");
  EXPECT_EQ(NewBase().As<IBaseTransaction>()->CommitTrans(), S_OK);  // nothing open: a warning only
  EXPECT_EQ(Saved(), "1");
}

}  // namespace
