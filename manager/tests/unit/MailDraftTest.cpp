// The Send E-mail dialog's rules without its window: what Send refuses and in
// which order, what it trims, the attachment rows, Cancel's question, and
// the report of a send to several addresses.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "manager/mail/MailDraft.h"
#include "manager/mail/MailSendReport.h"

namespace {

using Field = MailIssue::Field;
constexpr const char* kCaption = "Error of mail sending.";

// Builds an expected refusal with the one caption these tests look for, so comparing whole issues
// checks the field, the caption and the text together.
MailIssue Issue(Field field, const char* text) { return {field, kCaption, text}; }

// Each row fills a fresh draft, lets PrepareToSend check it, then looks at the refusal and at what
// the call left in the draft. The first row has several faults at once, with no account, no
// receiver and no letter, and must still report the account.
TEST(MailDraftTest, SendIsCheckedInOrderAndTrims) {
  struct Case {
    const char* label;
    bool account;
    // True stands for sending to a list of receivers. The To box is then not checked, so it may be
    // empty.
    bool list;
    const char* to;
    const char* subject;
    const char* letter;
    bool attachment;
    // An empty optional means the draft may be sent.
    std::optional<MailIssue> issue;
    // The texts expected in the draft after the call. They are trimmed even when the send is
    // refused: the blank receiver row turns three blanks into "" and reports the To field.
    const char* sentTo;
    const char* sentSubject;
  };
  const Case cases[] = {
      {"no account comes first", false, false, "", "", "", false,
       Issue(Field::Dialog, "You should configure E-mail settings for current user"), "", ""},
      {"blank receiver", true, false, "   ", "s", "text", false,
       Issue(Field::To, "You should specify the E-mail address of the receiver"), "", "s"},
      {"two addresses in the To box", true, false, "a@x.org, b@x.org", "s", "text", false,
       Issue(Field::To, "The E-mail address of the receiver is not valid"), "a@x.org, b@x.org", "s"},
      {"a header line smuggled in the To box", true, false, "a@x.org\r\nBcc: c@x.org", "s", "text", false,
       Issue(Field::To, "The E-mail address of the receiver is not valid"), "a@x.org\r\nBcc: c@x.org", "s"},
      {"neither letter nor attachment", true, false, "a@x.org", "s", "", false,
       Issue(Field::Letter, "You should specify letter text or attachments"), "a@x.org", "s"},
      {"a subject of two lines", true, false, "a@x.org", "Hi\r\nBcc: c@x.org", "text", false,
       Issue(Field::Subject, "The subject should be a single line"), "a@x.org", "Hi\r\nBcc: c@x.org"},
      {"blanks trimmed, blank subject defaulted", true, false, "  a@x.org ", "   ", "text", false, std::nullopt,
       "a@x.org", "No subject"},
      {"an attachment alone will do", true, false, "a@x.org", "Files", "", true, std::nullopt, "a@x.org", "Files"},
      {"a list needs no To text", true, true, "", " News ", "text", false, std::nullopt, "", "News"},
  };
  for (const Case& c : cases) {
    CMailDraft draft;
    draft.to = c.to;
    draft.subject = c.subject;
    draft.letter = c.letter;
    if (c.attachment) draft.AddAttachment("/tmp/cv.pdf");
    EXPECT_EQ(draft.PrepareToSend(c.account, c.list), c.issue) << c.label;
    // The account row says nothing about trimming, so its draft texts are not compared.
    if (!c.account) continue;
    EXPECT_EQ(draft.to, c.sentTo) << c.label;
    EXPECT_EQ(draft.subject, c.sentSubject) << c.label;
  }
}

// A single address has exactly one "@" with text on both sides, and no display name, list
// separator or line break. A "+" tag before the "@" is fine.
TEST(MailDraftTest, SingleAddresses) {
  const struct {
    const char* address;
    bool single;
  } cases[] = {
      {"john@example.net", true},
      {"john.smith+cv@mail.example.net", true},
      {"john", false},
      {"@example.net", false},
      {"john@", false},
      {"john@a@b", false},
      {"John <john@example.net>", false},
      {"a@x.org;b@x.org", false},
      {"a@x.org\nb@x.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CMailDraft::IsSingleAddress(c.address), c.single) << c.address;
}

// Rows are whole paths, kept in the order they were added. A path with "," and ";" in it stays one
// row, and adding it again returns false and leaves the list as it was.
TEST(MailDraftTest, AttachmentRowsStayUniqueAndTheSelectionFollowsARemoval) {
  CMailDraft draft;
  EXPECT_TRUE(draft.AddAttachment("/docs/a,b;c.pdf"));
  EXPECT_TRUE(draft.AddAttachment("/docs/cv.doc"));
  EXPECT_FALSE(draft.AddAttachment("/docs/a,b;c.pdf"));
  EXPECT_TRUE(draft.AddAttachment("/docs/notes.txt"));
  EXPECT_EQ(draft.Attachments(), (std::vector<std::string>{"/docs/a,b;c.pdf", "/docs/cv.doc", "/docs/notes.txt"}));
  // The result is the row to select next. Of rows 0 to 2, removing row 1 brings notes.txt into its
  // place, so the selection stays at 1.
  EXPECT_EQ(draft.RemoveAttachment(1), 1);  // the row after it moves up
  EXPECT_EQ(draft.RemoveAttachment(1), 0);  // the last row went: the new last one
  // No such row: the result is -1 and the remaining row stays. The next call also gives -1, this
  // time because the list has become empty.
  EXPECT_EQ(draft.RemoveAttachment(5), -1);
  EXPECT_EQ(draft.RemoveAttachment(0), -1);
  EXPECT_TRUE(draft.Attachments().empty());
}

// A receiver alone or a blank subject does not count as content. Each field is cleared before the
// next is set, which shows that a subject, a letter or an attachment is enough by itself.
TEST(MailDraftTest, CancelAsksOnlyWhenSomethingWouldBeLost) {
  CMailDraft draft;
  draft.to = "john@example.net";
  draft.subject = "   ";
  EXPECT_FALSE(draft.HasContent());
  draft.subject = "Hello";
  EXPECT_TRUE(draft.HasContent());
  draft.subject.clear();
  draft.letter = "text";
  EXPECT_TRUE(draft.HasContent());
  draft.letter.clear();
  draft.AddAttachment("/docs/cv.doc");
  EXPECT_TRUE(draft.HasContent());
}

// With an empty first name there is no leading blank.
TEST(MailDraftTest, SenderName) {
  EXPECT_EQ(CMailDraft::SenderName("Terry", "Tester"), "Terry Tester");
  EXPECT_EQ(CMailDraft::SenderName("", "Tester"), "Tester");
}

// The report counts and groups by outcome, whatever the order of the calls: the failure noted
// between two successes is listed after both, with its reason behind the address.
TEST(MailSendReportTest, NamesWhoGotTheMessageAndWhoDidNot) {
  CMailSendReport report;
  report.Sent("a@x.org");
  report.Failed("bad@refused.example", "550 no such user");
  report.Sent("c@x.org");
  EXPECT_FALSE(report.AllSent());
  EXPECT_EQ(report.Text(),
            "The message was sent to 2 of 3 recipients.\n\nSent to:\na@x.org\nc@x.org\n\n"
            "Not sent to:\nbad@refused.example - 550 no such user");
  // With nobody reached, the "Sent to:" part is left out altogether, while the count line still
  // appears with 0.
  CMailSendReport none;
  none.Failed("a@x.org", "Sending was stopped.");
  EXPECT_EQ(none.Text(), "The message was sent to 0 of 1 recipients.\n\nNot sent to:\na@x.org - Sending was stopped.");
}

}  // namespace
