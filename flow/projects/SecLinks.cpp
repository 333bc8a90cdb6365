/*
 * Fills the list from either of two procedures that take the project's id and give the same
 * columns, so one row reader serves both. Saving hands the link's user id and the project to
 * SaveLink, with the two procedures and their parameter names.
 */
#include "flow/projects/SecLinks.h"

#include "flow/projects/SecLink.h"

HRESULT CSecLinks::LoadLinks(const char* method, const char* procedure, LONG project) {
  return Load(
      method, procedure, [&](ParameterList& in) { in.Long("lIdProject", project); },
      [](const RowValues& row) {
        auto link = NewObject<CSecLink>();
        // Id belongs to the link and UserId to the user; Found and SaveRecord go by UserId.
        link->put_Id(row.Int("id"));
        link->put_UserId(row.Int("UserId"));
        link->put_Name(row.Text("FirstName"));
        link->put_LastName(row.Text("LastName"));
        link->put_MiddleName(row.Text("MiddleName"));
        link->put_Login(row.Text("Login"));
        return link;
      });
}

HRESULT CSecLinks::Init(LONG lIdProject) { return LoadLinks("CSecLinks::Init()", "msp_SvSecurityLink", lIdProject); }

HRESULT CSecLinks::InitSpec(LONG lIdProject) {
  return LoadLinks("CSecLinks::InitSpec()", "msp_SUserProject", lIdProject);
}

void CSecLinks::SaveRecord(DbMethod& db, ISecLink& link, LONG project, ChangeSink& changes) {
  SaveLink(db, link, PropertyOf(link, &ISecLink::get_UserId), project,
           {"msp_IUSecLinks", "msp_DSecLinks", "lUserId", "lParent"}, changes);
}
