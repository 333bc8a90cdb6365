#pragma once
// CUsers (UsersObj): the users of the system. Loads every user, one user by
// id, the users of some access levels; checks a login and password at logon
// (inside the database, which never hands out a password or its hash);
// counts the administrators held; saves one user; changes the logged-on
// user's password against the current one; builds the per-user report of
// candidate statuses.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectCollection.h"

class CUsers : public ProjectCollection<CUsers, IUsers, IUser> {
 public:
  static constexpr const char* kProgId = "NLFlow.Users.1";
  static constexpr const char* kSourceFile = "Users";

  HRESULT Init() override;
  HRESULT GetCurrent(const Bstr& bstrLogin, const Bstr& bstrPwd) override;
  HRESULT GetAdmins(unsigned int* shActive, unsigned int* shAdmins) override;
  HRESULT SelectSomeUsers(ULONG uiUsers) override;
  HRESULT SelectCurrent(LONG lId) override;
  HRESULT UpdateItem(LONG i) override { return SaveAt(i, "CUsers::UpdateItem()"); }
  HRESULT InitReportRecruiter(DATE dFrom, DATE dTo, LONG bAny) override;
  HRESULT SetActingUser(LONG lId) override {
    actingUser_ = lId;
    return S_OK;
  }
  HRESULT ChangePassword(LONG lId, const Bstr& bstrCurrent, const Bstr& bstrNew, LONG* pChanged) override;

 private:
  friend ProjectCollection<CUsers, IUsers, IUser>;
  // A deleted user is deleted and keeps its flags. Otherwise the user is
  // inserted or updated and takes its stored id, New and Edit 0; an access
  // level outside 0..2 is refused. The login password goes to the database
  // only when Pwd is set, and is stored there as a bcrypt hash.
  void SaveRecord(DbMethod& db, IUser& user);
  // Deletes a stored user (id above 0) on behalf of the acting user.
  void DeleteRecord(DbMethod& db, IUser& user);

  LONG actingUser_ = 0;
};
