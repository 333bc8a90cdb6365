#pragma once
// ProjectCollection<Derived, IList, IRecord, Extra...>: the collection classes of
// the project objects. It gives them the loads that replace the content by
// one record per result row, and the saves of flagged records: one at a
// position (UpdateItem) or all in order (Update), the first failure stopping
// the loop.
//
// Derived provides kProgId and kSourceFile, and
//   void SaveRecord(DbMethod& db, IRecord& record);
// it may hide NeedsSave (by default: New, Edit or Del set).

#include <source_location>

#include "common/CollectionBase.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"
#include "flow/projects/ParameterList.h"
#include "flow/projects/RowValues.h"
#include "flow/projects/SaveSteps.h"

template <class Derived, class ListInterface, class RecordInterface, class... Extra>
class ProjectCollection : public ComObjectRoot,
                          public CollectionBase<ListInterface>,
                          public Extra...,
                          public SupportErrorInfoFor<ListInterface> {
 public:
  using Interfaces = InterfaceList<ListInterface, Extra..., ISupportErrorInfo>;

 protected:
  static bool NeedsSave(RecordInterface& record) { return RecordFlags::Of(record).Flagged(); }

  // Adds one record per row: `make(RowValues&)` gives the record, whose Item
  // becomes the row's position.
  template <class MakeRecord>
  void AddRows(RowReader rows, MakeRecord make) {
    rows.ForEach([&](ado::IRecordset* row, LONG position) {
      RowValues values(type_, row);
      auto record = make(values);
      record->put_Item(position);
      this->Add(record.Get());
    });
  }

  // Empties the collection and loads the rows of `procedure`, run with the
  // parameters `addInputs(ParameterList&)` appends.
  template <class AddInputs, class MakeRecord>
  [[nodiscard]] HRESULT Load(const FlowMethodName& method, const char* procedure, AddInputs addInputs, MakeRecord make,
                             std::source_location where = std::source_location::current()) {
    this->Clear();
    return RunFlowMethod(Derived::kProgId, method, [&] {
      DbMethod db(Derived::kSourceFile, static_cast<int>(where.line()));
      auto in = db.NewInput();
      ParameterList inputs(fill_, in.Get());
      addInputs(inputs);
      AddRows(db.Rows(procedure, in.Get()), make);
    });
  }

  // The same for a procedure that takes no parameters.
  template <class MakeRecord>
  [[nodiscard]] HRESULT LoadAll(const char* method, const char* procedure, MakeRecord make,
                                std::source_location where = std::source_location::current()) {
    this->Clear();
    return RunFlowMethod(Derived::kProgId, method, [&] {
      DbMethod db(Derived::kSourceFile, static_cast<int>(where.line()));
      AddRows(db.Rows(procedure), make);
    });
  }

  // The record at a position. Raises "Input parameter: i out of range in
  // function: <method>." outside the collection, and the query-interface text
  // for an entry that is not a record of this collection.
  ComPtr<RecordInterface> RecordOrRaise(LONG index, const char* method) {
    if (!this->IsPosition(index)) throw TextError(MessageText(Msg::ParameterOutOfRange, "i", method));
    auto record = this->template RecordAt<RecordInterface>(index);
    if (!record) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch"));
    return record;
  }

  // Saves the record at position `index` when it needs it.
  [[nodiscard]] HRESULT SaveAt(LONG index, const char* method,
                               std::source_location where = std::source_location::current()) {
    return RunFlowMethod(Derived::kProgId, method, [&] {
      auto record = RecordOrRaise(index, method);
      if (!Self().NeedsSave(*record.Get())) return;
      DbMethod db(Derived::kSourceFile, static_cast<int>(where.line()));
      Self().SaveRecord(db, *record.Get());
    });
  }

  // Saves every record that needs it, in order, on one connection.
  [[nodiscard]] HRESULT SaveAll(const char* method, std::source_location where = std::source_location::current()) {
    return RunFlowMethod(Derived::kProgId, method, [&] {
      if (this->Size() == 0) return;
      DbMethod db(Derived::kSourceFile, static_cast<int>(where.line()));
      for (LONG i = 0; i < this->Size(); ++i) {
        auto record = RecordOrRaise(i, method);
        if (Self().NeedsSave(*record.Get())) Self().SaveRecord(db, *record.Get());
      }
    });
  }

  // Saves a record by its id (a negative one sent as -1): one marked Del is
  // deleted through `remove` and keeps its flags; any other goes to `save`
  // with "id", the parameters `add(ParameterList&)` appends and the output
  // "idret", and `onSaved(id)` is called with the stored id.
  template <class AddParameters, class OnSaved>
  void SaveById(DbMethod& db, RecordInterface& record, const char* save, const char* remove, AddParameters add,
                OnSaved onSaved) {
    SaveOrDeleteById(db, record, remove, add, [&](ParameterList& parameters, IDbases* in) {
      parameters.OutShort("idret");
      onSaved(SaveReturningId(db, fill_, in, save));
    });
  }

  // The same for a record with a row version (RowVersion): the copy's
  // version follows the parameters, and the record takes the stored id and
  // version at once, with New and Edit 0.
  template <class AddParameters>
  void SaveVersionedById(DbMethod& db, RecordInterface& record, const char* save, const char* remove,
                         AddParameters add) {
    SaveOrDeleteById(db, record, remove, add, [&](ParameterList& parameters, IDbases* in) {
      parameters.Long("RowVersion", PropertyOf(record, &RecordInterface::get_RowVersion))
          .OutShort("idret")
          .OutLong("RowVersion");
      const SavedRow saved = SaveVersionedRow(db, fill_, in, save);
      MarkSaved(record, saved.id);
      Check(record.put_RowVersion(saved.rowVersion));
    });
  }

  // The same for a record that takes the stored id at once, with New and Edit 0.
  template <class AddParameters>
  void SaveById(DbMethod& db, RecordInterface& record, const char* save, const char* remove, AddParameters add) {
    SaveById(db, record, save, remove, add, [&](LONG saved) { MarkSaved(record, saved); });
  }

  IType type_;
  CFillBase fill_;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }

  // Deletes a record marked Del through `remove`; for any other, lists "id"
  // and what `add` appends, and hands the list to `run(parameters, in)`.
  template <class AddParameters, class RunSave>
  void SaveOrDeleteById(DbMethod& db, RecordInterface& record, const char* remove, AddParameters add, RunSave run) {
    RecordFlags flags = RecordFlags::Of(record);
    LONG id = flags.id < 0 ? -1 : flags.id;
    if (flags.del) {
      DeleteStored(db, fill_, remove, "id", id);
      return;
    }
    auto in = db.NewInput();
    ParameterList parameters(fill_, in.Get());
    parameters.Long("id", id);
    add(parameters);
    run(parameters, in.Get());
  }
};
