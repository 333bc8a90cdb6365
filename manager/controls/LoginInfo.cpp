/*
 * Logs a user on through the COM users collection and keeps the result for the whole program. Init
 * asks for the user, and Load copies the fields out of the COM object, so later readers need no
 * COM call. One mutex guards the fields; it is held only for plain copies, not while a COM call
 * runs. The getters and setters lock for themselves, so code that already holds the mutex must not
 * call them.
 */
#include "manager/controls/LoginInfo.h"

#include <QAction>

#include "common/MessageTable.h"
#include "flow/NLFlow.h"

CLoginInfo gc_user;

namespace {

// Calls a COM getter given as a member pointer and returns its out value. A failed HRESULT throws,
// so callers see no half-read value.
template <class T, class Getter>
T Read(IUser& user, Getter getter) {
  T value{};
  ThrowIfFailed((user.*getter)(&value));
  return value;
}

std::string Text(IUser& user, HRESULT (IUser::*getter)(Bstr*)) { return Read<Bstr>(user, getter).str(); }

}  // namespace

// A refusal is an answer, returned as false with its text in error; a technical failure leaves by
// exception.
bool CLoginInfo::Init(const Bstr& login, const Bstr& password, std::string& error) {
  {
    // The block ends the lock before the COM calls. Load takes the same mutex, which is not
    // recursive, so holding it on would deadlock.
    std::lock_guard lock(mutex_);
    login_ = login.str();
  }
  try {
    ComPtr<IUsers> users;
    if (FAILED(CreateInstance(CLSID_UsersObj, &users)))
      throw TextError(
          MessageText(Msg::FailedFunctionReinstall, "m_pIUsers.CreateInstance(__uuidof(UsersObj))", "LoginInfo", 58));
    // Only an active user whose password the database accepts is kept.
    ThrowIfFailed(users->GetCurrent(login, password));
    LONG count = 0;
    ThrowIfFailed(users->get_Count(&count));
    if (count < 1) {
      error = "Access to application for user: " + login.str() + " is denied";
      return false;
    }
    Variant item;
    ComPtr<IUser> user;
    // The collection counts from 0. An item that cannot be fetched and one that is not an IUser
    // end in the same error.
    if (FAILED(users->Item(Variant(LONG{0}), &item)) || !(user = QueryTo<IUser>(item.pdispVal()))) {
      error = "Error m_pIUser = m_pIUsers->Item(v)";
      throw TextError(MessageText(Msg::UnexpectedErrorAt, "m_pIUser = m_pIUsers->Item(v)", "LoginInfo", 87));
    }
    Load(*user.Get());
    return true;
  } catch (const TextError&) {
    // Rethrown so that the catch-all below does not replace the error's own text or code with the
    // general one.
    throw;
  } catch (const ComError&) {
    throw;
  } catch (...) {
    throw TextError("Unknown error in CLoginInfo::Init()");
  }
}

// Works in two steps: every field is read into a local first, then all are stored under one lock.
// If any getter throws, the fields set here keep their former values, and no reader can see a mix
// of two users' data within one call.
void CLoginInfo::Load(IUser& user) {
  const LONG id = Read<LONG>(user, &IUser::get_Id);
  const SHORT level = Read<SHORT>(user, &IUser::get_AccessLevel);
  std::string firstName = Text(user, &IUser::get_Name);
  std::string lastName = Text(user, &IUser::get_LastName);
  std::string middleName = Text(user, &IUser::get_MiddleName);
  std::string popLogin = Text(user, &IUser::get_POPLogin);
  std::string popServer = Text(user, &IUser::get_POPServer);
  std::string smtpServer = Text(user, &IUser::get_SMTPServer);
  std::string smtpLogin = Text(user, &IUser::get_SMTPLogin);
  std::string emailAddress = Text(user, &IUser::get_EmailAddress);
  std::string smtpPwd = Text(user, &IUser::get_SMTPPwd);
  std::string popPwd = Text(user, &IUser::get_POPPwd);
  const SHORT popPort = Read<SHORT>(user, &IUser::get_POPPort);
  const SHORT smtpPort = Read<SHORT>(user, &IUser::get_SMTPPort);
  const SHORT authType = Read<SHORT>(user, &IUser::get_AuthType);

  std::lock_guard lock(mutex_);
  userId_ = id;
  accessLevel_ = level;
  firstName_ = std::move(firstName);
  lastName_ = std::move(lastName);
  middleName_ = std::move(middleName);
  popLogin_ = std::move(popLogin);
  popServer_ = std::move(popServer);
  smtpServer_ = std::move(smtpServer);
  smtpLogin_ = std::move(smtpLogin);
  emailAddress_ = std::move(emailAddress);
  smtpPwd_ = std::move(smtpPwd);
  popPwd_ = std::move(popPwd);
  popPort_ = popPort;
  smtpPort_ = smtpPort;
  authType_ = authType;
}

// Writes a locked getter and setter for one field. The getter returns by value, so the copy is
// made before the lock ends. Type must match the declarations in the class, as in SHORT for
// popPort_ and int for authType_.
#define KV_LOGIN_FIELD(Type, Getter, Setter, field) \
  Type CLoginInfo::Getter() const {                 \
    std::lock_guard lock(mutex_);                   \
    return field;                                   \
  }                                                 \
  void CLoginInfo::Setter(const Type& value) {      \
    std::lock_guard lock(mutex_);                   \
    field = value;                                  \
  }

// The id, access level and login have no setter, so their getters are written out instead of using
// the macro.
LONG CLoginInfo::GetUserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}
SHORT CLoginInfo::GetAccessLevel() const {
  std::lock_guard lock(mutex_);
  return accessLevel_;
}
std::string CLoginInfo::GetLogin() const {
  std::lock_guard lock(mutex_);
  return login_;
}
KV_LOGIN_FIELD(std::string, GetFirstName, SetFirstName, firstName_)
KV_LOGIN_FIELD(std::string, GetLastName, SetLastName, lastName_)
KV_LOGIN_FIELD(std::string, GetMiddleName, SetMiddleName, middleName_)
KV_LOGIN_FIELD(std::string, GetEmailAddress, SetEmailAddress, emailAddress_)
KV_LOGIN_FIELD(std::string, GetPopLogin, SetPopLogin, popLogin_)
KV_LOGIN_FIELD(std::string, GetPopPwd, SetPopPwd, popPwd_)
KV_LOGIN_FIELD(std::string, GetPopServer, SetPopServer, popServer_)
KV_LOGIN_FIELD(SHORT, GetPopPort, SetPopPort, popPort_)
KV_LOGIN_FIELD(std::string, GetSmtpLogin, SetSmtpLogin, smtpLogin_)
KV_LOGIN_FIELD(std::string, GetSmtpPwd, SetSmtpPwd, smtpPwd_)
KV_LOGIN_FIELD(std::string, GetSmtpServer, SetSmtpServer, smtpServer_)
KV_LOGIN_FIELD(SHORT, GetSmtpPort, SetSmtpPort, smtpPort_)
KV_LOGIN_FIELD(int, GetAuthType, SetAuthType, authType_)
KV_LOGIN_FIELD(int, GetSsl, SetSsl, ssl_)

void CLoginInfo::UpdateAdminCmdUI(QAction& action) const {
  // Only ever disables. For an administrator the action keeps the state it had, so whoever updates
  // it must have enabled it before.
  if (GetAccessLevel() != kAdministrator) action.setEnabled(false);
}
