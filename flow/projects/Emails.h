#pragma once
// CEmails (EmailsObj): a project's POP3 mailboxes, loaded and saved by the
// project's id, with the two-step removal of the project pages.

#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectChildList.h"

class CEmails : public ProjectChildList<CEmails, IEmails, IEmail> {
 public:
  static constexpr const char* kProgId = "NLFlow.Emails.1";
  static constexpr const char* kSourceFile = "Emails";
  static constexpr const char* kUpdateMethod = "CEmails::Update()";
  static constexpr const char* kParentName = "lParent";

  HRESULT Init(LONG lParent) override;
  HRESULT Update(LONG lParent) override { return UpdateFor(lParent); }
  HRESULT ConfirmFirstDel(LONG State) override;

 private:
  friend ProjectChildList<CEmails, IEmails, IEmail>;
  // A deleted mailbox is deleted by its EmailId and stays marked Del; a new or
  // changed one takes the id it was stored under. Both end with New and Edit 0.
  void SaveRecord(DbMethod& db, IEmail& mailbox, LONG project, ChangeSink& changes);
};
