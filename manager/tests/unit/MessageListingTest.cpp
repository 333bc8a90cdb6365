// Which of a candidate's messages each message page lists, and their rows.

#include <gtest/gtest.h>

#include "com/OleDate.h"
#include "manager/results/MessageListing.h"

namespace {

constexpr LONG kMe = 5, kColleague = 6;

// Sets the three fields that decide whether a message is listed; the row test fills in the rest.
MessageListing::Message Make(LONG archive, LONG to, LONG read) {
  MessageListing::Message message;
  message.archive = archive;
  message.toId = to;
  message.read = read;
  return message;
}

// Mode 0 lists messages (archive 0) that are addressed to the user or already read, so a
// colleague's unread message stays hidden. Mode 1 lists notes (archive 1), whoever they are for
// and whether read or not.
TEST(MessageListing, WhatEachPageLists) {
  struct Case {
    const char* label;
    int mode;
    MessageListing::Message message;
    bool listed;
  };
  const Case cases[] = {
      {"an unread message to me", 0, Make(0, kMe, 0), true},
      {"an unread message to a colleague", 0, Make(0, kColleague, 0), false},
      {"a message a colleague has read", 0, Make(0, kColleague, 1), true},
      {"a note is not a message", 0, Make(1, kMe, 1), false},
      {"my note", 1, Make(1, kMe, 0), true},
      {"a colleague's unread note", 1, Make(1, kColleague, 0), true},
      {"a colleague's read note", 1, Make(1, kColleague, 1), true},
      {"a message is not a note", 1, Make(0, kMe, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageListing::IsListed(c.mode, c.message, kMe), c.listed) << c.label;
}

TEST(MessageListing, RowsAndDates) {
  MessageListing::Message message = Make(0, kMe, 0);
  message.date = *DateFromParts(2010, 3, 15, 14, 5, 9);
  message.fromName = "Ann Smith";
  message.subject = "Hi";
  // Mode 0 has four columns: the "new" mark, date, sender and subject. Mode 1 below leaves out the
  // sender, and a read message has an empty mark.
  EXPECT_EQ(MessageListing::RowTexts(0, message), (std::vector<std::string>{"new", "03.15.10", "Ann Smith", "Hi"}));
  message.read = 1;
  EXPECT_EQ(MessageListing::RowTexts(1, message), (std::vector<std::string>{"", "03.15.10", "Hi"}));
  // Dates are month, day and two-digit year, each padded with a zero, so 1999 ends in "99".
  EXPECT_EQ(MessageListing::FormatDate(*DateFromParts(2001, 12, 31)), "12.31.01");
  EXPECT_EQ(MessageListing::FormatDate(*DateFromParts(1999, 1, 2)), "01.02.99");
  // An answer is allowed when the two ids are the same.
  EXPECT_TRUE(MessageListing::MayAnswer(kMe, kMe));
  EXPECT_FALSE(MessageListing::MayAnswer(kColleague, kMe));
}

}  // namespace
