#include "flow/Employments.h"

#include "flow/DbMethod.h"
#include "flow/Employment.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

namespace {
constexpr const char* kSourceFile = "Employments";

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
      LONG id = 0, beginOffset = 0, endOffset = 0, manual = 0;
      DATE begin = 0, end = 0;
      Bstr skills, title, companies;
      type_.GetValLong("id", row, &id);
      type_.GetValDate("begin", row, &begin);
      type_.GetValDate("end", row, &end);
      type_.GetValField("Skills", row, &skills);
      type_.GetValField("Title", row, &title);
      type_.GetValField("Companies", row, &companies);
      type_.GetValLong("BeginOffset", row, &beginOffset);
      type_.GetValLong("EndOffset", row, &endOffset);
      type_.GetValLong("ManualEmp", row, &manual);
      period->put_Id(id);
      period->put_Begin(begin);
      period->put_End(end);
      period->put_Skills(skills);
      period->put_Title(title);
      period->put_Companies(companies);
      period->put_BeginOffset(beginOffset);
      period->put_EndOffset(endOffset);
      period->put_Manual(manual);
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
  DATE begin = 0, end = 0;
  Bstr skills, title, companies;
  LONG beginOffset = 0, endOffset = 0, manual = 0;
  period.get_Begin(&begin);
  period.get_End(&end);
  period.get_SkillsA(&skills);
  period.get_TitleA(&title);
  period.get_CompaniesA(&companies);
  period.get_BeginOffset(&beginOffset);
  period.get_EndOffset(&endOffset);
  period.get_Manual(&manual);
  fill_.AddLongValue(in.Get(), candidate, "CandidateID", CFillBase::kInput);
  fill_.AddDATEValue(in.Get(), begin, "Begin", CFillBase::kInput);
  fill_.AddDATEValue(in.Get(), end, "End", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), skills, "Skills", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), title, "Title", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), companies, "Companies", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), beginOffset, "BeginOffset", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), endOffset, "EndOffset", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), manual, "Manual", CFillBase::kInput);
  fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
  auto out = db.NewOutput();
  db.Run("msp_IUEmployments", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  ComPtr<IEmployment> held(&period);
  changes.Apply([held, saved, candidate] {
    held->put_CandidateId(candidate);
    held->put_Id(saved);
  });
}

void CEmployments::SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes) {
  for (LONG i = 0; i < Size(); ++i) {
    auto period = RecordAt<IEmployment>(i);
    if (!period) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IEmployment"));
    if (RecordFlags::Of(*period.Get()).Flagged()) Save(db, *period.Get(), candidate, changes);
  }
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
