/*
 * Copies a user's values between the record's COM properties and plain structs. The helpers at the
 * top take a member pointer and turn a failed HRESULT into an exception, so no call's result is
 * dropped. Reading leaves the password fields of the structs unset, and PutMail skips an empty
 * one. The Put methods stop at the first failure, with the properties before it already written to
 * the record.
 */
#include "manager/users/UserRecord.h"

namespace {

// Owner is deduced apart from IUser so that a getter declared in a base, such as
// IRecordShape::get_Id, fits too: its pointer type names the base, and deduction makes no
// conversion.
template <class T, class Owner>
T Read(IUser& user, HRESULT (Owner::*getter)(T*)) {
  T value{};
  ThrowIfFailed((user.*getter)(&value));
  return value;
}

std::string Text(IUser& user, HRESULT (IUser::*getter)(Bstr*)) { return Read<Bstr>(user, getter).str(); }

void Put(IUser& user, HRESULT (IUser::*setter)(const Bstr&), const std::string& text) {
  ThrowIfFailed((user.*setter)(Bstr(text)));
}

}  // namespace

UserAccountValues CUserRecord::AccountOf(IUser& user) {
  UserAccountValues values;
  values.firstName = Text(user, &IUser::get_Name);
  values.lastName = Text(user, &IUser::get_LastName);
  values.middleName = Text(user, &IUser::get_MiddleName);
  values.login = Text(user, &IUser::get_Login);
  values.accessLevel = Read<SHORT>(user, &IUser::get_AccessLevel);
  // Any nonzero Active counts as true; PutAccount writes it back as 1.
  values.active = Read<LONG>(user, &IUser::get_Active) != 0;
  return values;
}

UserMailValues CUserRecord::MailOf(IUser& user) {
  UserMailValues values;
  values.emailAddress = Text(user, &IUser::get_EmailAddress);
  values.smtpLogin = Text(user, &IUser::get_SMTPLogin);
  values.smtpServer = Text(user, &IUser::get_SMTPServer);
  // The record holds the port in a signed SHORT. The step through USHORT undoes the sign: 50000 is
  // stored as -15536 and comes back as 50000.
  values.smtpPort = static_cast<USHORT>(Read<SHORT>(user, &IUser::get_SMTPPort));
  values.authType = Read<SHORT>(user, &IUser::get_AuthType);
  values.ssl = Read<LONG>(user, &IUser::get_Ssl) != 0;
  return values;
}

void CUserRecord::PutAccount(IUser& user, const UserAccountValues& values, bool newUser) {
  Put(user, &IUser::put_Name, CUserAccountRules::TrimRight(values.firstName));
  Put(user, &IUser::put_LastName, values.lastName);
  Put(user, &IUser::put_MiddleName, values.middleName);
  Put(user, &IUser::put_Login, CUserAccountRules::TrimRight(values.login));
  if (CUserAccountRules::SetsPassword(values, newUser)) Put(user, &IUser::put_Pwd, values.password);
  ThrowIfFailed(user.put_AccessLevel(values.accessLevel));
  ThrowIfFailed(user.put_Active(values.active ? 1 : 0));
}

void CUserRecord::PutMail(IUser& user, const UserMailValues& values) {
  Put(user, &IUser::put_EmailAddress, CUserAccountRules::TrimRight(values.emailAddress));
  Put(user, &IUser::put_SMTPLogin, CUserAccountRules::TrimRight(values.smtpLogin));
  if (!values.smtpPassword.empty()) Put(user, &IUser::put_SMTPPwd, values.smtpPassword);
  Put(user, &IUser::put_SMTPServer, CUserAccountRules::TrimRight(values.smtpServer));
  ThrowIfFailed(user.put_SMTPPort(static_cast<SHORT>(values.smtpPort)));
  ThrowIfFailed(user.put_AuthType(values.authType));
  ThrowIfFailed(user.put_Ssl(values.ssl ? 1 : 0));
}

LONG CUserRecord::Id(IUser& user) { return Read<LONG>(user, &IRecordShape::get_Id); }
SHORT CUserRecord::Level(IUser& user) { return Read<SHORT>(user, &IUser::get_AccessLevel); }
bool CUserRecord::IsActive(IUser& user) { return Read<LONG>(user, &IUser::get_Active) != 0; }
std::string CUserRecord::FullName(IUser& user) { return Text(user, &IUser::get_FullName); }
std::string CUserRecord::Login(IUser& user) { return Text(user, &IUser::get_Login); }
