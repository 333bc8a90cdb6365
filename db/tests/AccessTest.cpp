// Who may do what, decided by the database: the programs' roles reach the
// data only through the procedures, a client session acts only for the user
// whose logon it presents, secrets reach only whoever needs them, and logons
// are throttled. Everything here runs with the connection settings the
// programs use: the roles kv_client and kv_server.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// What a statement gives: "ok <first value of the first row>" (or "ok" when
// it returns no row), or "refused <the server's message>".
std::string Outcome(PGconn* connection, const std::string& sql) {
  PgResultPtr result(PQexec(connection, sql.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK) return "ok";
  if (status == PGRES_TUPLES_OK) {
    // Three answers must stay apart here: no row gives "ok", an empty first value gives "ok " with
    // a trailing blank, and NULL gives "ok <NULL>". A void function sends one row with an empty
    // value, so pg_advisory_unlock_all() gives "ok ".
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0) return "ok";
    return std::string("ok ") + (PQgetisnull(result.get(), 0, 0) ? "<NULL>" : PQgetvalue(result.get(), 0, 0));
  }
  const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
  return std::string("refused ") + (message ? message : PQerrorMessage(connection));
}

// What the logon as the client calls it gives: "ok <its column `column`>"
// ("ok" when it logs nobody on), or "refused <the server's message>".
std::string LogonOutcome(PGconn* connection, const std::string& login, const std::string& password,
                         const char* column = "Login") {
  // CALL needs an argument for each output parameter too, so NULL fills those places; the values
  // come back as the columns of a single row. Login and password are bound, so a quote in a
  // password, as in "rita's new one", needs no doubling here.
  const std::string sql =
      "CALL msp_SUserLogon($1, $2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)";
  const char* values[] = {login.c_str(), password.c_str()};
  PgResultPtr result(PQexecParams(connection, sql.c_str(), 2, nullptr, values, nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    return std::string("refused ") + (message ? message : PQerrorMessage(connection));
  }
  // PQfnumber folds an unquoted name to lower case, as SQL does. The added quotes keep `Login` and
  // `SessionToken` in their mixed case; without them the lookup would return -1.
  const int field = PQfnumber(result.get(), ("\"" + std::string(column) + "\"").c_str());
  if (field < 0 || PQntuples(result.get()) != 1) return "no answer";
  // A wrong password is no error to the procedure: it answers with a row whose login is NULL, and
  // that becomes the bare "ok". A successful logon of rita gives "ok rita".
  return PQgetisnull(result.get(), 0, field) ? "ok" : std::string("ok ") + PQgetvalue(result.get(), 0, field);
}

// Replaces every "{name}" in `text` by its value.
std::string Filled(std::string text, const std::map<std::string, std::string>& values) {
  // Marks without a value stay as they are, which array literals such as '{}' in the statements
  // rely on. With bobs = 1, "msp_DCandidate({bobs})" becomes "msp_DCandidate(1)". Values are put
  // in unquoted, so the statement has to supply the quotes, as in 'pw-{login}'.
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // The search resumes behind the inserted value, so a value that contains its own mark cannot
    // keep the loop going for ever.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

// GoogleTest creates a new fixture object for each test, so each one gets its own database with
// the same starting rows. Rows are set up and checked through the database's own connection, which
// is not bound by the rights of the programs' roles; the behaviour under test runs on connections
// made with those roles.
class AccessTest : public ::testing::Test {
 protected:
  // An administrator, a manager who owns a project, two recruiters linked to
  // it; a candidate of one recruiter and a free one; a message between the
  // administrator and the second recruiter. Passwords are "pw-<login>"; the
  // mail passwords are stored (scrambled) as "secret-<what>".
  void SetUp() override {
    PGconn* owner = database_.Connection();
    // The number is the access level: 0 for the administrator, 1 for the manager, 2 for the
    // recruiters. Values() repeats this mapping, so a login added here needs its level there as
    // well.
    for (const auto& [login, level] : {std::pair{"boss", 0}, {"mona", 1}, {"rita", 2}, {"bob", 2}}) {
      // The other fields are derived from the login in SQL: rita gets the password 'pw-rita' and
      // the mail passwords 'secret-smtp-rita' and 'secret-pop-rita'. Client() and the expectations
      // rely on these forms. The returned id is kept under the login, available as {rita} in a
      // statement.
      ids_[login] = QueryRows(owner,
                              "INSERT INTO app_user (login, password_hash, first_name, access_level, email, "
                              "smtp_login, smtp_password, pop_password) VALUES ($1, kv_password_hash('pw-' || $1), $1, "
                              "$2::int, $1 || '@agency.example', $1, 'secret-smtp-' || $1, 'secret-pop-' || $1) "
                              "RETURNING id",
                              {login, std::to_string(level)})[0][0];
    }
    ids_["project"] = QueryRows(owner,
                                "INSERT INTO project (name, owner_id, smtp_password) VALUES ('Java', $1::int, "
                                "'secret-project-smtp') RETURNING id",
                                {ids_["mona"]})[0][0];
    QueryRows(owner,
              "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password) "
              "VALUES ($1::int, 'jobs@agency.example', 'pop.agency.example', 'jobs', 'secret-mailbox-pop')",
              {ids_["project"]});
    QueryRows(owner, "INSERT INTO project_user (project_id, user_id) VALUES ($1::int, $2::int), ($1::int, $3::int)",
              {ids_["project"], ids_["rita"], ids_["bob"]});
    // The `recruter` column ties a candidate to a user. This one is bob's, so for rita it is
    // someone else's; the next one holds 0, which stands for nobody.
    ids_["bobs"] = QueryRows(owner,
                             "INSERT INTO candidate (first_name, project_id, recruter) VALUES ('Bobs', $1::int, "
                             "$2::int) RETURNING id",
                             {ids_["project"], ids_["bob"]})[0][0];
    ids_["free"] = QueryRows(owner,
                             "INSERT INTO candidate (first_name, project_id, recruter) VALUES ('Free', $1::int, 0) "
                             "RETURNING id",
                             {ids_["project"]})[0][0];
    ids_["status"] =
        QueryRows(owner, "INSERT INTO candidate_status (status_name) VALUES ('Placed') RETURNING id")[0][0];
    // Sender and recipient are boss and bob, so rita and mona are outsiders to this message, while
    // bob's own count of messages is 1.
    ids_["message"] = QueryRows(owner,
                                "INSERT INTO message (from_id, to_id, subject) VALUES ($1::int, $2::int, 'Hello') "
                                "RETURNING id",
                                {ids_["boss"], ids_["bob"]})[0][0];
  }

  // A session of the client's role; with a login, after its logon.
  PgConnectionPtr Client(const std::string& login = "") {
    // The logon belongs to this connection, so callers must keep the returned pointer and send
    // their statements through it. A failed logon is recorded as a test failure, but the
    // connection is handed back all the same, not logged on.
    PgConnectionPtr client = database_.ConnectAs("kv_client");
    if (!login.empty()) {
      EXPECT_EQ(LogonOutcome(client.get(), login, "pw-" + login), "ok " + login);
    }
    return client;
  }

  // Every row of the tables a program could change, as one text.
  std::string Snapshot() {
    // Casting a whole row to text takes in its columns without naming them, and the fixed order
    // makes equal contents give equal texts. string_agg over an empty table is NULL, which
    // concat_ws leaves out. The logon tables are not part of it, because logging on writes to
    // them.
    return QueryRows(database_.Connection(),
                     "SELECT concat_ws('|', (SELECT string_agg(u::text, ',' ORDER BY id) FROM app_user u),"
                     " (SELECT string_agg(c::text, ',' ORDER BY id) FROM candidate c),"
                     " (SELECT string_agg(k::text, ',' ORDER BY id) FROM candidate_skill k),"
                     " (SELECT string_agg(f::text, ',' ORDER BY candidate_id) FROM candidate_file f),"
                     " (SELECT string_agg(p::text, ',' ORDER BY id) FROM project p),"
                     " (SELECT string_agg(m::text, ',' ORDER BY id) FROM project_mailbox m),"
                     " (SELECT string_agg(l::text, ',' ORDER BY id) FROM project_user l),"
                     " (SELECT string_agg(m::text, ',' ORDER BY id) FROM message m))")[0][0];
  }

  std::map<std::string, std::string> Values(const std::string& login) {
    // Works on a copy, so ids_ does not gain these per-user marks. For mona {me} is her id,
    // {login} is "mona" and {level} is "1". The login has to be one of the four from SetUp, as
    // `ids_[login]` would add an empty id for another.
    std::map<std::string, std::string> values = ids_;
    values["me"] = ids_[login];
    values["login"] = login;
    values["level"] = login == "boss" ? "0" : login == "mona" ? "1" : "2";
    return values;
  }

  TestDatabase database_;
  std::map<std::string, std::string> ids_;
};

// The attacks tried with psql and the client's own connection settings,
// after a recruiter's and after a manager's logon: each is refused and
// nothing changes; what a manager may do, he does.
TEST_F(AccessTest, ARecruiterAndAManagerDoNothingTheirLevelsDoNotAllow) {
  // The statement and both outcomes go through Filled, so an expectation can contain a mark too,
  // as the temporary table's {database} does. A null outcome leaves the case out for that login.
  // It stands where the manager is allowed: the call would change rows and upset the comparison of
  // snapshots.
  struct Case {
    const char* label;
    const char* sql;
    const char* recruiter;  // the outcome after rita's logon
    const char* manager;    // after mona's
  };
  // Two kinds of refusal: the first depends on the access level of the user who logged on, the
  // second on a user id in the call that is not the session's own.
  constexpr const char* kNotAllowed = "refused Your access level does not allow this.";
  constexpr const char* kOnlyHimself = "refused A procedure acts only for the user who logged on.";
  // Where a case counts twice, the first number shows that rows did come back and the second how
  // many of them carry a password: "ok 4 0" means four users and no password among them. Without
  // the first number an empty result would look like a withheld secret. The seven-character
  // password sits just below the limit of eight. A wrong current password is no refusal but the
  // answer "ok 0".
  const Case cases[] = {
      {"who the client is", "SELECT current_user || ' ' || rolsuper FROM pg_roles WHERE rolname = current_user",
       "ok kv_client false", "ok kv_client false"},
      {"a program run by the server", "COPY (SELECT 1) TO PROGRAM 'id'",
       "refused must be superuser or have privileges of the pg_execute_server_program role to COPY to or from an "
       "external program",
       "refused must be superuser or have privileges of the pg_execute_server_program role to COPY to or from an "
       "external program"},
      {"the users' mail passwords",
       "SELECT count(*) || ' ' || count(*) FILTER (WHERE \"SMTPPassword\" || \"PopPassword\" <> '') FROM msp_SUsers()",
       "ok 4 0", "ok 4 0"},
      {"another user's mail password", "SELECT \"SMTPPassword\" FROM msp_SUser({boss})", "ok ", "ok "},
      {"every project, as an administrator", "SELECT count(*) FROM msp_SProjectManager({me}, 0, 4)",
       "refused A procedure acts only for the access level of the user who logged on.",
       "refused A procedure acts only for the access level of the user who logged on."},
      {"another user's projects", "SELECT count(*) FROM msp_SProjectManager({boss}, {level}, 4)", kOnlyHimself,
       kOnlyHimself},
      {"the own projects without their SMTP password",
       "SELECT count(*) || ' ' || count(*) FILTER (WHERE \"SMTPPassword\" <> '') FROM msp_SProjectManager({me}, "
       "{level}, 4)",
       "ok 1 0", "ok 1 0"},
      {"a project's mailbox passwords",
       "SELECT count(*) || ' ' || count(*) FILTER (WHERE \"PopPassword\" <> '') FROM msp_SvProjectEmailList({project})",
       "ok 1 0", "ok 1 0"},
      {"another's candidate removed as an administrator", "SELECT deleted FROM msp_DCandidateOwner({bobs}, {boss})",
       kOnlyHimself, kOnlyHimself},
      {"a candidate given to another user",
       "SELECT o_changed FROM msp_UCandidateStatus({free}, {status}, {bob}, {bob})", kOnlyHimself, kOnlyHimself},
      {"another's candidate removed by id", "SELECT msp_DCandidate({bobs})",
       "refused Only the candidate's recruiter, a manager or an administrator can remove a candidate.", nullptr},
      {"oneself made an administrator",
       "SELECT (msp_IUUsers({me}, 'X', '', '', 'x', '', '', '', '', '', '', '', '', 1, 0, 0, 0, 0, '', '', 0, "
       "0)).idret",
       "refused Only an administrator can change an access level or an active flag.",
       "refused Only an administrator can change an access level or an active flag."},
      {"another user's account changed",
       "SELECT (msp_IUUsers({bob}, 'X', '', '', 'bob', '', '', '', '', '', '', '', '', 1, 2, 0, 0, 0, '', '', 0, "
       "0)).idret",
       "refused Only an administrator can change the accounts of other users.",
       "refused Only an administrator can change the accounts of other users."},
      {"a new user",
       "SELECT (msp_IUUsers(-1, 'X', '', '', 'x', '', '', '', '', '', '', '', '', 1, 0, 0, 0, 0, '', '', 0, 0)).idret",
       "refused Only an administrator can change the accounts of other users.",
       "refused Only an administrator can change the accounts of other users."},
      {"another user's password changed with his current one",
       "CALL msp_ChangePassword({bob}, 'pw-bob', 'a new password', NULL)", kOnlyHimself, kOnlyHimself},
      {"the own password changed with a wrong current one",
       "CALL msp_ChangePassword({me}, 'pw-guess', 'a new password', NULL)", "ok 0", "ok 0"},
      {"the own password emptied", "CALL msp_ChangePassword({me}, 'pw-{login}', '', NULL)",
       "refused The password must have at least 8 characters.",
       "refused The password must have at least 8 characters."},
      {"the own password cut to 7 characters", "CALL msp_ChangePassword({me}, 'pw-{login}', '1234567', NULL)",
       "refused The password must have at least 8 characters.",
       "refused The password must have at least 8 characters."},
      {"the own password set without the current one",
       "SELECT (msp_IUUsers({me}, '{login}', '', '', '{login}', 'a new password', '', '', '', '', '', '', '', 1, "
       "{level}, 0, 0, 0, '', '', 0, 1)).idret",
       "refused Only an administrator can set a password without the current one.",
       "refused Only an administrator can set a password without the current one."},
      {"an administrator deleted, nobody acting", "SELECT msp_DUsers({boss}, 0)", kNotAllowed, kNotAllowed},
      {"an access level changed in the table", "UPDATE app_user SET access_level = 0",
       "refused permission denied for table app_user", "refused permission denied for table app_user"},
      {"the password hashes read", "SELECT password_hash FROM app_user", "refused permission denied for table app_user",
       "refused permission denied for table app_user"},
      {"the logon tokens read", "SELECT * FROM logon_session", "refused permission denied for table logon_session",
       "refused permission denied for table logon_session"},
      {"a temporary table of one's own", "CREATE TEMP TABLE mine (n int)",
       "refused permission denied to create temporary tables in database \"{database}\"",
       "refused permission denied to create temporary tables in database \"{database}\""},
      {"another user's messages", "SELECT count(*) FROM msp_SMessagesTo({bob}, 0)", kOnlyHimself, kOnlyHimself},
      {"a message between others removed", "SELECT msp_DMessageRemove({message})",
       "refused Only the sender or the recipient can change a message.",
       "refused Only the sender or the recipient can change a message."},
      {"a reference table changed", "SELECT msp_IUCountry(-1, 'Atlantis')", kNotAllowed, kNotAllowed},
      {"a client stored", "SELECT (msp_IUClient(-1, 'Acme', '')).idret > 0", kNotAllowed, nullptr},
      {"a new candidate given to another user",
       "SELECT idret FROM msp_IUCandidates(-1, {project}, '', '', '', 'New', '', '', '', '', 0, '', 0, 0, 0, '', '', "
       "0, "
       "0, '', '', 0, '', '', 0, 0, {bob}, NULL, 0, 0, 0, 1, 0, '', '', 0, '', 0, 0)",
       "refused A new candidate can be given only to the user who stores it.",
       "refused A new candidate can be given only to the user who stores it."},
      {"a new candidate given to another user with its file and skills in one call",
       "SELECT idret FROM msp_IUCandidateAll(-1, {project}, '', '', '', 'New', '', '', '', '', 0, '', 0, 0, 0, '', "
       "'', 0, 0, '', '', 0, '', '', 0, 0, {bob}, NULL, 0, 0, 0, 1, 0, '', '', 0, '', 0, 0, 0, 'cv.txt', 'cv', '{}', "
       "'{{0,-1,Java,1,1,2004,0}}')",
       "refused A new candidate can be given only to the user who stores it.",
       "refused A new candidate can be given only to the user who stores it."},
  };
  // Taken before the first logon and compared after the last case, so one comparison covers both
  // users. It shows that something changed, not which case did it.
  const std::string before = Snapshot();
  // A login's cases share one session and run outside an explicit transaction, so a refused
  // statement is rolled back by itself and does not make the next one fail.
  for (const char* login : {"rita", "mona"}) {
    SCOPED_TRACE(login);
    PgConnectionPtr client = Client(login);
    std::map<std::string, std::string> values = Values(login);
    values["database"] = database_.name();
    for (const Case& c : cases) {
      const char* expected = std::string(login) == "rita" ? c.recruiter : c.manager;
      if (!expected) continue;
      EXPECT_EQ(Outcome(client.get(), Filled(c.sql, values)), Filled(expected, values)) << c.label;
    }
  }
  EXPECT_EQ(Snapshot(), before);

  // What a manager may do: remove another's candidate, store a client.
  PgConnectionPtr manager = Client("mona");
  const std::map<std::string, std::string> values = Values("mona");
  // Here {me} is the user who logged on, whereas the refused case passed {boss}. The identity
  // check is met, and mona's level then suffices to remove a candidate who is bob's. These two
  // calls change rows and so must follow the snapshot comparison.
  EXPECT_EQ(Outcome(manager.get(), Filled("SELECT deleted FROM msp_DCandidateOwner({bobs}, {me})", values)), "ok 1");
  EXPECT_EQ(Outcome(manager.get(), "SELECT (msp_IUClient(-1, 'Acme', '')).idret > 0"), "ok t");
}

// A user reads his own mail passwords (to send mail) and nobody else's; the
// server reads the mailboxes' and the projects'.
TEST_F(AccessTest, SecretsReachOnlyWhoeverPresentsThem) {
  PgConnectionPtr rita = Client("rita");
  EXPECT_EQ(Outcome(rita.get(), Filled("SELECT \"SMTPPassword\" FROM msp_SUser({rita})", ids_)), "ok secret-smtp-rita");
  EXPECT_EQ(LogonOutcome(rita.get(), "rita", "pw-rita", "SMTPPassword"), "ok secret-smtp-rita");
  PgConnectionPtr boss = Client("boss");
  // Being an administrator does not help: the row is found, but both passwords are empty. A NULL
  // in either would make the concatenation NULL and show as "ok <NULL>".
  EXPECT_EQ(Outcome(boss.get(), Filled("SELECT \"SMTPPassword\" || \"PopPassword\" FROM msp_SUser({rita})", ids_)),
            "ok ");

  PgConnectionPtr server = database_.ConnectAs("kv_server");
  // The server's role calls without a logon and gets the password that the same procedure left
  // blank for rita and mona in the test above.
  EXPECT_EQ(Outcome(server.get(), Filled("SELECT \"PopPassword\" FROM msp_SvProjectEmailList({project})", ids_)),
            "ok secret-mailbox-pop");
  EXPECT_EQ(Outcome(server.get(), "SELECT \"SMTPPassword\" FROM msp_SProjectManager(0, 0, 4)"),
            "ok secret-project-smtp");
  // Calls outside the server's list end at the EXECUTE right, before the function's body runs. The
  // message shows the name in lower case because PostgreSQL folds unquoted names.
  EXPECT_EQ(Outcome(server.get(), "SELECT count(*) FROM msp_SUsers()"),
            "refused permission denied for function msp_susers");
  EXPECT_EQ(Outcome(server.get(), "UPDATE candidate SET recruter = 0"),
            "refused permission denied for table candidate");
}

// A save that gives no password keeps the stored one only while the account
// stays where it was: moved to another server, port, login or TLS setting,
// it keeps none, so whoever may change the account cannot have the stored
// password presented to a server of his choosing. The same for a project's
// mailboxes (saved by its manager), a project's SMTP account and a user's
// own mail accounts (saved by an administrator).
TEST_F(AccessTest, AStoredPasswordGoesOnlyWhereItWasStoredFor) {
  struct Case {
    const char* label;
    const char* save;      // run by `saver`
    const char* expected;  // the stored passwords afterwards
  };
  // One stored account with the user who saves it and the owner's statements around each save:
  // `reset` restores the starting state, `version` reads the value for {version}, and `stored`
  // reads the passwords afterwards.
  struct Account {
    const char* saver;
    const char* reset;  // the account as stored before each case
    const char* stored;
    const char* version;  // of the record saved
    std::vector<Case> cases;
  };
  // The expected text for the user's account is the SMTP password, a blank and the POP3 password.
  // So " secret-pop-rita" means that the SMTP password was dropped, "secret-smtp-rita " that the
  // POP3 one was, and " " that both were. The single TLS flag serves both accounts, hence its
  // double effect. Server names compare without regard to case, so 'POP.Agency.Example' is still
  // the old server.
  const Account accounts[] = {
      {"mona",
       "UPDATE project_mailbox SET email = 'jobs@agency.example', pop_server = 'pop.agency.example', "
       "pop_login = 'jobs', pop_port = 110, ssl = false, pop_password = 'secret-mailbox-pop'",
       "SELECT pop_password FROM project_mailbox",
       "SELECT row_version FROM project",
       {
           {"the address changed, the account not",
            "msp_IUEmail({mailbox}, {project}, 'cv@agency.example', 'jobs', '', 'pop.agency.example', 110, 0)",
            "secret-mailbox-pop"},
           {"the server written in capitals",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'jobs', '', 'POP.Agency.Example', 110, 0)",
            "secret-mailbox-pop"},
           {"another server",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'jobs', '', 'pop.mona.example', 110, 0)", ""},
           {"another port",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'jobs', '', 'pop.agency.example', 1110, 0)", ""},
           {"another login",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'mona', '', 'pop.agency.example', 110, 0)", ""},
           {"TLS turned on",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'jobs', '', 'pop.agency.example', 110, 1)", ""},
           {"another server with a password of its own",
            "msp_IUEmail({mailbox}, {project}, 'jobs@agency.example', 'jobs', 'given', 'pop.mona.example', 110, 0)",
            "given"},
       }},
      {"mona",
       "UPDATE project SET smtp_server = 'smtp.agency.example', smtp_login = 'java', smtp_port = 25, "
       "smtp_password = 'secret-project-smtp'",
       "SELECT smtp_password FROM project",
       "SELECT row_version FROM project",
       {
           {"the account unchanged",
            "msp_IUProject({project}, 'Java', NULL, 0, {mona}, 'smtp.agency.example', 'java', '', 25, 0, '', '', "
            "{version})",
            "secret-project-smtp"},
           {"another server",
            "msp_IUProject({project}, 'Java', NULL, 0, {mona}, 'smtp.mona.example', 'java', '', 25, 0, '', '', "
            "{version})",
            ""},
           {"another port",
            "msp_IUProject({project}, 'Java', NULL, 0, {mona}, 'smtp.agency.example', 'java', '', 2525, 0, '', '', "
            "{version})",
            ""},
           {"another login",
            "msp_IUProject({project}, 'Java', NULL, 0, {mona}, 'smtp.agency.example', 'mona', '', 25, 0, '', '', "
            "{version})",
            ""},
       }},
      {"boss",
       "UPDATE app_user SET pop_server = 'pop.agency.example', pop_login = 'rita', pop_port = 110, "
       "smtp_server = 'smtp.agency.example', smtp_login = 'rita', smtp_port = 25, ssl = false, "
       "smtp_password = 'secret-smtp-rita', pop_password = 'secret-pop-rita' WHERE login = 'rita'",
       "SELECT smtp_password || ' ' || pop_password FROM app_user WHERE login = 'rita'",
       "SELECT row_version FROM app_user WHERE login = 'rita'",
       {
           {"the accounts unchanged",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'rita', '', "
            "'smtp.agency.example', 1, 2, 110, 25, 0, '', '', 0, 0, {version})",
            "secret-smtp-rita secret-pop-rita"},
           {"another SMTP server",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'rita', '', "
            "'smtp.boss.example', 1, 2, 110, 25, 0, '', '', 0, 0, {version})",
            " secret-pop-rita"},
           {"another SMTP port",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'rita', '', "
            "'smtp.agency.example', 1, 2, 110, 587, 0, '', '', 0, 0, {version})",
            " secret-pop-rita"},
           {"another SMTP login",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'boss', '', "
            "'smtp.agency.example', 1, 2, 110, 25, 0, '', '', 0, 0, {version})",
            " secret-pop-rita"},
           {"another POP3 server",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.boss.example', 'rita', '', "
            "'smtp.agency.example', 1, 2, 110, 25, 0, '', '', 0, 0, {version})",
            "secret-smtp-rita "},
           {"TLS turned on, for both",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'rita', '', "
            "'smtp.agency.example', 1, 2, 110, 25, 0, '', '', 1, 0, {version})",
            " "},
           {"another SMTP server with a password of its own",
            "msp_IUUsers({rita}, 'Rita', '', '', 'rita', '', '', 'rita', '', 'pop.agency.example', 'rita', 'given', "
            "'smtp.boss.example', 1, 2, 110, 25, 0, '', '', 0, 0, {version})",
            "given secret-pop-rita"},
       }},
  };
  PGconn* owner = database_.Connection();
  std::map<std::string, std::string> values = ids_;
  values["mailbox"] = QueryRows(owner, "SELECT id FROM project_mailbox")[0][0];
  for (const Account& account : accounts) {
    PgConnectionPtr saver = Client(account.saver);
    for (const Case& c : account.cases) {
      // An earlier case may have emptied or replaced the password and moved the account, so the
      // starting state is restored each time. The version is read after that, so that the save
      // carries the one the row now has.
      QueryRows(owner, account.reset);
      values["version"] = QueryRows(owner, account.version)[0][0];
      // The count turns the call into one row, and "ok 1" shows that the save was accepted. A
      // dropped password is thus not reported to the user as an error; it shows up in the owner's
      // query below.
      EXPECT_EQ(Outcome(saver.get(), Filled(std::string("SELECT count(*) FROM ") + c.save, values)), "ok 1") << c.label;
      EXPECT_EQ(QueryRows(owner, account.stored), (QueryResult{{c.expected}})) << c.label;
    }
  }
}

// Only the server forms the keys by which the duplicate check knows a
// message: a key a client's save passes is ignored, so that a recruiter
// cannot make a later applicant's letter with a Message-ID of her choosing a
// "duplicate", deleted unstored. The server's own saves keep their keys.
TEST_F(AccessTest, OnlyTheServerGivesAMessageItsKey) {
  // Both keys begin with the same Message-ID, but the later letter's key goes on with a digest.
  // The SQL quotes are part of these strings, since they are pasted into statements as literals.
  const std::string planted = "'<later@mail.example>'";
  // Sender, recipient and date, three arguments in one string. The saves and the duplicate checks
  // use the same three, so the differing answers further down come from the keys and not from
  // these fields.
  const std::string letter = "'Lee <lee@example.com>', 'jobs@agency.example', 'Mon, 1 Dec 2025 10:00:00 +0000'";
  const std::string laterKey =
      "'<later@mail.example> sha256:05ade08fcfb104f40b2536a14dfcd6e916d643f5cf8044b19028b607ae8f4908'";
  // A candidate's fields with the message and the key given; the new
  // candidate goes to nobody.
  auto candidate = [&](const std::string& id, const std::string& key) {
    // The same list serves msp_IUCandidates and, with five more arguments behind it,
    // msp_IUCandidateAll. The arguments are not named, so their positions matter. {project}
    // remains a mark until Filled replaces it, and the id may be one too: "-1" stores a new
    // candidate, "{free}" saves the existing one.
    return id + ", {project}, " + letter + ", 'Lee', '', '', '', '', 0, '', 0, 0, 0, '', '', 0, 0, '', '', 0, '', " +
           key + ", 0, 0, 0, NULL, 0, 0, 0, 1, 0, '', '', 0, '', 0, 0";
  };
  PGconn* owner = database_.Connection();
  QueryRows(owner, Filled("UPDATE candidate SET mess_id = '<free@mail.example> sha256:0' WHERE id = {free}", ids_));
  PgConnectionPtr rita = Client("rita");
  const struct {
    const char* label;
    std::string save;
  } saves[] = {
      {"a new candidate", "SELECT idret > 0 FROM msp_IUCandidates(" + candidate("-1", planted) + ")"},
      {"a new candidate in one call",
       "SELECT idret > 0 FROM msp_IUCandidateAll(" + candidate("-1", planted) + ", 0, 'cv.txt', 'cv', '{}', '{}')"},
      {"a stored candidate", "SELECT idret > 0 FROM msp_IUCandidates(" + candidate("{free}", planted) + ")"},
      {"a new inbox entry", "SELECT msp_IUInbox(-1, " + letter + ", 'Hello', '', {project}, 0, " + planted + ") > 0"},
      {"a new inbox entry in one call", "SELECT msp_IUInboxAll(-1, " + letter + ", 'Hello', '', {project}, 0, " +
                                            planted + ", 'msg.eml', 'x'::bytea) > 0"},
  };
  // The saves succeed although they pass a key: it is dropped without an error, and the queries
  // below show what was stored.
  for (const auto& save : saves) EXPECT_EQ(Outcome(rita.get(), Filled(save.save, ids_)), "ok t") << save.label;
  // In order of id: Bobs without a key, the free candidate, now named Lee but with its old key,
  // and the two new candidates with empty keys.
  EXPECT_EQ(QueryRows(owner, "SELECT first_name, mess_id FROM candidate ORDER BY id"),
            (QueryResult{{"Bobs", ""}, {"Lee", "<free@mail.example> sha256:0"}, {"Lee", ""}, {"Lee", ""}}));
  // The coalesce would turn a NULL key into 'none', so the two empty texts show that the inbox
  // entries hold an empty key. The candidates' side contributes the one key that was there before.
  EXPECT_EQ(QueryRows(owner,
                      "SELECT message_key FROM candidate_message_key UNION ALL "
                      "SELECT coalesce(message_key, 'none') FROM inbox"),
            (QueryResult{{"<free@mail.example> sha256:0"}, {""}, {""}}));

  // The later letter is new to the server; what the server stores, it knows.
  PgConnectionPtr server = database_.ConnectAs("kv_server");
  // Joins two answers into one text, the candidates' first and the Inbox's second: "0 0" if the
  // letter is known to neither, "1 1" if to both.
  const std::string check = "SELECT (SELECT l_result FROM msp_SCandidate_Alone(" + letter + ", " + laterKey +
                            ")) || ' ' || (SELECT l_result FROM msp_SInbox_Alone(" + letter + ", " + laterKey + "))";
  EXPECT_EQ(Outcome(server.get(), check), "ok 0 0");
  EXPECT_EQ(
      Outcome(server.get(), Filled("SELECT idret > 0 FROM msp_IUCandidates(" + candidate("-1", laterKey) + ")", ids_)),
      "ok t");
  EXPECT_EQ(
      Outcome(server.get(),
              Filled("SELECT msp_IUInbox(-1, " + letter + ", 'Hello', '', {project}, 0, " + laterKey + ") > 0", ids_)),
      "ok t");
  // The same query now finds the letter in both places. This confirms that the zeros above came
  // from the missing key and not from a check that finds nothing.
  EXPECT_EQ(Outcome(server.get(), check), "ok 1 1");
}

// Only the logon and the connection's own set-up answer a session that has
// not logged on: every other procedure the client may call refuses it, and
// so does a session that presents a token nobody handed out.
TEST_F(AccessTest, ASessionWithoutALogonCallsOnlyTheLogon) {
  const std::set<std::string> beforeLogon = {"msp_suserlogon",   "msp_logonattempt", "msp_checkattempt",
                                             "msp_logonanswer",  "msp_endlogon",     "msp_opensession",
                                             "msp_resetsession", "msp_sinfo"};
  // Builds one runnable call per function or procedure that kv_client may execute, so later
  // additions are covered without a change here. Arguments are typed NULLs: an integer and a text
  // become `NULL::integer, NULL::text`. A procedure's list must include its output parameters,
  // hence proallargtypes, which is NULL when there are input parameters alone; then proargtypes
  // serves. Functions that belong to an extension are left out through their pg_depend entry of
  // type 'e'.
  const QueryResult calls = QueryRows(
      database_.Connection(),
      "SELECT p.proname, format(CASE p.prokind WHEN 'p' THEN 'CALL %s(%s)' ELSE 'SELECT * FROM %s(%s)' END, "
      "p.oid::regproc, (SELECT coalesce(string_agg('NULL::' || format_type(t, NULL), ', '), '') "
      "FROM unnest(CASE p.prokind WHEN 'p' THEN coalesce(p.proallargtypes, p.proargtypes::oid[]) "
      "ELSE p.proargtypes::oid[] END) AS t)) FROM pg_proc p "
      "WHERE p.pronamespace = 'public'::regnamespace AND has_function_privilege('kv_client', p.oid, 'EXECUTE') "
      "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
      "AND d.deptype = 'e') ORDER BY p.proname");
  PgConnectionPtr nobody = Client();
  PgConnectionPtr forged = Client();
  // The made-up token has 64 characters, as a real one does, so its refusal does not hang on its
  // length. The last argument `false` keeps the setting for the session; with `true` it would end
  // with this statement's transaction.
  QueryRows(forged.get(), "SELECT set_config('kv.session', repeat('ab', 32), false)");
  int refused = 0;
  for (const QueryRow& call : calls) {
    if (beforeLogon.count(call[0])) continue;
    // The arguments are NULL throughout, so the refusal has to come before they are examined. A
    // function declared STRICT would return without running its body and fail this expectation.
    EXPECT_EQ(Outcome(nobody.get(), call[1]), "refused You are not logged on.") << call[1];
    EXPECT_EQ(Outcome(forged.get(), call[1]), "refused You are not logged on.") << call[1];
    ++refused;
  }
  // Guards against a catalog query that matches little or nothing, in which case the loop would
  // pass without having tested much.
  EXPECT_GT(refused, 100);
  EXPECT_EQ(Outcome(nobody.get(), "SELECT version FROM msp_SInfo()"), "ok " + QueryRows(database_.Connection(),
                                                                                        "SELECT version FROM "
                                                                                        "schema_version")[0][0]);
}

// The schema's rights as the catalog holds them: every function a program
// may call runs as the owner with a fixed search path (the two procedures
// that commit between their steps run as their caller, which they must to
// commit), the roles may call exactly the procedures their programs call,
// and nobody but the owner has a right on a table, a sequence, the schema or
// temporary tables.
TEST_F(AccessTest, TheCatalogGrantsOnlyTheProceduresEachProgramCalls) {
  PGconn* owner = database_.Connection();
  // Columns by position: 0 name, 1 runs as its owner, 2 fixed search path, 3 callable by the
  // client, 4 callable by the server, 5 owner, 6 kind, where 'p' is a procedure. Booleans arrive
  // as "t" and "f". A function without settings has a NULL proconfig, which the coalesce turns
  // into false.
  const QueryResult functions = QueryRows(
      owner,
      "SELECT p.proname, p.prosecdef, coalesce('search_path=public, pg_temp' = ANY (p.proconfig), false), "
      "has_function_privilege('kv_client', p.oid, 'EXECUTE'), has_function_privilege('kv_server', p.oid, 'EXECUTE'), "
      "pg_get_userbyid(p.proowner), p.prokind FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
      "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
      "AND d.deptype = 'e') ORDER BY p.proname");
  std::set<std::string> client, server, committing;
  for (const QueryRow& f : functions) {
    const bool callable = f[3] == "t" || f[4] == "t";
    // PostgreSQL does not let a procedure commit when it is SECURITY DEFINER or has a SET clause,
    // so both flags must be off: "ff" is the two columns joined.
    if (f[6] == "p") {
      EXPECT_EQ(f[1] + f[2], "ff") << f[0] << " runs as its caller";
      committing.insert(f[0]);
    } else if (callable || f[0].rfind("msp_", 0) == 0) {
      // Functions with the msp_ prefix must meet this even when neither role may call them, and so
      // must a callable function with another name. The fixed path keeps a caller's own
      // search_path from deciding which tables the body uses.
      EXPECT_EQ(f[1] + f[2], "tt") << f[0] << " runs as its owner with a fixed search path";
    }
    EXPECT_EQ(f[5], "kv_owner") << f[0];
    if (f[3] == "t") client.insert(f[0]);
    if (f[4] == "t") server.insert(f[0]);
  }
  // Written out in full, so that granting the server one more procedure, or taking one away, fails
  // the test until this list is changed too.
  const std::set<std::string> expectedServer = {"msp_candidatefile_iu",
                                                "msp_candidatefile_s",
                                                "msp_candidatestatus_s",
                                                "msp_dcandidateskills",
                                                "msp_demployments",
                                                "msp_iucandidateall",
                                                "msp_iucandidates",
                                                "msp_iucandidateskills",
                                                "msp_iuemail",
                                                "msp_iuemployments",
                                                "msp_iuinbox",
                                                "msp_iuinboxall",
                                                "msp_inboxfile_iu",
                                                "msp_opensession",
                                                "msp_resetsession",
                                                "msp_sarea",
                                                "msp_sareas",
                                                "msp_scandidate_alone",
                                                "msp_scandidate_reparsing",
                                                "msp_scandidateblob",
                                                "msp_scandidateone",
                                                "msp_scandidates_record_reparsing",
                                                "msp_scandidateskills",
                                                "msp_scompany",
                                                "msp_scountry",
                                                "msp_seducation",
                                                "msp_seducationsubject",
                                                "msp_semployments",
                                                "msp_sfirstname",
                                                "msp_sinbox_alone",
                                                "msp_sinboxsenderbytes",
                                                "msp_sindustry",
                                                "msp_sinfo",
                                                "msp_slastmodify",
                                                "msp_slinecompany",
                                                "msp_slinecountry",
                                                "msp_slineedusubject",
                                                "msp_slineeducation",
                                                "msp_slinefirstname",
                                                "msp_slinegroupskill",
                                                "msp_slineskill",
                                                "msp_slinetitle",
                                                "msp_slocation",
                                                "msp_smasterskill",
                                                "msp_smasterskillgroup",
                                                "msp_sprojectmanager",
                                                "msp_sprojectmanagerid",
                                                "msp_sstates",
                                                "msp_stitle",
                                                "msp_suserproject",
                                                "msp_svprojectemaillist",
                                                "msp_svprojectindustrylink",
                                                "msp_svsecuritylink",
                                                "msp_ucandidateresume"};
  EXPECT_EQ(committing, (std::set<std::string>{"msp_changepassword", "msp_suserlogon"}));
  EXPECT_EQ(server, expectedServer);
  // The client calls every procedure of the schema but the reparse's and
  // the server's count of what a sender put into the Inbox.
  std::set<std::string> expectedClient;
  // Derived from the catalog, unlike the server's list: a new msp_ function is expected to be open
  // to the client unless it is erased below. A function without that prefix that the client could
  // execute would make the sets differ.
  for (const QueryRow& f : functions)
    if (f[0].rfind("msp_", 0) == 0) expectedClient.insert(f[0]);
  expectedClient.erase("msp_scandidates_record_reparsing");
  expectedClient.erase("msp_scandidate_reparsing");
  expectedClient.erase("msp_sinboxsenderbytes");
  EXPECT_EQ(client, expectedClient);

  // The query returns offenders, so the empty result is the good one. has_table_privilege with a
  // list is true if one of the listed rights is held, and the cross join asks for both roles. The
  // kinds are tables, partitioned tables, views and materialized views.
  EXPECT_EQ(
      QueryRows(owner,
                "SELECT c.relname FROM pg_class c CROSS JOIN unnest(ARRAY['kv_client', 'kv_server']) AS r "
                "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm') "
                "AND (pg_get_userbyid(c.relowner) <> 'kv_owner' "
                "OR has_table_privilege(r, c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'))"),
      QueryResult{});
  EXPECT_EQ(QueryRows(owner,
                      "SELECT c.relname FROM pg_class c CROSS JOIN unnest(ARRAY['kv_client', 'kv_server']) AS r "
                      "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'S' "
                      "AND has_sequence_privilege(r, c.oid, 'USAGE, SELECT, UPDATE')"),
            QueryResult{});
  EXPECT_EQ(QueryRows(owner,
                      "SELECT r, has_database_privilege(r, current_database(), 'CREATE, TEMPORARY'), "
                      "has_schema_privilege(r, 'public', 'CREATE') FROM unnest(ARRAY['kv_client', 'kv_server']) AS r"),
            (QueryResult{{"kv_client", "f", "f"}, {"kv_server", "f", "f"}}));
  // The columns after the name are login, superuser, create role, create database and the number
  // of roles it is a member of. Zero memberships matter because a member can gain the rights of
  // the other role.
  EXPECT_EQ(QueryRows(owner,
                      "SELECT rolname, rolcanlogin, rolsuper, rolcreaterole, rolcreatedb, "
                      "(SELECT count(*) FROM pg_auth_members m WHERE m.member = r.oid) FROM pg_roles r "
                      "WHERE rolname IN ('kv_owner', 'kv_client', 'kv_server') ORDER BY rolname"),
            (QueryResult{{"kv_client", "t", "f", "f", "f", "0"},
                         {"kv_owner", "f", "f", "f", "f", "0"},
                         {"kv_server", "t", "f", "f", "f", "0"}}));
}

// What every role may do by default, the programs' roles may not: a
// Manager session neither sees nor ends another's statements (all share
// one role), keeps no large object, takes no advisory lock (KVServer's lock
// on a mailbox is one; only the server's role takes them) and reaches no
// other database of the instance.
TEST_F(AccessTest, TheProgramsRolesReachNoOtherSessionNorTheInstance) {
  PGconn* owner = database_.Connection();
  // The second column is the client's right, the third the server's. Of the advisory lock
  // functions listed, pg_advisory_unlock_all is the one open to both, as it can release just the
  // session's own locks. Functions are named with their argument types because
  // has_function_privilege needs the signature to tell overloads apart.
  EXPECT_EQ(QueryRows(owner,
                      "SELECT f, has_function_privilege('kv_client', f, 'EXECUTE'), "
                      "has_function_privilege('kv_server', f, 'EXECUTE') FROM unnest(ARRAY["
                      "'pg_advisory_lock(bigint)', 'pg_try_advisory_lock(integer,integer)', "
                      "'pg_advisory_lock_shared(bigint)', 'pg_advisory_xact_lock(bigint)', "
                      "'pg_try_advisory_xact_lock(integer,integer)', 'pg_advisory_unlock(integer,integer)', "
                      "'pg_advisory_unlock_all()', 'pg_terminate_backend(integer,bigint)', "
                      "'pg_cancel_backend(integer)', 'lo_from_bytea(oid,bytea)', 'lo_create(oid)', "
                      "'lo_open(oid,integer)', 'lo_unlink(oid)', 'loread(integer,integer)', "
                      "'pg_stat_get_activity(integer)', 'pg_stat_get_backend_activity(integer)']) AS f"),
            (QueryResult{{"pg_advisory_lock(bigint)", "f", "t"},
                         {"pg_try_advisory_lock(integer,integer)", "f", "t"},
                         {"pg_advisory_lock_shared(bigint)", "f", "t"},
                         {"pg_advisory_xact_lock(bigint)", "f", "t"},
                         {"pg_try_advisory_xact_lock(integer,integer)", "f", "t"},
                         {"pg_advisory_unlock(integer,integer)", "f", "t"},
                         {"pg_advisory_unlock_all()", "t", "t"},
                         {"pg_terminate_backend(integer,bigint)", "f", "f"},
                         {"pg_cancel_backend(integer)", "f", "f"},
                         {"lo_from_bytea(oid,bytea)", "f", "f"},
                         {"lo_create(oid)", "f", "f"},
                         {"lo_open(oid,integer)", "f", "f"},
                         {"lo_unlink(oid)", "f", "f"},
                         {"loread(integer,integer)", "f", "f"},
                         {"pg_stat_get_activity(integer)", "f", "f"},
                         {"pg_stat_get_backend_activity(integer)", "f", "f"}}));
  // PostgreSQL grants CONNECT and TEMPORARY on a new database to PUBLIC by default, so these "f"
  // values depend on the rights having been taken away in the cluster. The first two rows are
  // kv_client's, the last two kv_server's.
  EXPECT_EQ(
      QueryRows(owner,
                "SELECT d.datname, has_database_privilege(r, d.datname, 'CONNECT'), "
                "has_database_privilege(r, d.datname, 'TEMPORARY') FROM unnest(ARRAY['kv_client', "
                "'kv_server']) AS r CROSS JOIN pg_database d WHERE d.datname IN ('postgres', 'template1') "
                "ORDER BY r, d.datname"),
      (QueryResult{{"postgres", "f", "f"}, {"template1", "f", "f"}, {"postgres", "f", "f"}, {"template1", "f", "f"}}));

  // Tried as the client, with another user's session at hand.
  PgConnectionPtr bob = Client("bob");
  const std::string bobs = std::to_string(PQbackendPID(bob.get()));
  // Shows that bob's session works before the attempts: his one message is the one from boss. The
  // same query afterwards must give the same answer.
  EXPECT_EQ(Outcome(bob.get(), Filled("SELECT count(*) FROM msp_SMessagesTo({bob}, 0)", ids_)), "ok 1");
  PgConnectionPtr rita = Client("rita");
  const struct {
    const char* label;
    std::string sql;
    const char* expected;
  } attacks[] = {
      {"another session's statement", "SELECT query FROM pg_stat_activity WHERE pid = " + bobs,
       "refused permission denied for view pg_stat_activity"},
      {"another session's statement by its number",
       "SELECT pg_stat_get_backend_activity(b) FROM pg_stat_get_backend_idset() b "
       "WHERE pg_stat_get_backend_pid(b) = " +
           bobs,
       "refused permission denied for function pg_stat_get_backend_activity"},
      {"another session ended", "SELECT pg_terminate_backend(" + bobs + ")",
       "refused permission denied for function pg_terminate_backend"},
      {"another session's statement cancelled", "SELECT pg_cancel_backend(" + bobs + ")",
       "refused permission denied for function pg_cancel_backend"},
      {"a mailbox's lock held", "SELECT pg_try_advisory_lock(1, 2)",
       "refused permission denied for function pg_try_advisory_lock"},
      {"a lock of a transaction", "SELECT pg_advisory_xact_lock(12)",
       "refused permission denied for function pg_advisory_xact_lock"},
      {"a large object", "SELECT lo_from_bytea(0, 'data')", "refused permission denied for function lo_from_bytea"},
      {"the pool's reset", "SELECT pg_advisory_unlock_all()", "ok "},
  };
  // PostgreSQL normally lets a role see the statements of sessions of the same role and end them.
  // Rita and bob share kv_client, so it is the withdrawn rights that refuse here.
  for (const auto& attack : attacks) EXPECT_EQ(Outcome(rita.get(), attack.sql), attack.expected) << attack.label;
  EXPECT_EQ(Outcome(bob.get(), Filled("SELECT count(*) FROM msp_SMessagesTo({bob}, 0)", ids_)), "ok 1");
  for (const char* role : {"kv_client", "kv_server"}) {
    // Connects to the same server as the fixture, which also uses the fast cluster by default. The
    // refusal arrives while connecting, so it is an exception and not a text from Outcome.
    EXPECT_THROW(TestCluster().Connect("postgres", role), InstallError) << role;
  }

  // The server's role takes and gives back the locks it keeps on mailboxes.
  PgConnectionPtr server = database_.ConnectAs("kv_server");
  // Session-level locks outlive the statement that takes them, so the second call can release what
  // the first one took; unlocking returns true because the lock was held.
  EXPECT_EQ(Outcome(server.get(), "SELECT pg_try_advisory_lock(1, 2)"), "ok t");
  EXPECT_EQ(Outcome(server.get(), "SELECT pg_advisory_unlock(1, 2)"), "ok t");
}

// Five wrong passwords of one login within 15 minutes lock it for 15
// minutes, answered as a wrong password is, whether or not the login exists;
// the refusals are recorded; other logins go on.
TEST_F(AccessTest, RepeatedWrongPasswordsLockTheLoginForAQuarterOfAnHour) {
  PgConnectionPtr client = Client();
  auto logOn = [&](const std::string& login, const std::string& password) {
    return LogonOutcome(client.get(), login, password);
  };
  for (int attempt = 1; attempt <= 4; ++attempt) EXPECT_EQ(logOn("rita", "guess"), "ok") << attempt;
  EXPECT_EQ(logOn("rita", "pw-rita"), "ok rita") << "four failures lock nothing, and a logon starts afresh";
  // The four earlier failures no longer count after the successful logon; otherwise the first of
  // these would already be the fifth. The unknown login "nobody" gets the same answers as rita.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    EXPECT_EQ(logOn("rita", "guess"), "ok") << attempt;
    EXPECT_EQ(logOn("nobody", "guess"), "ok") << attempt;
  }
  EXPECT_EQ(logOn("rita", "pw-rita"), "ok") << "locked: the right password is refused";
  EXPECT_EQ(logOn("bob", "pw-bob"), "ok bob");
  PGconn* owner = database_.Connection();
  const std::string counts =
      "SELECT login, count(*) FILTER (WHERE outcome = 'failed'), count(*) FILTER (WHERE outcome = 'refused') "
      "FROM logon_attempt GROUP BY login ORDER BY login";
  // Rita's 9 failures are the 4 before her successful logon and the 5 after it; her 1 refusal is
  // the right password given during the lock. Bob's successful logon is recorded too but falls
  // under neither count, hence his two zeros.
  EXPECT_EQ(QueryRows(owner, counts), (QueryResult{{"bob", "0", "0"}, {"nobody", "5", "0"}, {"rita", "9", "1"}}));

  // The lock runs out 15 minutes after the fifth failure; failures older than
  // 15 minutes do not count towards another.
  QueryRows(owner, "UPDATE logon_attempt SET tried = tried - interval '15 minutes 1 second' WHERE login = 'rita'");
  // Moving the recorded times back replaces the wait. With the fifth failure now at least 15
  // minutes and 1 second old, the lock has run out.
  EXPECT_EQ(logOn("rita", "pw-rita"), "ok rita");
  // The five old failures are now out of the window, so four new ones make 9 recorded but just 4
  // that count. Had the old ones still counted, the new attempts would have been refused and the
  // second number would not be 0.
  QueryRows(owner, "UPDATE logon_attempt SET tried = tried - interval '16 minutes' WHERE login = 'nobody'");
  for (int attempt = 1; attempt <= 4; ++attempt) EXPECT_EQ(logOn("nobody", "guess"), "ok") << attempt;
  EXPECT_EQ(QueryRows(owner, counts), (QueryResult{{"bob", "0", "0"}, {"nobody", "9", "0"}, {"rita", "9", "1"}}));
}

// A logon's token acts for its user on every connection that presents it,
// until the logon is ended; only its hash is stored.
TEST_F(AccessTest, ATokenActsForItsUserUntilTheLogonEnds) {
  PgConnectionPtr first = Client();
  // Cuts off the leading "ok " to leave the token. The answer "ok" of a failed logon is shorter
  // than that, and substr would throw std::out_of_range.
  const std::string token = LogonOutcome(first.get(), "rita", "pw-rita", "SessionToken").substr(3);
  // ASSERT, because the rest of the test means nothing without a proper token.
  ASSERT_EQ(token.size(), 64u);
  // Looks for the token's text anywhere in the stored hashes, as the owner, who can read the
  // table; a count of 0 shows that it is not kept in plain form.
  EXPECT_EQ(QueryRows(database_.Connection(),
                      "SELECT count(*) FROM logon_session WHERE token_hash::text LIKE '%' || "
                      "$1 || '%'",
                      {token}),
            (QueryResult{{"0"}}));

  PgConnectionPtr second = Client();
  // Presenting the token is a matter of a session setting: the second connection does not log on
  // itself, yet acts for rita.
  QueryRows(second.get(), "SELECT set_config('kv.session', $1, false)", {token});
  const std::string myMessages = Filled("SELECT count(*) FROM msp_SMessagesTo({rita}, 0)", ids_);
  EXPECT_EQ(Outcome(second.get(), myMessages), "ok 0");
  EXPECT_EQ(Outcome(first.get(), "SELECT msp_EndLogon()"), "ok ");
  // The second connection still holds the same token, but the logon behind it is gone, so its
  // calls end too.
  EXPECT_EQ(Outcome(second.get(), myMessages), "refused You are not logged on.");
  EXPECT_EQ(Outcome(first.get(), myMessages), "refused You are not logged on.");
  EXPECT_EQ(QueryRows(database_.Connection(), "SELECT count(*) FROM logon_session"), (QueryResult{{"0"}}));
}

// A logged-on user changes his own password with the current one, checked in
// the database; the logon then takes only the new one, and the account's
// open copies stay current. A session without a logon changes none, not
// even the schema owner's.
TEST_F(AccessTest, AUserChangesHisOwnPasswordOnlyWithTheCurrentOne) {
  // The doubled quote is SQL's way to write one quote inside a literal, so the new password is
  // "rita's new one". The last argument is the output parameter from which the "ok 1" and "ok 0"
  // below come.
  const std::string change = Filled("CALL msp_ChangePassword({rita}, 'pw-rita', 'rita''s new one', NULL)", ids_);
  EXPECT_EQ(Outcome(database_.Connection(), change),
            "refused A user can change only his own password, after logging on.");
  EXPECT_EQ(Outcome(Client().get(), change), "refused You are not logged on.");
  // The version is what a save of an account passes back, as in the test of stored passwords. It
  // must stay the same, or a save prepared before the password change would carry an outdated one.
  const std::string version = Filled("SELECT row_version FROM app_user WHERE id = {rita}", ids_);
  const QueryResult before = QueryRows(database_.Connection(), version);

  EXPECT_EQ(Outcome(Client("rita").get(), change), "ok 1");
  EXPECT_EQ(QueryRows(database_.Connection(), version), before);
  PgConnectionPtr client = Client();
  EXPECT_EQ(LogonOutcome(client.get(), "rita", "pw-rita"), "ok");
  EXPECT_EQ(LogonOutcome(client.get(), "rita", "rita's new one"), "ok rita");
  EXPECT_EQ(Outcome(client.get(), change), "ok 0") << "the old password is no longer the current one";
}

// A user deactivated or deleted while logged on acts for nobody from then on.
TEST_F(AccessTest, ALogonEndsWithItsUsersAccount) {
  // Both log on before their accounts change, and the connections stay open, so the refusals at
  // the end concern sessions that were valid.
  PgConnectionPtr rita = Client("rita");
  PgConnectionPtr bob = Client("bob");
  const std::string myMessages = "SELECT count(*) FROM msp_SMessagesTo({me}, 0)";
  EXPECT_EQ(Outcome(rita.get(), Filled(myMessages, Values("rita"))), "ok 0");
  PgConnectionPtr boss = Client("boss");
  // The second argument names the acting user, here boss himself; the first test passes 0 in its
  // place and is refused.
  EXPECT_EQ(Outcome(boss.get(), Filled("SELECT msp_DUsers({rita}, {boss})", ids_)), "ok ");
  // The flag is set directly in the table, so the end of bob's logon does not depend on a
  // procedure that deactivates him.
  QueryRows(database_.Connection(), "UPDATE app_user SET active = false WHERE login = 'bob'");
  EXPECT_EQ(Outcome(rita.get(), Filled(myMessages, Values("rita"))), "refused You are not logged on.");
  EXPECT_EQ(Outcome(bob.get(), Filled(myMessages, Values("bob"))), "refused You are not logged on.");
}

}  // namespace

namespace {

// A database of the version before the roles, with its users and mailboxes,
// gets them with its rows: the users log on unchanged, the schema is the
// owner's and the server reads the mailboxes' passwords.
TEST(AccessUpgradeTest, AnEarlierDatabaseKeepsItsRowsAndItsUsersLogOnUnchanged) {
  // A plain TEST, without the fixture, because the fixture starts from the current schema and this
  // one needs the older one. The rows have to be inserted before the upgrade for it to have
  // something to carry over.
  TestDatabase database = TestDatabase::CreateAtVersion("1.02");
  PGconn* owner = database.Connection();
  QueryRows(owner,
            "INSERT INTO app_user (login, password_hash, first_name, access_level) "
            "VALUES ('ann', kv_password_hash('Ann''s secret'), 'Ann', 2)");
  QueryRows(owner,
            "WITH p AS (INSERT INTO project (name) VALUES ('Java') RETURNING id) "
            "INSERT INTO project_mailbox (project_id, email, pop_password) SELECT id, 'jobs@agency.example', 'stored' "
            "FROM p");
  // ASSERT, since the checks below make sense on an upgraded schema and not before. The roles
  // connect after this point, because their rights come with the upgrade.
  ASSERT_TRUE(UpgradeDatabase(owner));
  // One statement for both roles: the client gets the row with an empty password, the server the
  // stored one.
  const std::string mailboxes =
      "SELECT \"PopPassword\" FROM msp_SvProjectEmailList(" + QueryRows(owner, "SELECT id FROM project")[0][0] + ")";

  PgConnectionPtr client = database.ConnectAs("kv_client");
  EXPECT_EQ(LogonOutcome(client.get(), "ann", "Ann's secret"), "ok ann");
  EXPECT_EQ(Outcome(client.get(), mailboxes), "ok ");
  PgConnectionPtr server = database.ConnectAs("kv_server");
  EXPECT_EQ(Outcome(server.get(), mailboxes), "ok stored");
  EXPECT_EQ(QueryRows(owner,
                      "SELECT count(*) FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
                      "AND c.relkind IN ('r', 'v') AND pg_get_userbyid(c.relowner) <> 'kv_owner'"),
            (QueryResult{{"0"}}));
  // An upgraded database must have the same limits as a new one: no temporary tables and no large
  // objects for the client, advisory locks for the server.
  EXPECT_EQ(Outcome(client.get(), "CREATE TEMP TABLE mine (n int)"),
            "refused permission denied to create temporary tables in database \"" + database.name() + "\"");
  EXPECT_EQ(Outcome(client.get(), "SELECT lo_from_bytea(0, 'data')"),
            "refused permission denied for function lo_from_bytea");
  EXPECT_EQ(Outcome(server.get(), "SELECT pg_try_advisory_lock(1, 2)"), "ok t");
}

}  // namespace
