/*
 * Wraps the database's password change in a callable that reports one of three outcomes.
 */
#include "manager/shell/PasswordChange.h"

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/shell/LoginSettings.h"

PasswordChanger CPasswordChange::For(ComPtr<IUsers> users, LONG userId) {
  // The callable holds its own reference to the users collection, so it may outlive the caller's.
  return [users = std::move(users), userId](const std::string& current, const std::string& next) {
    // Stays Failed if the call throws before a result is known.
    PasswordChangeOutcome outcome = PasswordChangeOutcome::Failed;
    RunReported("CPasswordChange::For()", [&] {
      LONG changed = 0;
      ThrowIfFailed(users->ChangePassword(userId, Bstr(current), Bstr(next), &changed));
      outcome = changed == 1 ? PasswordChangeOutcome::Changed : PasswordChangeOutcome::WrongCurrent;
      if (outcome == PasswordChangeOutcome::Changed) CLoginSettings::PasswordChanged(gc_user.GetLogin(), next);
    });
    return outcome;
  };
}
