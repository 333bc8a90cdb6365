#pragma once
// CProjects (ProjectsObj): the projects a user may see, or one project by its
// id; each project saved with its child lists in one transaction.

#include "flow/ChildSave.h"
#include "flow/ProjectInterfaces.h"
#include "flow/projects/ProjectCollection.h"

class CProjects : public ProjectCollection<CProjects, IProjects, IProject, IProjectClientStore> {
 public:
  static constexpr const char* kProgId = "NLFlow.Projects.1";
  static constexpr const char* kSourceFile = "Projects";

  HRESULT Init(LONG lOwner, SHORT shLevel, SHORT shStatus) override;
  HRESULT Update() override { return SaveAll("CProjects::Update()"); }
  HRESULT InitId(LONG lId) override;
  HRESULT UpdateItem(LONG i) override { return SaveAt(i, "CProjects::UpdateItem()"); }
  HRESULT UpdateItemWithClient(LONG i, IDispatch* client) override;

 private:
  friend ProjectCollection<CProjects, IProjects, IProject, IProjectClientStore>;
  // New, Edit, Del or ChanchedChild set.
  static bool NeedsSave(IProject& project);
  // A deleted project is deleted with its children. Otherwise the project (when
  // new, changed or never stored) and its three child lists are saved in one
  // transaction; the objects change only once it committed. Either way the
  // project ends clean: New, Edit, Del and ChanchedChild 0.
  // With a client, that client (when new or changed) is saved first in the
  // same transaction and its id becomes the project's ClientId.
  void SaveRecord(DbMethod& db, IProject& project, IClient* client = nullptr);
  // Saves the client when flagged; its id, stored or kept.
  LONG SaveClient(DbMethod& db, IClient& client, ChangeSink& changes);
  SavedRow SaveProjectRow(DbMethod& db, IProject& project, LONG id);
};
