// A candidate's employment periods and skills are changed only through their
// own candidate: a recruiter who saves his candidate with the ids of another
// candidate's rows, in the save in one call or with the child procedures
// themselves, leaves those rows as they are. Every attack runs on the
// client's role after a recruiter's logon, inside a transaction that is
// rolled back, and reads the rows back through the client's own procedures.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <string>

#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// "ok <first value of the first row>" or "refused <the server's message>".
std::string Outcome(PGconn* connection, const std::string& sql) {
  PgResultPtr result(PQexec(connection, sql.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK) return "ok";
  if (status == PGRES_TUPLES_OK) {
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0) return "ok";
    return std::string("ok ") + PQgetvalue(result.get(), 0, 0);
  }
  const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
  return std::string("refused ") + (message ? message : PQerrorMessage(connection));
}

// Replaces every "{name}" in `text` by its value.
std::string Filled(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

// Rita's save in one call of her candidate, with the given rows of periods
// and skills.
std::string SaveMine(const std::string& employments, const std::string& skills) {
  return "SELECT idret = {mine} FROM msp_IUCandidateAll({mine}, 0, '', '', '', 'Mine', '', '', '', '', 0, '', 0, 0, "
         "0, '', '', 0, 0, '', '', 0, '', '', 0, 0, 0, NULL, 0, 0, 0, 0, 0, '', '', 0, '', 0, 0, 0, '', '', '" +
         employments + "', '" + skills + "')";
}

// The logon of a recruiter of the fixture. It commits its steps: it is
// CALLed, as Manager calls it. Its first column is the user's id.
std::string LogOn(const std::string& login) {
  return "CALL msp_SUserLogon('" + login + "', 'pw-" + login +
         "', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
         "NULL, NULL, NULL, NULL)";
}

class ChildRowsTest : public ::testing::Test {
 protected:
  // Two recruiters, each with a candidate of his own that has one period;
  // Bob's has a skill he entered by hand and a parsed one.
  void SetUp() override {
    PGconn* owner = database_.Connection();
    for (const char* login : {"rita", "bob"}) {
      ids_[login] = QueryRows(owner,
                              "INSERT INTO app_user (login, password_hash, first_name, access_level) "
                              "VALUES ($1, kv_password_hash('pw-' || $1), $1, 2) RETURNING id",
                              {login})[0][0];
    }
    ids_["mine"] =
        QueryRows(owner, "INSERT INTO candidate (first_name, recruter) VALUES ('Mine', $1::int) RETURNING id",
                  {ids_["rita"]})[0][0];
    ids_["theirs"] =
        QueryRows(owner, "INSERT INTO candidate (first_name, recruter) VALUES ('Theirs', $1::int) RETURNING id",
                  {ids_["bob"]})[0][0];
    const auto add = [&](const char* name, const std::string& sql, const std::string& candidate) {
      ids_[name] = QueryRows(owner, sql, {candidate})[0][0];
    };
    add("my_period", "INSERT INTO employment (candidate_id, title) VALUES ($1::int, 'My title') RETURNING id",
        ids_["mine"]);
    add("my_skill",
        "INSERT INTO candidate_skill (candidate_id, skill, years) VALUES ($1::int, 'My skill', 1) RETURNING id",
        ids_["mine"]);
    add("their_period", "INSERT INTO employment (candidate_id, title) VALUES ($1::int, 'Their title') RETURNING id",
        ids_["theirs"]);
    add("their_hand",
        "INSERT INTO candidate_skill (candidate_id, skill, years, manual) VALUES ($1::int, 'Their hand', 4, true) "
        "RETURNING id",
        ids_["theirs"]);
    add("their_parsed",
        "INSERT INTO candidate_skill (candidate_id, skill, years) VALUES ($1::int, 'Their parsed', 2) RETURNING id",
        ids_["theirs"]);
  }

  // A candidate's periods ("id:title") and skills ("id:skill:years:manual"),
  // as the client reads them.
  static std::string Rows(PGconn* client, const std::string& candidate) {
    return Outcome(client,
                   "SELECT concat_ws(' | ', (SELECT string_agg(id || ':' || \"Title\", ', ' ORDER BY id) "
                   "FROM msp_SEmployments(" +
                       candidate +
                       ")), (SELECT string_agg(id || ':' || \"Skill\" || ':' || \"Years\" || ':' || "
                       "\"Manual\", ', ' ORDER BY id) FROM msp_SCandidateSkills(" +
                       candidate + ")))");
  }

  TestDatabase database_;
  std::map<std::string, std::string> ids_;
};

TEST_F(ChildRowsTest, ASaveWithAnotherCandidatesChildIdsLeavesHisRowsAlone) {
  struct Case {
    const char* label;
    std::string sql;
    const char* outcome;
    // Rita's candidate afterwards; "{new}" is a row the statement added.
    const char* mine;
  };
  constexpr const char* kTheirs =
      "ok {their_period}:Their title | {their_hand}:Their hand:4:true, "
      "{their_parsed}:Their parsed:2:false";
  constexpr const char* kMineAsBefore = "ok {my_period}:My title | {my_skill}:My skill:1:false";
  const Case cases[] = {
      {"their period changed in one call", SaveMine("{{0,{their_period},NULL,NULL,C,Taken,Acme,0,0,1}}", "{}"), "ok t",
       "ok {my_period}:My title, {new}:Taken | {my_skill}:My skill:1:false"},
      {"their period deleted in one call", SaveMine("{{1,{their_period}}}", "{}"), "ok t", kMineAsBefore},
      {"their hand-made skill changed in one call", SaveMine("{}", "{{0,{their_hand},Taken,9,1,2020,1}}"), "ok t",
       "ok {my_period}:My title | {my_skill}:My skill:1:false, {new}:Taken:9:true"},
      {"their parsed skill deleted in one call", SaveMine("{}", "{{1,{their_parsed}}}"), "ok t", kMineAsBefore},
      {"their period changed by itself",
       "SELECT idret > 0 FROM msp_IUEmployments({their_period}, {mine}, NULL, NULL, 'C', 'Taken', 'Acme', 0, 0, 1)",
       "ok t", "ok {my_period}:My title, {new}:Taken | {my_skill}:My skill:1:false"},
      {"their period deleted by itself", "SELECT msp_DEmployments({their_period}, {mine})", "ok ", kMineAsBefore},
      {"their hand-made skill changed by itself",
       "SELECT idret > 0 FROM msp_IUCandidateSkills({their_hand}, {mine}, 'Taken', 9, 1, 2020, 1)", "ok t",
       "ok {my_period}:My title | {my_skill}:My skill:1:false, {new}:Taken:9:true"},
      {"their parsed skill deleted by itself", "SELECT msp_DCandidateSkills({their_parsed}, {mine})", "ok ",
       kMineAsBefore},
      {"their period changed and their skill deleted with her children alone",
       "SELECT row_version > 0 FROM msp_IUCandidateChildren({mine}, 0, '{{0,{their_period},NULL,NULL,C,Taken,Acme,0,0,"
       "1}}', '{{1,{their_parsed}}}')",
       "ok t", "ok {my_period}:My title, {new}:Taken | {my_skill}:My skill:1:false"},
      {"their period deleted by its id alone", "SELECT msp_DEmployments({their_period})",
       "refused function msp_demployments(integer) does not exist", kMineAsBefore},
      {"their skill deleted by its id alone", "SELECT msp_DCandidateSkills({their_parsed})",
       "refused function msp_dcandidateskills(integer) does not exist", kMineAsBefore},
      // Her own rows she changes as before.
      {"her period changed and her skill deleted in one call",
       SaveMine("{{0,{my_period},NULL,NULL,C,Changed,Acme,0,0,1}}", "{{1,{my_skill}}}"), "ok t",
       "ok {my_period}:Changed"},
      {"her skill changed by itself",
       "SELECT idret = {my_skill} FROM msp_IUCandidateSkills({my_skill}, {mine}, 'Mine too', 3, 1, 2020, 1)", "ok t",
       "ok {my_period}:My title | {my_skill}:Mine too:3:true"},
  };
  PgConnectionPtr client = database_.ConnectAs("kv_client");
  const std::string logon = Outcome(client.get(), LogOn("rita"));
  ASSERT_TRUE(logon.starts_with("ok ") && logon.size() > 3) << logon;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(Outcome(client.get(), "BEGIN"), "ok");
    ASSERT_EQ(Outcome(client.get(), "SAVEPOINT attack"), "ok");
    const std::string outcome = Outcome(client.get(), Filled(c.sql, ids_));
    if (outcome.starts_with("refused")) {
      ASSERT_EQ(Outcome(client.get(), "ROLLBACK TO SAVEPOINT attack"), "ok");
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(Rows(client.get(), ids_["theirs"]), Filled(kTheirs, ids_));
    std::map<std::string, std::string> values = ids_;
    values["new"] = Outcome(client.get(), "SELECT max(id) FROM msp_SEmployments(" + ids_["mine"] + ") WHERE id <> " +
                                              ids_["my_period"])
                        .substr(3);
    if (values["new"].empty())
      values["new"] = Outcome(client.get(), "SELECT max(id) FROM msp_SCandidateSkills(" + ids_["mine"] +
                                                ") WHERE id <> " + ids_["my_skill"])
                          .substr(3);
    EXPECT_EQ(Rows(client.get(), ids_["mine"]), Filled(c.mine, values));
    ASSERT_EQ(Outcome(client.get(), "ROLLBACK"), "ok");
  }
}

// Each change of one of a candidate's children, by whichever procedure
// makes it, raises the candidate's row version: a form read before it is
// stale. A statement that changes nothing leaves the version.
TEST_F(ChildRowsTest, EveryChangeOfAChildRaisesTheCandidatesVersion) {
  struct Case {
    const char* label;
    std::string sql;
    bool raises;
  };
  const Case cases[] = {
      {"a skill added", "SELECT msp_IUCandidateSkills(0, {mine}, 'Added', 1, 1, 2020, 1)", true},
      {"a skill changed", "SELECT msp_IUCandidateSkills({my_skill}, {mine}, 'My skill', 5, 1, 2020, 1)", true},
      {"a skill removed", "SELECT msp_DCandidateSkills({my_skill}, {mine})", true},
      {"a period added", "SELECT msp_IUEmployments(0, {mine}, NULL, NULL, '', 'Added', '', 0, 0, 1)", true},
      {"a period changed", "SELECT msp_IUEmployments({my_period}, {mine}, NULL, NULL, '', 'Changed', '', 0, 0, 1)",
       true},
      {"a period removed", "SELECT msp_DEmployments({my_period}, {mine})", true},
      {"the resume file stored", "SELECT msp_CandidateFile_IU({mine}, 'cv.txt', '\\x41'::bytea)", true},
      {"another candidate's skill removed", "SELECT msp_DCandidateSkills({their_parsed}, {theirs})", false},
      {"a skill of another candidate named for hers", "SELECT msp_DCandidateSkills({their_parsed}, {mine})", false},
  };
  PgConnectionPtr client = database_.ConnectAs("kv_client");
  ASSERT_TRUE(Outcome(client.get(), LogOn("rita")).starts_with("ok "));
  const std::string version = "SELECT \"RowVersion\" FROM msp_SCandidateOne({mine})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(Outcome(client.get(), "BEGIN"), "ok");
    const std::string before = Outcome(client.get(), Filled(version, ids_));
    EXPECT_TRUE(Outcome(client.get(), Filled(c.sql, ids_)).starts_with("ok")) << c.sql;
    const std::string after = Outcome(client.get(), Filled(version, ids_));
    if (c.raises) {
      EXPECT_EQ(std::stoi(after.substr(3)), std::stoi(before.substr(3)) + 1);
    } else {
      EXPECT_EQ(after, before);
    }
    ASSERT_EQ(Outcome(client.get(), "ROLLBACK"), "ok");
  }
}

// Bob removes a skill of Rita's candidate; Rita's form, read before, still
// shows it and she changes its years: her save is refused, the skill stays
// removed, and the version each save gives back is the one the next save
// of the same form is checked against.
TEST_F(ChildRowsTest, AStaleFormCannotBringBackARemovedSkill) {
  PGconn* owner = database_.Connection();
  QueryRows(owner, "UPDATE candidate SET recruter = 0 WHERE id = $1::int", {ids_["mine"]});
  PgConnectionPtr rita = database_.ConnectAs("kv_client");
  PgConnectionPtr bob = database_.ConnectAs("kv_client");
  ASSERT_TRUE(Outcome(rita.get(), LogOn("rita")).starts_with("ok "));
  ASSERT_TRUE(Outcome(bob.get(), LogOn("bob")).starts_with("ok "));
  std::map<std::string, std::string> values = ids_;
  values["read"] = Outcome(rita.get(), Filled("SELECT \"RowVersion\" FROM msp_SCandidateOne({mine})", ids_)).substr(3);
  const std::string children = "SELECT row_version FROM msp_IUCandidateChildren({mine}, {read}, '{}', '{skills}')";

  values["skills"] = Filled("{{1,{my_skill}}}", ids_);
  const std::string removed = Outcome(bob.get(), Filled(children, values));
  ASSERT_TRUE(removed.starts_with("ok ")) << removed;
  values["skills"] = Filled("{{0,{my_skill},My skill,7,1,2020,1}}", ids_);
  EXPECT_EQ(Outcome(rita.get(), Filled(children, values)),
            "refused The candidate was changed by another user since you opened it.");
  EXPECT_EQ(Rows(rita.get(), ids_["mine"]), Filled("ok {my_period}:My title", ids_));

  // Bob's form goes on from the version his save gave back.
  values["read"] = removed.substr(3);
  values["skills"] = "{{0,0,Added,2,1,2020,1}}";
  EXPECT_TRUE(Outcome(bob.get(), Filled(children, values)).starts_with("ok ")) << Filled(children, values);
}

// A save takes at most 5,000 rows of periods and of skills: a call with
// more is refused before any row is stored.
TEST_F(ChildRowsTest, ASaveTakesABoundedNumberOfRows) {
  auto rowsOf = [](int count, const std::string& row) {
    std::string rows = "{";
    for (int i = 0; i < count; ++i) rows += (i ? "," : "") + row;
    return rows + "}";
  };
  const std::string period = "{0,0,NULL,NULL,C,Title,Acme,0,0,1}";
  const std::string skill = "{0,0,Skill,1,1,2020,1}";
  const std::string refused = "refused A candidate is saved with at most 5000 periods and 5000 skills.";
  struct Case {
    const char* label;
    std::string employments;
    std::string skills;
    std::string outcome;
  };
  const Case cases[] = {
      {"a few rows of each", rowsOf(2, period), rowsOf(3, skill), "ok t"},
      {"5,001 skills", "{}", rowsOf(5001, skill), refused},
      {"5,001 periods", rowsOf(5001, period), "{}", refused},
  };
  PgConnectionPtr client = database_.ConnectAs("kv_client");
  ASSERT_TRUE(Outcome(client.get(), LogOn("rita")).starts_with("ok "));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const std::string& call :
         {SaveMine(c.employments, c.skills), "SELECT row_version > 0 FROM msp_IUCandidateChildren({mine}, 0, '" +
                                                 c.employments + "', '" + c.skills + "')"}) {
      ASSERT_EQ(Outcome(client.get(), "BEGIN"), "ok");
      EXPECT_EQ(Outcome(client.get(), Filled(call, ids_)), c.outcome);
      ASSERT_EQ(Outcome(client.get(), "ROLLBACK"), "ok");
    }
  }
}

}  // namespace
