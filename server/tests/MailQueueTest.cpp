// The mail queue: every message is queued whole under a name of its own, an
// automatic reply is marked as one, and a refused message can be moved aside.

#include <filesystem>

#include "MailTestSupport.h"
#include "server/engine/MailQueue.h"

namespace {

// Queues small mails in a temporary folder and checks the files that result. Enqueue writes one
// message and returns the name it was stored under, which differs from the wanted one when that is
// taken. The tests then compare the folder's files, the queue's own list and the text of the
// messages. Moving a refused message aside follows the same rule for taken names.
class MailQueueTest : public MailTest {
 protected:
  std::string Enqueue(const std::string& name, bool autoReply) {
    auto smtp = NewSmtp();
    OutgoingMail mail{"Agency",           "server@agency.example", "john@example.com",
                      "john@example.com", "Your resume",           "Thank you."};
    return queue_.Enqueue(*smtp.Get(), mail, name, autoReply);
  }

  // Declared before queue_, which is built from both paths; members are initialised in this order.
  // The closing slash lets the tests append a file name directly.
  std::string queueFolder_ = folder_.path() + "/Queue/";
  std::string failedFolder_ = folder_.path() + "/Queue Failed/";
  CMailQueue queue_{queueFolder_, failedFolder_};
};

TEST_F(MailQueueTest, QueuedFilesNeverReplaceEachOther) {
  EXPECT_EQ(Enqueue("12026101010", true), "12026101010");
  EXPECT_EQ(Enqueue("12026101010", false), "12026101010-2");
  EXPECT_EQ(Enqueue("12026101010", false), "12026101010-3");
  // The names are sorted as text, and "-" comes before ".", so the file without a number is last.
  EXPECT_EQ(FilesIn(queueFolder_),
            (std::vector<std::string>{"12026101010-2.eml", "12026101010-3.eml", "12026101010.eml"}));
  EXPECT_EQ(queue_.QueuedCount(), 3u);
}

TEST_F(MailQueueTest, AutomaticRepliesCarryTheirMark) {
  Enqueue("reply", true);
  Enqueue("report", false);
  std::string reply = ReadFile(queueFolder_ + "reply.eml");
  // rfind with position 0 matches at the very start alone, so the mark must be the first header
  // line.
  EXPECT_EQ(reply.rfind("Auto-Submitted: auto-replied\r\n", 0), 0u) << reply;
  EXPECT_NE(reply.find("To: "), std::string::npos);
  EXPECT_EQ(ReadFile(queueFolder_ + "report.eml").find("Auto-Submitted"), std::string::npos);
}

TEST_F(MailQueueTest, OnlyEmlFilesAreQueuedMail) {
  Enqueue("one", false);
  WriteFile(queueFolder_ + "notes.txt", "x");
  WriteFile(queueFolder_ + "two.eml.part", "x");
  EXPECT_EQ(queue_.QueuedNames(), std::vector<std::string>{"one"});
}

TEST_F(MailQueueTest, RefusedMessageMovesToTheFailedFolder) {
  Enqueue("refused", false);
  std::filesystem::create_directories(failedFolder_);
  // An earlier refused message of the same name must survive; the new one becomes refused-2.
  WriteFile(failedFolder_ + "refused.eml", "an earlier one");
  EXPECT_TRUE(queue_.MoveToFailed("refused"));
  EXPECT_TRUE(queue_.QueuedNames().empty());
  EXPECT_EQ(FilesIn(failedFolder_), (std::vector<std::string>{"refused-2.eml", "refused.eml"}));
  EXPECT_EQ(ReadFile(failedFolder_ + "refused.eml"), "an earlier one");
}

}  // namespace
