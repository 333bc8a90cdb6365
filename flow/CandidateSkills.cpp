#include "flow/CandidateSkills.h"

namespace {
constexpr const char* kSourceFile = "CandidateSkills";

using Columns = RecordColumns<ICandidateSkill>;
using S = ICandidateSkill;

const CandidateChildNames kNames{
    .progId = CCandidateSkills::kProgId,
    .sourceFile = kSourceFile,
    .initMethod = "CCandidateSkills::Init()",
    .updateMethod = "CCandidateSkills::Update()",
    .recordIid = "IID_ICandidateSkill",
    .selectProcedure = "msp_SCandidateSkills",
    .saveProcedure = "msp_IUCandidateSkills",
    .deleteProcedure = "msp_DCandidateSkills",
    .candidateParameter = "CandidateId",
    .candidateRequired = false,
};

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

CCandidateSkills::CCandidateSkills() : CandidateChildList(kNames, kSkillColumns, &CandidateBatch::skills) {}

HRESULT CCandidateSkills::UpdateItem(LONG lCandidate, LONG lItem) {
  return RunFlowMethod(kProgId, "CCandidateSkills::UpdateItem()", [&] {
    auto skill = RecordAt<ICandidateSkill>(lItem);
    if (!skill) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", "CCandidateSkills::UpdateItem()"));
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    Save(db, *skill.Get(), lCandidate, changes);
  });
}
