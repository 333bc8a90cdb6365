/*
 * Loads projects from result rows and saves each one together with its client, its row and its
 * child lists. SaveAll, SaveAt and UpdateItemWithClient all end in SaveRecord, which runs the
 * steps on one connection: client first, then the project row, then the children, because each
 * step needs the id from the one before. Changes to the objects wait in a ChangeSink until the
 * commit; only the project's ClientId is set earlier and put back on failure.
 */
#include "flow/projects/Projects.h"

#include "flow/projects/Clients.h"
#include "flow/projects/MailPassword.h"
#include "flow/projects/Project.h"
#include "flow/projects/ProjectChildSave.h"

namespace {

using Columns = RecordColumns<IProject>;
using P = IProject;

// The project's result columns and the parameters of msp_IUProject after its
// id, in the procedure's order.
const Columns kProjectColumns{
    Columns::Field<LONG>("id", nullptr, nullptr, &P::put_Id, Columns::ReadInt<LONG>, Columns::SendLong),
    Columns::Text("Name", "Name", &P::get_NameA, &P::put_Name),
    Columns::Date("date", "Start", &P::get_Start, &P::put_Start),
    Columns::SmallInt("status", "Status", &P::get_Status, &P::put_Status),
    Columns::Field<LONG>("OwnerId", "lOwnerId", &P::get_OwnerId, &P::put_OwnerId, Columns::ReadInt<LONG>,
                         Columns::SendLong),
    Columns::Text("SMTPServer", "SmtpServer", &P::get_SMTPServerA, &P::put_SMTPServer),
    Columns::Text("SMTPLogin", "SmtpLogin", &P::get_SMTPLoginA, &P::put_SMTPLogin),
    Columns::Field<Bstr>("SMTPPassword", "SmtpPwd", &P::get_SMTPPwdA, &P::put_SMTPPwd, ReadPassword, SendPassword),
    Columns::SmallInt("SMTPport", "SmtpPort", &P::get_SMTPPort, &P::put_SMTPPort),
    Columns::Integer("ClientId", "ClientId", &P::get_ClientId, &P::put_ClientId),
    Columns::Field<Bstr>("PostText", "PostText", &P::get_PostTextA, &P::put_PostText, Columns::ReadText,
                         Columns::SendChunk),
    Columns::Field<Bstr>("SiteList", "SiteList", &P::get_SiteListA, &P::put_SiteList, Columns::ReadText,
                         Columns::SendChunk),
    Columns::Text("ClientName", nullptr, nullptr, &P::put_ClientName),
    Columns::Text("ManagerName", nullptr, nullptr, &P::put_ManagerName),
    Columns::Integer("RowVersion", "RowVersion", &P::get_RowVersion, &P::put_RowVersion),
    Columns::OutputShort("idret"),
    Columns::OutputLong("RowVersion")};

ComPtr<ComObject<CProject>> ProjectFrom(const RowValues& row) {
  auto project = NewObject<CProject>();
  row.Into(kProjectColumns, *project.Get());
  return project;
}

// A child list of the project, loaded first if no caller has touched it yet.
ComPtr<IProjectChildSave> ChildOf(IProject& project, HRESULT (IProject::*getter)(IDispatch**)) {
  ComPtr<IDispatch> child;
  // A getter that succeeds but gives no object counts as a failure too. The project's own error
  // text is preferred, since it tells why the load failed.
  if (FAILED((project.*getter)(child.GetAddressOf())) || !child) {
    std::string description = GetComErrorDescription(&project, IProject::iid);
    throw TextError(description.empty() ? MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch") : description);
  }
  ComPtr<IProjectChildSave> saver = QueryTo<IProjectChildSave>(child.Get());
  if (!saver) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch"));
  return saver;
}

// ChanchedChild has to be cleared as well, because NeedsSave tests it and would otherwise save the
// project again.
void MarkClean(IProject& project) {
  Check(project.put_New(0));
  Check(project.put_Edit(0));
  Check(project.put_Del(0));
  Check(project.put_ChanchedChild(0));
}

}  // namespace

HRESULT CProjects::Init(LONG lOwner, SHORT shLevel, SHORT shStatus) {
  return Load(
      "CProjects::Init()", "msp_SProjectManager",
      [&](ParameterList& in) { in.Long("lOwnerId", lOwner).Short("Level", shLevel).Short("Status", shStatus); },
      ProjectFrom);
}

// Load empties the collection first, so unsaved projects in it are dropped; a result without rows
// leaves it empty and is no error.
HRESULT CProjects::InitId(LONG lId) {
  return Load(
      "CProjects::InitId(long lId)", "msp_SProjectManagerId", [&](ParameterList& in) { in.Long("Id", lId); },
      ProjectFrom);
}

// Hides the base version, which looks only at the record's own flags. SaveAll and SaveAt reach
// this one through Self().
bool CProjects::NeedsSave(IProject& project) {
  RecordFlags flags = RecordFlags::Of(project);
  return flags.Flagged() || flags.changedChild;
}

// The id is listed by hand because its column has no parameter name in the table. The table ends
// with the outputs idret and RowVersion, which come back in the SavedRow.
SavedRow CProjects::SaveProjectRow(DbMethod& db, IProject& project, LONG id) {
  auto in = db.NewInput();
  ParameterList(fill_, in.Get()).Long("id", id).Fields(kProjectColumns, project);
  return SaveVersionedRow(db, fill_, in.Get(), "msp_IUProject");
}

HRESULT CProjects::UpdateItemWithClient(LONG i, IDispatch* client) {
  constexpr const char* kMethod = "CProjects::UpdateItemWithClient()";
  return RunFlowMethod(kProgId, kMethod, [&] {
    auto project = RecordOrRaise(i, kMethod);
    ComPtr<IClient> owner;
    if (client) {
      owner = QueryTo<IClient>(client);
      if (!owner) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IClient"));
    }
    // A given client forces the save even for an unflagged project, since its id must reach the
    // project's row. A null client makes this work like UpdateItem.
    if (!owner && !NeedsSave(*project.Get())) return;
    DbMethod db(kSourceFile, __LINE__);
    SaveRecord(db, *project.Get(), owner.Get());
  });
}

LONG CProjects::SaveClient(DbMethod& db, IClient& client, ChangeSink& changes) {
  RecordFlags flags = RecordFlags::Of(client);
  // An unchanged client with a stored id is not written again. With id 0 or below it is sent even
  // without flags, as the project needs a real id to refer to.
  if (!flags.isNew && !flags.edit && flags.id > 0) return flags.id;
  auto in = db.NewInput();
  ParameterList parameters(fill_, in.Get());
  parameters.Long("id", flags.id < 0 ? -1 : flags.id);
  CClients::AddFields(parameters, client);
  parameters.OutShort("idret");
  LONG saved = SaveReturningId(db, fill_, in.Get(), "msp_IUClient");
  // The counted pointer keeps the client alive until the postponed change runs.
  ComPtr<IClient> held(&client);
  changes.Apply([held, saved] { MarkSaved(*held.Get(), saved); });
  return saved;
}

void CProjects::SaveRecord(DbMethod& db, IProject& project, IClient* client) {
  RecordFlags flags = RecordFlags::Of(project);
  ComPtr<IProject> held(&project);
  if (flags.del) {
    // The database deletes the project's mailboxes and links with it.
    DeleteStored(db, fill_, "msp_DProject", "id", flags.id);
    // The delete runs outside the transaction below, so the flags are cleared at once and not
    // through a ChangeSink.
    MarkClean(project);
    return;
  }
  // The children are fetched (and loaded, the first time) before the transaction begins.
  auto links = ChildOf(project, &IProject::get_SecLinks);
  // For a project with id 0 the getters skip the load, so this gives a list holding only what
  // callers added.
  auto mailboxes = ChildOf(project, &IProject::get_Emails);
  auto industries = ChildOf(project, &IProject::get_IndustryLinks);

  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  // The client's id goes into the project's row; should the transaction
  // fail, the project gets back the id it had.
  const LONG keptClientId = PropertyOf(project, &IProject::get_ClientId);
  try {
    db.BeginTransaction();
    LONG projectId = flags.id;
    // A project never stored is inserted even when only its children changed.
    if (client || flags.isNew || flags.edit || projectId <= 0) {
      // ClientId must be set before SaveProjectRow, which reads it from the project through the
      // column table.
      if (client) Check(project.put_ClientId(SaveClient(db, *client, changes)));
      const SavedRow saved = SaveProjectRow(db, project, projectId);
      // The children are saved under this id. A new project with id 0 that comes back as 41 has
      // its links stored under 41; with 0 left in place, SaveWith would raise an out-of-range
      // error.
      projectId = saved.id;
      changes.Apply([held, saved] {
        held->put_Id(saved.id);
        held->put_RowVersion(saved.rowVersion);
      });
    }
    links->SaveWith(db.Base(), projectId, changes);
    mailboxes->SaveWith(db.Base(), projectId, changes);
    industries->SaveWith(db.Base(), projectId, changes);
    changes.Apply([held] { MarkClean(*held.Get()); });
    db.Commit();
  } catch (...) {
    // The result is ignored so that the error that stopped the save is the one passed on.
    if (client) project.put_ClientId(keptClientId);
    throw;
  }
  // Outside the try block on purpose of order: once the commit is done the row holds the new
  // ClientId, so a failure here must not restore the old one.
  changes.Committed();
}
