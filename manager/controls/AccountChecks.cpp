/*
 * Decides what the account and password dialogs refuse. Each check returns the first issue it
 * finds, or nothing when the entry passes, and leaves showing it to the caller. The current
 * password is compared elsewhere; WrongCurrentPassword only words that refusal.
 */
#include "manager/controls/AccountChecks.h"

#include "manager/controls/ClientFormats.h"
#include "manager/controls/PasswordLength.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

FieldIssue CAccountChecks::Required(FieldIssue::Field field, const std::string& name) {
  return {field, LoadResString(str::kRequiredFieldEmpty), "You should specify " + name + " field"};
}

unsigned CAccountChecks::PortForSsl(bool ssl, unsigned port) {
  // `ssl` is the new state, so this is the default of the state just left: ticking SSL turns 110
  // into 995, while 2110 stays 2110.
  const unsigned previousDefault = ssl ? Pop3Account::kPlainPort : Pop3Account::kSslPort;
  if (port != previousDefault) return port;
  return ssl ? Pop3Account::kSslPort : Pop3Account::kPlainPort;
}

std::optional<FieldIssue> CAccountChecks::CheckPop3Account(Pop3Account& account) {
  // Tests a trimmed copy, so a refused account keeps its texts as typed; trimming in place starts
  // only after this line.
  if (TrimString(account.email).empty()) return Required(FieldIssue::Field::Email, LoadResString(str::kEmailAddress));
  for (std::string* text : {&account.email, &account.server, &account.account, &account.password})
    *text = TrimString(*text);
  return std::nullopt;
}

std::optional<FieldIssue> CAccountChecks::CheckPasswordChange(const std::string& typedCurrent,
                                                              const std::string& newPassword,
                                                              const std::string& confirmation) {
  if (typedCurrent.empty()) return Required(FieldIssue::Field::CurrentPassword, LoadResString(str::kCurrentPassword));
  if (CPasswordLength::IsTooShort(newPassword))
    return FieldIssue{FieldIssue::Field::NewPassword, LoadResString(str::kCorrectIssue),
                      CPasswordLength::TooShortText()};
  // Reached only when the length is right: two equal but short passwords are reported as too
  // short, not as accepted. Nothing is trimmed here, so a blank at the end makes the two differ.
  if (newPassword != confirmation)
    return FieldIssue{FieldIssue::Field::NewPassword, LoadResString(str::kCorrectIssue),
                      LoadResString(str::kPasswordsDiffer)};
  return std::nullopt;
}

FieldIssue CAccountChecks::WrongCurrentPassword() {
  return {FieldIssue::Field::CurrentPassword, LoadResString(str::kCorrectIssue),
          LoadResString(str::kWrongCurrentPassword)};
}
