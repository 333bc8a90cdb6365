#include "flow/projects/Projects.h"

#include "flow/projects/Project.h"
#include "flow/projects/ProjectChildSave.h"

namespace {

ComPtr<ComObject<CProject>> ProjectFrom(const RowValues& row) {
  auto project = NewObject<CProject>();
  project->put_Id(row.Int("id"));
  project->put_Name(row.Text("Name"));
  project->put_SiteList(row.Text("SiteList"));
  project->put_ClientName(row.Text("ClientName"));
  project->put_PostText(row.Text("PostText"));
  project->put_Status(row.Short("status"));
  project->put_OwnerId(row.Int("OwnerId"));
  project->put_ClientId(row.Long("ClientId"));
  project->put_Start(row.Date("date"));
  project->put_SMTPServer(row.Text("SMTPServer"));
  project->put_SMTPLogin(row.Text("SMTPLogin"));
  project->put_ManagerName(row.Text("ManagerName"));
  project->put_SMTPPwd(row.Password("SMTPPassword"));
  project->put_SMTPPort(row.Short("SMTPport"));
  return project;
}

// A child list of the project, loaded first if no caller has touched it yet.
ComPtr<IProjectChildSave> ChildOf(IProject& project, HRESULT (IProject::*getter)(IDispatch**)) {
  ComPtr<IDispatch> child;
  if (FAILED((project.*getter)(child.GetAddressOf())) || !child) {
    std::string description = GetComErrorDescription(&project, IProject::iid);
    throw TextError(description.empty() ? MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch") : description);
  }
  ComPtr<IProjectChildSave> saver = QueryTo<IProjectChildSave>(child.Get());
  if (!saver) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch"));
  return saver;
}

void MarkClean(IProject& project) {
  project.put_New(0);
  project.put_Edit(0);
  project.put_Del(0);
  project.put_ChanchedChild(0);
}

}  // namespace

HRESULT CProjects::Init(LONG lOwner, SHORT shLevel, SHORT shStatus) {
  return Load(
      "CProjects::Init()", "msp_SProjectManager",
      [&](ParameterList& in) { in.Long("lOwnerId", lOwner).Short("Level", shLevel).Short("Status", shStatus); },
      ProjectFrom);
}

HRESULT CProjects::InitId(LONG lId) {
  return Load(
      "CProjects::InitId(long lId)", "msp_SProjectManagerId", [&](ParameterList& in) { in.Long("Id", lId); },
      ProjectFrom);
}

bool CProjects::NeedsSave(IProject& project) {
  RecordFlags flags = RecordFlags::Of(project);
  return flags.Flagged() || flags.changedChild;
}

LONG CProjects::SaveProjectRow(DbMethod& db, IProject& project, LONG id) {
  auto in = db.NewInput();
  ParameterList(fill_, in.Get())
      .Long("id", id)
      .Text("Name", PropertyOf(project, &IRecordShape::get_NameA))
      .Date("Start", PropertyOf(project, &IProject::get_Start))
      .Short("Status", PropertyOf(project, &IProject::get_Status))
      .Long("lOwnerId", PropertyOf(project, &IProject::get_OwnerId))
      .Text("SmtpServer", PropertyOf(project, &IProject::get_SMTPServerA))
      .Text("SmtpLogin", PropertyOf(project, &IProject::get_SMTPLoginA))
      .Password("SmtpPwd", PropertyOf(project, &IProject::get_SMTPPwdA))
      .Short("SmtpPort", PropertyOf(project, &IProject::get_SMTPPort))
      .Long("ClientId", PropertyOf(project, &IProject::get_ClientId))
      .LongText("PostText", PropertyOf(project, &IProject::get_PostTextA))
      .LongText("SiteList", PropertyOf(project, &IProject::get_SiteListA))
      .OutShort("idret");
  return SaveReturningId(db, fill_, in.Get(), "msp_IUProject");
}

void CProjects::SaveRecord(DbMethod& db, IProject& project) {
  RecordFlags flags = RecordFlags::Of(project);
  ComPtr<IProject> held(&project);
  if (flags.del) {
    // The database deletes the project's mailboxes and links with it.
    DeleteStored(db, fill_, "msp_DProject", "id", flags.id);
    MarkClean(project);
    return;
  }
  // The children are fetched (and loaded, the first time) before the transaction begins.
  auto links = ChildOf(project, &IProject::get_SecLinks);
  auto mailboxes = ChildOf(project, &IProject::get_Emails);
  auto industries = ChildOf(project, &IProject::get_IndustryLinks);

  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  db.BeginTransaction();
  LONG projectId = flags.id;
  // A project never stored is inserted even when only its children changed.
  if (flags.isNew || flags.edit || projectId <= 0) {
    projectId = SaveProjectRow(db, project, projectId);
    changes.Apply([held, projectId] { held->put_Id(projectId); });
  }
  links->SaveWith(db.Base(), projectId, changes);
  mailboxes->SaveWith(db.Base(), projectId, changes);
  industries->SaveWith(db.Base(), projectId, changes);
  changes.Apply([held] { MarkClean(*held.Get()); });
  db.Commit();
  changes.Committed();
}
