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
  static constexpr IID iid = GUID::From("{FF92BB30-79BD-4FB0-A05E-C66FB23EEBF1}");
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
  static constexpr IID iid = GUID::From("{74E796F8-4B86-448C-BE5B-26BC696F27FF}");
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
  static constexpr IID iid = GUID::From("{0A36BBD6-E1AC-401E-AA4E-F44C6C1E3FB8}");
  using Base = IRecordShape;
  KV_PROPERTY(LONG, IndustryId)

 protected:
  ~IIndustryLink() = default;
};

struct IIndustryLinks : ICollectionShape {
  static constexpr IID iid = GUID::From("{BD88852D-6015-4441-B06C-864E1DCAFBF4}");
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
  static constexpr IID iid = GUID::From("{33385300-3084-4121-BD46-F88C47248BC6}");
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
  static constexpr IID iid = GUID::From("{B1521302-59F6-4D70-A129-071E50EEAF20}");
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
  static constexpr IID iid = GUID::From("{6CB37A42-7883-4BD5-846B-BE9A1DB069CE}");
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

 protected:
  ~IProject() = default;
};

struct IProjects : ICollectionShape {
  static constexpr IID iid = GUID::From("{6AC8FA10-6A8C-4CB9-B9DD-379D453CE31E}");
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

// A user of the system; Name is the first name. AccessLevel: 0 administrator,
// 1 manager, 2 recruiter. Pwd is written only: loads leave it null, and a
// save with Pwd null keeps the stored password.
struct IUser : IRecordShape {
  static constexpr IID iid = GUID::From("{E7868614-C7A6-43F0-B996-9EAE23A0A70A}");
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

 protected:
  ~IUser() = default;
};

struct IUsers : ICollectionShape {
  static constexpr IID iid = GUID::From("{16D7A406-885E-4D22-8F52-40FB26757EC2}");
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

 protected:
  ~IUsers() = default;
};

// A client firm; DateRecord is the date of its last change.
struct IClient : IRecordShape {
  static constexpr IID iid = GUID::From("{AC3EA374-C6EB-4437-853A-03E7D0DFD858}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(Additional)
  KV_BSTR_PROPERTY_GET(AdditionalA)

 protected:
  ~IClient() = default;
};

struct IClients : ICollectionShape {
  static constexpr IID iid = GUID::From("{4FF2FD04-D96F-4223-8B00-780BDA1113C2}");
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
  static constexpr IID iid = GUID::From("{59879132-62D9-4F77-8477-028191F87C32}");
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
  static constexpr IID iid = GUID::From("{D5CF53D9-2765-40F1-8C4E-50FA1059E905}");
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
  static constexpr IID iid = GUID::From("{88FEF03F-0DEC-4E12-B0B4-092468CC8A7B}");
  using Base = IRecordShape;
  KV_BSTR_PROPERTY(MailPattern)
  KV_BSTR_PROPERTY_GET(MailPatternA)
  KV_BSTR_PROPERTY(Subject)
  KV_BSTR_PROPERTY_GET(SubjectA)

 protected:
  ~IMailPattern() = default;
};

struct IMailPatterns : ICollectionShape {
  static constexpr IID iid = GUID::From("{EB9322D9-9F98-43C1-ABF2-24689273BB19}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT UpdateItem(LONG i) = 0;

 protected:
  ~IMailPatterns() = default;
};
