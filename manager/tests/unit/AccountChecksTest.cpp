#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "manager/shell/AccountChecks.h"

namespace {

using Field = FieldIssue::Field;

const FieldIssue kCurrentRequired{Field::CurrentPassword, "Required field is empty!",
                                  "You should specify Current Password field"};
const FieldIssue kWrongCurrent{Field::CurrentPassword,
                               "Please correct the following issue:", "You entered wrong value of Current Password."};
const FieldIssue kNoMatch{Field::NewPassword,
                          "Please correct the following issue:", "The New Password and Confirm Password do not match."};

TEST(AccountChecksTest, PasswordChangeIsCheckedInOrder) {
  struct Case {
    const char* label;
    const char* present;
    const char* typed;
    const char* newPassword;
    const char* confirmation;
    std::optional<FieldIssue> issue;
  };
  const Case cases[] = {
      {"user without password may leave current empty", "", "", "new", "new", std::nullopt},
      {"user with password may not", "secret", "", "new", "new", kCurrentRequired},
      {"empty current is checked before the new pair", "secret", "", "a", "b", kCurrentRequired},
      {"wrong current", "secret", "Secret", "new", "new", kWrongCurrent},
      {"typed current for a user without one", "", "x", "new", "new", kWrongCurrent},
      {"wrong current is reported before a mismatch", "secret", "secre", "a", "b", kWrongCurrent},
      {"new and confirmation differ", "secret", "secret", "new", "New", kNoMatch},
      {"confirmation left empty", "secret", "secret", "new", "", kNoMatch},
      {"empty pair clears the password", "secret", "secret", "", "", std::nullopt},
      {"all agree", "secret", "secret", "n3w", "n3w", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAccountChecks::CheckPasswordChange(c.present, c.typed, c.newPassword, c.confirmation), c.issue)
        << c.label;
}

TEST(AccountChecksTest, Pop3AccountNeedsAnAddressAndIsTrimmed) {
  const FieldIssue required{Field::Email, "Required field is empty!", "You should specify E-Mail address field"};
  struct Case {
    const char* label;
    Pop3Account given;
    std::optional<FieldIssue> issue;
    Pop3Account after;
  };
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
    Pop3Account account = c.given;
    EXPECT_EQ(CAccountChecks::CheckPop3Account(account), c.issue) << c.label;
    EXPECT_EQ(account.email, c.after.email) << c.label;
    EXPECT_EQ(account.server, c.after.server) << c.label;
    EXPECT_EQ(account.account, c.after.account) << c.label;
    EXPECT_EQ(account.password, c.after.password) << c.label;
    EXPECT_EQ(account.port, c.after.port) << c.label;
  }
}

TEST(AccountChecksTest, SslBoxSetsThePort) {
  EXPECT_EQ(CAccountChecks::PortForSsl(true), 995u);
  EXPECT_EQ(CAccountChecks::PortForSsl(false), 110u);
  EXPECT_EQ(Pop3Account{}.port, 110u);
  EXPECT_FALSE(Pop3Account{}.ssl);
}

}  // namespace
