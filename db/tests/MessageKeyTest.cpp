// The message keys of the duplicate check in the database: a database that
// holds mail from before the keys gets them where its rows allow, the older
// rows keep their match on sender, recipient and date, and the checks read
// through indexes whatever the plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

void Exec(PGconn* connection, const std::string& sql) {
  PgResultPtr result(PQexec(connection, sql.c_str()));
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_COMMAND_OK) << PQerrorMessage(connection);
}

void AddInboxEntry(PGconn* connection, const std::string& subject, const std::string& from, const std::string& date,
                   const char* file) {
  QueryRows(connection,
            "INSERT INTO inbox (from1, to1, msg_date, subject, letter) "
            "VALUES ($1, 'jobs@agency.example', $2, $3, '')",
            {from, date, subject});
  if (file) {
    QueryRows(connection,
              "INSERT INTO inbox_file (inbox_id, file_name, file_body) "
              "SELECT max(id), 'msg.eml', convert_to($1, 'UTF8') FROM inbox",
              {file});
  }
}

void AddCandidate(PGconn* connection, const std::string& from, const std::string& date, const std::string& messId) {
  QueryRows(connection,
            "INSERT INTO candidate (from1, to1, msg_date, mess_id) VALUES ($1, 'jobs@agency.example', $2, $3)",
            {from, date, messId});
}

struct AloneCase {
  const char* procedure;
  const char* from;
  const char* date;
  std::string key;
  const char* expected;
};

// The SHA-256 digests of the bodies "Hello\r\n" and "Hi\r\n".
const std::string kHelloDigest = "sha256:05ade08fcfb104f40b2536a14dfcd6e916d643f5cf8044b19028b607ae8f4908";
const std::string kHiDigest = "sha256:8feb89d7e2b042332974d8829e0c2f96fd854f3667ce4a24a026004a7377e8d1";

void ExpectAnswers(PGconn* connection, const std::vector<AloneCase>& cases) {
  for (const AloneCase& c : cases) {
    EXPECT_EQ(QueryRows(connection,
                        std::string("SELECT l_result FROM ") + c.procedure + "($1, 'JOBS@agency.example', $2, $3)",
                        {c.from, c.date, c.key}),
              (QueryResult{{c.expected}}))
        << c.procedure << " " << c.from << " " << c.date << " " << c.key;
  }
}

TEST(MessageKeyTest, MailStoredBeforeTheKeysIsKeyedWhereItsMessageIsKept) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.00");
  PGconn* connection = database.Connection();
  AddInboxEntry(connection, "id", "a@example.com", "d1",
                "From: a@example.com\r\nMessage-ID: <legacy-1@mail.example>\r\nSubject: one\r\n\r\nHello\r\n");
  AddInboxEntry(connection, "folded id", "b@example.com", "d2",
                "From: b@example.com\r\nmessage-id:\r\n  <legacy-2@mail.example>  \r\nSubject: two\r\n\r\nHi\r\n");
  AddInboxEntry(connection, "id in the body", "c@example.com", "d3",
                "From: c@example.com\r\nSubject: three\r\n\r\nMessage-ID: <in-the-body@mail.example>\r\n");
  AddInboxEntry(connection, "other header", "d@example.com", "d4",
                "X-Original-Message-ID: <not-this@mail.example>\r\nSubject: four\r\n\r\nHello\r\n");
  AddInboxEntry(connection, "no header", "e@example.com", "d5", "abc");
  AddInboxEntry(connection, "empty id", "g@example.com", "d7", "Message-ID: <>\r\nSubject: five\r\n\r\nHello\r\n");
  AddInboxEntry(connection, "no file", "f@example.com", "d6", nullptr);
  AddCandidate(connection, "Ann <ann@example.com>", "Mon, 1 Dec 2025 10:00:00 +0000", "");
  AddCandidate(connection, "Bob <bob@example.com>", "Tue, 2 Dec 2025 10:00:00 +0000", "<bob-1@mail.example>");

  ASSERT_TRUE(UpgradeDatabase(connection));

  EXPECT_EQ(QueryRows(connection, "SELECT subject, coalesce(message_key, '-') FROM inbox ORDER BY id"),
            (QueryResult{
                {"id", "<legacy-1@mail.example> " + kHelloDigest},
                {"folded id", "<legacy-2@mail.example> " + kHiDigest},
                {"id in the body", "sha256:35a3ced619276a820ec07f3e692f9f641aad063b29ff11b7f5d33159ae676aed"},
                {"other header", "sha256:3b3d2ee4548c5bdac03756a4637694650ce142ebbd03182ce46ef466e40a1a9c"},
                {"no header", "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                {"empty id", "sha256:1c638f7a1b2f00340ccdd7ef507ff93f9a0c84a6ed180f9e2b59bc0b340ac1e0"},
                {"no file", "-"},
            }));

  // A candidate stored after the change is known by its key alone.
  AddCandidate(connection, "Cy <cy@example.com>", "Wed, 3 Dec 2025 10:00:00 +0000", "<cy-1@mail.example> " + kHiDigest);
  ExpectAnswers(connection,
                {
                    {"msp_SInbox_Alone", "x", "y", "<legacy-1@mail.example> " + kHelloDigest, "1"},
                    {"msp_SInbox_Alone", "x", "y", "<legacy-1@mail.example> " + kHiDigest, "0"},
                    {"msp_SInbox_Alone", "x", "y",
                     "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "1"},
                    {"msp_SInbox_Alone", "a@example.com", "d1", "<another@mail.example>", "0"},
                    {"msp_SInbox_Alone", "F@example.com", "d6", "<another@mail.example>", "1"},
                    {"msp_SInbox_Alone", "f@example.com", "d7", "<another@mail.example>", "0"},
                    {"msp_SCandidate_Alone", "ann <ANN@example.com>", "Mon, 1 Dec 2025 10:00:00 +0000", "<a@x>", "1"},
                    {"msp_SCandidate_Alone", "Ann <ann@example.com>", "Mon, 1 Dec 2025 10:00:01 +0000", "<a@x>", "0"},
                    {"msp_SCandidate_Alone", "x", "y", "<bob-1@mail.example> " + kHiDigest, "1"},
                    {"msp_SCandidate_Alone", "x", "y", "<cy-1@mail.example> " + kHiDigest, "1"},
                    {"msp_SCandidate_Alone", "x", "y", "<cy-1@mail.example> " + kHelloDigest, "0"},
                    {"msp_SCandidate_Alone", "Cy <cy@example.com>", "Wed, 3 Dec 2025 10:00:00 +0000", "<cy-2@x>", "0"},
                });
}

// Keys stored from a Message-ID alone: an inbox entry gets the digest of
// the body it keeps, so another letter under its id is no longer taken for
// it; a candidate keeps no message, so its id still matches any letter.
TEST(MessageKeyTest, KeysOfTheIdAloneKeepWorkingAfterTheUpgrade) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.04");
  PGconn* connection = database.Connection();
  QueryRows(connection,
            "INSERT INTO inbox (from1, to1, msg_date, subject, letter, message_key) "
            "VALUES ('a@example.com', 'jobs@agency.example', 'd1', 'one', '', '<one@mail.example>'), "
            "       ('b@example.com', 'jobs@agency.example', 'd2', 'two', '', '<two@mail.example>')");
  QueryRows(connection,
            "INSERT INTO inbox_file (inbox_id, file_name, file_body) "
            "SELECT id, 'msg.eml', convert_to('Message-ID: <one@mail.example>\r\n\r\nHello\r\n', 'UTF8') "
            "  FROM inbox WHERE subject = 'one'");
  AddCandidate(connection, "Bob <bob@example.com>", "d3", "<bob-1@mail.example>");

  ASSERT_TRUE(UpgradeDatabase(connection));

  EXPECT_EQ(QueryRows(connection, "SELECT subject, message_key FROM inbox ORDER BY id"),
            (QueryResult{{"one", "<one@mail.example> " + kHelloDigest}, {"two", "<two@mail.example>"}}));
  ExpectAnswers(connection, {
                                {"msp_SInbox_Alone", "x", "y", "<one@mail.example> " + kHelloDigest, "1"},
                                {"msp_SInbox_Alone", "x", "y", "<one@mail.example> " + kHiDigest, "0"},
                                // An entry without its message keeps the id alone.
                                {"msp_SInbox_Alone", "x", "y", "<two@mail.example> " + kHiDigest, "1"},
                                {"msp_SCandidate_Alone", "x", "y", "<bob-1@mail.example> " + kHelloDigest, "1"},
                                {"msp_SCandidate_Alone", "x", "y", "<bob-2@mail.example> " + kHelloDigest, "0"},
                            });
}

// A check that reads a table from end to end slows every message as the
// table grows; each of its lookups must find its rows through an index
// condition, for any parameter values. With sequential scans priced out, a
// lookup without one would read the whole table or the whole index: rows
// fetched that cannot match.
TEST(MessageKeyTest, TheDuplicateChecksFetchOnlyRowsThatCanMatch) {
  TestDatabase database;
  PGconn* filler = database.Connection();
  Exec(filler,
       "INSERT INTO inbox (from1, to1, msg_date, message_key) "
       "SELECT 's' || n || '@example.com', 'jobs@agency.example', 'd', "
       "       CASE WHEN n % 2 = 0 THEN '<' || n || '@mail.example>' END "
       "  FROM generate_series(1, 200) n");
  Exec(filler,
       "INSERT INTO candidate (from1, to1, msg_date, mess_id) "
       "SELECT 's' || n || '@example.com', 'jobs@agency.example', 'd', '<' || n || '@mail.example>' "
       "  FROM generate_series(1, 100) n");
  Exec(filler,
       "INSERT INTO candidate_unkeyed_message (candidate_id, from1, to1, msg_date) "
       "SELECT id, from1, to1, msg_date FROM candidate");

  // A session of its own, so that its counters hold the checks alone.
  PgConnectionPtr checker = TestCluster().Connect(database.name());
  PGconn* connection = checker.get();
  Exec(connection, "BEGIN");
  Exec(connection, "SET LOCAL enable_seqscan = off");
  ExpectAnswers(connection, {{"msp_SInbox_Alone", "nobody@example.com", "d", "<1@mail.example>", "0"},
                             {"msp_SCandidate_Alone", "nobody@example.com", "d", "<0@mail.example>", "0"}});
  EXPECT_EQ(QueryRows(connection,
                      "SELECT relname::text, seq_scan, idx_scan > 0, idx_tup_fetch FROM pg_stat_xact_user_tables "
                      "WHERE relname IN ('inbox', 'candidate_message_key', 'candidate_unkeyed_message') "
                      "ORDER BY relname"),
            (QueryResult{{"candidate_message_key", "0", "t", "0"},
                         {"candidate_unkeyed_message", "0", "t", "0"},
                         {"inbox", "0", "t", "0"}}));
  Exec(connection, "ROLLBACK");
}

}  // namespace
