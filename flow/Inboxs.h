#pragma once
// CInboxs (InboxsObj): inbox entries, loaded by sender, project or user, and
// saved with their message files.

#include "common/CollectionBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/FillBase.h"
#include "flow/Type.h"

class DbMethod;

class CInboxs : public ComObjectRoot, public CollectionBase<IInboxs>, public SupportErrorInfoFor<IInboxs> {
 public:
  using Interfaces = InterfaceList<IInboxs, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Inboxs.1";

  HRESULT Init(const Bstr& bstrEmailFrom) override;
  HRESULT Update() override;
  HRESULT CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) override;
  HRESULT InitProject(LONG lProjectId) override;
  HRESULT UpdateItem(LONG lItem) override;
  HRESULT InitProjectsByUser(LONG lUserId) override;

 private:
  // Loads the entries a procedure with one parameter selects.
  template <class AddParameter>
  [[nodiscard]] HRESULT Load(const char* method, const char* procedure, AddParameter addParameter);
  // Saves one entry with its file in one transaction.
  void Save(DbMethod& db, IInbox& entry);

  IType type_;
  CFillBase fill_;
};
