#include "flow/CandidateSkills.h"

#include "flow/CandidateBatch.h"
#include "flow/CandidateSkill.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/RecordColumns.h"
#include "flow/RecordFlags.h"

namespace {
constexpr const char* kSourceFile = "CandidateSkills";

using Columns = RecordColumns<ICandidateSkill>;
using S = ICandidateSkill;

// The skill's result columns and the parameters of msp_IUCandidateSkills after
// its id and candidate's id, in the procedure's order. The years are sent as
// reals; the manual mark comes as a boolean and goes as a short.
const Columns kSkillColumns{
    Columns::Integer("id", nullptr, nullptr, &S::put_Id),
    Columns::Text("Skill", "Skill", &S::get_SkillA, &S::put_Skill),
    Columns::Real("Years", "Years", &S::get_Years, &S::put_Years),
    Columns::Field<SHORT>("Used", "Used", &S::get_Used, &S::put_Used, Columns::ReadInt<SHORT>, Columns::SendReal),
    Columns::Field<SHORT>("LastYear", "LastYear", &S::get_LastYear, &S::put_LastYear, Columns::ReadInt<SHORT>,
                          Columns::SendReal),
    Columns::Field<LONG>("Manual", "bManual", &S::get_Manual, &S::put_Manual, Columns::ReadBool, Columns::SendShort),
    Columns::OutputShort("idret")};

}  // namespace

HRESULT CCandidateSkills::Init(LONG lCandidate) {
  Clear();
  return RunFlowMethod(kProgId, "CCandidateSkills::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lCandidate, "lCandidate", CFillBase::kInput);
    db.Rows("msp_SCandidateSkills", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto skill = MakeComObject<CCandidateSkill>();
      kSkillColumns.Load(type_, row, *skill.Get());
      skill->put_Item(position);
      Add(skill.Get());
    });
  });
}

void CCandidateSkills::Save(DbMethod& db, ICandidateSkill& skill, LONG candidate, ChangeSink& changes) {
  RecordFlags flags = RecordFlags::Of(skill);
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
  if (flags.del) {
    db.Run("msp_DCandidateSkills", in.Get());
    return;
  }
  fill_.AddLongValue(in.Get(), candidate, "CandidateId", CFillBase::kInput);
  kSkillColumns.AddParameters(fill_, in.Get(), skill);
  auto out = db.NewOutput();
  db.Run("msp_IUCandidateSkills", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  ComPtr<ICandidateSkill> held(&skill);
  changes.Apply([held, saved, candidate] {
    Check(held->put_CandidateId(candidate));
    Check(held->put_Id(saved));
  });
}

void CCandidateSkills::ForEachFlagged(const std::function<void(ICandidateSkill&, const RecordFlags&)>& each) {
  for (LONG i = 0; i < Size(); ++i) {
    auto skill = RecordAt<ICandidateSkill>(i);
    if (!skill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ICandidateSkill"));
    const RecordFlags flags = RecordFlags::Of(*skill.Get());
    if (flags.Flagged()) each(*skill.Get(), flags);
  }
}

void CCandidateSkills::SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes) {
  ForEachFlagged([&](ICandidateSkill& skill, const RecordFlags&) { Save(db, skill, candidate, changes); });
}

void CCandidateSkills::AddTo(CandidateBatch& batch) {
  ForEachFlagged([&](ICandidateSkill& skill, const RecordFlags& flags) {
    if (flags.del) return batch.skills.AddDeleted(flags.id);
    auto in = DbMethod::NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
    kSkillColumns.AddParameters(fill_, in.Get(), skill);
    batch.skills.AddStored(*in.Get());
  });
}

void CCandidateSkills::Stored(const CandidateBatch& batch, LONG candidate, ChangeSink& changes) {
  std::size_t row = 0;
  ForEachFlagged([&](ICandidateSkill& skill, const RecordFlags& flags) {
    const LONG saved = batch.skills.IdAt(row++);
    if (flags.del) return;
    ComPtr<ICandidateSkill> held(&skill);
    changes.Apply([held, saved, candidate] {
      Check(held->put_CandidateId(candidate));
      Check(held->put_Id(saved));
    });
  });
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
