/*
 * Holds one mailbox's settings in memory, with the password in plain form. The getters ending in A
 * read the same fields as the plain properties and serve the column table that saves the mailbox.
 */
#pragma once
// CEmail (EmailObj): one POP3 mailbox of a project, its password plain.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CEmail : public ComObjectRoot, public RecordBase<IEmail>, public SupportErrorInfoFor<IEmail> {
 public:
  using Interfaces = InterfaceList<IEmail, ISupportErrorInfo>;

  KV_IMPLEMENT_BSTR_PROPERTY(Email, email_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPLogin, popLogin_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPPwd, popPwd_)
  KV_IMPLEMENT_BSTR_PROPERTY(POPServer, popServer_)
  KV_IMPLEMENT_PROPERTY(SHORT, POPPort, popPort_)
  KV_IMPLEMENT_PROPERTY(LONG, EmailId, emailId_)
  KV_IMPLEMENT_PROPERTY(LONG, FirstDel, firstDel_)
  KV_IMPLEMENT_BSTR_GET_STORED(EmailA, email_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPLoginA, popLogin_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPPwdA, popPwd_)
  KV_IMPLEMENT_BSTR_GET_STORED(POPServerA, popServer_)
  KV_IMPLEMENT_PROPERTY(LONG, Ssl, ssl_)

 private:
  LONG emailId_ = 0;  // 0 until the mailbox is stored
  SHORT popPort_ = 0;
  // First step of removal: ConfirmFirstDel turns it into Del or drops it.
  LONG firstDel_ = 0;
  LONG ssl_ = 0;
  // popPwd_ can become null when the stored text is not a scrambled password.
  Bstr email_{""}, popLogin_{""}, popPwd_{""}, popServer_{""};
};
