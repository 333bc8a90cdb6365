#include "flow/projects/Emails.h"

#include "flow/projects/Email.h"

HRESULT CEmails::Init(LONG lParent) {
  return Load(
      "CEmails::Init()", "msp_SvProjectEmailList", [&](ParameterList& in) { in.Long("lProjectId", lParent); },
      [](const RowValues& row) {
        auto mailbox = NewObject<CEmail>();
        mailbox->put_Id(row.Long("id"));
        mailbox->put_EmailId(row.Long("EmailId"));
        mailbox->put_POPPort(row.Short("PopPort"));
        mailbox->put_Email(row.Text("EmailAddress"));
        mailbox->put_POPServer(row.Text("PopServer"));
        mailbox->put_POPLogin(row.Text("PopLogin"));
        mailbox->put_POPPwd(row.Password("PopPassword"));
        mailbox->put_Ssl(row.Bool("ssl"));
        return mailbox;
      });
}

HRESULT CEmails::ConfirmFirstDel(LONG State) {
  for (LONG i = 0; i < Size(); ++i) {
    auto mailbox = RecordAt<IEmail>(i);
    if (!mailbox) continue;
    if (State && PropertyOf(*mailbox.Get(), &IEmail::get_FirstDel)) mailbox->put_Del(1);
    mailbox->put_FirstDel(0);
  }
  return S_OK;
}

void CEmails::SaveRecord(DbMethod& db, IEmail& mailbox, LONG project, ChangeSink& changes) {
  ComPtr<IEmail> held(&mailbox);
  LONG emailId = PropertyOf(mailbox, &IEmail::get_EmailId);
  if (PropertyOf(mailbox, &IRecordShape::get_Del)) {
    DeleteStored(db, fill_, "msp_DEmail", "EmailId", emailId);
    changes.Apply([held] {
      held->put_New(0);
      held->put_Edit(0);
    });
    return;
  }
  auto in = db.NewInput();
  ParameterList(fill_, in.Get())
      .Long("EmailId", emailId)
      .Long("lParent", project)
      .Text("Email", PropertyOf(mailbox, &IEmail::get_EmailA))
      .Text("PopLogin", PropertyOf(mailbox, &IEmail::get_POPLoginA))
      .Password("Pwd", PropertyOf(mailbox, &IEmail::get_POPPwdA))
      .Text("PopServer", PropertyOf(mailbox, &IEmail::get_POPServerA))
      .Short("PopPort", PropertyOf(mailbox, &IEmail::get_POPPort))
      .Flag("SSL", PropertyOf(mailbox, &IEmail::get_Ssl))
      .OutShort("idret");
  LONG saved = SaveReturningId(db, fill_, in.Get(), "msp_IUEmail");
  // The mailbox's row and its account are one: the load gives the same id as "id" and "EmailId".
  changes.Apply([held, saved] {
    held->put_EmailId(saved);
    MarkSaved(*held.Get(), saved);
  });
}
