// The inbox page's rules without its window: rows in date order across
// years and within a day, the reply's receiver read from the sender's text,
// the refusals of a reply, and the width of the subject column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/OleDate.h"
#include "manager/mail/InboxRules.h"

namespace {

constexpr const char* kBadAddress = "The E-mail address of the receiver is not valid";
constexpr const char* kTwoLines = "The subject should be a single line";

DATE At(int year, int month, int day, int hour) { return DateFromParts(year, month, day, hour).value(); }

TEST(InboxRulesTest, RowsGoOldestFirstByDateNotByTheirMonthFirstText) {
  // As the database hands them out: newest first. Their "mm.dd.yyyy" texts
  // would put 01.05.2011 above 07.04.2009 and 12.20.2010.
  std::vector<InboxRow> rows = {
      {At(2011, 1, 5, 8), "b", "", "", 0},    {At(2011, 1, 5, 7), "m", "", "", 1},
      {At(2010, 12, 20, 9), "a", "", "", 2},  {At(2009, 7, 4, 12), "c", "", "", 3},
      {At(2010, 12, 20, 9), "a2", "", "", 4},  // same moment as item 2: stays after it
  };
  CInboxRules::SortByDate(rows);
  std::vector<LONG> items;
  for (const InboxRow& row : rows) items.push_back(row.item);
  EXPECT_EQ(items, (std::vector<LONG>{3, 2, 4, 1, 0}));
}

TEST(InboxRulesTest, TheReplyGoesToTheOneAddressOfTheSender) {
  struct Case {
    const char* from;
    const char* subject;
    const char* to;
    const char* replySubject;
    const char* refusal;
  } cases[] = {
      {"ann@example.com", "Question", "ann@example.com", "RE: Question", ""},
      {"  ann@example.com \t", "Question", "ann@example.com", "RE: Question", ""},
      {"\"Ann Lee\" <ann@example.com>", "", "ann@example.com", "RE: ", ""},
      {"Ann Lee <ann@example.com>", "Re: job", "ann@example.com", "RE: Re: job", ""},
      {"=?UTF-8?B?QW5uIEzDqWU=?= <ann@example.com>", "x", "ann@example.com", "RE: x", ""},
      // No single plain address: refused whatever the subject.
      {"", "Question", "", "RE: Question", kBadAddress},
      {"Ann Lee", "Question", "", "RE: Question", kBadAddress},
      {"ann@example.com, bob@example.org", "Question", "", "RE: Question", kBadAddress},
      {"ann@example.com\r\nBcc: all@example.com", "Question", "", "RE: Question", kBadAddress},
      {"Team: ann@example.com, bob@example.org;", "Question", "", "RE: Question", kBadAddress},
      // A subject that would break the header.
      {"ann@example.com", "Hi\r\nBcc: victim@example.com", "ann@example.com", "RE: Hi\r\nBcc: victim@example.com",
       kTwoLines},
      {"ann@example.com", "Hi\nthere", "ann@example.com", "RE: Hi\nthere", kTwoLines},
      {"ann@example.com", "Hi\r", "ann@example.com", "RE: Hi\r", kTwoLines},
  };
  for (const Case& c : cases) {
    const InboxReply reply = CInboxRules::Reply(c.from, c.subject);
    EXPECT_EQ(reply.to, c.to) << c.from;
    EXPECT_EQ(reply.subject, c.replySubject) << c.from;
    EXPECT_EQ(reply.refusal, c.refusal) << c.from << " / " << c.subject;
  }
}

TEST(InboxRulesTest, TheSubjectColumnTakesWhatTheOthersLeave) {
  struct Case {
    int page;
    int date;
    int subject;
  } cases[] = {{1000, 70, 570}, {431, 70, 1}, {430, 70, 300}, {200, 70, 300}, {0, 70, 300}, {1000, 90, 550}};
  for (const Case& c : cases) EXPECT_EQ(CInboxRules::SubjectColumnWidth(c.page, c.date), c.subject) << c.page;
}

}  // namespace
