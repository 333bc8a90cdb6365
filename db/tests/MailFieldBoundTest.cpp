// The sender, recipient and subject of received mail are kept to 998 bytes
// each, its letter and attachment text to 4 MiB: the database refuses longer
// ones whoever writes them, and values a database held before the bound are
// cut at a character boundary by the upgrade.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <stdexcept>
#include <string>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// The server's message in a failure text of QueryRows ("<sql>: ERROR:  <message>\n...").
std::string PrimaryMessage(const std::string& failure) {
  const std::string mark = "ERROR:  ";
  const auto start = failure.find(mark);
  if (start == std::string::npos) return failure;
  const auto from = start + mark.size();
  return failure.substr(from, failure.find('\n', from) - from);
}

// "ok", or the database's message, for one statement run and rolled back.
std::string Try(PGconn* connection, const std::string& sql, const std::string& value) {
  QueryRows(connection, "BEGIN");
  std::string outcome = "ok";
  try {
    QueryRows(connection, sql, {value});
  } catch (const std::runtime_error& error) {
    outcome = PrimaryMessage(error.what());
  }
  QueryRows(connection, "ROLLBACK");
  return outcome;
}

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

std::string Refused(const std::string& table, const std::string& constraint) {
  return "new row for relation \"" + table + "\" violates check constraint \"" + constraint + "\"";
}

TEST(MailFieldBoundTest, LongerFieldsThanTheBoundAreRefused) {
  TestDatabase database;
  PGconn* connection = database.Connection();
  const std::string longest = std::string(998, 's');
  const std::string ascii999 = std::string(999, 's');
  // 500 characters of two bytes: 1000 bytes.
  const std::string twoByte = Repeat("\xC3\xA9", 500);
  struct Case {
    const char* sql;
    std::string value;
    std::string outcome;
  };
  const Case cases[] = {
      {"INSERT INTO inbox (subject) VALUES ($1)", longest, "ok"},
      {"INSERT INTO inbox (subject) VALUES ($1)", ascii999, Refused("inbox", "inbox_subject_bound")},
      {"INSERT INTO inbox (subject) VALUES ($1)", twoByte, Refused("inbox", "inbox_subject_bound")},
      {"INSERT INTO inbox (from1) VALUES ($1)", longest, "ok"},
      {"INSERT INTO inbox (from1) VALUES ($1)", twoByte, Refused("inbox", "inbox_from_bound")},
      {"INSERT INTO inbox (to1) VALUES ($1)", ascii999, Refused("inbox", "inbox_to_bound")},
      {"INSERT INTO candidate (resume_subject) VALUES ($1)", longest, "ok"},
      {"INSERT INTO candidate (resume_subject) VALUES ($1)", twoByte,
       Refused("candidate", "candidate_resume_subject_bound")},
      {"INSERT INTO candidate (from1) VALUES ($1)", ascii999, Refused("candidate", "candidate_from_bound")},
      {"INSERT INTO candidate (to1) VALUES ($1)", longest, "ok"},
      {"INSERT INTO candidate (to1) VALUES ($1)", twoByte, Refused("candidate", "candidate_to_bound")},
  };
  for (const Case& c : cases) EXPECT_EQ(Try(connection, c.sql, c.value), c.outcome) << c.sql << " " << c.value.size();
}

constexpr std::size_t kTextBound = 4194304;

TEST(MailFieldBoundTest, TextsLongerThan4MiBAreRefused) {
  TestDatabase database;
  PGconn* connection = database.Connection();
  const std::string longest(kTextBound, 't');
  const std::string longer(kTextBound + 1, 't');
  // "t" and 2,097,152 "é": 4,194,305 bytes.
  const std::string twoByte = "t" + Repeat("\xC3\xA9", 2097152);
  struct Case {
    const char* sql;
    const std::string& value;
    std::string outcome;
  };
  const Case cases[] = {
      {"INSERT INTO candidate (resume_text) VALUES ($1)", longest, "ok"},
      {"INSERT INTO candidate (resume_text) VALUES ($1)", longer, Refused("candidate", "candidate_resume_text_bound")},
      {"INSERT INTO candidate (resume_text) VALUES ($1)", twoByte, Refused("candidate", "candidate_resume_text_bound")},
      {"INSERT INTO candidate (attach_text) VALUES ($1)", longest, "ok"},
      {"INSERT INTO candidate (attach_text) VALUES ($1)", longer, Refused("candidate", "candidate_attach_text_bound")},
      {"INSERT INTO inbox (letter) VALUES ($1)", longest, "ok"},
      {"INSERT INTO inbox (letter) VALUES ($1)", twoByte, Refused("inbox", "inbox_letter_bound")},
  };
  for (const Case& c : cases) EXPECT_EQ(Try(connection, c.sql, c.value), c.outcome) << c.sql << " " << c.value.size();
}

// A recruiter who sends a longer resume text through the client's role
// changes nothing.
TEST(MailFieldBoundTest, AClientsLongerResumeTextIsRefused) {
  TestDatabase database;
  PGconn* owner = database.Connection();
  QueryRows(owner,
            "INSERT INTO app_user (login, password_hash, first_name, access_level) "
            "VALUES ('rita', kv_password_hash('pw-rita'), 'Rita', 2)");
  const std::string candidate =
      QueryRows(owner, "INSERT INTO candidate (first_name, resume_text) VALUES ('Ann', 'short') RETURNING id")[0][0];
  PgConnectionPtr client = database.ConnectAs("kv_client");
  QueryRows(client.get(),
            "CALL msp_SUserLogon('rita', 'pw-rita', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
  const std::string sql = "SELECT msp_UCandidateResume(" + candidate + ", $1, '')";
  EXPECT_EQ(Try(client.get(), sql, std::string(kTextBound + 1, 'r')),
            Refused("candidate", "candidate_resume_text_bound"));
  EXPECT_EQ(QueryRows(owner, "SELECT resume_text FROM candidate"), (QueryResult{{"short"}}));
  EXPECT_EQ(Try(client.get(), sql, std::string(kTextBound, 'r')), "ok");
}

// "a" and 600 characters of two bytes (1201 bytes): the character that would
// hold bytes 998 and 999 is left out, so 997 bytes stay.
TEST(MailFieldBoundTest, TheUpgradeCutsLongerStoredFieldsAtACharacterBoundary) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.10");
  PGconn* connection = database.Connection();
  const std::string stored = "a" + Repeat("\xC3\xA9", 600);
  const std::string cut = "a" + Repeat("\xC3\xA9", 498);
  QueryRows(connection, "INSERT INTO inbox (subject, from1, to1) VALUES ($1::text, $1::text, 'jobs@agency.example')",
            {stored});
  QueryRows(connection,
            "INSERT INTO candidate (resume_subject, from1, to1) VALUES ($1::text, 'a@example.com', $1::text)",
            {stored});
  ASSERT_TRUE(UpgradeDatabase(connection));
  EXPECT_EQ(QueryRows(connection, "SELECT subject, from1, to1 FROM inbox"),
            (QueryResult{{cut, cut, "jobs@agency.example"}}));
  EXPECT_EQ(QueryRows(connection, "SELECT resume_subject, from1, to1 FROM candidate"),
            (QueryResult{{cut, "a@example.com", cut}}));
}

// 4,194,305 bytes of each kind: the ASCII text loses its last byte; the
// text of "t" and two-byte characters the character that would take bytes
// 4,194,304 and 4,194,305 (4,194,303 stay); a text within the bound stays.
TEST(MailFieldBoundTest, TheUpgradeCutsLongerStoredTextsAtACharacterBoundary) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.12");
  PGconn* connection = database.Connection();
  const std::string ascii(kTextBound + 1, 'a');
  const std::string twoByte = "t" + Repeat("\xC3\xA9", 2097152);
  QueryRows(connection, "INSERT INTO candidate (resume_text, attach_text) VALUES ($1, 'within')", {ascii});
  QueryRows(connection, "INSERT INTO candidate (resume_text, attach_text) VALUES ('within', $1)", {twoByte});
  QueryRows(connection, "INSERT INTO inbox (letter) VALUES ($1)", {twoByte});
  ASSERT_TRUE(UpgradeDatabase(connection));
  EXPECT_EQ(QueryRows(connection,
                      "SELECT octet_length(resume_text), octet_length(attach_text), right(attach_text, 1) "
                      "FROM candidate ORDER BY id"),
            (QueryResult{{"4194304", "6", "n"}, {"6", "4194303", "\xC3\xA9"}}));
  EXPECT_EQ(QueryRows(connection, "SELECT octet_length(letter), left(letter, 2) FROM inbox"),
            (QueryResult{{"4194303", "t\xC3\xA9"}}));
}

}  // namespace
