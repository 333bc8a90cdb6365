/*
 * Checks what a user typed for a mail account or a new password and describes the first problem as
 * a field, a caption and a message. An empty optional means that the input passed. The current
 * password is tested here only for being present; WrongCurrentPassword supplies the issue for one
 * that does not match.
 */
#include "manager/shell/AccountChecks.h"

#include "manager/shell/ClientFormats.h"
#include "manager/shell/StringTable.h"
#include "manager/users/UserAccountRules.h"

namespace {

constexpr int kRequiredCaption = 61592;
constexpr int kEmailName = 61584;
constexpr int kCurrentPasswordName = 61563;
constexpr int kCorrectIssueCaption = 61564;
constexpr int kWrongCurrentPassword = 61565;
constexpr int kPasswordsDiffer = 61566;

}  // namespace

FieldIssue CAccountChecks::Required(FieldIssue::Field field, const std::string& name) {
  return {field, LoadResString(kRequiredCaption), "You should specify " + name + " field"};
}

std::optional<FieldIssue> CAccountChecks::CheckPop3Account(Pop3Account& account) {
  // An address of blanks alone counts as missing, and the account is then left as it was.
  // Otherwise all four texts are trimmed in the caller's own object.
  if (TrimString(account.email).empty()) return Required(FieldIssue::Field::Email, LoadResString(kEmailName));
  for (std::string* text : {&account.email, &account.server, &account.account, &account.password})
    *text = TrimString(*text);
  return std::nullopt;
}

std::optional<FieldIssue> CAccountChecks::CheckPasswordChange(const std::string& typedCurrent,
                                                              const std::string& newPassword,
                                                              const std::string& confirmation) {
  if (typedCurrent.empty()) return Required(FieldIssue::Field::CurrentPassword, LoadResString(kCurrentPasswordName));
  if (CUserAccountRules::IsTooShort(newPassword))
    return FieldIssue{FieldIssue::Field::NewPassword, LoadResString(kCorrectIssueCaption),
                      CUserAccountRules::ProblemText(AccountProblem::PasswordTooShort)};
  // Reached only when the new password is long enough, so a short one is reported as short even if
  // the confirmation differs too.
  if (newPassword != confirmation)
    return FieldIssue{FieldIssue::Field::NewPassword, LoadResString(kCorrectIssueCaption),
                      LoadResString(kPasswordsDiffer)};
  return std::nullopt;
}

FieldIssue CAccountChecks::WrongCurrentPassword() {
  return {FieldIssue::Field::CurrentPassword, LoadResString(kCorrectIssueCaption),
          LoadResString(kWrongCurrentPassword)};
}
