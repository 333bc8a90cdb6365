// Stored-procedure commands against a real server.

#include <gtest/gtest.h>

#include "ado/Command.h"
#include "ado/Connection.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// A PROCEDURE, which commits between its steps, runs through the same
// command as a function: its inputs bound by position wherever its output
// parameters stand, its outputs filled from its result, each time it runs.
TEST(CommandTest, AProcedureThatCommitsIsCalledWithItsOutputsFilled) {
  TestDatabase db;
  QueryRows(db.Connection(), "CREATE TABLE step (n int)");
  QueryRows(db.Connection(), "GRANT ALL ON step TO PUBLIC");
  QueryRows(db.Connection(),
            "CREATE PROCEDURE add_steps(p_first int, OUT total int, p_second int) LANGUAGE plpgsql AS $$ "
            "BEGIN INSERT INTO step VALUES (p_first); COMMIT; INSERT INTO step VALUES (p_second); "
            "total := p_first + p_second; END $$");
  ado::Connection connection;
  connection.Open("Integrated Security=SSPI;Initial Catalog=" + db.name() + ";Data Source=" + db.host() + "," +
                  db.port());
  for (std::int32_t first : {2, 20}) {
    ado::Command command;
    command.SetCommandText("add_steps");
    command.SetCommandType(ado::adCmdStoredProc);
    command.Parameters() = {{"first", ado::adInteger, ado::adParamInput, 0, 0, Variant(first)},
                            {"total", ado::adInteger, ado::adParamOutput, 0, 0, Variant()},
                            {"second", ado::adInteger, ado::adParamInput, 0, 0, Variant(std::int32_t{3})}};
    command.SetActiveConnection(&connection);
    command.Execute();
    EXPECT_EQ(command.Parameters()[1].value.lVal(), first + 3);
  }
  EXPECT_EQ(QueryRows(db.Connection(), "SELECT string_agg(n::text, ' ' ORDER BY n) FROM step"),
            (QueryResult{{"2 3 3 20"}}));
}

// A byte array goes to the server as the bytes the parameter holds: an empty
// one as an empty value, not NULL, and a large one whole, zero bytes too.
TEST(CommandTest, AByteArrayArrivesAsItsBytes) {
  TestDatabase db;
  // The length, and how many bytes differ from byte i = i * 7 mod 251.
  QueryRows(db.Connection(),
            "CREATE FUNCTION bytes_seen(p_bytes bytea, OUT seen text) LANGUAGE sql AS $$ "
            "SELECT CASE WHEN p_bytes IS NULL THEN 'null' ELSE length(p_bytes) || ' ' || "
            "(SELECT count(*) FROM generate_series(0, length(p_bytes) - 1) i "
            "WHERE get_byte(p_bytes, i) <> i * 7 % 251) END $$");
  ado::Connection connection;
  connection.Open("Integrated Security=SSPI;Initial Catalog=" + db.name() + ";Data Source=" + db.host() + "," +
                  db.port());
  const struct {
    std::size_t size;
    std::string seen;
  } cases[] = {{0, "0 0"}, {3, "3 0"}, {std::size_t{1} << 20, "1048576 0"}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes(c.size);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
    ado::Command command;
    command.SetCommandText("bytes_seen");
    command.SetCommandType(ado::adCmdStoredProc);
    command.Parameters() = {
        {"bytes", ado::adLongVarBinary, ado::adParamInput, 0, 0, Variant::FromBytes(std::move(bytes))},
        {"seen", ado::adVarChar, ado::adParamOutput, 0, 0, Variant()}};
    command.SetActiveConnection(&connection);
    command.Execute();
    EXPECT_EQ(command.Parameters()[1].value.bstrVal().str(), c.seen);
  }
}

}  // namespace
