#pragma once
// The user logged on to the client: one object, gc_user, for the whole run.
// The logon fills it through Init; afterwards the setup command and the user
// editor change its mail settings. Workers read it too: every member is
// guarded by one lock, and getters hand out copies.

#include <mutex>
#include <string>

#include "com/Com.h"

class QAction;
struct IUser;

class CLoginInfo {
 public:
  enum AccessLevel : SHORT { kAdministrator = 0, kManager = 1, kRecruiter = 2 };

  CLoginInfo() = default;
  virtual ~CLoginInfo() = default;
  CLoginInfo(const CLoginInfo&) = delete;
  CLoginInfo& operator=(const CLoginInfo&) = delete;

  // Asks the users collection for the active user with this login and
  // password (checked in the database). True when found and loaded; false
  // with the refusal text in error otherwise. Technical failures throw: a
  // TextError for a text, ComError for a COM error.
  bool Init(const Bstr& login, const Bstr& password, std::string& error);

  LONG GetUserId() const;
  SHORT GetAccessLevel() const;
  std::string GetLogin() const;
  std::string GetFirstName() const;
  std::string GetLastName() const;
  std::string GetMiddleName() const;
  std::string GetEmailAddress() const;
  std::string GetPopLogin() const;
  std::string GetPopPwd() const;
  std::string GetPopServer() const;
  SHORT GetPopPort() const;
  std::string GetSmtpLogin() const;
  std::string GetSmtpPwd() const;
  std::string GetSmtpServer() const;
  SHORT GetSmtpPort() const;
  int GetAuthType() const;
  int GetSsl() const;

  void SetFirstName(const std::string& value);
  void SetMiddleName(const std::string& value);
  void SetLastName(const std::string& value);
  void SetEmailAddress(const std::string& value);
  void SetPopLogin(const std::string& value);
  void SetPopPwd(const std::string& value);
  void SetPopServer(const std::string& value);
  void SetPopPort(const SHORT& value);
  void SetSmtpLogin(const std::string& value);
  void SetSmtpPwd(const std::string& value);
  void SetSmtpServer(const std::string& value);
  void SetSmtpPort(const SHORT& value);
  void SetAuthType(const int& value);
  void SetSsl(const int& value);

  // For commands only administrators may use: disabled for any other level.
  void UpdateAdminCmdUI(QAction& action) const;

 private:
  // Takes the user's fields, in the order the users collection hands them out.
  void Load(IUser& user);

  mutable std::mutex mutex_;
  int ssl_ = 0;
  LONG userId_ = -1;
  SHORT accessLevel_ = 0;
  SHORT popPort_ = 0;
  SHORT smtpPort_ = 0;
  int authType_ = 0;
  std::string login_;
  std::string firstName_;
  std::string lastName_;
  std::string middleName_;
  std::string emailAddress_;
  std::string popLogin_;
  std::string popPwd_;
  std::string popServer_;
  std::string smtpLogin_;
  std::string smtpPwd_;
  std::string smtpServer_;
};

extern CLoginInfo gc_user;
