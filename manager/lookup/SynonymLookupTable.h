/*
 * Adapts the untyped calls of a lookup table to one concrete COM collection. Calls on the
 * collection go through Typed, which refuses a null pointer, and their failed results are thrown
 * by ThrowIfFailed. New records and synonyms come from Create, which reports failure by an empty
 * pointer instead.
 */
#pragma once
// CSynonymLookupTable: a CLookupTable over a shared collection of records
// with synonyms (education levels and subjects, countries, first names...):
// the typed calls of one table, given by its interfaces, classes and the
// record's synonyms getter.

#include "com/Com.h"
#include "com/ComError.h"
#include "manager/controls/RecordValue.h"
#include "manager/lookup/LookupTable.h"

template <class TableList, class Record, class Synonym>
class CSynonymLookupTable : public CLookupTable {
 public:
  using SynonymsGetter = HRESULT (Record::*)(IDispatch**);

  CSynonymLookupTable(const LookupTableInfo& info, ComPtr<TableList>& collection, const CLSID& recordClass,
                      const CLSID& synonymClass, SynonymsGetter synonyms)
      : CLookupTable(info),
        collection_(collection),
        recordClass_(recordClass),
        synonymClass_(synonymClass),
        synonyms_(synonyms) {}

  bool HasCollection() const override { return static_cast<bool>(collection_); }
  ICollectionShape& Collection() override { return Typed(); }
  void Init() override { ThrowIfFailed(Typed().Init()); }
  void UpdateItem(LONG position) override { ThrowIfFailed(Typed().UpdateItem(position)); }
  void Update() override { ThrowIfFailed(Typed().Update()); }

  ComPtr<IRecordShape> CreateRecord() override { return Create<Record>(recordClass_); }
  ComPtr<IRecordShape> CreateSynonym() override { return Create<Synonym>(synonymClass_); }

  ComPtr<ICollectionShape> SynonymsOf(IRecordShape& record) override {
    // The caller holds the record by its general interface, while synonyms_ points to a member of
    // Record, so the typed interface must be queried first.
    ComPtr<Record> typed = QueryTo<Record>(&record);
    if (!typed) ThrowIfFailed(E_NOINTERFACE);
    return ChildObjectOf<ICollectionShape>(*typed.Get(), synonyms_);
  }

 protected:
  TableList& Typed() {
    if (!collection_) ThrowIfFailed(E_POINTER);
    return *collection_.Get();
  }

 private:
  template <class T>
  static ComPtr<IRecordShape> Create(const CLSID& clsid) {
    ComPtr<T> object;
    // A class that cannot be created gives an empty pointer and no exception, so callers must test
    // the result.
    if (FAILED(CreateInstance(clsid, &object)) || !object) return {};
    return ComPtr<IRecordShape>(object);
  }

  // A reference to the caller's pointer, not a copy: the pointer must outlive this table, and a
  // collection put into it later is seen here at once.
  ComPtr<TableList>& collection_;
  CLSID recordClass_;
  CLSID synonymClass_;
  SynonymsGetter synonyms_;
};
