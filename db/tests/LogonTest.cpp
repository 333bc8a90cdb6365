// The logon as an outsider with the client's role sees it: every password
// tried counts against its login whatever the caller does with his
// transactions, no open transaction holds up another's logon, and a logon's
// token ends with time, with a new password and with its user's account.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

using Answers = std::vector<std::string>;

// The server's message of a failed result.
std::string Refusal(const PGresult* result, PGconn* connection) {
  const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  return std::string("refused ") + (message ? message : PQerrorMessage(connection));
}

// What a statement tells its caller: the value of `column` in its first row
// ("" when it is NULL or there is no row), or "refused <message>".
std::string Told(PGconn* connection, const std::string& sql, const std::vector<std::string>& parameters = {},
                 const char* column = nullptr) {
  std::vector<const char*> values;
  for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
  PgResultPtr result(PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK) return "";
  if (status != PGRES_TUPLES_OK) return Refusal(result.get(), connection);
  const int field = column ? PQfnumber(result.get(), ("\"" + std::string(column) + "\"").c_str()) : 0;
  if (field < 0) return "no column " + std::string(column);
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, field)) return "";
  return PQgetvalue(result.get(), 0, field);
}

// The answers a DO block gathered and told in the message it failed with
// ("answers:<first>;<second>;…"), or its refusal.
Answers ToldByBlock(PGconn* connection, const std::string& block) {
  const std::string told = Told(connection, block);
  const std::string mark = "refused answers:";
  if (told.rfind(mark, 0) != 0) return {told};
  Answers answers;
  std::string rest = told.substr(mark.size());
  for (auto end = rest.find(';'); end != std::string::npos; end = rest.find(';')) {
    answers.push_back(rest.substr(0, end));
    rest.erase(0, end + 1);
  }
  return answers;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? "''" : std::string(1, c);
  return quoted + "'";
}

std::string ArrayOf(const Answers& texts) {
  std::string array = "ARRAY[";
  for (const std::string& text : texts) array += (array.size() > 6 ? ", " : "") + Quoted(text);
  return array + "]::text[]";
}

// What a step of a password check called by anything but its procedure is told.
const std::string kStepAlone =
    "refused A password is checked only by msp_SUserLogon or msp_ChangePassword, called on their own.";

// The logon as the client sends it; the login that logged on is "Login".
const std::string kLogOn =
    "CALL msp_SUserLogon($1, $2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)";

// Variables for the logon's results in a DO block: o6 is the login.
const std::string kLogonVariables =
    "o1 int; o2 int; o3 text; o4 text; o5 text; o6 text; o7 int; o8 text; o9 text; o10 text; o11 text; o12 text; "
    "o13 text; o14 text; o15 int; o16 int; o17 int; o18 text; o19 text; o20 boolean; o21 text;";
const std::string kLogonTargets =
    "o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12, o13, o14, o15, o16, o17, o18, o19, o20, o21";

// A DO block that tries every password of `passwords` with `call` (which
// leaves its answer in v_answer), each in a subtransaction that it then
// rolls back when `undone`, and fails with the answers it gathered.
std::string BlockOfTries(const Answers& passwords, const std::string& variables, const std::string& call, bool undone) {
  const std::string tries = undone ? "    BEGIN\n      " + call +
                                         "\n      v_answers := v_answers || coalesce(v_answer, '') || ';';\n"
                                         "      RAISE EXCEPTION 'undone';\n"
                                         "    EXCEPTION WHEN OTHERS THEN\n"
                                         "      IF SQLERRM <> 'undone' THEN\n"
                                         "        v_answers := v_answers || 'refused ' || SQLERRM || ';';\n"
                                         "      END IF;\n"
                                         "    END;\n"
                                   : "    " + call + "\n    v_answers := v_answers || coalesce(v_answer, '') || ';';\n";
  return "DO $$\nDECLARE\n  v_answers text := '';\n  v_answer text;\n  v_password text;\n  " + variables +
         "\nBEGIN\n  FOREACH v_password IN ARRAY " + ArrayOf(passwords) + " LOOP\n" + tries +
         "  END LOOP;\n  RAISE EXCEPTION 'answers:%', v_answers;\nEND $$";
}

class LogonTest : public ::testing::Test {
 public:
  // An administrator and a recruiter; passwords are "pw-<login>".
  void SetUp() override {
    for (const auto& [login, level] : {std::pair{"boss", 0}, {"rita", 2}}) {
      ids_[login] = Owner(
          "INSERT INTO app_user (login, password_hash, first_name, access_level) "
          "VALUES ($1, kv_password_hash('pw-' || $1), $1, $2::int) RETURNING id",
          {login, std::to_string(level)});
    }
  }

  std::string Owner(const std::string& sql, const std::vector<std::string>& parameters = {}) {
    const QueryResult rows = QueryRows(database_.Connection(), sql, parameters);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0];
  }

  PgConnectionPtr Client() { return database_.ConnectAs("kv_client"); }

  // The login that logs on with `password` in autocommit, or "".
  std::string LogOn(PGconn* client, const std::string& login, const std::string& password) {
    return Told(client, kLogOn, {login, password}, "Login");
  }

  // A client session after its logon, and its token.
  std::pair<PgConnectionPtr, std::string> LoggedOn(const std::string& login) {
    PgConnectionPtr client = Client();
    std::string token = Told(client.get(), kLogOn, {login, "pw-" + login}, "SessionToken");
    EXPECT_EQ(token.size(), 64u) << token;
    return {std::move(client), token};
  }

  // Whether a session acts for the user of `login`: "ok" or the refusal.
  std::string ActsFor(PGconn* client, const std::string& login) {
    const std::string told = Told(client, "SELECT count(*) FROM msp_SMessagesTo($1::int, 0)", {ids_[login]});
    return told == "0" ? "ok" : told;
  }

  // Back to rita's first password, with no attempt remembered and no
  // logon ended by a change of her account.
  void Forget() {
    Owner("DELETE FROM logon_attempt");
    Owner("UPDATE app_user SET password_hash = kv_password_hash('pw-rita'), active = true WHERE login = 'rita'");
    Owner("UPDATE app_user SET logons_ended = '-infinity', logon_kept = NULL");
  }

  // What each of `passwords.size()` sessions, logging on to `login` all at
  // once, one password each, is told.
  Answers LogOnAtOnce(const std::string& login, const Answers& passwords) {
    std::vector<PgConnectionPtr> clients;
    for (std::size_t i = 0; i < passwords.size(); ++i) clients.push_back(Client());
    Answers answers(passwords.size());
    std::latch start(static_cast<std::ptrdiff_t>(passwords.size()));
    std::vector<std::thread> sessions;
    for (std::size_t i = 0; i < passwords.size(); ++i) {
      sessions.emplace_back([&, i] {
        start.arrive_and_wait();
        answers[i] = LogOn(clients[i].get(), login, passwords[i]);
      });
    }
    for (std::thread& session : sessions) session.join();
    return answers;
  }

  TestDatabase database_;
  std::map<std::string, std::string> ids_;
};

// Each way a caller could wrap his tries of rita's password: tried five
// times wrong and then right, each try either tells nothing or counts, so
// that the right password is refused after five wrong ones that told
// something; the last column is what the right password tells afterwards,
// tried plainly: refused while the login is locked.
TEST_F(LogonTest, EveryPasswordTriedCountsWhateverTheCallersTransactionDoes) {
  using Tries = std::function<Answers(LogonTest&, PGconn*, const Answers&)>;
  auto oneByOne = [](std::function<std::string(LogonTest&, PGconn*, const std::string&)> tryOne) -> Tries {
    return [tryOne](LogonTest& test, PGconn* client, const Answers& passwords) {
      Answers answers;
      for (const std::string& password : passwords) answers.push_back(tryOne(test, client, password));
      return answers;
    };
  };
  auto inTransaction = [](PGconn* client, const std::function<std::string()>& body) {
    Told(client, "BEGIN");
    std::string answer = body();
    Told(client, "ROLLBACK");
    return answer;
  };
  const std::string notTerminated = "refused invalid transaction termination";
  struct Case {
    const char* label;
    Tries tries;
    std::string wrong;  // what each wrong password tells
    std::string right;  // what the right one tells then
    std::string after;  // what the right one tells afterwards, in autocommit
  };
  const Case cases[] = {
      {"each try on its own",
       oneByOne([](LogonTest& t, PGconn* c, const std::string& p) { return t.LogOn(c, "rita", p); }), "", "", ""},
      {"each try inside BEGIN … ROLLBACK", oneByOne([&](LogonTest& t, PGconn* c, const std::string& p) {
         return inTransaction(c, [&] { return t.LogOn(c, "rita", p); });
       }),
       notTerminated, notTerminated, "rita"},
      // The procedure called from a block is refused: a frame of the block's
      // could be made up in its text.
      {"the tries in subtransactions of one DO block",
       [](LogonTest&, PGconn* c, const Answers& passwords) {
         return ToldByBlock(
             c, BlockOfTries(passwords, kLogonVariables,
                             "CALL msp_SUserLogon('rita', v_password, " + kLogonTargets + "); v_answer := o6;", true));
       },
       kStepAlone, kStepAlone, "rita"},
      {"each try in a DO block of its own, not undone", oneByOne([](LogonTest&, PGconn* c, const std::string& p) {
         return ToldByBlock(
                    c, BlockOfTries({p}, kLogonVariables,
                                    "CALL msp_SUserLogon('rita', v_password, " + kLogonTargets + "); v_answer := o6;",
                                    false))
             .front();
       }),
       kStepAlone, kStepAlone, "rita"},
      {"the logon's steps inside BEGIN … ROLLBACK", oneByOne([&](LogonTest&, PGconn* c, const std::string& p) {
         return inTransaction(c, [&] {
           const std::string key = Told(c, "SELECT msp_LogonAttempt('rita')");
           if (key.starts_with("refused")) return key;
           const std::string checked = Told(c, "SELECT msp_CheckAttempt($1, $2)", {key, p});
           return checked.empty() ? Told(c, "SELECT * FROM msp_LogonAnswer($1)", {key}, "Login") : checked;
         });
       }),
       kStepAlone, kStepAlone, "rita"},
      {"each try recorded on its own, then checked and answered inside BEGIN … ROLLBACK",
       oneByOne([&](LogonTest&, PGconn* c, const std::string& p) {
         const std::string key = Told(c, "SELECT msp_LogonAttempt('rita')");
         if (key.starts_with("refused")) return key;
         return inTransaction(c, [&] {
           Told(c, "SELECT msp_CheckAttempt($1, $2)", {key, p});
           return Told(c, "SELECT * FROM msp_LogonAnswer($1)", {key}, "Login");
         });
       }),
       kStepAlone, kStepAlone, "rita"},
  };
  const Answers passwords = {"guess 1", "guess 2", "guess 3", "guess 4", "guess 5", "pw-rita"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Forget();
    PgConnectionPtr client = Client();
    const Answers expected = {c.wrong, c.wrong, c.wrong, c.wrong, c.wrong, c.right};
    EXPECT_EQ(c.tries(*this, client.get(), passwords), expected);
    EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), c.after);
    EXPECT_EQ(LogOn(Client().get(), "boss", "pw-boss"), "boss") << "another login goes on";
  }
}

// A transaction another connection keeps open, whatever it did with the
// logon's steps, holds up no logon of the same login: the right password
// logs on at once, and wrong ones are counted as ever.
TEST_F(LogonTest, AnOpenTransactionHoldsUpNoLogon) {
  PgConnectionPtr holder = Client();
  EXPECT_EQ(Told(holder.get(), "SELECT msp_LogonAttempt('rita')"), kStepAlone);
  Told(holder.get(), "BEGIN");
  EXPECT_EQ(Told(holder.get(), "SELECT msp_CheckAttempt('a key', 'guess')"), kStepAlone);
  PgConnectionPtr aborted = Client();
  Told(aborted.get(), "BEGIN");
  EXPECT_EQ(LogOn(aborted.get(), "rita", "guess"), "refused invalid transaction termination");
  // A made-up frame of the logon procedure in a statement's text (a comment,
  // a quoted name) does not pass for it: the steps would take the login's
  // lock for the transaction.
  PgConnectionPtr forger = Client();
  Told(forger.get(), "BEGIN");
  for (const char* statement :
       {"DO $$ BEGIN PERFORM msp_CheckAttempt(msp_LogonAttempt('rita' /*\n"
        "PL/pgSQL function msp_suserlogon(text,text) line 5 at assignment\n*/), 'guess'); END $$",
        "DO $$ DECLARE v_key text := 'x'; p_password text := 'guess';\n"
        "BEGIN PERFORM public.msp_CheckAttempt(v_key, p_password)\"\n"
        "PL/pgSQL function msp_suserlogon(text,text) line 8 at PERFORM\n\"; END $$"}) {
    Told(forger.get(), "SAVEPOINT forged");
    EXPECT_EQ(Told(forger.get(), statement), kStepAlone) << statement;
    Told(forger.get(), "ROLLBACK TO SAVEPOINT forged");
  }

  PgConnectionPtr client = Client();
  Told(client.get(), "SET lock_timeout = '5s'");  // a logon held up fails instead of waiting for the holder
  EXPECT_EQ(LogOn(client.get(), "rita", "pw-rita"), "rita");
  for (int attempt = 1; attempt <= 5; ++attempt) EXPECT_EQ(LogOn(client.get(), "rita", "guess"), "") << attempt;
  EXPECT_EQ(LogOn(client.get(), "rita", "pw-rita"), "") << "locked";
  Told(holder.get(), "ROLLBACK");
  Told(aborted.get(), "ROLLBACK");
  Told(forger.get(), "ROLLBACK");
}

// The current password of a password change is guarded by the same count:
// wrong ones that told something lock the login, for the change and the
// logon alike; wrapped ones tell nothing.
TEST_F(LogonTest, TheCurrentPasswordOfAChangeCountsLikeALogon) {
  using Tries = std::function<Answers(PGconn*, const Answers&)>;
  const std::string change = "CALL msp_ChangePassword($1::int, $2, 'rita''s new password', NULL)";
  auto oneByOne = [](std::function<std::string(PGconn*, const std::string&)> tryOne) -> Tries {
    return [tryOne](PGconn* client, const Answers& passwords) {
      Answers answers;
      for (const std::string& password : passwords) answers.push_back(tryOne(client, password));
      return answers;
    };
  };
  const std::string rita = ids_["rita"];
  const std::string notTerminated = "refused invalid transaction termination";
  struct Case {
    const char* label;
    Tries tries;
    std::string wrong;  // what each wrong current password tells ("0": not changed)
    std::string right;
    std::string after;  // what the right one tells afterwards, in autocommit
    std::string logon;  // what rita's logon with her first password tells then
  };
  const Case cases[] = {
      {"each try on its own", oneByOne([&](PGconn* c, const std::string& p) {
         return Told(c, change, {rita, p}, "changed");
       }),
       "0", "0", "0", ""},
      {"each try inside BEGIN … ROLLBACK", oneByOne([&](PGconn* c, const std::string& p) {
         Told(c, "BEGIN");
         std::string answer = Told(c, change, {rita, p}, "changed");
         Told(c, "ROLLBACK");
         return answer;
       }),
       notTerminated, notTerminated, "1", ""},
      {"the tries in subtransactions of one DO block",
       [&](PGconn* c, const Answers& passwords) {
         return ToldByBlock(c, BlockOfTries(passwords, "o1 int;",
                                            "CALL msp_ChangePassword(" + rita +
                                                ", v_password, 'rita''s new password', o1); v_answer := o1::text;",
                                            true));
       },
       kStepAlone, kStepAlone, "1", ""},
      {"the change's steps inside BEGIN … ROLLBACK", oneByOne([&](PGconn* c, const std::string& p) {
         Told(c, "BEGIN");
         const std::string key = Told(c, "SELECT msp_PasswordChangeAttempt($1::int)", {rita});
         std::string answer = key.starts_with("refused")
                                  ? key
                                  : Told(c, "SELECT msp_CheckAttempt($1, $2, 'rita''s new password')", {key, p});
         Told(c, "ROLLBACK");
         return answer;
       }),
       kStepAlone, kStepAlone, "1", ""},
  };
  const Answers passwords = {"guess 1", "guess 2", "guess 3", "guess 4", "guess 5", "pw-rita"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Forget();
    auto [client, token] = LoggedOn("rita");
    const Answers expected = {c.wrong, c.wrong, c.wrong, c.wrong, c.wrong, c.right};
    EXPECT_EQ(c.tries(client.get(), passwords), expected);
    EXPECT_EQ(Told(client.get(), change, {rita, "pw-rita"}, "changed"), c.after);
    EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), c.logon);
  }
}

// A logon's token ends after the idle time and the absolute time that
// logon_setting holds, when its user's password is changed (but for the
// session that changed it) or reset, and when its user is deactivated, even
// if he is activated again. The ended tokens' rows go with the next logon.
TEST_F(LogonTest, ALogonsTokenEnds) {
  auto [boss, bossToken] = LoggedOn("boss");
  const std::string saveRita =
      "SELECT (msp_IUUsers($1::int, 'rita', '', '', 'rita', $2, '', '', '', '', '', '', '', $3::int, 2, 0, 0, 0, '', "
      "'', 0, $4::int)).idret";
  const std::string aged =
      "UPDATE logon_session SET started = now() - $2::interval, last_used = now() - "
      "$3::interval WHERE token_hash = kv_token_hash($1)";
  struct Case {
    const char* label;
    std::function<void(PGconn* ritas, const std::string& token)> end;
    std::string changer;  // what the session that ended the logon is told, when it is rita's
    std::string others;   // what her other session is told
  };
  const Case cases[] = {
      {"idle for almost the idle time, from a logon of almost the absolute time",
       [&](PGconn*, const std::string& token) {
         for (const std::string& t : {token, bossToken}) Owner(aged, {t, "6 days 23 hours", "11 hours 59 minutes"});
       },
       "ok", "ok"},
      {"idle for longer than the idle time",
       [&](PGconn*, const std::string& token) {
         Owner(aged, {token, "12 hours 1 minute", "12 hours 1 minute"});
       },
       "refused You are not logged on.", "ok"},
      {"idle for longer than a shorter idle time set",
       [&](PGconn*, const std::string& token) {
         Owner("UPDATE logon_setting SET idle_limit = interval '5 minutes'");
         Owner(aged, {token, "6 minutes", "6 minutes"});
       },
       "refused You are not logged on.", "ok"},
      {"used a minute ago, from a logon of longer than the absolute time",
       [&](PGconn*, const std::string& token) {
         Owner(aged, {token, "7 days 1 minute", "1 minute"});
       },
       "refused You are not logged on.", "ok"},
      {"left by a client that crashed 400 days ago",
       [&](PGconn*, const std::string& token) {
         Owner(aged, {token, "400 days", "400 days"});
       },
       "refused You are not logged on.", "ok"},
      {"the password changed by rita in this session",
       [&](PGconn* ritas, const std::string&) {
         EXPECT_EQ(Told(ritas, "CALL msp_ChangePassword($1::int, 'pw-rita', 'rita''s new password', NULL)",
                        {ids_["rita"]}, "changed"),
                   "1");
       },
       "ok", "refused You are not logged on."},
      {"the password reset by an administrator",
       [&](PGconn*, const std::string&) {
         EXPECT_EQ(Told(boss.get(), saveRita, {ids_["rita"], "a reset password", "1", "1"}), ids_["rita"]);
       },
       "refused You are not logged on.", "refused You are not logged on."},
      {"deactivated and activated again",
       [&](PGconn*, const std::string&) {
         EXPECT_EQ(Told(boss.get(), saveRita, {ids_["rita"], "", "0", "0"}), ids_["rita"]);
         EXPECT_EQ(Told(boss.get(), saveRita, {ids_["rita"], "", "1", "0"}), ids_["rita"]);
       },
       "refused You are not logged on.", "refused You are not logged on."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Forget();
    Owner("UPDATE logon_setting SET idle_limit = DEFAULT, absolute_limit = DEFAULT");
    auto [ritas, token] = LoggedOn("rita");
    auto [other, otherToken] = LoggedOn("rita");
    c.end(ritas.get(), token);
    EXPECT_EQ(ActsFor(ritas.get(), "rita"), c.changer);
    EXPECT_EQ(ActsFor(other.get(), "rita"), c.others);
    EXPECT_EQ(ActsFor(boss.get(), "boss"), "ok");
    Told(Client().get(), kLogOn, {"nobody", "guess"});
    for (const auto& [session, lives] : {std::pair{token, c.changer == "ok"}, {otherToken, c.others == "ok"}}) {
      EXPECT_EQ(Owner("SELECT count(*) FROM logon_session WHERE token_hash = kv_token_hash($1)", {session}),
                lives ? "1" : "0");
    }
  }
}

// A use marks the logon as used: idle time counts from the last use.
TEST_F(LogonTest, AUseKeepsALogonFromEndingIdle) {
  auto [rita, token] = LoggedOn("rita");
  Owner("UPDATE logon_session SET last_used = now() - interval '11 hours' WHERE token_hash = kv_token_hash($1)",
        {token});
  EXPECT_EQ(ActsFor(rita.get(), "rita"), "ok");
  EXPECT_EQ(Owner("SELECT last_used > now() - interval '1 minute' FROM logon_session WHERE token_hash = "
                  "kv_token_hash($1)",
                  {token}),
            "t");
}

// A try whose password is never checked locks nobody out: five of them,
// made any way the client's role can, leave the right password accepted.
TEST_F(LogonTest, TriesNeverCheckedLockNobodyOut) {
  struct Case {
    const char* label;
    Answers statements;  // one unchecked try of boss's login
  };
  const Case cases[] = {
      {"the logon's first step called alone", {"SELECT msp_LogonAttempt('boss')"}},
      {"the first step called inside a DO block", {"DO $$ BEGIN PERFORM msp_LogonAttempt('boss'); END $$"}},
      {"the first step called inside BEGIN … COMMIT", {"BEGIN", "SELECT msp_LogonAttempt('boss')", "COMMIT"}},
      {"the first two steps called in one statement", {"SELECT msp_CheckAttempt(msp_LogonAttempt('boss'), 'guess')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Forget();
    PgConnectionPtr client = Client();
    for (int attempt = 1; attempt <= 5; ++attempt) {
      for (const std::string& statement : c.statements) Told(client.get(), statement);
    }
    EXPECT_EQ(LogOn(client.get(), "boss", "pw-boss"), "boss");
  }
}

// Sessions logging on one login at once are checked one after another: the
// right password passes in every one of them, and wrong ones are counted
// to the last, five failures locking the login and the rest refused.
TEST_F(LogonTest, SessionsLoggingOnOneLoginAtOnceAreEachCounted) {
  struct Case {
    const char* label;
    std::string password;  // what each of the eight sessions tries
    std::string told;      // what each of them is told
    std::string outcomes;  // the checks recorded: "<outcome> <count>, …"
    std::string after;     // what the right password tells afterwards
  };
  const Case cases[] = {
      {"the right password", "pw-rita", "rita", "passed 8", "rita"},
      {"a wrong password", "guess", "", "failed 5, refused 3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      Forget();
      EXPECT_EQ(LogOnAtOnce("rita", Answers(8, c.password)), Answers(8, c.told));
      EXPECT_EQ(Owner("SELECT string_agg(outcome || ' ' || n, ', ' ORDER BY outcome) FROM (SELECT outcome, count(*) "
                      "AS n FROM logon_attempt WHERE login = 'rita' GROUP BY outcome) o"),
                c.outcomes);
      EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), c.after);
    }
  }
}

// The steps of a password change called apart, the check given another new
// password than the first step, store nothing: the new password is checked
// by the rule and hashed in the one step that checks the current one.
TEST_F(LogonTest, AChangesStepsGivenDifferentNewPasswordsStoreNothing) {
  const std::string rita = ids_["rita"];
  const Answers newPasswords = {"", "short", "another long password"};
  for (const std::string& checkedNew : newPasswords) {
    SCOPED_TRACE("checked with \"" + checkedNew + "\"");
    Forget();
    auto [client, token] = LoggedOn("rita");
    std::string key = Told(client.get(), "SELECT msp_PasswordChangeAttempt($1::int, 'a long new password')", {rita});
    if (key.starts_with("refused")) key = Told(client.get(), "SELECT msp_PasswordChangeAttempt($1::int)", {rita});
    Told(client.get(), "SELECT msp_CheckAttempt($1, 'pw-rita', $2)", {key, checkedNew});
    EXPECT_NE(Told(client.get(), "SELECT changed FROM msp_PasswordChangeAnswer($1)", {key}), "1");
    EXPECT_EQ(LogOn(Client().get(), "rita", checkedNew), "");
    EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), "rita");
  }
  Forget();
  auto [client, token] = LoggedOn("rita");
  EXPECT_EQ(Told(client.get(), "CALL msp_ChangePassword($1::int, 'pw-rita', 'short', NULL)", {rita}, "changed"),
            "refused The password must have at least 8 characters.");
  EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), "rita");
}

// A transaction opened before rita is deactivated is refused afterwards,
// whatever its isolation level: the caller check reads her account as it
// stands, so only READ COMMITTED transactions are let in. Her skill write
// never lands.
TEST_F(LogonTest, ATransactionOpenAcrossADeactivationIsRefused) {
  const std::string candidate =
      Owner("INSERT INTO candidate (first_name, recruter) VALUES ('Held', $1::int) RETURNING id", {ids_["rita"]});
  const std::string write =
      "SELECT idret > 0 FROM msp_IUCandidateSkills(0, " + candidate + ", 'Written late', 1, 1, 2020, 1)";
  const std::string refusedLevel = "refused A logged-on session works only in READ COMMITTED transactions.";
  struct Case {
    const char* isolation;
    std::string told;  // what the write tells after the deactivation
  };
  const Case cases[] = {
      {"READ COMMITTED", "refused You are not logged on."},
      {"REPEATABLE READ", refusedLevel},
      {"SERIALIZABLE", refusedLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isolation);
    Forget();
    auto [rita, token] = LoggedOn("rita");
    Told(rita.get(), std::string("BEGIN ISOLATION LEVEL ") + c.isolation);
    Told(rita.get(), "SELECT 1");  // the transaction's snapshot, taken before
    Owner("UPDATE app_user SET active = false WHERE login = 'rita'");
    EXPECT_EQ(Told(rita.get(), write), c.told);
    Told(rita.get(), "COMMIT");
    EXPECT_EQ(Owner("SELECT count(*) FROM candidate_skill WHERE skill = 'Written late'"), "0");
  }
}

// The idle time of a logon runs on the clock inside a transaction too: a
// transaction begun while the logon was alive is refused once the idle time
// has passed, though its own start lies within it.
TEST_F(LogonTest, AnIdleTimePassedInsideATransactionEndsTheLogon) {
  auto [rita, token] = LoggedOn("rita");
  // Two seconds of idle time left.
  Owner(
      "UPDATE logon_session SET last_used = clock_timestamp() - interval '12 hours' + interval '2 seconds' "
      "WHERE token_hash = kv_token_hash($1)",
      {token});
  Told(rita.get(), "BEGIN");
  Told(rita.get(), "SELECT 1");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(ActsFor(rita.get(), "rita"), "refused You are not logged on.");
  Told(rita.get(), "ROLLBACK");
}

// The logon's time limits take only values every logon can work with: a
// logon is marked as used at most once a minute, and a limit must be one a
// timestamp can be taken from.
TEST_F(LogonTest, LogonSettingsTakeOnlyValuesLogonsWorkWith) {
  struct Case {
    const char* column;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"idle_limit", "0", false},
      {"idle_limit", "30 seconds", false},
      {"idle_limit", "1 minute", false},
      {"idle_limit", "2 minutes", true},
      {"idle_limit", "1 year", true},
      {"idle_limit", "2 years", false},
      {"absolute_limit", "-7 days", false},
      {"absolute_limit", "1 minute", false},
      {"absolute_limit", "2 minutes", true},
      {"absolute_limit", "7 days", true},
      {"absolute_limit", "1000000 years", false},
  };
  PGconn* owner = database_.Connection();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.value);
    const std::string told =
        Told(owner, std::string("UPDATE logon_setting SET ") + c.column + " = $1::interval", {c.value});
    EXPECT_EQ(told.empty(), c.taken) << told;
    EXPECT_EQ(LogOn(Client().get(), "rita", "pw-rita"), "rita");
    auto [rita, token] = LoggedOn("rita");
    EXPECT_EQ(ActsFor(rita.get(), "rita"), "ok");
    Owner("UPDATE logon_setting SET idle_limit = DEFAULT, absolute_limit = DEFAULT");
  }
}

}  // namespace
