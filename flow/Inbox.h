#pragma once
// CInbox (InboxObj): one e-mail message kept in the inbox, with its letter
// text (read from the database on first use) and its message file.

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"

class CInbox : public ComObjectRoot, public RecordBase<IInbox>, public SupportErrorInfoFor<IInbox> {
 public:
  using Interfaces = InterfaceList<IInbox, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Inbox.1";

  KV_IMPLEMENT_BSTR_PROPERTY(From, from_)
  KV_IMPLEMENT_BSTR_PROPERTY(To, to_)
  KV_IMPLEMENT_BSTR_PROPERTY(MsgDate, msgDate_)
  KV_IMPLEMENT_BSTR_PROPERTY(Subject, subject_)
  HRESULT get_Letter(Bstr* value) override;
  HRESULT put_Letter(const Bstr& value) override;
  KV_IMPLEMENT_BSTR_GET_STORED(FromA, from_)
  HRESULT get_LetterA(Bstr* value) override;
  KV_IMPLEMENT_BSTR_GET_STORED(MsgDateA, msgDate_)
  KV_IMPLEMENT_BSTR_GET_STORED(SubjectA, subject_)
  KV_IMPLEMENT_BSTR_GET_STORED(ToA, to_)
  KV_IMPLEMENT_PROPERTY(LONG, ProjectID, projectId_)
  KV_IMPLEMENT_PROPERTY(LONG, UserId, userId_)
  HRESULT get_CandidateFile(IDispatch** file) override;
  HRESULT putref_CandidateFile(IDispatch* file) override;
  KV_IMPLEMENT_BSTR_PROPERTY(MessID, messId_)

 private:
  // Reads the stored letter once; a letter put before keeps its value.
  [[nodiscard]] HRESULT LoadLetter(const char* getter);

  Bstr from_;
  Bstr to_;
  Bstr msgDate_;
  Bstr subject_;
  Bstr letter_;
  Bstr messId_;
  bool letterLoaded_ = false;
  LONG projectId_ = 0;
  LONG userId_ = 0;
  ComPtr<ICandidateFile> file_;
};
