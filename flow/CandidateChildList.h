#pragma once
// CandidateChildList: what a candidate's child lists (employment periods,
// skills) share. A list loads the rows of one candidate and saves its
// flagged records under a candidate's id: deleted ones by their id, the
// others inserted or changed, each then taking the candidate's id and the
// id it was stored under; the database changes only rows of that
// candidate. It is saved by itself (Update), on the candidate's connection
// (IChildSave), or as rows of the candidate's save in one call
// (IChildBatch). Each list names its procedures, its columns and its rows of
// the one call.

#include "common/CollectionBase.h"
#include "flow/CandidateBatch.h"
#include "flow/CandidateInterfaces.h"
#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordColumns.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"

struct CandidateChildNames {
  const char* progId;      // "NLFlow.Employments.1"
  const char* sourceFile;  // "Employments"
  const char* initMethod;  // "CEmployments::Init()"
  const char* updateMethod;
  const char* recordIid;  // named when a record lacks the record interface
  const char* selectProcedure;
  const char* saveProcedure;    // takes "Id", the candidate's id, then the columns
  const char* deleteProcedure;  // takes "Id" and the candidate's id
  const char* candidateParameter;
  // Update and SaveWith refuse a candidate's id below 1.
  bool candidateRequired;
};

template <class ListInterface, class RecordInterface, class RecordClass>
class CandidateChildList : public CollectionBase<ListInterface>,
                           public IChildSave,
                           public IChildBatch,
                           public SupportErrorInfoFor<ListInterface> {
 public:
  using Columns = RecordColumns<RecordInterface>;

  HRESULT Init(LONG lCandidate) override {
    this->Clear();
    return RunFlowMethod(names_.progId, names_.initMethod, [&] {
      DbMethod db(names_.sourceFile, __LINE__);
      auto in = db.NewInput();
      fill_.AddLongValue(in.Get(), lCandidate, "lCandidate", CFillBase::kInput);
      db.Rows(names_.selectProcedure, in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
        auto record = MakeComObject<RecordClass>();
        columns_.Load(type_, row, *record.Get());
        record->put_Item(position);
        this->Add(record.Get());
      });
    });
  }

  HRESULT Update(LONG lCandidate) override {
    return RunFlowMethod(names_.progId, names_.updateMethod, [&] {
      CheckCandidate(lCandidate);
      if (this->Size() == 0) return;
      DbMethod db(names_.sourceFile, __LINE__);
      ChangeSink changes(ChangeSink::Mode::Immediate);
      SaveAll(db, lCandidate, changes);
    });
  }

  void SaveWith(IBase* base, ChildOwner, LONG ownerId, ChangeSink& changes) override {
    CheckCandidate(ownerId);
    DbMethod db(base);
    SaveAll(db, ownerId, changes);
  }

  void AddTo(CandidateBatch& batch) override {
    ForEachFlagged([&](RecordInterface& record, const RecordFlags& flags) {
      if (flags.del) return (batch.*rows_).AddDeleted(flags.id);
      auto in = DbMethod::NewInput();
      fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
      columns_.AddParameters(fill_, in.Get(), record);
      (batch.*rows_).AddStored(*in.Get());
    });
  }

  void Stored(const CandidateBatch& batch, ChildOwner, LONG candidate, ChangeSink& changes) override {
    std::size_t row = 0;
    ForEachFlagged([&](RecordInterface& record, const RecordFlags& flags) {
      const LONG saved = (batch.*rows_).IdAt(row++);
      if (!flags.del) TakeIds(record, candidate, saved, changes);
    });
  }

 protected:
  // `columns`: the record's result columns and the save procedure's
  // parameters after its id and the candidate's id, in the procedure's
  // order. `rows`: the list's rows of the candidate's save in one call.
  CandidateChildList(const CandidateChildNames& names, const Columns& columns, ChildRows CandidateBatch::*rows)
      : names_(names), columns_(columns), rows_(rows) {}

  // Saves one record: deleted when Del is set, else inserted or changed; the
  // database touches only a row of `candidate`.
  void Save(DbMethod& db, RecordInterface& record, LONG candidate, ChangeSink& changes) {
    const RecordFlags flags = RecordFlags::Of(record);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "Id", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), candidate, names_.candidateParameter, CFillBase::kInput);
    if (flags.del) {
      db.Run(names_.deleteProcedure, in.Get());
      return;
    }
    columns_.AddParameters(fill_, in.Get(), record);
    auto out = db.NewOutput();
    db.Run(names_.saveProcedure, in.Get(), out.Get());
    TakeIds(record, candidate, fill_.GetOutLong(out.Get()), changes);
  }

 private:
  void CheckCandidate(LONG candidate) const {
    if (names_.candidateRequired && candidate <= 0)
      throw TextError(MessageText(Msg::ParameterOutOfRange, "lCandidate", names_.updateMethod));
  }

  // Calls `each` for every record a save sends, in order.
  template <class Each>
  void ForEachFlagged(const Each& each) {
    for (LONG i = 0; i < this->Size(); ++i) {
      auto record = this->template RecordAt<RecordInterface>(i);
      if (!record) throw TextError(MessageText(Msg::QueryInterfaceFailed, names_.recordIid));
      const RecordFlags flags = RecordFlags::Of(*record.Get());
      if (flags.Flagged()) each(*record.Get(), flags);
    }
  }

  void SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes) {
    ForEachFlagged([&](RecordInterface& record, const RecordFlags&) { Save(db, record, candidate, changes); });
  }

  // The record stored under `saved` for the candidate takes both ids.
  static void TakeIds(RecordInterface& record, LONG candidate, LONG saved, ChangeSink& changes) {
    ComPtr<RecordInterface> held(&record);
    changes.Apply([held, saved, candidate] {
      Check(held->put_CandidateId(candidate));
      Check(held->put_Id(saved));
    });
  }

  CandidateChildNames names_;
  const Columns& columns_;
  ChildRows CandidateBatch::*rows_;
  IType type_;
  CFillBase fill_;
};
