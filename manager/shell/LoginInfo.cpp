/*
 * Keeps the logged-on user's details in one process-wide object, gc_user, whose field getters and
 * setters take the same mutex for the length of one call. Getters return copies, so a caller's
 * value stays as it was when another thread sets the field afterwards. Two calls are two locks: a
 * mail server and its port read one after the other may come from before and after a change.
 */
#include "manager/shell/LoginInfo.h"

#include <QAction>

// Placeholder until the logon is built: the getters hold the initial values.

CLoginInfo gc_user;

bool CLoginInfo::Init(const Bstr&, const Bstr&, std::string& error) {
  error = "not built yet";
  return false;
}

// Defines one locked getter and one locked setter for a field. The guard releases the mutex on
// return, also when copying a string throws.
#define KV_LOGIN_FIELD(Type, Getter, Setter, field) \
  Type CLoginInfo::Getter() const {                 \
    std::lock_guard lock(mutex_);                   \
    return field;                                   \
  }                                                 \
  void CLoginInfo::Setter(const Type& value) {      \
    std::lock_guard lock(mutex_);                   \
    field = value;                                  \
  }

// This getter and the next two stand outside the macro, which would also define a setter for each.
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
  // Only ever disables: for an administrator the action keeps the state it had, so one that is
  // disabled for another reason stays disabled.
  if (GetAccessLevel() != kAdministrator) action.setEnabled(false);
}
