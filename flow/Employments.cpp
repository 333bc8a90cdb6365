#include "flow/Employments.h"

#include "flow/CandidateBatch.h"
#include "flow/DbMethod.h"
#include "flow/Employment.h"
#include "flow/FlowMethod.h"
#include "flow/RecordColumns.h"
#include "flow/RecordFlags.h"

namespace {
constexpr const char* kSourceFile = "Employments";

using Columns = RecordColumns<IEmployment>;
using E = IEmployment;

// The period's result columns and the parameters of msp_IUEmployments after
// its id and candidate's id, in the procedure's order.
const Columns kEmploymentColumns{
    Columns::Integer("id", nullptr, nullptr, &E::put_Id),
    Columns::Date("begin", "Begin", &E::get_Begin, &E::put_Begin),
    Columns::Date("end", "End", &E::get_End, &E::put_End),
    Columns::Text("Skills", "Skills", &E::get_SkillsA, &E::put_Skills),
    Columns::Text("Title", "Title", &E::get_TitleA, &E::put_Title),
    Columns::Text("Companies", "Companies", &E::get_CompaniesA, &E::put_Companies),
    Columns::Integer("BeginOffset", "BeginOffset", &E::get_BeginOffset, &E::put_BeginOffset),
    Columns::Integer("EndOffset", "EndOffset", &E::get_EndOffset, &E::put_EndOffset),
    Columns::Integer("ManualEmp", "Manual", &E::get_Manual, &E::put_Manual),
    Columns::OutputShort("idret")};

void CheckCandidate(LONG candidate) {
  if (candidate <= 0) throw TextError(MessageText(Msg::ParameterOutOfRange, "lCandidate", "CEmployments::Update()"));
}
}  // namespace

HRESULT CEmployments::Init(LONG lCandidate) {
  Clear();
  return RunFlowMethod(kProgId, "CEmployments::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lCandidate, "lCandidate", CFillBase::kInput);
    db.Rows("msp_SEmployments", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto period = MakeComObject<CEmployment>();
      kEmploymentColumns.Load(type_, row, *period.Get());
      period->put_Item(position);
      Add(period.Get());
    });
  });
}

void CEmployments::Save(DbMethod& db, IEmployment& period, LONG candidate, ChangeSink& changes) {
  RecordFlags flags = RecordFlags::Of(period);
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
  if (flags.del) {
    db.Run("msp_DEmployments", in.Get());
    return;
  }
  fill_.AddLongValue(in.Get(), candidate, "CandidateID", CFillBase::kInput);
  kEmploymentColumns.AddParameters(fill_, in.Get(), period);
  auto out = db.NewOutput();
  db.Run("msp_IUEmployments", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  ComPtr<IEmployment> held(&period);
  changes.Apply([held, saved, candidate] {
    Check(held->put_CandidateId(candidate));
    Check(held->put_Id(saved));
  });
}

void CEmployments::ForEachFlagged(const std::function<void(IEmployment&, const RecordFlags&)>& each) {
  for (LONG i = 0; i < Size(); ++i) {
    auto period = RecordAt<IEmployment>(i);
    if (!period) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IEmployment"));
    const RecordFlags flags = RecordFlags::Of(*period.Get());
    if (flags.Flagged()) each(*period.Get(), flags);
  }
}

void CEmployments::SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes) {
  ForEachFlagged([&](IEmployment& period, const RecordFlags&) { Save(db, period, candidate, changes); });
}

void CEmployments::AddTo(CandidateBatch& batch) {
  ForEachFlagged([&](IEmployment& period, const RecordFlags& flags) {
    if (flags.del) return batch.employments.AddDeleted(flags.id);
    auto in = DbMethod::NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
    kEmploymentColumns.AddParameters(fill_, in.Get(), period);
    batch.employments.AddStored(*in.Get());
  });
}

void CEmployments::Stored(const CandidateBatch& batch, LONG candidate, ChangeSink& changes) {
  std::size_t row = 0;
  ForEachFlagged([&](IEmployment& period, const RecordFlags& flags) {
    const LONG saved = batch.employments.IdAt(row++);
    if (flags.del) return;
    ComPtr<IEmployment> held(&period);
    changes.Apply([held, saved, candidate] {
      Check(held->put_CandidateId(candidate));
      Check(held->put_Id(saved));
    });
  });
}

void CEmployments::SaveWith(IBase* base, ChildOwner, LONG ownerId, ChangeSink& changes) {
  CheckCandidate(ownerId);
  DbMethod db(base);
  SaveAll(db, ownerId, changes);
}

HRESULT CEmployments::Update(LONG lCandidate) {
  return RunFlowMethod(kProgId, "CEmployments::Update()", [&] {
    CheckCandidate(lCandidate);
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    SaveAll(db, lCandidate, changes);
  });
}
