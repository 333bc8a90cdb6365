/*
 * Turns each row of a user's export settings into a CExportField, and writes edited fields back
 * with one procedure call per field. The order of the rows gives each field its Item, while Order
 * comes from its own column.
 */
#include "flow/search/ExportFields.h"

#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"
#include "flow/search/ExportField.h"

namespace {
constexpr const char* kSourceFile = "ExportFields";
}

HRESULT CExportFields::GetByUser(LONG lUserId) {
  // Emptied before the database is asked, so a failed load cannot leave the previous user's fields
  // in the list.
  Clear();
  return RunFlowMethod(kProgId, "CExportFields::GetByUser()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "lUserID", CFillBase::kInput);
    db.Rows("msp_ExportSpr_S", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      // Declared inside the callback, so no value carries over from the row before.
      LONG id = 0, include = 0;
      SHORT order = 0;
      Bstr name;
      type_.GetValLong("ExportID", row, &id);
      type_.GetValField("FieldName", row, &name);
      type_.GetValInt("OrderTab", row, &order);
      type_.GetValBOOL("Include", row, &include);
      auto field = MakeComObject<CExportField>();
      field->put_Id(id);
      field->put_Name(name);
      field->put_Order(order);
      field->put_Item(position);
      field->put_Include(include);
      Add(field.Get());
    });
  });
}

HRESULT CExportFields::Update(LONG lUserId) {
  return RunFlowMethod(kProgId, "CExportFields::Update()", [&] {
    // An empty list ends here, before a database object is made.
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    for (LONG i = 0; i < Size(); ++i) {
      auto field = RecordAt<IExportField>(i);
      if (!field) throw TextError(MessageText(Msg::FailedGetItem, i, kSourceFile, __LINE__));
      if (!PropertyOf(*field.Get(), &IExportField::get_Edit)) continue;
      // Each field gets a new parameter list, so its values do not mix with those of the field
      // before.
      auto in = db.NewInput();
      fill_.AddLongValue(in.Get(), lUserId, "lUserID", CFillBase::kInput);
      fill_.AddLongValue(in.Get(), PropertyOf(*field.Get(), &IExportField::get_Id), "lExportID", CFillBase::kInput);
      fill_.AddShortValue(in.Get(), PropertyOf(*field.Get(), &IExportField::get_Order), "shOrder", CFillBase::kInput);
      fill_.AddShortValue(in.Get(), static_cast<SHORT>(PropertyOf(*field.Get(), &IExportField::get_Include)),
                          "bInclude", CFillBase::kInput);
      db.Run("msp_ExportSpr_IU", in.Get());
    }
  });
}
