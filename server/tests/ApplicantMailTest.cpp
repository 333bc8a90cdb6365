// Mail as applicants send it, kept whole and within bounds: a binary part
// with zero bytes reaches the inbox byte for byte; an attachment too large
// to save leaves the resume beside it to be stored, named where the message
// is stored and in the log, and the whole message is kept in the inbox;
// header fields are kept to their bound, and a header section beyond its
// bound makes the message unreadable, which is kept as a file before it
// leaves the mailbox; a letter is kept to 4 MiB; only the first 10
// documents of a message are looked at for a resume, and only while their
// conversions have taken less than a message's time, each given what is left
// of it; a mailbox is read for a bounded time a session, the rest left for
// the next; the converters of the server run three at once, within the memory
// kept for them; a Message-ID of any length makes a key; a resume that names
// nobody is named by its sender.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerWorld.h"
#include "server/engine/ServerSettings.h"
#include "testing/TemporaryFolder.h"

namespace {

class ApplicantMailTest : public ServerWorld {
 protected:
  // A user whose project "Slow" reads jobs@agency.example, with no automatic replies.
  std::string UserOfASlowProject() {
    const std::string user = User();
    AddProject("Slow", "jobs@agency.example", user);
    CServerSettings(programFolder_).SetAutoReplyEnabled(0);
    return user;
  }
};

std::string Hex(const std::string& bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string Repeat(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The text as RFC 2047 encoded words of whole characters, one per folded
// line, as mail programs send a long subject. Every word but the last holds
// a multiple of three bytes: GMime decodes adjacent words as one base64
// text, which would end at a word's padding.
std::string FoldedEncodedWords(const std::vector<std::string>& characters) {
  std::string folded;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    folded += (folded.empty() ? "" : "\r\n ") + ("=?UTF-8?B?" + Base64(word) + "?=");
    word.clear();
  };
  for (const std::string& character : characters) {
    word += character;
    if (word.size() >= 33 && word.size() % 3 == 0) flush();
  }
  flush();
  return folded;
}

TEST_F(ApplicantMailTest, ABinaryPartWithZeroBytesReachesTheInboxWhole) {
  const std::string user = User();
  AddProject("Photos", "jobs@agency.example", user);
  // Every byte value but CR and LF, zero bytes among them, three times.
  std::string binary;
  for (int round = 0; round < 3; ++round)
    for (int c = 0; c < 256; ++c)
      if (c != '\r' && c != '\n') binary += static_cast<char>(c);
  const std::string text =
      "From: \"Applicant\" <applicant@example.com>\r\nTo: jobs@agency.example\r\nSubject: my photo\r\n"
      "Date: Mon, 01 Dec 2025 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
      "--B\r\nContent-Type: text/plain\r\n\r\nHere is my photo.\r\n"
      "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"photo.bin\"\r\n"
      "Content-Transfer-Encoding: binary\r\n\r\n" +
      binary + "\r\n--B--\r\n";
  ASSERT_NE(text.find('\0'), std::string::npos);
  DeliverTexts(user, {text});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 1."), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT encode(file_body, 'hex') FROM inbox_file"), std::vector<std::string>{Hex(text)});
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// Beside a resume, and beside a letter that goes to the inbox. An inbox
// entry keeps the whole message, so both messages leave the mailbox: the
// candidate, which does not keep the large file, gets an inbox entry that
// keeps its message beside it.
TEST_F(ApplicantMailTest, AnAttachmentTooLargeToSaveLeavesTheRestOfTheMessageToBeStoredAndTheWholeInTheInbox) {
  const std::string user = User();
  AddProject("Designers", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  // One byte above the mail component's limit of 32 MiB.
  const TestAttachment portfolio{"portfolio.pdf", std::string(32 * 1024 * 1024 + 1, 'p')};
  TestMessage resume;
  resume.from = "\"John Smith\" <john.smith@example.com>";
  resume.subject = "resume and portfolio";
  resume.date = MessageDate(1);
  resume.attachments = {{"resume.txt", ResumeText("01_chronological")}, portfolio};
  TestMessage letter;
  letter.from = "\"A Reader\" <reader@example.org>";
  letter.subject = "a portfolio only";
  letter.date = MessageDate(2);
  // A letter cut at 4 MiB leaves room for the note of what was not saved.
  letter.letter = ResumeText("14_plain_letter") + std::string(5 * 1024 * 1024, 'l');
  letter.attachments = {portfolio};
  const std::string letterText = letter.Text();
  const std::string resumeText = resume.Text();
  DeliverTexts(user, {resumeText, letterText});

  auto engine = StartEngine();
  const std::string refused =
      "Attachments larger than 33554432 bytes were not saved: \"portfolio.pdf\" (33554433 bytes).";
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 2. NonProjected: 0. Corrupted: 0."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 2. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(
      sink_.LinesWith("The message 'resume and portfolio' from \"John Smith\" <john.smith@example.com>: " + refused)
          .size(),
      1u)
      << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("The message 'a portfolio only' from \"A Reader\" <reader@example.org>: " + refused).size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(
      Column("SELECT c.email || ' ' || f.file_name || ' ' || (right(c.resume_text, " + std::to_string(refused.size()) +
             ") = '" + refused + "')::text FROM candidate c JOIN candidate_file f ON f.candidate_id = c.id"),
      std::vector<std::string>{"john.smith@example.com resume.txt true"});
  EXPECT_EQ(Column("SELECT subject || ' ' || (right(i.letter, " + std::to_string(refused.size()) + ") = '" + refused +
                   "')::text || ' ' || octet_length(f.file_body) FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id "
                   "ORDER BY subject"),
            (std::vector<std::string>{"a portfolio only true " + std::to_string(letterText.size()),
                                      "resume and portfolio true " + std::to_string(resumeText.size())}));
  EXPECT_EQ(Scalar("SELECT octet_length(letter) FROM inbox WHERE subject = 'a portfolio only'"), "4194304");
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A letter of 20,000 attachments of a byte made as many files and took
// memory by the part: it is read up to its 10,000th part, what follows is
// named in red and in the stored letter, and the inbox entry keeps the whole
// message. The resume after it is handled as usual.
TEST_F(ApplicantMailTest, AMessageOfTooManyPartsIsReadUpToItsBoundAndKeptWholeInTheInbox) {
  const std::string user = User();
  AddProject("Parts", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  TestMessage many;
  many.from = "\"A Sender\" <sender@example.org>";
  many.subject = "many parts";
  many.date = MessageDate(1);
  for (int i = 1; i <= 20000; ++i) many.attachments.push_back({std::to_string(i) + ".dat", "x"});
  const std::string manyText = many.Text();
  std::vector<TestMessage> resume = ApplicantResumes(1);
  resume[0].date = MessageDate(2);
  DeliverTexts(user, {manyText, resume[0].Text()});

  auto engine = StartEngine();
  const std::string cut =
      "The message has more than 10000 parts or more than 1048576 bytes of part headers: the parts after those were "
      "not read.";
  EXPECT_EQ(sink_.LinesWith("The message 'many parts' from \"A Sender\" <sender@example.org>: " + cut).size(), 1u)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 2. NonProjected: 0. Corrupted: 0."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 1. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject || ' ' || (right(i.letter, " + std::to_string(cut.size()) + ") = '" + cut +
                   "')::text || ' ' || octet_length(f.file_body) FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id"),
            std::vector<std::string>{"many parts true " + std::to_string(manyText.size())});
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// Each document that may be a resume costs a converter run and a parse: a
// letter of a thousand small documents held the session for minutes. Only
// the first 10 documents of a message are looked at; one whose resume comes
// after them goes to the inbox whole, and the log says why.
TEST_F(ApplicantMailTest, OnlyTheFirst10DocumentsOfAMessageAreLookedAtForAResume) {
  const std::string user = User();
  AddProject("Documents", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  auto documentsThenResume = [](int n, int notes) {
    TestMessage message = ApplicantResumes(n + 1)[static_cast<std::size_t>(n)];
    const TestAttachment resume = message.attachments.front();
    message.subject = std::to_string(notes) + " notes, then a resume";
    message.attachments.clear();
    for (int i = 1; i <= notes; ++i)
      message.attachments.push_back({"note" + std::to_string(i) + ".txt", "Thanks for the call.\n"});
    message.attachments.push_back(resume);
    return message.Text();
  };
  DeliverTexts(user, {documentsThenResume(1, 9), documentsThenResume(2, 10)});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 1, updated: 0). Added to Inbox: 1. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(sink_
                .LinesWith("The message '10 notes, then a resume' has more than 10 documents that may be resumes: "
                           "the ones after those were not looked at")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT email FROM candidate"), std::vector<std::string>{ApplicantAddress(1)});
  EXPECT_EQ(Column("SELECT subject FROM inbox"), std::vector<std::string>{"10 notes, then a resume"});
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// catdoc and antiword on PATH while it lives: scripts that say they were
// given a document of `bytes` bytes and run `then` on it; the converter
// probe's own document converts at once.
class SlowWordConverters {
 public:
  SlowWordConverters(std::size_t bytes, const std::string& then) {
    std::filesystem::create_directory(folder_.Join("bin"));
    for (const char* program : {"catdoc", "antiword"}) {
      const std::string script = folder_.Join(std::string("bin/") + program);
      std::ofstream(script) << "#!/bin/sh\nif [ \"$(wc -c < document.doc)\" -ne " << bytes
                            << " ]; then echo 'A probe.'; exit 0; fi\necho " << program << " >> '"
                            << folder_.Join("given") << "'\n"
                            << then << "\n";
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
  }

  // The converters given the document, one a run.
  std::vector<std::string> Given() const {
    std::ifstream file(folder_.Join("given"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

 private:
  TemporaryFolder folder_;
  EnvironmentScope path_{"PATH", folder_.Join("bin") + ":" + std::getenv("PATH")};
};

// A document may be made to run into a converter's time limit: ten such
// documents held the session for five minutes. Once the conversions of a
// message's documents have taken the time a message may take, the documents
// after them are not looked at: the log names them, and the message goes to
// the inbox whole. The Word converters here (catdoc, which these documents
// are left to, and antiword) take two seconds each, the message one second.
TEST_F(ApplicantMailTest, AMessagesDocumentsAreLookedAtOnlyWithinItsConversionTime) {
  const std::string user = UserOfASlowProject();
  const std::string document = CatdocWordDocument(ConverterFixture("resume.doc"));
  SlowWordConverters slow(document.size(), "/bin/sleep 2\necho 'Thanks for the call.'");
  TestMessage message = ApplicantResumes(1).front();
  const TestAttachment resume = message.attachments.front();
  message.subject = "slow documents";
  message.attachments.clear();
  for (int i = 1; i <= 3; ++i) message.attachments.push_back({"note" + std::to_string(i) + ".doc", document});
  message.attachments.push_back(resume);
  Deliver(user, {message});

  auto engine =
      StartEngine([](CServerEngine& engine) { engine.Context().SetConversionBudget(std::chrono::seconds(1)); });
  EXPECT_EQ(sink_.CountText("Database > Resume (added: 0, updated: 0). Added to Inbox: 1. Duplicate messages: 0. "
                            "Transaction Errors: 0"),
            1)
      << sink_.Dump();
  EXPECT_EQ(sink_
                .LinesWith("s to convert, a message's documents may take 1 s: 'note2.doc', 'note3.doc', '" +
                           resume.name + "' not looked at")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(slow.Given(), std::vector<std::string>{"catdoc"});
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 0);
  EXPECT_EQ(Column("SELECT subject FROM inbox"), std::vector<std::string>{"slow documents"});
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A Word document left to catdoc that catdoc fails on is given to antiword:
// made to run into both converters' time limits, one document took two
// message's times. A conversion is given what is left of the message's
// time: catdoc is stopped when it is over, and antiword is not started. The
// converters here take three seconds over this document and fail, the
// message two seconds; the converter probe's own document converts at once.
TEST_F(ApplicantMailTest, AConversionIsGivenWhatIsLeftOfItsMessagesTime) {
  const std::string user = UserOfASlowProject();
  const std::string document = CatdocWordDocument(ConverterFixture("resume.doc"));
  SlowWordConverters slow(document.size(), "/bin/sleep 3\nexit 1");
  TestMessage message = ApplicantResumes(1).front();
  message.subject = "a slow document";
  message.attachments = {{"note.doc", document}};
  Deliver(user, {message});

  auto engine =
      StartEngine([](CServerEngine& engine) { engine.Context().SetConversionBudget(std::chrono::seconds(2)); });
  EXPECT_EQ(slow.Given(), std::vector<std::string>{"catdoc"}) << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject FROM inbox"), std::vector<std::string>{"a slow document"}) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// Three letters, each with a Word document its converters take three
// seconds over.
std::vector<TestMessage> SlowLetters(const std::string& document) {
  std::vector<TestMessage> messages = ApplicantResumes(3);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    messages[i].subject = "letter " + std::to_string(i + 1);
    messages[i].attachments = {{"note.doc", document}};
  }
  return messages;
}

// Letters whose documents run into the converters' time limits, by the
// hundred, held the mailbox, and the job orders read after it, for hours. A
// mailbox is read for a bounded time a session: the messages after it stay
// in the mailbox, the log says how many, and the next session goes on with
// them. A mailbox's time here is one and a half seconds.
TEST_F(ApplicantMailTest, AMailboxIsReadForABoundedTimeASessionAndTheRestWaitForTheNext) {
  const std::string user = UserOfASlowProject();
  const std::string document = CatdocWordDocument(ConverterFixture("resume.doc"));
  SlowWordConverters slow(document.size(), "/bin/sleep 3\necho 'Thanks for the call.'");
  Deliver(user, SlowLetters(document));

  auto engine =
      StartEngine([](CServerEngine& engine) { engine.Context().SetMailboxTime(std::chrono::milliseconds(1500)); });
  EXPECT_EQ(SubjectsLeft(user), (std::vector<std::string>{"letter 2", "letter 3"})) << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject FROM inbox"), std::vector<std::string>{"letter 1"});
  EXPECT_EQ(sink_
                .LinesWith("' was read for the 1 s a session reads a mailbox: 2 messages are left in it for the "
                           "next session")
                .size(),
            1u)
      << sink_.Dump();
  RunSession(*engine);
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{"letter 3"}) << sink_.Dump();
  Exit(engine);
}

// The most of the runs recorded in `file` ("+" at a run's start, "-" at its
// end) that ran at once.
int MostAtOnce(const std::string& file) {
  std::ifstream marks(file);
  int running = 0, most = 0;
  for (std::string mark; std::getline(marks, mark);) most = std::max(most, running += mark == "+" ? 1 : -1);
  return most;
}

// The session converts the documents of four letters read ahead at once,
// each converter free to swell to its own address-space limit of 512 MiB:
// four hostile documents took 1.9 GiB between them. The converters of the
// server share 1.5 GiB: three run at once, the others wait their turn. The
// Word converters here take two seconds over each letter's document.
TEST_F(ApplicantMailTest, ConvertersRunThreeAtOnceWithinTheServersMemoryForThem) {
  const std::string user = UserOfASlowProject();
  const std::string document = CatdocWordDocument(ConverterFixture("resume.doc"));
  TemporaryFolder record;
  const std::string runs = record.Join("runs");
  SlowWordConverters slow(
      document.size(), "echo + >> '" + runs + "'\n/bin/sleep 2\necho - >> '" + runs + "'\necho 'Thanks for the call.'");
  std::vector<TestMessage> messages = ApplicantResumes(4);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    messages[i].subject = "letter " + std::to_string(i + 1);
    messages[i].attachments = {{"note.doc", document}};
  }
  Deliver(user, messages);

  auto engine = StartEngine();
  EXPECT_EQ(slow.Given(), std::vector<std::string>(4, "catdoc")) << sink_.Dump();
  EXPECT_EQ(MostAtOnce(runs), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM inbox"), 4) << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A mailbox that keeps its handled messages would give every session the
// same first letters: it is read whole, however long that takes.
TEST_F(ApplicantMailTest, AMailboxThatKeepsItsMessagesIsReadWholeASession) {
  const std::string user = UserOfASlowProject();
  CServerSettings(programFolder_).SetDeleteProjectEmails(0);
  const std::string document = CatdocWordDocument(ConverterFixture("resume.doc"));
  SlowWordConverters slow(document.size(), "/bin/sleep 3\necho 'Thanks for the call.'");
  Deliver(user, SlowLetters(document));

  auto engine =
      StartEngine([](CServerEngine& engine) { engine.Context().SetMailboxTime(std::chrono::milliseconds(1500)); });
  EXPECT_EQ(Column("SELECT subject FROM inbox ORDER BY subject"),
            (std::vector<std::string>{"letter 1", "letter 2", "letter 3"}))
      << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), (std::vector<std::string>{"letter 1", "letter 2", "letter 3"}));
  EXPECT_TRUE(sink_.LinesWith("a session reads a mailbox").empty()) << sink_.Dump();
  Exit(engine);
}

// Subject, From and To of 3001, 2027 and 1112 bytes, cut to at most 998 at
// a character boundary: "a" and 498 "é" (997 bytes; the next "é" would
// take bytes 998 and 999), a quote and 498 "Ñ" (997 bytes), 998 "x". A
// Subject of 1 MiB makes the header section larger than its bound of 1 MiB:
// the message is unreadable, kept in "Corrupted Emails" and deleted.
TEST_F(ApplicantMailTest, HeaderFieldsAreKeptWithinTheirBound) {
  const std::string user = User();
  AddProject("Bounded", "jobs@agency.example", user);
  std::vector<std::string> subjectCharacters{"a"};
  subjectCharacters.insert(subjectCharacters.end(), 1500, "\xC3\xA9");
  TestMessage longFields;
  longFields.subject = FoldedEncodedWords(subjectCharacters);
  longFields.from = "\"" + Repeat("\xC3\x91", 1000) + "\" <applicant@example.com>";
  longFields.to = std::string(1100, 'x') + "@example.com";
  longFields.cc = "jobs@agency.example";
  longFields.date = MessageDate(1);
  TestMessage hugeSubject;
  hugeSubject.from = "other@example.com";
  hugeSubject.date = MessageDate(2);
  std::vector<std::string> lines(1024 * 1024 / 64, std::string(64, 's'));
  hugeSubject.subject.clear();
  for (const std::string& line : lines) hugeSubject.subject += (hugeSubject.subject.empty() ? "" : "\r\n ") + line;
  Deliver(user, {longFields, hugeSubject});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 1. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_
                .LinesWith("its header section is larger than 1048576 bytes.] It is kept in '" + programFolder_ +
                           "/Corrupted Emails/")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject FROM inbox"), std::vector<std::string>{"a" + Repeat("\xC3\xA9", 498)});
  EXPECT_EQ(Column("SELECT from1 FROM inbox"), std::vector<std::string>{"\"" + Repeat("\xC3\x91", 498)});
  EXPECT_EQ(Column("SELECT to1 FROM inbox"), std::vector<std::string>{std::string(998, 'x')});
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 0);
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// Address fields the mail library would take an hour to read, or overflow
// its stack on: 60,000 groups inside groups ended the server, 20,000 words
// and commas without an address held it for seconds (the 350,000 a header
// holds, for most of an hour). Such a message is unreadable, kept in
// "Corrupted Emails" and deleted; the letters around it are read.
TEST_F(ApplicantMailTest, AddressFieldsTooCostlyToReadMakeTheMessageUnreadable) {
  const std::string user = User();
  AddProject("Addresses", "jobs@agency.example", user);
  std::vector<TestMessage> letters(4);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    letters[i].from = "sender" + std::to_string(i) + "@example.com";
    letters[i].subject = "letter " + std::to_string(i + 1);
    letters[i].letter = "Is the position still open?";
    letters[i].date = MessageDate(static_cast<int>(i));
  }
  letters[1].cc = Repeat("a:", 60000);
  letters[2].to = "jobs@agency.example, " + Repeat("a, ", 20000);
  Deliver(user, letters);

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 4. Forbidden: 0. Projected: 2. NonProjected: 0. Corrupted: 2."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("its \"Cc\" field holds more than 1000 colons.] It is kept in '").size(), 1u)
      << sink_.Dump();
  EXPECT_EQ(sink_
                .LinesWith("its address fields would take the mail library more than 100000000 steps to read.] It is "
                           "kept in '")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject FROM inbox ORDER BY subject"), (std::vector<std::string>{"letter 1", "letter 4"}));
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A resume whose text passes the converter's limit of 4 MiB: the log says
// it was cut, and the resume is stored from the text kept.
TEST_F(ApplicantMailTest, AResumeTextCutAtItsLimitIsToldInTheLog) {
  const std::string user = User();
  AddProject("Long", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  TestMessage resume;
  resume.from = "\"John Smith\" <john.smith@example.com>";
  resume.subject = "my long resume";
  resume.date = MessageDate(1);
  resume.attachments = {{"resume.txt", ResumeText("01_chronological") + Repeat("Java and SQL every day.\n", 200000)}};
  Deliver(user, {resume});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.LinesWith("E-mail connector > The text of '").size(), 1u) << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("' in the message 'my long resume' was cut at its length limit").size(), 1u)
      << sink_.Dump();
  EXPECT_EQ(Column("SELECT (octet_length(attach_text) <= 4 * 1024 * 1024)::text FROM candidate"),
            std::vector<std::string>{"true"});
  Exit(engine);
}

// A letter of 20 MiB of text, and an HTML letter of 6 MiB in Windows-1252
// whose 0x80 bytes (the euro sign) take three bytes each in UTF-8: each
// letter is kept to its first 4 MiB (4,194,304 bytes), the log says that it
// was cut, and the whole message stays in the entry's file. Of the page,
// "<p>" and 1,398,100 signs fit (4,194,303 bytes); its text is CR LF and the
// signs, 4,194,302 bytes.
TEST_F(ApplicantMailTest, ALongLetterIsCutAt4MiBAndToldInTheLog) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  TestMessage plain;
  plain.subject = "a long letter";
  plain.date = MessageDate(1);
  plain.letter = Repeat(std::string(63, 'w') + "\n", 20 * 1024 * 1024 / 64);
  const std::string html =
      "From: \"Applicant\" <applicant@example.com>\r\nTo: jobs@agency.example\r\nSubject: a long page\r\n"
      "Date: " +
      MessageDate(2) +
      "\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=windows-1252\r\n\r\n"
      "<p>" +
      std::string(6 * 1024 * 1024, '\x80') + "\r\n";
  const std::string plainText = plain.Text();
  DeliverTexts(user, {plainText, html});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.LinesWith("E-mail connector > The letter of the message 'a long letter' was cut at its length limit")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(
      sink_.LinesWith("E-mail connector > The letter of the message 'a long page' was cut at its length limit").size(),
      1u)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 2."), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject || ' ' || octet_length(letter) || ' ' || octet_length(f.file_body) "
                   "FROM inbox i JOIN inbox_file f ON f.inbox_id = i.id ORDER BY subject"),
            (std::vector<std::string>{"a long letter 4194304 " + std::to_string(plainText.size()),
                                      "a long page 4194302 " + std::to_string(html.size())}));
  EXPECT_EQ(Scalar("SELECT left(letter, 3) FROM inbox WHERE subject = 'a long page'"), "\r\n\xE2\x82\xAC");
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

// A Message-ID of 3,000 characters is valid, but a key that holds it whole
// is too long for the database's indexes: the key holds its digest, the
// letter is stored, and fetched again it is known.
TEST_F(ApplicantMailTest, ALetterWithAMessageIdOf3000CharactersIsStoredAndKnownAgain) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  TestMessage letter;
  letter.subject = "a long id";
  letter.date = MessageDate(1);
  letter.letter = ResumeText("14_plain_letter");
  letter.extraHeaders.push_back("Message-ID: <" + std::string(2988, 'i') + "@example.com>");
  Deliver(user, {letter});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 1. Duplicate messages: 0. Transaction Errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(Column("SELECT message_key ~ '^sha256:[0-9a-f]{64} sha256:[0-9a-f]{64}$' FROM inbox"),
            std::vector<std::string>{"t"});
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Deliver(user, {letter});
  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Added to Inbox: 0. Duplicate messages: 1. Transaction Errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(Count("SELECT count(*) FROM inbox"), 1);
  Exit(engine);
}

// A resume whose text names nobody, in the letter or attached, is named by
// the display name of its sender (decoded as the mail component gives it);
// a name in the text wins. A reparse of the stored resumes keeps the names.
TEST_F(ApplicantMailTest, AResumeThatNamesNobodyIsNamedByItsSender) {
  const std::string user = User();
  AddProject("Analysts", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetAutoReplyEnabled(0);
  auto nameless = [](const std::string& email) {
    return "Data analyst with SQL and Python.\n" + email +
           " | (404) 555-0100\n\nEXPERIENCE\nJan 2019 - Present Data Analyst, Acme Robotics Inc.\n"
           "Reports in SQL, Python and Tableau.\n";
  };
  TestMessage letter;
  letter.from = "\"Tendai Moyo\" <tendai.moyo@example.com>";
  letter.subject = "resume in the letter";
  letter.date = MessageDate(1);
  letter.letter = nameless("tendai.moyo@example.com");
  TestMessage attached;
  attached.from = "=?UTF-8?B?" + Base64("Chlo\xC3\xA9 DuBois") + "?= <chloe.dubois@example.com>";
  attached.subject = "resume attached";
  attached.date = MessageDate(2);
  attached.attachments = {{"resume.txt", nameless("chloe.dubois@example.com")}};
  TestMessage named;
  named.from = "\"Recruiting Desk\" <desk@example.com>";
  named.subject = "a resume that names its applicant";
  named.date = MessageDate(3);
  named.letter = "Amara Okafor\n" + nameless("amara.okafor@example.com");
  Deliver(user, {letter, attached, named});

  auto engine = StartEngine();
  const std::vector<std::string> names = {"amara.okafor@example.com Amara Okafor",
                                          "chloe.dubois@example.com Chlo\xC3\xA9 DuBois",
                                          "tendai.moyo@example.com Tendai Moyo"};
  const std::string query = "SELECT concat_ws(' ', email, first_name, last_name) FROM candidate ORDER BY email";
  EXPECT_EQ(Column(query), names) << sink_.Dump();

  world_.Sql("INSERT INTO master_skill (name) VALUES ('Zylophonics')");
  RunSession(*engine);
  ASSERT_TRUE(sink_.WaitForText("Reparsing engine > Reparsing complete. Errors found: 0")) << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Reparsing 3 resumes."), 1) << sink_.Dump();
  EXPECT_EQ(Column(query), names);
  Exit(engine);
}

}  // namespace
