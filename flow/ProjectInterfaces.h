#pragma once
// Interfaces of NLFlow's project objects: projects (job orders) with their
// mailboxes, industry links and user links, the users with their logon
// check, the clients, the internal messages and the mail templates.
//
// Passwords: a user's login password is written through `Pwd` and checked by
// the database (IUsers::GetCurrent); it is never read back. The passwords of
// the mail accounts (a project's SMTP account, its POP3 mailboxes, a user's
// POP and SMTP accounts) are plain on the objects and stored scrambled.

#include "com/Com.h"
#include "common/PropertyMacros.h"
#include "common/RecordShape.h"

// One POP3 mailbox of a project.
struct IEmail : IRecordShape {
  static constexpr IID iid = GUID::From("{26A6C0B9-70BF-4606-83F7-528E0F3B9331}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(Email)
  KV_BSTR_PROPERTY(POPLogin)
  KV_BSTR_PROPERTY(POPPwd)
  KV_BSTR_PROPERTY(POPServer)
  KV_PROPERTY(SHORT, POPPort)
  // The mailbox's stored id; 0 until a new mailbox is saved.
  KV_PROPERTY(LONG, EmailId)
  // Non-zero: removed on the caller's page, the removal not yet confirmed.
  KV_PROPERTY(LONG, FirstDel)
  KV_BSTR_PROPERTY_GET(EmailA)
  KV_BSTR_PROPERTY_GET(POPLoginA)
  KV_BSTR_PROPERTY_GET(POPPwdA)
  KV_BSTR_PROPERTY_GET(POPServerA)
  KV_PROPERTY(LONG, Ssl)

 protected:
  ~IEmail() = default;
};

// A project's mailboxes.
struct IEmails : ICollectionShape {
  static constexpr IID iid = GUID::From("{7DFA1086-0CC5-4FA2-8C02-CD9FBD1A79A5}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lParent) = 0;
  // Saves the new, changed and deleted mailboxes under project lParent (above 0).
  virtual HRESULT Update(LONG lParent) = 0;
  // Non-zero: every mailbox with FirstDel set gets Del set. FirstDel is
  // cleared on every mailbox either way; nothing is written.
  virtual HRESULT ConfirmFirstDel(LONG State) = 0;

 protected:
  ~IEmails() = default;
};

// A project's link to an industry; Name is the industry's name.
struct IIndustryLink : IRecordShape {
  static constexpr IID iid = GUID::From("{D2460DE3-04C6-491D-8071-9944F4405F4E}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, IndustryId)

 protected:
  ~IIndustryLink() = default;
};

struct IIndustryLinks : ICollectionShape {
  static constexpr IID iid = GUID::From("{A738F067-2D59-4A47-A7A8-2A3233EAC5CD}");
  using Base = ICollectionShape;
  virtual HRESULT Init(LONG lProject) = 0;
  // Saves the new, changed and deleted links under project lProject (above 0).
  virtual HRESULT Update(LONG lProject) = 0;
  // The first link to industry lUserId not marked Del: *pVal 1 and *lItem its
  // present position in the collection; else -1 and -1.
  virtual HRESULT Found(LONG lUserId, LONG* lItem, SHORT* pVal) = 0;

 protected:
  ~IIndustryLinks() = default;
};

// A user's access to a project; Name is the user's first name.
struct ISecLink : IRecordShape {
  static constexpr IID iid = GUID::From("{F83105F7-C0E5-4E73-8B48-289AC3B1F767}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, UserId)
  KV_BSTR_PROPERTY(LastName)
  KV_BSTR_PROPERTY(MiddleName)
  KV_BSTR_PROPERTY(Login)
  KV_PROPERTY(LONG, Active)
  KV_BSTR_PROPERTY_GET(LastNameA)
  KV_BSTR_PROPERTY_GET(LoginA)
  KV_BSTR_PROPERTY_GET(MiddleNameA)

 protected:
  ~ISecLink() = default;
};

struct ISecLinks : ICollectionShape {
  static constexpr IID iid = GUID::From("{F4B4AFEB-4019-4C0B-8F38-32E74E82FBBE}");
  using Base = ICollectionShape;
  // The project's links.
  virtual HRESULT Init(LONG lIdProject) = 0;
  // The first link of user l not marked Del: *pVal 1 and *lItem its present
  // position in the collection; else -1 and -1.
  virtual HRESULT Found(LONG l, LONG* lItem, SHORT* pVal) = 0;
  // Saves the new, changed and deleted links under project lParent (above 0).
  virtual HRESULT Update(LONG lParent) = 0;
  // The active users who may work on the project: its owner and its linked users.
  virtual HRESULT InitSpec(LONG lIdProject) = 0;

 protected:
  ~ISecLinks() = default;
};

// A project (job order) with its three child lists, created and loaded on
// their first access and saved with the project.
struct IProject : IRecordShape {
  static constexpr IID iid = GUID::From("{67C69CBE-64A6-410E-AE3F-F73E928349AE}");
  using Base = IRecordShape;
  KV_PROPERTY(DATE, Start)
  // 0 active, 1 inactive.
  KV_PROPERTY(SHORT, Status)
  KV_PROPERTY_GET(IDispatch*, Emails)
  KV_BSTR_PROPERTY(NameStatus)
  KV_PROPERTY(LONG, OwnerId)
  KV_PROPERTY_GET(IDispatch*, SecLinks)
  KV_BSTR_PROPERTY(SMTPLogin)
  KV_BSTR_PROPERTY(SMTPServer)
  KV_BSTR_PROPERTY(SMTPPwd)
  KV_PROPERTY(SHORT, SMTPPort)
  KV_PROPERTY_GET(IDispatch*, IndustryLinks)
  KV_BSTR_PROPERTY_GET(NameStatusA)
  KV_BSTR_PROPERTY_GET(SMTPLoginA)
  KV_BSTR_PROPERTY_GET(SMTPPwdA)
  KV_BSTR_PROPERTY_GET(SMTPServerA)
  KV_PROPERTY(LONG, ClientId)
  KV_BSTR_PROPERTY(PostText)
  KV_BSTR_PROPERTY(SiteList)
  KV_BSTR_PROPERTY_GET(PostTextA)
  KV_BSTR_PROPERTY_GET(SiteListA)
  KV_BSTR_PROPERTY(ClientName)
  KV_BSTR_PROPERTY_GET(ClientNameA)
  KV_BSTR_PROPERTY(ManagerName)
  KV_BSTR_PROPERTY_GET(ManagerNameA)
  // The version of the stored record this copy was read at (0: none); a
  // save of a copy whose record has changed since is refused.
  KV_PROPERTY(LONG, RowVersion)

 protected:
  ~IProject() = default;
};

struct IProjects : ICollectionShape {
  static constexpr IID iid = GUID::From("{E6618F08-FE12-44DE-89FA-5476EC36253F}");
  using Base = ICollectionShape;
  // The projects user lOwner of access level shLevel may see, by the status
  // selector shStatus: 1 the active ones, 2 the inactive ones, 4 all.
  virtual HRESULT Init(LONG lOwner, SHORT shLevel, SHORT shStatus) = 0;
  // Saves every new, changed, deleted project and every project with changed
  // children; each project with its children in one transaction.
  virtual HRESULT Update() = 0;
  virtual HRESULT InitId(LONG lId) = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~IProjects() = default;
};

// A second interface of ProjectsObj: a project stored together with the
// client it names, so that a client made for a new project is never left
// behind without it.
struct IProjectClientStore : IUnknown {
  static constexpr IID iid = GUID::From("{5B0E3C61-8D2A-4F7B-9A35-2C1D7E64B0F8}");
  using Base = IUnknown;
  // Saves project i as UpdateItem does (its row always, when a client is
  // given) and, in the same transaction and before it, the client (IClient)
  // when that is new or changed; the
  // client's stored id becomes the project's ClientId. A null client: the
  // project keeps its ClientId. Nothing is stored when any step fails, and
  // the objects then stay as they were.
  virtual HRESULT UpdateItemWithClient(LONG i, IDispatch* client) = 0;

 protected:
  ~IProjectClientStore() = default;
};

// A user of the system; Name is the first name. AccessLevel: 0 administrator,
// 1 manager, 2 recruiter. Pwd is written only: loads leave it null, and a
// save with Pwd null keeps the stored password.
struct IUser : IRecordShape {
  static constexpr IID iid = GUID::From("{13750650-9EED-4511-A11D-2BFAADF50FC6}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(LastName)
  KV_BSTR_PROPERTY(MiddleName)
  KV_PROPERTY(SHORT, StaffLevel)
  KV_BSTR_PROPERTY(Login)
  KV_BSTR_PROPERTY(Pwd)
  KV_PROPERTY(SHORT, AccessLevel)
  KV_PROPERTY(LONG, Active)
  KV_BSTR_PROPERTY(EmailAddress)
  KV_BSTR_PROPERTY(POPLogin)
  KV_BSTR_PROPERTY(POPPwd)
  KV_BSTR_PROPERTY(POPServer)
  KV_BSTR_PROPERTY(SMTPLogin)
  KV_BSTR_PROPERTY(SMTPPwd)
  KV_BSTR_PROPERTY(SMTPServer)
  KV_PROPERTY(SHORT, POPPort)
  KV_PROPERTY(SHORT, SMTPPort)
  KV_BSTR_PROPERTY_GET(EmailAddressA)
  KV_BSTR_PROPERTY_GET(POPLoginA)
  KV_BSTR_PROPERTY_GET(POPPwdA)
  KV_BSTR_PROPERTY_GET(POPServerA)
  KV_BSTR_PROPERTY_GET(SMTPLoginA)
  KV_BSTR_PROPERTY_GET(SMTPPwdA)
  KV_BSTR_PROPERTY_GET(SMTPServerA)
  KV_BSTR_PROPERTY_GET(LastNameA)
  KV_BSTR_PROPERTY_GET(MiddleNameA)
  KV_BSTR_PROPERTY_GET(LoginA)
  KV_BSTR_PROPERTY_GET(PwdA)
  // The user's candidate statuses (ICandidateStatuss), made on first use.
  KV_PROPERTY_GET(IDispatch*, CandidateStatuss)
  KV_PROPERTY(SHORT, AuthType)
  KV_BSTR_PROPERTY(Phone)
  KV_BSTR_PROPERTY_GET(PhoneA)
  KV_BSTR_PROPERTY(Cell)
  KV_BSTR_PROPERTY_GET(CellA)
  // Name, a blank, LastName.
  KV_BSTR_PROPERTY_GET(FullName)
  KV_PROPERTY(LONG, Ssl)
  // The version of the stored record this copy was read at (0: none); a
  // save of a copy whose record has changed since is refused.
  KV_PROPERTY(LONG, RowVersion)

 protected:
  ~IUser() = default;
};

struct IUsers : ICollectionShape {
  static constexpr IID iid = GUID::From("{8C34AD5C-2F9C-4337-8F5E-8CFFB2E7BD09}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  // The logon check: keeps only the active user with exactly this login whose
  // password the database accepts; the collection stays empty otherwise.
  virtual HRESULT GetCurrent(const Bstr& bstrLogin, const Bstr& bstrPwd) = 0;
  // Counts the administrators held (not marked Del) and the active ones among them.
  virtual HRESULT GetAdmins(unsigned int* shActive, unsigned int* shAdmins) = 0;
  // The users whose access level is in the set uiUsers (bit value 1
  // administrator, 2 manager, 4 recruiter), in the short form.
  virtual HRESULT SelectSomeUsers(ULONG uiUsers) = 0;
  virtual HRESULT SelectCurrent(LONG lId) = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;
  // Every user with the counts of the user's candidates per status.
  virtual HRESULT InitReportRecruiter(DATE dFrom, DATE dTo, LONG bAny) = 0;
  // The logged-on user on whose behalf this collection deletes users (0, the
  // default: none). The database refuses to delete that user's own account,
  // and any deletion by a user who is not an active administrator.
  virtual HRESULT SetActingUser(LONG lId) = 0;
  // Changes the login password of the logged-on user lId from bstrCurrent to
  // bstrNew; the database checks the current password against the stored
  // one. *pChanged is 1 when it was changed, 0 when bstrCurrent was wrong
  // (nothing stored). Fails for any other user and for a new password the
  // database refuses (shorter than 8 characters).
  virtual HRESULT ChangePassword(LONG lId, const Bstr& bstrCurrent, const Bstr& bstrNew, LONG* pChanged) = 0;

 protected:
  ~IUsers() = default;
};

// A client firm; DateRecord is the date of its last change.
struct IClient : IRecordShape {
  static constexpr IID iid = GUID::From("{DC1D3E4D-31BE-4373-B3C6-369E08163342}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(Additional)
  KV_BSTR_PROPERTY_GET(AdditionalA)
  // The version of the stored record this copy was read at (0: none); a
  // save of a copy whose record has changed since is refused.
  KV_PROPERTY(LONG, RowVersion)

 protected:
  ~IClient() = default;
};

struct IClients : ICollectionShape {
  static constexpr IID iid = GUID::From("{E559B14E-D15C-4C81-BC15-1196C02CF964}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~IClients() = default;
};

// An internal message between users (Archive 0) or a note about a candidate
// that the writer files to himself (Archive non-zero). DateRecord is its date.
struct IMessage : IRecordShape {
  static constexpr IID iid = GUID::From("{551D901C-7E3D-46DC-BED0-94A9E765C517}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, CandidateId)
  KV_PROPERTY(LONG, FromId)
  KV_PROPERTY(LONG, ToId)
  KV_BSTR_PROPERTY(FromName)
  KV_BSTR_PROPERTY_GET(FromNameA)
  KV_BSTR_PROPERTY(ToName)
  KV_BSTR_PROPERTY_GET(ToNameA)
  KV_BSTR_PROPERTY(Subject)
  KV_BSTR_PROPERTY_GET(SubjectA)
  KV_BSTR_PROPERTY(Text)
  KV_BSTR_PROPERTY_GET(TextA)
  KV_PROPERTY(LONG, Read)
  KV_PROPERTY(LONG, Archive)

 protected:
  ~IMessage() = default;
};

struct IMessages : ICollectionShape {
  static constexpr IID iid = GUID::From("{ECAE4BD8-20AC-48E3-B99D-55302F1F50A1}");
  using Base = ICollectionShape;
  // The messages to user lTo: the archived ones when bRead is non-zero, the
  // others when it is 0. *lOld: the user's unread messages; *lNew (the
  // result): the user's archived ones.
  virtual HRESULT InitTo(LONG lTo, LONG bRead, LONG* lOld, LONG* lNew) = 0;
  virtual HRESULT InitCandidate(LONG lCandidateId) = 0;
  virtual HRESULT UpdateRead(LONG lId) = 0;
  virtual HRESULT Update() = 0;

 protected:
  ~IMessages() = default;
};

// A mail template: Name, Subject and the letter's text.
struct IMailPattern : IRecordShape {
  static constexpr IID iid = GUID::From("{82533116-A3E3-42E6-B240-F7688F8D4739}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(MailPattern)
  KV_BSTR_PROPERTY_GET(MailPatternA)
  KV_BSTR_PROPERTY(Subject)
  KV_BSTR_PROPERTY_GET(SubjectA)

 protected:
  ~IMailPattern() = default;
};

struct IMailPatterns : ICollectionShape {
  static constexpr IID iid = GUID::From("{913E3124-0467-4C11-AAB1-DD2DE5B185E1}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~IMailPatterns() = default;
};
