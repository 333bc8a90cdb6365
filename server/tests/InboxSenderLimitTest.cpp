// What one sender may put into the Inbox is bounded ("Inbox Sender Limit",
// MiB in 24 hours): a message goes in while the sender's entries of the last
// 24 hours and those of this session stay below the bound; the rest waits in
// the mailbox, and the log says so.

#include <string>
#include <vector>

#include "ServerWorld.h"
#include "registry/Registry.h"

namespace {

class InboxSenderLimitTest : public ServerWorld {};

// A letter to no project's address, which the settings copy to the Inbox,
// of some 600 KB.
TestMessage Offer(int n, const std::string& from) {
  TestMessage offer;
  offer.from = from;
  offer.to = "sales@agency.example";
  offer.subject = "offer " + std::to_string(n);
  offer.date = MessageDate(n);
  offer.letter = std::string(600000, 'o');
  return offer;
}

TEST_F(InboxSenderLimitTest, ASendersMailBeyondTheLimitWaitsInTheMailbox) {
  const std::string user = User();
  AddProject("Sales", "jobs@agency.example", user);
  registry::Key::Create(registry::Root::CurrentUser, "Software\\Zelt Software\\KVServer\\General Settings")
      .SetDword("Inbox Sender Limit", 1);
  // Letter case does not make another sender.
  const TestMessage first = Offer(1, "\"Offers\" <offers@bulk.example>");
  const TestMessage second = Offer(2, "\"Offers\" <OFFERS@Bulk.Example>");
  const TestMessage third = Offer(3, "offers@bulk.example");
  const TestMessage other = Offer(4, "\"Someone else\" <other@example.org>");
  Deliver(user, {first, second, third, other});
  // Before the third letter the sender has put in the first two: 1,048,576
  // bytes (1 MiB) or more.
  const std::size_t firstTwo = first.Text().size() + second.Text().size();
  ASSERT_GE(firstTwo, 1048576u);
  const std::string waits = "E-mail connector > The sender 'offers@bulk.example' has put " + std::to_string(firstTwo) +
                            " bytes into the Inbox in the last 24 hours, the limit is 1048576: the message 'offer 3' "
                            "stays in the mailbox";

  auto engine = StartEngine();
  EXPECT_EQ(sink_.CountText("Added to Inbox: 3. Duplicate messages: 0. Transaction Errors: 0"), 1) << sink_.Dump();
  EXPECT_EQ(sink_.LinesWith(waits).size(), 1u) << sink_.Dump();
  EXPECT_EQ(Column("SELECT subject FROM inbox ORDER BY subject"),
            (std::vector<std::string>{"offer 1", "offer 2", "offer 4"}));
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{"offer 3"});

  // The next session knows from the database what the sender put in.
  RunSession(*engine);
  EXPECT_EQ(sink_.LinesWith(waits).size(), 2u) << sink_.Dump();
  EXPECT_EQ(SubjectsLeft(user), std::vector<std::string>{"offer 3"});

  // A day later the letter goes in.
  Scalar(
      "WITH moved AS (UPDATE inbox SET received = received - interval '25 hours' RETURNING 1) "
      "SELECT count(*) FROM moved");
  RunSession(*engine);
  EXPECT_EQ(Count("SELECT count(*) FROM inbox WHERE subject = 'offer 3'"), 1);
  EXPECT_TRUE(SubjectsLeft(user).empty());
  Exit(engine);
}

}  // namespace
