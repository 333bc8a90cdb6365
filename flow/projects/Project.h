#pragma once
// CProject (ProjectObj): one project (job order) with its SMTP account, its
// posting texts and three child lists (mailboxes, user links, industry
// links). Each child list is created and loaded on its first access and kept
// while the project lives, so every caller sees the same list.

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CEmails;
class CSecLinks;
class CIndustryLinks;

class CProject : public ComObjectRoot, public RecordBase<IProject>, public SupportErrorInfoFor<IProject> {
 public:
  using Interfaces = InterfaceList<IProject, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Project.1";

  CProject();
  ~CProject();

  KV_IMPLEMENT_PROPERTY(DATE, Start, start_)
  KV_IMPLEMENT_PROPERTY(SHORT, Status, status_)
  HRESULT get_Emails(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_PROPERTY(NameStatus, nameStatus_)
  KV_IMPLEMENT_PROPERTY(LONG, OwnerId, ownerId_)
  HRESULT get_SecLinks(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPLogin, smtpLogin_)
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPServer, smtpServer_)
  KV_IMPLEMENT_BSTR_PROPERTY(SMTPPwd, smtpPwd_)
  KV_IMPLEMENT_PROPERTY(SHORT, SMTPPort, smtpPort_)
  HRESULT get_IndustryLinks(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_GET_STORED(NameStatusA, nameStatus_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPLoginA, smtpLogin_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPPwdA, smtpPwd_)
  KV_IMPLEMENT_BSTR_GET_STORED(SMTPServerA, smtpServer_)
  KV_IMPLEMENT_PROPERTY(LONG, ClientId, clientId_)
  KV_IMPLEMENT_BSTR_PROPERTY(PostText, postText_)
  KV_IMPLEMENT_BSTR_PROPERTY(SiteList, siteList_)
  KV_IMPLEMENT_BSTR_GET_STORED(PostTextA, postText_)
  KV_IMPLEMENT_BSTR_GET_STORED(SiteListA, siteList_)
  KV_IMPLEMENT_BSTR_PROPERTY(ClientName, clientName_)
  KV_IMPLEMENT_BSTR_GET_STORED(ClientNameA, clientName_)
  KV_IMPLEMENT_BSTR_PROPERTY(ManagerName, managerName_)
  KV_IMPLEMENT_BSTR_GET_STORED(ManagerNameA, managerName_)
  KV_IMPLEMENT_PROPERTY(LONG, RowVersion, rowVersion_)

 private:
  // A child list and whether it has been loaded.
  template <class List>
  struct Child {
    ComPtr<ComObject<List>> list;
    bool loaded = false;
  };

  // Hands out a child list, made and loaded on the first call. A failed load
  // is reported and tried again on the next call.
  template <class List>
  [[nodiscard]] HRESULT GetChild(Child<List>& child, const char* initCall, const char* getter, IDispatch** value);

  DATE start_ = 0.0;
  SHORT status_ = 0;
  LONG ownerId_ = 0;
  LONG clientId_ = 0;
  Bstr postText_{""}, siteList_{""};
  Bstr nameStatus_{""};  // display text of the status: neither loaded nor saved
  Bstr managerName_{""};
  LONG rowVersion_ = 0;
  Bstr smtpLogin_{""}, smtpServer_{""};
  Bstr smtpPwd_{""};  // plain; stored scrambled
  Bstr clientName_{""};
  SHORT smtpPort_ = 25;
  Child<CEmails> emails_;
  Child<CSecLinks> links_;
  Child<CIndustryLinks> industries_;
};
