// Mail that cannot be read or fetched is neither fetched for ever nor lost:
// with "Delete Corrupted Emails" set, a message that cannot be read is kept
// as a private file of "Corrupted Emails" and then deleted; cleared, it
// stays and is fetched once only. A message larger than the limit is not
// fetched at all, and the session goes on to end with QUIT, so that the
// deletions sent before it hold.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptedPop3Server.h"
#include "ServerWorld.h"
#include "common/PasswordScramble.h"
#include "server/engine/CorruptedMessageFile.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ServerSettings.h"

namespace {

class CorruptedMailTest : public ServerWorld {
 protected:
  std::string CorruptedFolder() const { return programFolder_ + "/Corrupted Emails"; }

  std::vector<std::string> CorruptedFiles() const {
    std::vector<std::string> files;
    if (!std::filesystem::exists(CorruptedFolder())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(CorruptedFolder()))
      files.push_back(entry.path().string());
    return files;
  }

  static unsigned Mode(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
  }

  // The red lines that hold `text`.
  std::vector<std::string> RedLinesWith(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& [kind, line] : sink_.LinesWith(text))
      if (kind == engine::kLineRed) lines.push_back(line);
    return lines;
  }
};

TestMessage Letter(int n, const std::string& subject) {
  TestMessage letter;
  letter.subject = subject;
  letter.date = MessageDate(n);
  letter.letter = "Hello, is the position still open?";
  return letter;
}

// No line of it is a header field: the mail component cannot read it.
const std::string kNoHeader = "This first line is no header field\r\n\r\nNor is anything else here.\r\n";
const std::string kUnreadableLine =
    "E-mail connector > Source = KVmail.MailPop.1. [The message could not be read: it holds no message header.]";

TEST_F(CorruptedMailTest, WithDeleteCorruptedSetTheMessageIsKeptAsAFileAndDeleted) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  DeliverTexts(user, {kNoHeader, Letter(1, "a letter").Text()});

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 1. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  const std::vector<std::string> files = CorruptedFiles();
  ASSERT_EQ(files.size(), 1u) << sink_.Dump();
  EXPECT_EQ(ReadFile(files[0]), kNoHeader);
  EXPECT_EQ(Mode(files[0]), 0600u);
  EXPECT_EQ(Mode(CorruptedFolder()), 0700u);
  EXPECT_EQ(RedLinesWith(kUnreadableLine + " It is kept in '" + files[0] + "' and deleted from the mailbox.").size(),
            1u)
      << sink_.Dump();
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

TEST_F(CorruptedMailTest, WithDeleteCorruptedClearedTheMessageStaysAndIsFetchedOnce) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  CServerSettings(programFolder_).SetDeleteCorruptedEmails(0);
  DeliverTexts(user, {kNoHeader, Letter(1, "a letter").Text()});

  auto engine = StartEngine();
  EXPECT_EQ(RedLinesWith(kUnreadableLine + " The message stays in the mailbox and is not fetched again.").size(), 1u)
      << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kUnreadable});

  Deliver(user, {Letter(2, "another letter")});
  RunSession(*engine);
  // Still there and counted, but neither fetched nor told again.
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 1. NonProjected: 0. Corrupted: 1."), 2)
      << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("it holds no message header").size(), 1u) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kUnreadable});
  EXPECT_TRUE(CorruptedFiles().empty());
  Exit(engine);

  // The server started again remembers it too.
  engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 1. Forbidden: 0. Projected: 0. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("it holds no message header").size(), 1u) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kUnreadable});
  Exit(engine);
}

// The folder of unreadable messages is bounded: an outsider's letters that
// nobody can read must not fill the disk. Its files (here one sparse file of
// the bound but 10 bytes) leave no room for the next one, which stays in the
// mailbox, is told once and not fetched again; the letter after it is handled.
TEST_F(CorruptedMailTest, AnUnreadableMessageTheFolderHasNoRoomForStaysInTheMailbox) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  std::filesystem::create_directories(CorruptedFolder());
  const std::string earlier = CorruptedFolder() + "/20260101-000000.eml";
  { std::ofstream touch(earlier); }
  std::filesystem::resize_file(earlier, kMaxCorruptedFolderBytes - 10);
  DeliverTexts(user, {kNoHeader, Letter(1, "a letter").Text()});

  auto engine = StartEngine();
  EXPECT_EQ(RedLinesWith(kUnreadableLine + " The folder " + CorruptedFolder() +
                         "/ holds too many unreadable messages to keep one more (1073741824 bytes at most). "
                         "The message stays in the mailbox and is not fetched again.")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(CorruptedFiles(), std::vector<std::string>{earlier});
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kUnreadable});

  Deliver(user, {Letter(2, "another letter")});
  RunSession(*engine);
  EXPECT_EQ(sink_.LinesWith("it holds no message header").size(), 1u) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kUnreadable});
  Exit(engine);
}

// Twenty letters, then one of 100 MiB and a byte (the limit is 104,857,600
// bytes). The session reads a few messages ahead of the one it handles, so
// the deletions of the first letters are sent before the large one is
// reached. The large one is not fetched, told once in red, and stays; the
// session ends with QUIT, so that every letter leaves the mailbox.
TEST_F(CorruptedMailTest, AMessageOverTheLimitBehindHandledOnesLeavesThemDeleted) {
  const std::string user = User();
  AddProject("Letters", "jobs@agency.example", user);
  std::vector<std::string> texts;
  for (int n = 1; n <= 20; ++n) texts.push_back(Letter(n, "letter " + std::to_string(n)).Text());
  std::string large = Letter(21, "large").Text();
  large += std::string(104857601 - large.size() - 2, 'x') + "\r\n";
  ASSERT_EQ(large.size(), 104857601u);
  texts.push_back(std::move(large));
  DeliverTexts(user, texts);

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 21. Forbidden: 0. Projected: 20. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 20. Duplicate messages: 0. Transaction Errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(RedLinesWith("[The message is 104857601 bytes, more than the limit of 104857600 bytes; it was not "
                         "fetched.] The message stays in the mailbox and is not fetched again.")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{kTooLarge});

  RunSession(*engine);
  EXPECT_EQ(sink_.CountText("Total received: 1. Forbidden: 0. Projected: 0. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith("more than the limit").size(), 1u) << sink_.Dump();
  Exit(engine);
}

// A server whose list gives a message less than it sends: the message is
// found over the limit only while it arrives, and is then what one listed
// over the limit is: told, left in the mailbox and not fetched again. Its
// bytes are not at hand, so it is neither kept as a file nor deleted, though
// "Delete Corrupted Emails" is set. The letter after it is handled as usual.
TEST_F(CorruptedMailTest, AMessageLargerThanItsListedSizeAndTheLimitStaysInTheMailbox) {
  ScriptedPop3Server::Message large{Letter(1, "large").Text()};
  large.text += std::string(104857601 - large.text.size() - 2, 'x') + "\r\n";
  large.listedSize = 1000;
  ScriptedPop3Server server({large, {Letter(2, "small").Text()}});
  const std::string project = Scalar("INSERT INTO project (name, status) VALUES ('Liar', 0) RETURNING id");
  world_.Sql("INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port) VALUES (" +
             project + ", 'jobs@agency.example', 'localhost', 'user', '" + ScramblePassword("pass") + "', " +
             std::to_string(PortArg(server.port())) + ")");

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Total received: 2. Forbidden: 0. Projected: 1. NonProjected: 0. Corrupted: 1."), 1)
      << sink_.Dump();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 1. Duplicate messages: 0. Transaction Errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(RedLinesWith("[Message 1 is larger than 104857600 bytes; it was not fetched. The POP3 session has ended.] "
                         "The message stays in the mailbox and is not fetched again.")
                .size(),
            1u)
      << sink_.Dump();
  EXPECT_TRUE(CorruptedFiles().empty());
  std::vector<std::string> commands = server.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE 1"), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE 2"), 1);

  RunSession(*engine);
  commands = server.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "RETR 1"), 1) << "fetched once only";
  Exit(engine);
}

}  // namespace
