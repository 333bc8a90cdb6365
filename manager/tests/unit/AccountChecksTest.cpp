/*
 * Holds the checks behind the account dialogs to tables of cases: each row feeds typed values to a
 * static function of CAccountChecks and compares the returned issue with the expected one, where
 * nullopt means the input is accepted. The password check takes plain strings and returns only a
 * verdict. The POP3 check also edits the account handed to it, so its rows carry the expected
 * account after the call as well. The port rule behind the SSL box is a plain function from box
 * state and port to port.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "manager/controls/AccountChecks.h"

namespace {

using Field = FieldIssue::Field;

const FieldIssue kCurrentRequired{Field::CurrentPassword, "Required field is empty!",
                                  "You should specify Current Password field"};
const FieldIssue kWrongCurrent{Field::CurrentPassword,
                               "Please correct the following issue:", "You entered wrong value of Current Password."};
// Points at the new password field even when it is the confirmation that was left empty.
const FieldIssue kNoMatch{Field::NewPassword,
                          "Please correct the following issue:", "The New Password and Confirm Password do not match."};

const FieldIssue kTooShort{Field::NewPassword,
                           "Please correct the following issue:", "The password must have at least 8 characters."};

// What the dialog refuses before it asks the database; whether the current
// password is right only the database knows.
TEST(AccountChecksTest, PasswordChangeIsCheckedInOrder) {
  struct Case {
    const char* label;
    const char* typed;
    const char* newPassword;
    const char* confirmation;
    std::optional<FieldIssue> issue;
  };
  const Case cases[] = {
      {"current password required", "", "new secret", "new secret", kCurrentRequired},
      {"empty current is checked before the new pair", "", "a", "b", kCurrentRequired},
      {"empty new password", "secret", "", "", kTooShort},
      {"new password of 7 characters", "secret", "1234567", "1234567", kTooShort},
      {"7 accented letters are 7 characters", "secret", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", kTooShort},
      {"a short password is reported before a mismatch", "secret", "short", "other", kTooShort},
      {"new and confirmation differ", "secret", "new secret", "New secret", kNoMatch},
      {"confirmation left empty", "secret", "new secret", "", kNoMatch},
      {"8 characters are enough", "secret", "12345678", "12345678", std::nullopt},
      {"8 accented letters are enough", "secret", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAccountChecks::CheckPasswordChange(c.typed, c.newPassword, c.confirmation), c.issue) << c.label;
  EXPECT_EQ(CAccountChecks::WrongCurrentPassword(), kWrongCurrent);
}

TEST(AccountChecksTest, Pop3AccountNeedsAnAddressAndIsTrimmed) {
  const FieldIssue required{Field::Email, "Required field is empty!", "You should specify E-Mail address field"};
  struct Case {
    const char* label;
    Pop3Account given;
    std::optional<FieldIssue> issue;
    Pop3Account after;
  };
  // A refused account comes back untouched: in "blanks only" the address and " pop " keep their
  // blanks. Trimmed texts may therefore be written back only once the address has passed.
  const Case cases[] = {
      {"empty address", {"", "pop", "ann", "pw", 110, false}, required, {"", "pop", "ann", "pw", 110, false}},
      {"blanks only",
       {" \t\r\n ", " pop ", "ann", "pw", 110, false},
       required,
       {" \t\r\n ", " pop ", "ann", "pw", 110, false}},
      {"texts trimmed, port kept",
       {"  ann@example.com ", " pop.example.com ", "\tann ", " pw ", 2000, true},
       std::nullopt,
       {"ann@example.com", "pop.example.com", "ann", "pw", 2000, true}},
      {"inner blanks stay", {"a b@x", "", "", "p w", 110, false}, std::nullopt, {"a b@x", "", "", "p w", 110, false}},
  };
  for (const Case& c : cases) {
    // The check changes its argument, and the rows are const, so each run works on a copy.
    Pop3Account account = c.given;
    EXPECT_EQ(CAccountChecks::CheckPop3Account(account), c.issue) << c.label;
    EXPECT_EQ(account.email, c.after.email) << c.label;
    EXPECT_EQ(account.server, c.after.server) << c.label;
    EXPECT_EQ(account.account, c.after.account) << c.label;
    EXPECT_EQ(account.password, c.after.password) << c.label;
    EXPECT_EQ(account.port, c.after.port) << c.label;
  }
}

// The SSL box swaps the two default ports and keeps a port the user chose.
TEST(AccountChecksTest, SslBoxChangesOnlyADefaultPort) {
  struct Case {
    bool ssl;
    unsigned before;
    unsigned after;
  };
  // Only an exact 110 or 995 is swapped, so 1100 and 0 stay. A port that already fits the box
  // stays too, which makes a repeated call harmless.
  const Case cases[] = {
      {true, 110, 995}, {false, 995, 110}, {true, 2000, 2000}, {false, 2000, 2000},
      {true, 995, 995}, {false, 110, 110}, {true, 0, 0},       {false, 1100, 1100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAccountChecks::PortForSsl(c.ssl, c.before), c.after) << c.ssl << " " << c.before;
  // A new account starts with a port and a box that agree: 110 without SSL.
  EXPECT_EQ(Pop3Account{}.port, 110u);
  EXPECT_FALSE(Pop3Account{}.ssl);
}

}  // namespace
