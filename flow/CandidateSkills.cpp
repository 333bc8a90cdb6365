#include "flow/CandidateSkills.h"

#include "flow/CandidateSkill.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

namespace {
constexpr const char* kSourceFile = "CandidateSkills";

}  // namespace

HRESULT CCandidateSkills::Init(LONG lCandidate) {
  Clear();
  return RunFlowMethod(kProgId, "CCandidateSkills::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lCandidate, "lCandidate", CFillBase::kInput);
    db.Rows("msp_SCandidateSkills", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto skill = MakeComObject<CCandidateSkill>();
      LONG id = 0, manual = 0;
      double years = 0;
      SHORT used = 0, lastYear = 0;
      Bstr name;
      type_.GetValLong("id", row, &id);
      type_.GetValDouble("Years", row, &years);
      type_.GetValInt("Used", row, &used);
      type_.GetValInt("LastYear", row, &lastYear);
      type_.GetValBOOL("Manual", row, &manual);
      type_.GetValField("Skill", row, &name);
      skill->put_Id(id);
      skill->put_Years(years);
      skill->put_Used(used);
      skill->put_LastYear(lastYear);
      skill->put_Manual(manual);
      skill->put_Skill(name);
      skill->put_Item(position);
      Add(skill.Get());
    });
  });
}

void CCandidateSkills::Save(DbMethod& db, ICandidateSkill& skill, LONG candidate, ChangeSink& changes) {
  LONG id = -1, del = 0, manual = 0;
  skill.get_Id(&id);
  skill.get_Del(&del);
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), id, "Id", CFillBase::kInput);
  if (del) {
    db.Run("msp_DCandidateSkills", in.Get());
    return;
  }
  Bstr name;
  double years = 0;
  SHORT used = 0, lastYear = 0;
  skill.get_SkillA(&name);
  skill.get_Years(&years);
  skill.get_Used(&used);
  skill.get_LastYear(&lastYear);
  skill.get_Manual(&manual);
  fill_.AddLongValue(in.Get(), candidate, "CandidateId", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), name, "Skill", CFillBase::kInput);
  fill_.AddDblValue(in.Get(), years, "Years", CFillBase::kInput);
  fill_.AddDblValue(in.Get(), used, "Used", CFillBase::kInput);
  fill_.AddDblValue(in.Get(), lastYear, "LastYear", CFillBase::kInput);
  fill_.AddShortValue(in.Get(), static_cast<SHORT>(manual), "bManual", CFillBase::kInput);
  fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
  auto out = db.NewOutput();
  db.Run("msp_IUCandidateSkills", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  ComPtr<ICandidateSkill> held(&skill);
  changes.Apply([held, saved, candidate] {
    held->put_CandidateId(candidate);
    held->put_Id(saved);
  });
}

void CCandidateSkills::SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes) {
  for (LONG i = 0; i < Size(); ++i) {
    auto skill = RecordAt<ICandidateSkill>(i);
    if (!skill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ICandidateSkill"));
    if (RecordFlags::Of(*skill.Get()).Flagged()) Save(db, *skill.Get(), candidate, changes);
  }
}

void CCandidateSkills::SaveWith(IBase* base, ChildOwner, LONG ownerId, ChangeSink& changes) {
  DbMethod db(base);
  SaveAll(db, ownerId, changes);
}

HRESULT CCandidateSkills::Update(LONG lCandidate) {
  return RunFlowMethod(kProgId, "CCandidateSkills::Update()", [&] {
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    SaveAll(db, lCandidate, changes);
  });
}

HRESULT CCandidateSkills::UpdateItem(LONG lCandidate, LONG lItem) {
  return RunFlowMethod(kProgId, "CCandidateSkills::UpdateItem()", [&] {
    auto skill = RecordAt<ICandidateSkill>(lItem);
    if (!skill) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", "CCandidateSkills::UpdateItem()"));
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    Save(db, *skill.Get(), lCandidate, changes);
  });
}
