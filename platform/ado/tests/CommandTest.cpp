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

}  // namespace
