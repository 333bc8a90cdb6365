#pragma once
// CUserAccountRules: what the users form decides without a window: when the
// new-user wizard may go on, what the property sheet's OK refuses and with
// which words, which controls are locked for the last administrator, which
// deletions are refused, and the texts and images of the list.

#include <optional>
#include <string>
#include <string_view>

#include "com/Com.h"
#include "common/PortNumbers.h"
#include "manager/controls/PasswordLength.h"

// The account values of a user as the wizard's first step and the sheet's
// first page edit them. Both password boxes start empty: a stored password is
// never shown, only a new one typed.
struct UserAccountValues {
  std::string firstName;
  std::string lastName;
  std::string middleName;
  std::string login;
  std::string password;
  std::string repeatPassword;
  SHORT accessLevel = 2;  // recruiter
  bool active = true;
};

// The outgoing mail account of a user. The SMTP password box starts empty
// too: left empty, the stored password stays.
struct UserMailValues {
  std::string emailAddress;
  std::string smtpLogin;
  std::string smtpPassword;
  std::string smtpServer;
  unsigned smtpPort = 25;
  SHORT authType = 0;
  bool ssl = false;
};

// What a check refuses, in the order the checks run.
enum class AccountProblem { None, FirstName, Login, PasswordTooShort, PasswordsDiffer, NoAccessLevel };

// Controls locked while an administrator is edited.
struct AdministratorLocks {
  bool level = false;
  bool active = false;

  bool operator==(const AdministratorLocks&) const = default;
};

class CUserAccountRules {
 public:
  static constexpr int kMinPasswordLength = CPasswordLength::kMinimum;
  static constexpr int kPasswordLimit = 20;
  static constexpr int kFirstNameLimit = 30;
  static constexpr unsigned kPortLimit = port_numbers::kLast;
  static constexpr unsigned kSmtpPort = 25;
  static constexpr unsigned kSmtpSslPort = 465;
  static constexpr SHORT kAdministrator = 0;
  static constexpr SHORT kRecruiter = 2;

  // Without the blanks at the end (tabs and line ends too).
  static std::string TrimRight(std::string_view text);
  // The port the SSL box sets: 465 ticked, 25 cleared.
  static unsigned SmtpPortForSsl(bool ssl) { return ssl ? kSmtpSslPort : kSmtpPort; }

  // Whether a password is shorter than kMinPasswordLength characters
  // (CPasswordLength).
  static bool IsTooShort(std::string_view password);
  // Whether a new password is being set: a new user always needs one; an
  // edited user keeps the stored one while both boxes stay empty.
  static bool SetsPassword(const UserAccountValues& values, bool newUser);
  // The first problem of the values, in this order: first name and login
  // empty after trimming their trailing blanks, a password being set that is
  // shorter than kMinPasswordLength characters (an empty one included), the
  // two passwords different (never trimmed: every character counts), no
  // access level (-1).
  static AccountProblem CheckAccount(const UserAccountValues& values, bool newUser);
  // The wizard's Next: the account of a new user has no problem.
  static bool CanGoNext(const UserAccountValues& values) { return CheckAccount(values, true) == AccountProblem::None; }
  // The message for a problem the sheet shows in a box (the empty fields get
  // the required-field balloon instead); empty for the others.
  static std::string ProblemText(AccountProblem problem);
  // The name of the required field behind a problem ("First Name", "Login").
  static std::string RequiredFieldName(AccountProblem problem);

  // Editing an administrator: with at most one administrator or at most one
  // active one the level list is locked; with at most one active one the
  // active box too, unless the edited administrator is inactive.
  static AdministratorLocks LocksFor(SHORT level, bool active, unsigned administrators, unsigned activeAdministrators);
  // Why the user may not be deleted by the acting user: their own account,
  // or the last active administrator; nothing when the deletion may go on.
  static std::optional<std::string> DeleteRefusal(LONG userId, LONG actingUserId, SHORT level, bool active,
                                                  unsigned activeAdministrators);

  // The list image of an access level: its own for 0 to 2, the recruiter's otherwise.
  static int LevelImage(SHORT level);
  // "Are you sure you want to remove '<full name>' User?"
  static std::string DeleteQuestion(std::string_view fullName);
  // "<first> <last> - Properties", the caption of the sheet.
  static std::string SheetCaption(std::string_view firstName, std::string_view lastName);

  // The database's refusal behind a failure description (the text the
  // database gives when it keeps the last administrator or a user's own
  // account); nothing for any other failure.
  static std::optional<std::string> GuardRefusal(std::string_view description);

  static constexpr const char* kOwnAccountText = "You cannot delete your own user account.";
  static constexpr const char* kLastAdministratorText = "The last active administrator cannot be deleted.";
  static constexpr const char* kAdministratorsOnlyText = "Only an administrator can manage users.";
  static constexpr const char* kLockedNoteText =
      "The last active administrator can neither be deactivated nor given a lower access level.";
};
