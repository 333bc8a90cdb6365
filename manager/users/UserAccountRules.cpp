/*
 * Decides the users form's questions from plain values, with no state and no window. CheckAccount
 * yields a problem code, which ProblemText or RequiredFieldName turns into words. The locks and
 * the delete refusal depend on administrator counts that the caller supplies.
 */
#include "manager/users/UserAccountRules.h"

bool CUserAccountRules::IsTooShort(std::string_view password) { return CPasswordLength::IsTooShort(password); }

std::string CUserAccountRules::TrimRight(std::string_view text) {
  // Text of blanks alone has no such position and gives an empty string, while "ab " ends at index
  // 1 and keeps two characters.
  const auto end = text.find_last_not_of(" \t\r\n");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

bool CUserAccountRules::SetsPassword(const UserAccountValues& values, bool newUser) {
  // Text in the repeat box alone also counts, so a half-typed change is checked and not silently
  // dropped.
  return newUser || !values.password.empty() || !values.repeatPassword.empty();
}

AccountProblem CUserAccountRules::CheckAccount(const UserAccountValues& values, bool newUser) {
  if (TrimRight(values.firstName).empty()) return AccountProblem::FirstName;
  if (TrimRight(values.login).empty()) return AccountProblem::Login;
  if (SetsPassword(values, newUser)) {
    if (IsTooShort(values.password)) return AccountProblem::PasswordTooShort;
    if (values.password != values.repeatPassword) return AccountProblem::PasswordsDiffer;
  }
  if (values.accessLevel < 0) return AccountProblem::NoAccessLevel;
  return AccountProblem::None;
}

std::string CUserAccountRules::ProblemText(AccountProblem problem) {
  switch (problem) {
    case AccountProblem::PasswordTooShort:
      return CPasswordLength::TooShortText();
    case AccountProblem::PasswordsDiffer:
      return "Password and repeat password must have the same values";
    case AccountProblem::NoAccessLevel:
      return "Select access level";
    // None has no text, and the two empty fields are named by RequiredFieldName.
    default:
      return {};
  }
}

std::string CUserAccountRules::RequiredFieldName(AccountProblem problem) {
  if (problem == AccountProblem::FirstName) return "First Name";
  if (problem == AccountProblem::Login) return "Login";
  return {};
}

AdministratorLocks CUserAccountRules::LocksFor(SHORT level, bool active, unsigned administrators,
                                               unsigned activeAdministrators) {
  if (level != kAdministrator) return {};
  AdministratorLocks locks;
  // With three administrators of whom one is active, an inactive one being edited has the level
  // locked, but the active box stays free so that the account can be activated.
  locks.level = administrators <= 1 || activeAdministrators <= 1;
  locks.active = activeAdministrators <= 1 && active;
  return locks;
}

std::optional<std::string> CUserAccountRules::DeleteRefusal(LONG userId, LONG actingUserId, SHORT level, bool active,
                                                            unsigned activeAdministrators) {
  // Tested first, so a sole administrator deleting themselves is told about their own account.
  if (userId == actingUserId) return kOwnAccountText;
  // An inactive administrator may go even when one active is left, since that count does not drop.
  if (level == kAdministrator && active && activeAdministrators <= 1) return kLastAdministratorText;
  return std::nullopt;
}

int CUserAccountRules::LevelImage(SHORT level) { return level >= 0 && level <= 2 ? level : kRecruiter; }

std::string CUserAccountRules::DeleteQuestion(std::string_view fullName) {
  return "Are you sure you want to remove '" + std::string(fullName) + "' User?";
}

std::string CUserAccountRules::SheetCaption(std::string_view firstName, std::string_view lastName) {
  return std::string(firstName) + " " + std::string(lastName) + " - Properties";
}

std::optional<std::string> CUserAccountRules::GuardRefusal(std::string_view description) {
  // The texts of the database's guards on the user accounts.
  static constexpr const char* kRefusals[] = {
      kOwnAccountText, kLastAdministratorText, "The last active administrator cannot be deactivated.",
      "The last active administrator cannot be given a lower access level.", "Only an administrator can delete users."};
  // Searches within the description, so text around the refusal is dropped from the result. The
  // wording must match the database's exactly, otherwise the failure counts as an ordinary one.
  for (const char* refusal : kRefusals)
    if (description.find(refusal) != std::string_view::npos) return std::string(refusal);
  return std::nullopt;
}
