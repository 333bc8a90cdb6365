#pragma once
// CUserRecord: moves a user's values between an IUser record and the values
// the pages edit. Passwords only go one way: the pages start with empty
// password boxes, and a password reaches the record only when one was typed,
// so that an untouched one leaves Pwd null (the stored password stays) and
// the SMTP password as it was loaded.

#include "flow/NLFlow.h"
#include "manager/users/UserAccountRules.h"

class CUserRecord {
 public:
  static UserAccountValues AccountOf(IUser& user);
  static UserMailValues MailOf(IUser& user);
  // Trailing blanks go from the names and the login, never from a password.
  static void PutAccount(IUser& user, const UserAccountValues& values, bool newUser);
  // Trailing blanks go from the address, the account name and the server.
  static void PutMail(IUser& user, const UserMailValues& values);

  static LONG Id(IUser& user);
  static SHORT Level(IUser& user);
  static bool IsActive(IUser& user);
  static std::string FullName(IUser& user);
  static std::string Login(IUser& user);
};
