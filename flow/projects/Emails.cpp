/*
 * Loads, marks and saves a project's mailboxes through one column table that serves both reading
 * and sending. Passwords are converted by that table's own read and send functions, so the objects
 * hold them plain. Removal takes two steps: ConfirmFirstDel settles the FirstDel marks, and a
 * later save deletes the mailboxes marked Del.
 */
#include "flow/projects/Emails.h"

#include "flow/projects/Email.h"
#include "flow/projects/MailPassword.h"

namespace {

using Columns = RecordColumns<IEmail>;
using E = IEmail;

// The mailbox's result columns and the parameters of msp_IUEmail after its
// account's id and the project's id, in the procedure's order.
const Columns kEmailColumns{
    Columns::Integer("id", nullptr, nullptr, &E::put_Id),
    Columns::Integer("EmailId", nullptr, nullptr, &E::put_EmailId),
    Columns::Text("EmailAddress", "Email", &E::get_EmailA, &E::put_Email),
    Columns::Text("PopLogin", "PopLogin", &E::get_POPLoginA, &E::put_POPLogin),
    Columns::Field<Bstr>("PopPassword", "Pwd", &E::get_POPPwdA, &E::put_POPPwd, ReadPassword, SendPassword),
    Columns::Text("PopServer", "PopServer", &E::get_POPServerA, &E::put_POPServer),
    Columns::SmallInt("PopPort", "PopPort", &E::get_POPPort, &E::put_POPPort),
    Columns::Field<LONG>("ssl", "SSL", &E::get_Ssl, &E::put_Ssl, Columns::ReadBool, Columns::SendFlag),
    Columns::OutputShort("idret")};

}  // namespace

HRESULT CEmails::Init(LONG lParent) {
  return Load(
      "CEmails::Init()", "msp_SvProjectEmailList", [&](ParameterList& in) { in.Long("lProjectId", lParent); },
      [](const RowValues& row) {
        auto mailbox = NewObject<CEmail>();
        row.Into(kEmailColumns, *mailbox.Get());
        return mailbox;
      });
}

// Touches the objects only; no row is deleted until Update runs.
HRESULT CEmails::ConfirmFirstDel(LONG State) {
  return RunFlowMethod(kProgId, "CEmails::ConfirmFirstDel()", [&] {
    for (LONG i = 0; i < Size(); ++i) {
      auto mailbox = RecordAt<IEmail>(i);
      if (!mailbox) continue;
      // With State 1, a mailbox with FirstDel 1 ends with Del 1 and FirstDel 0. With State 0 its
      // Del is left as it was and FirstDel still becomes 0.
      if (State && PropertyOf(*mailbox.Get(), &IEmail::get_FirstDel)) Check(mailbox->put_Del(1));
      Check(mailbox->put_FirstDel(0));
    }
  });
}

void CEmails::SaveRecord(DbMethod& db, IEmail& mailbox, LONG project, ChangeSink& changes) {
  // Captured by value below, so the change holds its own reference to the mailbox and does not
  // depend on this call's locals.
  ComPtr<IEmail> held(&mailbox);
  LONG emailId = PropertyOf(mailbox, &IEmail::get_EmailId);
  if (PropertyOf(mailbox, &IRecordShape::get_Del)) {
    // Deletion goes by EmailId, not by Id.
    DeleteStored(db, fill_, "msp_DEmail", "EmailId", emailId);
    changes.Apply([held] {
      Check(held->put_New(0));
      Check(held->put_Edit(0));
    });
    return;
  }
  auto in = db.NewInput();
  // The two ids must come before the table's fields, as the procedure expects; EmailId is 0 for a
  // mailbox not yet stored.
  ParameterList(fill_, in.Get()).Long("EmailId", emailId).Long("lParent", project).Fields(kEmailColumns, mailbox);
  LONG saved = SaveReturningId(db, fill_, in.Get(), "msp_IUEmail");
  // The mailbox's row and its account are one: the load gives the same id as "id" and "EmailId".
  changes.Apply([held, saved] {
    Check(held->put_EmailId(saved));
    MarkSaved(*held.Get(), saved);
  });
}
