#pragma once
// FlowCollection<Derived, I>: the base of the reference tables' collections.
// It gives the collection members of I, error information for I, a field
// reader and a parameter builder, and the frames of the database methods:
// a load that replaces the content, and saves of every record or of one.
//
// Derived names its ProgID (kProgId) and the source file its failure texts
// name (kSourceFile), and may hide RunSave to report its saves differently.

#include <functional>
#include <string>
#include <string_view>

#include "common/CollectionBase.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/LookupInterfaces.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"
#include "flow/lookup/LookupSave.h"

// The interface of a collection's records, as a failure text names it:
// "NLFlow.Companys.1" -> "IID_ICompany".
inline std::string RecordInterfaceName(std::string_view progId) {
  std::string_view name = progId.substr(progId.find('.') + 1);
  name = name.substr(0, name.rfind('.'));
  return "IID_I" + std::string(name.substr(0, name.size() - 1));
}

template <class Derived, class Interface>
class FlowCollection : public ComObjectRoot, public CollectionBase<Interface>, public SupportErrorInfoFor<Interface> {
 public:
  using Interfaces = InterfaceList<Interface, ISupportErrorInfo>;

  // Reports the failures of a save (Update, UpdateItem) as every method does.
  template <class Body>
  [[nodiscard]] HRESULT RunSave(const char* method, Body&& body) {
    return RunFlowMethod(Derived::kProgId, method, body);
  }

 protected:
  using Inputs = std::function<void(IDbases*)>;
  using RowRead = std::function<void(ado::IRecordset*, LONG)>;

  // Empties the collection, runs `procedure` with the inputs `addInputs`
  // appends (no input list when it is empty) and calls `read` for every row
  // with its position. Records read before a failure stay.
  [[nodiscard]] HRESULT LoadRows(const char* method, const char* procedure, const Inputs& addInputs,
                                 const RowRead& read) {
    this->Clear();
    return RunFlowMethod(Derived::kProgId, method, [&] {
      DbMethod db(Derived::kSourceFile, __LINE__);
      ComPtr<IDbases> in;
      if (addInputs) {
        in = db.NewInput();
        addInputs(in.Get());
      }
      db.Rows(procedure, in.Get()).ForEach(read);
    });
  }

  // Calls `save` for every record in order, on one engine object made only
  // when there is a record; a failure stops at the failing record.
  template <class Save>
  [[nodiscard]] HRESULT SaveAll(const char* method, Save save) {
    return Self().RunSave(method, [&] {
      if (this->Size() == 0) return;
      DbMethod db(Derived::kSourceFile, __LINE__);
      for (LONG i = 0; i < this->Size(); ++i) save(db, i);
    });
  }

  // Calls `save` for the record at `index`; a position outside the
  // collection fails with the method's catch-all text.
  template <class Save>
  [[nodiscard]] HRESULT SaveItem(const char* method, LONG index, Save save) {
    return Self().RunSave(method, [&] {
      if (!this->IsPosition(index)) RaiseUnexpected();
      DbMethod db(Derived::kSourceFile, __LINE__);
      save(db, index);
    });
  }

  // Saves every record with New, Edit or Del set of a child list under the
  // record `parent` (named `parentName` when it is not stored): `prepare`
  // sees each such record first, `addFields` appends its parameters after
  // its id. A record to insert or change needs a stored parent.
  template <class R>
  [[nodiscard]] HRESULT SaveChildren(const char* method, LONG parent, const char* parentName,
                                     const SaveProcedures& procedures,
                                     const std::function<void(IDbases*, R&)>& addFields,
                                     const std::function<void(R&)>& prepare = {}) {
    return SaveAll(method, [&](DbMethod& db, LONG i) {
      auto record = RecordOf<R>(i);
      RecordFlags flags = RecordFlags::Of(*record.Get());
      if (!flags.Flagged()) return;
      if (prepare) prepare(*record.Get());
      if (!flags.del) CheckParent(parent, parentName, method);
      SaveFlagged(db, fill_, *record.Get(), procedures, [&](IDbases* in) { addFields(in, *record.Get()); });
    });
  }

  // A long column of the current row.
  LONG LongColumn(const char* column, ado::IRecordset* row) {
    LONG value = 0;
    type_.GetValLong(column, row, &value);
    return value;
  }
  // A text column of the current row.
  Bstr TextColumn(const char* column, ado::IRecordset* row) {
    Bstr value;
    type_.GetValField(column, row, &value);
    return value;
  }

  // The record at `index` as R; raises when it is not one.
  template <class R>
  ComPtr<R> RecordOf(LONG index) const {
    auto record = this->template RecordAt<R>(index);
    if (!record) throw TextError(MessageText(Msg::QueryInterfaceFailed, RecordInterfaceName(Derived::kProgId)));
    return record;
  }

  Derived& Self() { return static_cast<Derived&>(*this); }

  // A method's name as failure texts give it: "CCompanys::Init()" for "Init()"
  // (the source file is the class's name without its "C").
  static std::string MethodName(const char* method) { return std::string("C") + Derived::kSourceFile + "::" + method; }

  IType type_;
  CFillBase fill_;
};
