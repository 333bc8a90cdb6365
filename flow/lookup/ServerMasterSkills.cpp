/*
 * Fills one list class with skill records from stored procedures, by a different route for each
 * caller. Init hands the work to LoadLines and adds the industry of each row. InitLine collapses
 * repeated rows into one record per skill, while InitGroup keeps one record per row.
 */
#include "flow/lookup/ServerMasterSkills.h"

#include "flow/lookup/ServerMasterSkill.h"

HRESULT CServerMasterSkills::Init() {
  return LoadLines<CServerMasterSkill>(
      "CServerMasterSkills::Init()", "msp_SLineSkill",
      [&](ado::IRecordset* row, CServerMasterSkill& line) { line.put_IndustryId(LongColumn("IndustryId", row)); });
}

HRESULT CServerMasterSkills::InitLine(LONG lProjectId, SHORT shRegim) {
  // The skills' list comes one row per synonym, each skill's rows together:
  // a skill is listed once.
  LONG listed = 0;
  // Compared only once a record has been added, so a first row with id 0 is still listed.
  LONG lastId = 0;
  return LoadRows(
      "CServerMasterSkills::InitLine()", shRegim == 0 ? "msp_SMasterSkill" : "msp_SMasterSkillGroup",
      [&](IDbases* in) { fill_.AddLongValue(in, lProjectId, "lIndustryId", CFillBase::kInput); },
      [&](ado::IRecordset* row, LONG) {
        const LONG id = LongColumn("id", row);
        // Only neighbouring rows are compared: ids 4, 4, 9 give two records with Items 0 and 1.
        if (listed > 0 && id == lastId) return;
        lastId = id;
        auto skill = NewObject<CServerMasterSkill>();
        skill->put_Id(id);
        skill->put_IndustryId(lProjectId);
        // Counts the records added, not the rows read, so skipped synonyms leave no gaps.
        skill->put_Item(listed++);
        skill->put_GroupId(LongColumn("GroupId", row));
        skill->put_Name(TextColumn("name", row));
        Add(skill.Get());
      });
}

HRESULT CServerMasterSkills::InitGroup(LONG lId) {
  return LoadRows(
      "CServerMasterSkills::InitGroup()", "msp_SLineGroupSkill",
      [&](IDbases* in) { fill_.AddLongValue(in, lId, "Id", CFillBase::kInput); },
      [&](ado::IRecordset* row, LONG position) {
        // GroupId is not set here and stays 0.
        auto skill = NewObject<CServerMasterSkill>();
        skill->put_Item(position);
        skill->put_Id(LongColumn("id", row));
        skill->put_IndustryId(LongColumn("IndustryId", row));
        skill->put_Name(TextColumn("Name", row));
        Add(skill.Get());
      });
}
