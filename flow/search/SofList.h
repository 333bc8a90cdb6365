#pragma once
// SofList: what a saved search's three lists share. A list loads the rows of
// one saved search and saves its flagged records under a saved search's id:
// deleted ones by their id, the others inserted or changed, the new id
// written back and New and Edit cleared, so a second save sends nothing new.
// Each list names its procedures and columns.

#include "common/CollectionBase.h"
#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"
#include "flow/SearchInterfaces.h"
#include "flow/Type.h"

struct SofListNames {
  const char* progId;      // "NLFlow.SofLocations.1"
  const char* sourceFile;  // "SofLocations"
  const char* initMethod;  // "CSofLocations::Init()"
  const char* updateMethod;
  const char* selectProcedure;
  const char* saveProcedure;
  const char* deleteProcedure;
};

template <class ListInterface, class RecordInterface>
class SofList : public CollectionBase<ListInterface>, public IChildSave, public SupportErrorInfoFor<ListInterface> {
 public:
  HRESULT Init(LONG parent) override {
    this->Clear();
    return RunFlowMethod(names_.progId, names_.initMethod, [&] {
      DbMethod db(names_.sourceFile, __LINE__);
      auto in = db.NewInput();
      fill_.AddLongValue(in.Get(), parent, "lParentId", CFillBase::kInput);
      db.Rows(names_.selectProcedure, in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
        ComPtr<RecordInterface> record = ReadRecord(row);
        record->put_Item(position);
        this->Add(record.Get());
      });
    });
  }

  HRESULT Update(LONG parent) override {
    HRESULT hr = RunFlowMethod(names_.progId, names_.updateMethod, [&] {
      if (this->Size() == 0) return;
      DbMethod db(names_.sourceFile, __LINE__);
      ChangeSink changes(ChangeSink::Mode::Immediate);
      SaveAll(db, parent, changes);
    });
    return hr;
  }

  void SaveWith(IBase* base, ChildOwner, LONG ownerId, ChangeSink& changes) override {
    if (this->Size() == 0) return;
    DbMethod db(base);
    SaveAll(db, ownerId, changes);
  }

 protected:
  explicit SofList(const SofListNames& names) : names_(names) {}

  // A new record of the list filled from the current row.
  virtual ComPtr<RecordInterface> ReadRecord(ado::IRecordset* row) = 0;
  // The parameters of the save procedure after "id" and "SofId", without "idret".
  virtual void AddFields(IDbases* in, RecordInterface& record) = 0;

  IType type_;
  CFillBase fill_;

 private:
  void SaveAll(DbMethod& db, LONG parent, ChangeSink& changes) {
    // A list is saved under a stored search only.
    if (parent <= 0) throw TextError(MessageText(Msg::ParameterOutOfRange, "lParent", names_.updateMethod));
    for (LONG i = 0; i < this->Size(); ++i) {
      ComPtr<RecordInterface> record = this->template RecordAt<RecordInterface>(i);
      if (!record) throw TextError(MessageText(Msg::FailedGetItem, i, names_.sourceFile, __LINE__));
      Save(db, *record.Get(), parent, changes);
    }
  }

  void Save(DbMethod& db, RecordInterface& record, LONG parent, ChangeSink& changes) {
    RecordFlags flags = RecordFlags::Of(record);
    if (!flags.Flagged()) return;
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "id", CFillBase::kInput);
    if (flags.del) {
      db.Run(names_.deleteProcedure, in.Get());
      return;
    }
    fill_.AddLongValue(in.Get(), parent, "SofId", CFillBase::kInput);
    AddFields(in.Get(), record);
    fill_.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run(names_.saveProcedure, in.Get(), out.Get());
    LONG saved = fill_.GetOutLong(out.Get());
    if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, names_.saveProcedure));
    ComPtr<RecordInterface> held(&record);
    changes.Apply([held, saved] { MarkSaved(*held.Get(), saved); });
  }

  SofListNames names_;
};
