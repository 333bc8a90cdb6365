// Mail that only looks alike is all stored: letters of one sender to one
// recipient with the same Date header, or with none, are different messages.
// Only the same message fetched again (its Message-ID and body, or its very
// bytes when it has none) is counted as a duplicate, and it is stored once;
// another letter that reuses a Message-ID is stored as well.

#include <string>
#include <vector>

#include "ServerWorld.h"
#include "db/testing/QueryRows.h"

namespace {

class DuplicateMailTest : public ServerWorld {};

TestMessage FromPartner(const std::string& subject, const std::string& date) {
  TestMessage message;
  message.from = "\"Staffing Partner\" <cv@staffing.example>";
  message.subject = subject;
  message.date = date;
  return message;
}

// Six resumes of different applicants, sent in the same second; the odd
// ones carry a Message-ID, the even ones none.
std::vector<TestMessage> ResumesOfOneSecond() {
  std::vector<TestMessage> resumes;
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    TestMessage resume = FromPartner("Candidate " + n, MessageDate(1));
    resume.attachments.push_back(
        {"resume" + n + ".txt",
         WithApplicant(ResumeText("01_chronological"), "john.smith@example.com", "applicant" + n + "@example.com")});
    if (i % 2 == 1) resume.extraHeaders.push_back("Message-ID: <cv-" + n + "@staffing.example>");
    resumes.push_back(resume);
  }
  return resumes;
}

TestMessage LetterWithoutDate(const std::string& subject, const std::string& question) {
  TestMessage letter = FromPartner(subject, "");
  letter.letter = "Hello,\n\n" + question + "\n\nKind regards,\nThe staffing partner";
  return letter;
}

TEST_F(DuplicateMailTest, LookalikeLettersAreAllStoredAndOnlyTheSameMessageAgainIsADuplicate) {
  const std::string user = User();
  AddProject("Java developers", "jobs@agency.example", user);
  const std::vector<TestMessage> resumes = ResumesOfOneSecond();
  const TestMessage firstLetter = LetterWithoutDate("A question", "Is the position still open?");
  const TestMessage secondLetter = LetterWithoutDate("A question", "Which rate do you pay?");
  std::vector<TestMessage> mail = resumes;
  mail.push_back(firstLetter);
  mail.push_back(secondLetter);
  Deliver(user, mail);

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Parsing report > Resume: 6, NonResume: 2. Internal errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 6, updated: 0). Added to Inbox: 2. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  // Each candidate carries its message's key: the Message-ID with the body's
  // digest, or the digest of the message.
  EXPECT_EQ(Column("SELECT email || ' ' || regexp_replace(mess_id, 'sha256:[0-9a-f]{64}$', 'digest') "
                   "FROM candidate ORDER BY email"),
            (std::vector<std::string>{
                "applicant1@example.com <cv-1@staffing.example> digest", "applicant2@example.com digest",
                "applicant3@example.com <cv-3@staffing.example> digest", "applicant4@example.com digest",
                "applicant5@example.com <cv-5@staffing.example> digest", "applicant6@example.com digest"}));
  EXPECT_EQ(Scalar("SELECT count(DISTINCT mess_id) FROM candidate"), "6");
  // An inbox entry's key is the digest of the message it keeps.
  EXPECT_EQ(Column("SELECT (i.message_key = 'sha256:' || encode(sha256(f.file_body), 'hex'))::text "
                   "FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id"),
            (std::vector<std::string>{"true", "true"}));
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{});

  // Fetched again: a byte copy of a resume without Message-ID, a resume with
  // a Message-ID that came by another relay (a header more), a byte copy of
  // a letter; and new: one more letter without Date, and another applicant's
  // resume whose program reused the Message-ID of a stored one.
  TestMessage reusedId = FromPartner("Candidate 7", MessageDate(1));
  reusedId.attachments.push_back({"resume7.txt", WithApplicant(ResumeText("01_chronological"), "john.smith@example.com",
                                                               "applicant7@example.com")});
  reusedId.extraHeaders.push_back("Message-ID: <cv-3@staffing.example>");
  DeliverTexts(user,
               {resumes[1].Text(), "Received: from relay2.staffing.example\r\n" + resumes[0].Text(), firstLetter.Text(),
                LetterWithoutDate("A question", "Can I send more resumes?").Text(), reusedId.Text()});
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 1. Duplicate messages: 3. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 7);
  EXPECT_EQ(Count("SELECT count(*) FROM candidate WHERE email = 'applicant7@example.com'"), 1);
  EXPECT_EQ(Column("SELECT CASE WHEN letter LIKE '%still open%' THEN 'open' WHEN letter LIKE '%rate%' THEN 'rate' "
                   "WHEN letter LIKE '%more resumes%' THEN 'more' END FROM inbox ORDER BY id"),
            (std::vector<std::string>{"open", "rate", "more"}));
  // The duplicates were handled: none is left to be read again.
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{});
  Exit(engine);
}

// Only the server gives a message its key: a recruiter who stores a
// candidate under the Message-ID of a letter still to come makes nothing of
// that letter, which is stored as it arrives.
TEST_F(DuplicateMailTest, AMessageIdSavedByAClientDoesNotMakeALaterLetterADuplicate) {
  const std::string user = User();
  const LONG project = AddProject("Java developers", "jobs@agency.example", user);
  world_.AddUser("rita", "pw-rita", 2);
  PgConnectionPtr recruiter = world_.Database().ConnectAs("kv_client");
  QueryRows(recruiter.get(),
            "CALL msp_SUserLogon('rita', 'pw-rita', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
  QueryRows(recruiter.get(),
            "SELECT idret FROM msp_IUCandidates(-1, $1::int, '', '', '', 'Planted', '', '', '', '', 0, '', 0, 0, 0, "
            "'', '', 0, 0, '', '', 0, '', '<cv-9@staffing.example>', 0, 0, 0, NULL, 0, 0, 0, 1, 0, '', '', 0, '', 0, "
            "0)",
            {std::to_string(project)});

  TestMessage resume = FromPartner("Candidate 9", MessageDate(1));
  resume.attachments.push_back({"resume9.txt", WithApplicant(ResumeText("01_chronological"), "john.smith@example.com",
                                                             "applicant9@example.com")});
  resume.extraHeaders.push_back("Message-ID: <cv-9@staffing.example>");
  Deliver(user, {resume});
  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 0. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT first_name || ' ' || email FROM candidate ORDER BY id")[0], "Planted ");
  EXPECT_EQ(Count("SELECT count(*) FROM candidate WHERE email = 'applicant9@example.com'"), 1);
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{});
  Exit(engine);
}

}  // namespace
