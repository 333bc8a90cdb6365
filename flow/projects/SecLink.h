#pragma once
// CSecLink (SecLinkObj): one user's access to a project, with the user's
// names and login as the database joins them (Name: the first name).

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CSecLink : public ComObjectRoot, public RecordBase<ISecLink>, public SupportErrorInfoFor<ISecLink> {
 public:
  using Interfaces = InterfaceList<ISecLink, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, UserId, userId_)
  KV_IMPLEMENT_BSTR_PROPERTY(LastName, lastName_)
  KV_IMPLEMENT_BSTR_PROPERTY(MiddleName, middleName_)
  KV_IMPLEMENT_BSTR_PROPERTY(Login, login_)
  KV_IMPLEMENT_PROPERTY(LONG, Active, active_)
  KV_IMPLEMENT_BSTR_GET_STORED(LastNameA, lastName_)
  KV_IMPLEMENT_BSTR_GET_STORED(LoginA, login_)
  KV_IMPLEMENT_BSTR_GET_STORED(MiddleNameA, middleName_)

 private:
  LONG userId_ = 0;
  Bstr lastName_{""}, middleName_{""}, login_{""};
  LONG active_ = 0;  // the callers' own flag: never loaded or saved
};
