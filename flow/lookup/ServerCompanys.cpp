/*
 * Loads the company lines, adding each row's IndustryId to the columns that LoadLines reads.
 */
#include "flow/lookup/ServerCompanys.h"

#include "flow/lookup/ServerCompany.h"

HRESULT CServerCompanys::Init() {
  return LoadLines<CServerCompany>(
      "CServerCompanys::Init()", "msp_SLineCompany",
      [&](ado::IRecordset* row, CServerCompany& line) { line.put_IndustryId(LongColumn("IndustryId", row)); });
}
