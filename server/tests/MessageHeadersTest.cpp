// What the session reads from a message's header: every To and Cc address,
// whether a program sent the message, and which addresses may get a reply.

#include <gtest/gtest.h>

#include "server/engine/MessageHeaders.h"

namespace {

// Feeds short messages to the header parser and checks the addresses and marks it finds. The
// recipients case joins a quoted name with a comma, a group and a folded line; To lines in the
// body must not count. Reply addresses are checked apart from parsing, as plain strings.
TEST(MessageHeadersTest, RecipientsAreEveryToAndCcAddress) {
  CMessageHeaders headers = CMessageHeaders::Parse(
      "From: a@example.org\r\nTo: \"Jobs, Agency\" <Jobs@Agency.example>, other@example.org\r\n"
      "Cc: team: one@example.org, two@example.org;\r\n\t, last@example.org\r\nSubject: x\r\n\r\nTo: "
      "not@header.org\r\n");
  EXPECT_EQ(headers.Recipients(), (std::vector<std::string>{"Jobs@Agency.example", "other@example.org",
                                                            "one@example.org", "two@example.org", "last@example.org"}));
  // A line without a colon is no header field, so the list is empty and the parse does not fail.
  EXPECT_TRUE(CMessageHeaders::Parse("no header here\r\n\r\nbody").Recipients().empty());
}

TEST(MessageHeadersTest, AutomaticMessagesAreRecognised) {
  struct Case {
    // Complete header lines with their line ends, set between the addresses and the blank line
    // that closes the header.
    const char* header;
    bool automatic;
  };
  const Case cases[] = {
      {"", false},
      {"Auto-Submitted: no\r\n", false},
      {"Auto-Submitted: No (a person wrote it)\r\n", false},
      {"Auto-Submitted: auto-replied\r\n", true},
      {"Auto-Submitted: auto-generated\r\n", true},
      {"Auto-Submitted: notification\r\n", true},
      {"Precedence: bulk\r\n", true},
      {"Precedence: LIST\r\n", true},
      {"Precedence: junk\r\n", true},
      {"Precedence: first-class\r\n", false},
  };
  for (const Case& c : cases) {
    // With an empty header the "\r\n" that follows directly forms the blank line, so that row is
    // an ordinary message without any mark.
    std::string message = std::string("From: a@example.org\r\nTo: b@example.org\r\n") + c.header + "\r\nbody\r\n";
    EXPECT_EQ(CMessageHeaders::Parse(message).IsAutomatic(), c.automatic) << c.header;
  }
}

// The whole string must be one bare address with a dotted domain. A line break anywhere is
// refused, even at the end, since the part after it would become a header line of its own, as in
// the Bcc row.
TEST(MessageHeadersTest, RepliesGoOnlyToOnePlainAddress) {
  struct Case {
    const char* address;
    bool valid;
  };
  const Case cases[] = {
      {"john.smith@example.com", true},
      {"o'connor+jobs@mail.example.co.uk", true},
      {"", false},
      {"john.smith", false},
      {"@example.com", false},
      {"john@", false},
      {"john@localhost", false},
      {"john@example..com", false},
      {"john smith@example.com", false},
      {"john@example.com\r\nBcc: all@example.com", false},
      {"john@example.com\n", false},
      {"John <john@example.com>", false},
      {"a@example.com, b@example.com", false},
      {"a@b@example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidReplyAddress(c.address), c.valid) << c.address;
}

}  // namespace
