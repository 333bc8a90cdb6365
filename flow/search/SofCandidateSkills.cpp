/*
 * Reads the skill rows of a saved search into records and hands each record's values to the save
 * procedure. SofList drives both ways: its Init calls ReadRecord for each row and numbers the
 * result, and its save calls AddFields after it has added the record's id and the search's id.
 */
#include "flow/search/SofCandidateSkills.h"

#include "flow/search/SofCandidateSkill.h"

CSofCandidateSkills::CSofCandidateSkills()
    : SofList({"NLFlow.SofCandidateSkills.1", "SofCandidateSkills", "CSofCandidateSkills::Init()",
               "CSofCandidateSkills::Update()", "msp_SSofCandidateSkill", "msp_IUSofCandidateSkill",
               "msp_DSOFCandidateSkill"}) {}

// Empties the list in memory and runs no delete procedure; an Update after it finds no records and
// returns without touching the database.
HRESULT CSofCandidateSkills::ClearAll() {
  Clear();
  return S_OK;
}

ComPtr<ISofCandidateSkill> CSofCandidateSkills::ReadRecord(ado::IRecordset* row) {
  auto skill = MakeComObject<CSofCandidateSkill>();
  LONG id = 0, group = 0, mustHave = 0, skillId = 0, groupId = 0;
  double lastYear = 0, years = 0;
  Bstr name;
  type_.GetValLong("id", row, &id);
  type_.GetValField("Name", row, &name);
  type_.GetValBOOL("Group", row, &group);
  type_.GetValBOOL("MustHave", row, &mustHave);
  type_.GetValLong("SkillId", row, &skillId);
  type_.GetValLong("GroupId", row, &groupId);
  type_.GetValDouble("LastYear", row, &lastYear);
  type_.GetValDouble("Years", row, &years);
  skill->put_Id(id);
  skill->put_Name(name);
  // The group flag is kept only on the skill that heads its group: skill 3 of group 3 keeps a 1,
  // skill 7 of group 3 gets 0.
  skill->put_Group(skillId == groupId ? group : 0);
  skill->put_MustHave(mustHave);
  skill->put_SkillId(skillId);
  skill->put_LastYear(lastYear);
  skill->put_Years(years);
  return ComPtr<ISofCandidateSkill>(skill);
}

// Years travel whole, fraction included (2.5 years stay 2.5); the last year
// is a whole number.
void CSofCandidateSkills::AddFields(IDbases* in, ISofCandidateSkill& record) {
  using S = ISofCandidateSkill;
  fill_.AddShortValue(in, static_cast<SHORT>(PropertyOf(record, &S::get_MustHave)), "MustHave", CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf(record, &S::get_Years), "Years", CFillBase::kInput);
  // The cast cuts a fraction off: 2009.7 is sent as 2009.
  fill_.AddShortValue(in, static_cast<SHORT>(PropertyOf(record, &S::get_LastYear)), "LastYear", CFillBase::kInput);
  fill_.AddShortValue(in, static_cast<SHORT>(PropertyOf(record, &S::get_Group)), "Group", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf(record, &S::get_SkillId), "SkillId", CFillBase::kInput);
}
