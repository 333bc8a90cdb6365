#pragma once
// CUser (UserObj): one user with the logon data and two mail accounts. The
// login password is only ever written: a load leaves Pwd null, and a save with
// Pwd null keeps the stored password. The mail passwords are plain here.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CCandidateStatuss;

class CUser : public ComObjectRoot, public RecordBase<IUser>, public SupportErrorInfoFor<IUser> {
 public:
  using Interfaces = InterfaceList<IUser, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.User.1";

  CUser();
  ~CUser();

  KV_IMPLEMENT_BSTR_PROPERTY(LastName, lastName_)
  KV_IMPLEMENT_BSTR_PROPERTY(MiddleName, middleName_)
  KV_IMPLEMENT_PROPERTY(SHORT, StaffLevel, staffLevel_)
  KV_IMPLEMENT_BSTR_PROPERTY(Login, login_)
  KV_IMPLEMENT_BSTR_PROPERTY(Pwd, pwd_)
  KV_IMPLEMENT_PROPERTY(SHORT, AccessLevel, accessLevel_)
  KV_IMPLEMENT_PROPERTY(LONG, Active, active_)
  KV_IMPLEMENT_BSTR_PROPERTY(EmailAddress, emailAddress_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPLogin, popLogin_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPPwd, popPwd_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPServer, popServer_)
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPLogin, smtpLogin_)
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPPwd, smtpPwd_)
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPServer, smtpServer_)
  KV_IMPLEMENT_PROPERTY(SHORT, POPPort, popPort_)
  KV_IMPLEMENT_PROPERTY(SHORT, SMTPPort, smtpPort_)
  KV_IMPLEMENT_BSTR_GET_STORED(EmailAddressA, emailAddress_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPLoginA, popLogin_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPPwdA, popPwd_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPServerA, popServer_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPLoginA, smtpLogin_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPPwdA, smtpPwd_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPServerA, smtpServer_)
  KV_IMPLEMENT_BSTR_GET_STORED(LastNameA, lastName_)
  KV_IMPLEMENT_BSTR_GET_STORED(MiddleNameA, middleName_)
  KV_IMPLEMENT_BSTR_GET_STORED(LoginA, login_)
  KV_IMPLEMENT_BSTR_GET_STORED(PwdA, pwd_)
  HRESULT get_CandidateStatuss(IDispatch** value) override;
  KV_IMPLEMENT_PROPERTY(SHORT, AuthType, authType_)
  KV_IMPLEMENT_BSTR_PROPERTY(Phone, phone_)
  KV_IMPLEMENT_BSTR_GET_STORED(PhoneA, phone_)
  KV_IMPLEMENT_BSTR_PROPERTY(Cell, cell_)
  KV_IMPLEMENT_BSTR_GET_STORED(CellA, cell_)
  HRESULT get_FullName(Bstr* value) override;
  KV_IMPLEMENT_PROPERTY(LONG, Ssl, ssl_)
  KV_IMPLEMENT_PROPERTY(LONG, RowVersion, rowVersion_)

 private:
  Bstr lastName_{""}, middleName_{""};
  SHORT staffLevel_ = 0;  // kept in memory only
  Bstr login_{""};
  Bstr pwd_;               // null: not set, the stored password stays
  SHORT accessLevel_ = 2;  // a user made by hand starts as a recruiter
  SHORT authType_ = 0;
  LONG active_ = 0;
  LONG ssl_ = 0;
  LONG rowVersion_ = 0;
  Bstr emailAddress_{""};
  Bstr popLogin_{""}, popPwd_{""}, popServer_{""};
  Bstr smtpLogin_{""}, smtpPwd_{""}, smtpServer_{""};
  Bstr phone_{""}, cell_{""};
  SHORT popPort_ = 0;
  SHORT smtpPort_ = 0;
  ComPtr<ComObject<CCandidateStatuss>> statuses_;
};
