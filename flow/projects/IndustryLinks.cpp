/*
 * Reads a project's industry links into records and saves each through the shared SaveLink.
 */
#include "flow/projects/IndustryLinks.h"

#include "flow/projects/IndustryLink.h"

HRESULT CIndustryLinks::Init(LONG lProject) {
  return Load(
      "CIndustryLinks::Init()", "msp_SvProjectIndustryLink", [&](ParameterList& in) { in.Long("lProject", lProject); },
      [](const RowValues& row) {
        auto link = NewObject<CIndustryLink>();
        link->put_Id(row.Int("id"));
        link->put_IndustryId(row.Int("IndustryId"));
        link->put_Name(row.Text("Name"));
        return link;
      });
}

void CIndustryLinks::SaveRecord(DbMethod& db, IIndustryLink& link, LONG project, ChangeSink& changes) {
  // The save procedure comes before the delete one here, unlike in the synonym lists' kProcedures;
  // the two parameter names follow in the order industry, project.
  SaveLink(db, link, PropertyOf(link, &IIndustryLink::get_IndustryId), project,
           {"msp_IUIndustryLinks", "msp_DIndustryLinks", "lIndustryId", "lProject"}, changes);
}
