/*
 * Binds the industry table's general calls to one collection class that this object creates and
 * owns. Create has to succeed before Init, Store or Collection are used, because Typed throws
 * E_POINTER while collection_ is empty. Records and synonyms are created apart from the
 * collection, and a failed creation gives an empty pointer.
 */
#pragma once
// CTypedIndustryTable: a CIndustryTable over one collection class, given by
// its interfaces, classes, the record's synonyms getter and the call that
// stores one record.

#include "com/Com.h"
#include "com/ComError.h"
#include "manager/controls/RecordValue.h"
#include "manager/lookup/IndustryTable.h"

template <class List, class Record, class Synonym>
class CTypedIndustryTable : public CIndustryTable {
 public:
  using SynonymsGetter = HRESULT (Record::*)(IDispatch**);
  using StoreCall = HRESULT (List::*)(LONG);

  struct Classes {
    CLSID collection;
    CLSID record;
    CLSID synonym;
  };

  CTypedIndustryTable(const IndustryTableInfo& info, const Classes& classes, SynonymsGetter synonyms, StoreCall store)
      : CIndustryTable(info), classes_(classes), synonyms_(synonyms), store_(store) {}

  bool Create() override { return SUCCEEDED(CreateInstance(classes_.collection, &collection_)) && collection_; }
  bool HasCollection() const override { return static_cast<bool>(collection_); }
  ICollectionShape& Collection() override { return Typed(); }
  void Init(LONG industry) override { ThrowIfFailed(Typed().Init(industry)); }
  // The storing method differs between collection classes, so it is called through the member
  // pointer given to the constructor.
  void Store(LONG position) override { ThrowIfFailed((Typed().*store_)(position)); }

  ComPtr<IRecordShape> CreateRecord(LONG industry) override {
    ComPtr<Record> record;
    if (FAILED(CreateInstance(classes_.record, &record)) || !record) return {};
    // Once the record exists, a failed setter throws; only the failed creation above returns an
    // empty pointer.
    ThrowIfFailed(record->put_IndustryId(industry));
    // Compiled in only for record types that have put_GroupId; for the others the line vanishes,
    // so one template serves both kinds.
    if constexpr (requires { record->put_GroupId(0); }) ThrowIfFailed(record->put_GroupId(0));
    return ComPtr<IRecordShape>(record);
  }

  ComPtr<IRecordShape> CreateSynonym() override {
    ComPtr<Synonym> synonym;
    if (FAILED(CreateInstance(classes_.synonym, &synonym)) || !synonym) return {};
    return ComPtr<IRecordShape>(synonym);
  }

  ComPtr<ICollectionShape> SynonymsOf(IRecordShape& record) override {
    ComPtr<Record> typed = QueryTo<Record>(&record);
    if (!typed) ThrowIfFailed(E_NOINTERFACE);
    return ChildObjectOf<ICollectionShape>(*typed.Get(), synonyms_);
  }

 private:
  List& Typed() {
    if (!collection_) ThrowIfFailed(E_POINTER);
    return *collection_.Get();
  }

  Classes classes_;
  SynonymsGetter synonyms_;
  StoreCall store_;
  ComPtr<List> collection_;
};
