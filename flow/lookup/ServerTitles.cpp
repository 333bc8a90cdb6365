/*
 * Loads the job-title lines through LoadLines, adding the industry of each row.
 */
#include "flow/lookup/ServerTitles.h"

#include "flow/lookup/ServerTitle.h"

HRESULT CServerTitles::Init() {
  return LoadLines<CServerTitle>(
      "CServerTitles::Init()", "msp_SLineTitle",
      [&](ado::IRecordset* row, CServerTitle& line) { line.put_IndustryId(LongColumn("IndustryId", row)); });
}
