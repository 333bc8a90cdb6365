/*
 * Loads the education lines; the LevelId column becomes Level, beside the columns that LoadLines
 * reads.
 */
#include "flow/lookup/ServerEducations.h"

#include "flow/lookup/ServerEducation.h"

HRESULT CServerEducations::Init() {
  return LoadLines<CServerEducation>(
      "CServerEducations::Init()", "msp_SLineEducation",
      [&](ado::IRecordset* row, CServerEducation& line) { line.put_Level(LongColumn("LevelId", row)); });
}
