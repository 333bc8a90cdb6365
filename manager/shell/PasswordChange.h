#pragma once
// CPasswordChange: changes the logged-on user's login password through the
// users collection. The database checks the current password against the
// stored one and stores the new one in the same step; the client never holds
// the stored password.

#include <functional>
#include <string>

#include "flow/NLFlow.h"

enum class PasswordChangeOutcome { Changed, WrongCurrent, Failed };

// What the password dialog calls with the current and the new password.
using PasswordChanger = std::function<PasswordChangeOutcome(const std::string& current, const std::string& next)>;

class CPasswordChange {
 public:
  // A changer of user `userId`'s password through `users`. A failure of the
  // call is shown to the user (ReportComError) and gives Failed.
  static PasswordChanger For(ComPtr<IUsers> users, LONG userId);
};
