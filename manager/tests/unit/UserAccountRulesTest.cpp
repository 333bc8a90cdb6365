// The users form's rules without windows: when an account can be taken and
// why not, the locks that keep the last administrator, the refused
// deletions, the SSL port and the list's images and texts.

#include <gtest/gtest.h>

#include "manager/users/UserAccountRules.h"

namespace {

// Fills only the fields the account check needs. The default level of 2 is a valid choice, so a
// row has to pass -1 to test a missing one.
UserAccountValues Account(const char* first, const char* login, const char* password, const char* repeat,
                          SHORT level = 2) {
  UserAccountValues values;
  values.firstName = first;
  values.login = login;
  values.password = password;
  values.repeatPassword = repeat;
  values.accessLevel = level;
  return values;
}

TEST(UserAccountRulesTest, AnAccountIsCheckedInOrderAndPasswordsAreNeverTrimmed) {
  using P = AccountProblem;
  struct Case {
    const char* label;
    UserAccountValues values;
    bool newUser;
    AccountProblem problem;
  };
  // The order of checks decides which problem is told first: the first name comes before the
  // login, and length before equality, so typing only the repeat gives PasswordTooShort and not
  // PasswordsDiffer. Length counts characters, not bytes: seven accented letters take 14 bytes and
  // are still too short. An edited user with both password fields empty keeps the old password,
  // which a new user cannot do.
  const Case cases[] = {
      {"complete new user", Account("Ann", "ann", "abcdefgh", "abcdefgh"), true, P::None},
      {"first name of blanks", Account("  ", "ann", "abcdefgh", "abcdefgh"), true, P::FirstName},
      {"first name with a trailing blank is fine", Account("Ann ", "ann", "abcdefgh", "abcdefgh"), true, P::None},
      {"login of a tab", Account("Ann", "\t", "abcdefgh", "abcdefgh"), true, P::Login},
      {"both missing: first name first", Account("", "", "", ""), true, P::FirstName},
      {"new user, both passwords empty", Account("Ann", "ann", "", ""), true, P::PasswordTooShort},
      {"seven characters", Account("Ann", "ann", "abcdefg", "abcdefg"), true, P::PasswordTooShort},
      {"eight accented characters", Account("Ann", "ann", "éééééééé", "éééééééé"), true, P::None},
      {"seven accented characters (14 bytes)", Account("Ann", "ann", "ééééééé", "ééééééé"), true, P::PasswordTooShort},
      {"different passwords", Account("Ann", "ann", "abcdefgh", "abcdefgH"), true, P::PasswordsDiffer},
      {"a trailing blank counts", Account("Ann", "ann", "abcdefgh ", "abcdefgh"), true, P::PasswordsDiffer},
      {"blanks are kept in a password", Account("Ann", "ann", " abcdefg ", " abcdefg "), true, P::None},
      {"edited user, password untouched", Account("Ann", "ann", "", ""), false, P::None},
      {"edited user, only the repeat typed", Account("Ann", "ann", "", "abcdefgh"), false, P::PasswordTooShort},
      {"edited user, short new password", Account("Ann", "ann", "abc", "abc"), false, P::PasswordTooShort},
      {"edited user, new password", Account("Ann", "ann", "new secret", "new secret"), false, P::None},
      {"no access level", Account("Ann", "ann", "", "", -1), false, P::NoAccessLevel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CUserAccountRules::CheckAccount(c.values, c.newUser), c.problem) << c.label;
    // CanGoNext takes no flag for a new user and applies the new user's rules. An edited user with
    // untouched passwords would pass CheckAccount but not this, so those rows are left out.
    if (c.newUser) {
      EXPECT_EQ(CUserAccountRules::CanGoNext(c.values), c.problem == P::None) << c.label;
    }
  }
  EXPECT_EQ(CUserAccountRules::ProblemText(P::PasswordsDiffer),
            "Password and repeat password must have the same values");
  EXPECT_EQ(CUserAccountRules::ProblemText(P::PasswordTooShort), "The password must have at least 8 characters.");
  EXPECT_EQ(CUserAccountRules::ProblemText(P::NoAccessLevel), "Select access level");
  // A missing field is told by its name alone, while the other problems above have a whole
  // sentence.
  EXPECT_EQ(CUserAccountRules::RequiredFieldName(P::FirstName), "First Name");
  EXPECT_EQ(CUserAccountRules::RequiredFieldName(P::Login), "Login");
}

TEST(UserAccountRulesTest, TheLastActiveAdministratorCanNeitherBeLoweredNorDeactivated) {
  struct Case {
    const char* label;
    SHORT level;
    bool active;
    unsigned administrators;
    unsigned activeAdministrators;
    AdministratorLocks locks;
  };
  // Level 0 is the administrator. The locks depend on how many administrators are active, not on
  // how many there are: with two accounts and one of them inactive, the active one gets both
  // locks. The inactive one gets only the first, and from two active administrators on nothing is
  // locked.
  const Case cases[] = {
      {"the only administrator", 0, true, 1, 1, {true, true}},
      {"one of two, the other inactive", 0, true, 2, 1, {true, true}},
      {"the inactive one beside one active", 0, false, 2, 1, {true, false}},
      {"one of two active", 0, true, 2, 2, {false, false}},
      {"inactive, two others active", 0, false, 3, 2, {false, false}},
      {"a manager while one administrator is left", 1, true, 1, 1, {false, false}},
      {"a recruiter with no administrator at all", 2, true, 0, 0, {false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CUserAccountRules::LocksFor(c.level, c.active, c.administrators, c.activeAdministrators), c.locks)
        << c.label;
}

TEST(UserAccountRulesTest, NobodyDeletesThemselfOrTheLastActiveAdministrator) {
  struct Case {
    const char* label;
    LONG user;
    LONG acting;
    SHORT level;
    bool active;
    unsigned activeAdministrators;
    const char* refusal;  // null: allowed
  };
  // The own account is checked first, so an administrator who is also the last one gets that
  // message. Deleting an inactive administrator is allowed even when one active is left, because
  // the number of active ones stays the same.
  const Case cases[] = {
      {"own account", 7, 7, 2, true, 2, "You cannot delete your own user account."},
      {"own account, the last administrator", 7, 7, 0, true, 1, "You cannot delete your own user account."},
      {"the last active administrator", 3, 7, 0, true, 1, "The last active administrator cannot be deleted."},
      {"one of two active administrators", 3, 7, 0, true, 2, nullptr},
      {"an inactive administrator", 3, 7, 0, false, 1, nullptr},
      {"a recruiter", 4, 7, 2, true, 1, nullptr},
  };
  for (const Case& c : cases) {
    const auto refusal = CUserAccountRules::DeleteRefusal(c.user, c.acting, c.level, c.active, c.activeAdministrators);
    // The dash stands for no refusal on both sides, since a null pointer must not be compared with
    // a string.
    EXPECT_EQ(refusal.value_or("-"), c.refusal ? c.refusal : "-") << c.label;
  }
}

TEST(UserAccountRulesTest, PortsImagesAndTexts) {
  // These are the usual SMTP ports, 465 for a connection encrypted from the start and 25 for a
  // plain one.
  EXPECT_EQ(CUserAccountRules::SmtpPortForSsl(true), 465u);
  EXPECT_EQ(CUserAccountRules::SmtpPortForSsl(false), 25u);
  // A level outside 0 to 2 gets image 2, so an unexpected value from either side of the range
  // still shows an existing picture.
  const std::pair<SHORT, int> images[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}, {200, 2}};
  for (const auto& [level, image] : images) EXPECT_EQ(CUserAccountRules::LevelImage(level), image) << level;
  EXPECT_EQ(CUserAccountRules::DeleteQuestion("Ann Lee"), "Are you sure you want to remove 'Ann Lee' User?");
  EXPECT_EQ(CUserAccountRules::SheetCaption("Ann", "Lee"), "Ann Lee - Properties");
  // Only the right end is cut: tabs and line ends go as well as blanks, while the blank between
  // the letters stays.
  EXPECT_EQ(CUserAccountRules::TrimRight("a b \t\r\n"), "a b");
  EXPECT_EQ(CUserAccountRules::TrimRight("   "), "");
}

TEST(UserAccountRulesTest, TheDatabasesGuardsAreToldInTheirOwnWords) {
  struct Case {
    const char* description;
    const char* refusal;  // null: another failure
  };
  // A guard's sentence is found anywhere inside the database's error text and returned without
  // what surrounds it. The match is by wording, so a guard's sentence has to stay the same in the
  // database and in the rules; otherwise it counts as another failure, like the unique constraint
  // here, and gives no refusal.
  const Case cases[] = {
      {"Source = PostgreSQL. Description = The last active administrator cannot be deleted.",
       "The last active administrator cannot be deleted."},
      {"The last active administrator cannot be deactivated.", "The last active administrator cannot be deactivated."},
      {"x The last active administrator cannot be given a lower access level. y",
       "The last active administrator cannot be given a lower access level."},
      {"You cannot delete your own user account.", "You cannot delete your own user account."},
      {"Only an administrator can delete users.", "Only an administrator can delete users."},
      {"duplicate key value violates unique constraint \"app_user_login\"", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CUserAccountRules::GuardRefusal(c.description).value_or("-"), c.refusal ? c.refusal : "-")
        << c.description;
}

}  // namespace
