/*
 * Fills a list of candidate statuses from the database, either the plain list or a report with
 * counts, and saves or deletes one entry at a time. Both loads clear the list before they query,
 * so the old entries are gone even when the query fails. Saving works by position on an entry that
 * is already in the list and acts on its flags.
 */
#include "flow/CandidateStatuss.h"

#include "flow/CandidateStatus.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

namespace {
constexpr const char* kSourceFile = "CandidateStatuss";
}

HRESULT CCandidateStatuss::Init() {
  Clear();
  return RunFlowMethod(kProgId, "CCandidateStatuss::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    db.Rows("msp_CandidateStatus_S").ForEach([&](ado::IRecordset* row, LONG position) {
      auto status = MakeComObject<CCandidateStatus>();
      LONG id = 0;
      Bstr name;
      type_.GetValLong("CandidateStatusID", row, &id);
      type_.GetValField("StatusName", row, &name);
      status->put_Id(id);
      status->put_Name(name);
      status->put_Item(position);
      Add(status.Get());
    });
  });
}

HRESULT CCandidateStatuss::UpdateItem(LONG i) {
  return RunFlowMethod(kProgId, "CCandidateStatuss::UpdateItem()", [&] {
    auto status = RecordAt<ICandidateStatus>(i);
    if (!status) throw TextError(MessageText(Msg::ParameterOutOfRange, "i", "CCandidateStatuss::UpdateItem()"));
    RecordFlags flags = RecordFlags::Of(*status.Get());
    // An entry without flags ends here with success, before any database work.
    if (!flags.Flagged()) return;
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    // Any negative id goes as -1, others unchanged: -7 is sent as -1, 12 as 12.
    fill_.AddLongValue(in.Get(), flags.id < 0 ? -1 : flags.id, "id", CFillBase::kInput);
    if (flags.del) {
      // Only the stored row is deleted here; the entry stays in the list.
      db.Run("msp_CandidateStatus_D", in.Get());
      return;
    }
    fill_.AddBSTRValue(in.Get(), PropertyOf(*status.Get(), &ICandidateStatus::get_NameA), "Name", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_CandidateStatus_IU", in.Get(), out.Get());
    LONG saved = fill_.GetOutLong(out.Get());
    // Only a positive answer replaces the id. The flags are cleared last, so an entry whose save
    // threw keeps them for another try.
    if (saved > 0) Check(status->put_Id(saved));
    Check(status->put_New(0));
    Check(status->put_Edit(0));
  });
}

HRESULT CCandidateStatuss::ReportStatus(LONG lUserId, DATE dFrom, DATE dTo, LONG bAny) {
  Clear();
  return RunFlowMethod(kProgId, "CCandidateStatuss::ReportStatus()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "lUserID", CFillBase::kInput);
    fill_.AddDATEValue(in.Get(), dFrom, "dFrom", CFillBase::kInput);
    fill_.AddDATEValue(in.Get(), dTo, "dTo", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), static_cast<SHORT>(bAny), "bAny", CFillBase::kInput);
    db.Rows("msp_CandidateStatusReport_S", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto status = MakeComObject<CCandidateStatus>();
      LONG count = 0;
      Bstr name;
      type_.GetValLong("Cnt", row, &count);
      type_.GetValField("StatusName", row, &name);
      // The report reads no id column, so these entries keep the id a new record starts with.
      status->put_NumberCount(count);
      status->put_Name(name);
      status->put_Item(position);
      Add(status.Get());
    });
  });
}
