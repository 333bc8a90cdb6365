#pragma once
// CLookupTable: one reference table as a lookup form edits it. The form of
// the record list and synonym list (CLookupForm) knows only this class; what
// differs from table to table (the shared collection, the record and synonym
// classes, the words, the change flag) is told here, so that a new table
// plugs in with one CSynonymLookupTable and its LookupTableInfo.

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "common/RecordShape.h"
#include "manager/lookup/LookupWords.h"

struct LookupTableInfo {
  const char* formName;         // names the operations in error reports: "CFormEdu"
  const char* sourceUnit;       // named in the creation failure text: "FormEdu"
  const char* recordCreation;   // "CreateInstance(__uuidof(EducationObj))"
  const char* synonymCreation;  // "CreateInstance(__uuidof(EduSynonymObj))"
  LookupWords words;
  int pageCommand;        // the Pages menu command of the form: who may not use it may not use the form
  void (*markChanged)();  // raises the table's client-wide change flag; may be null
};

// A row of the record list: the record's position in the collection and its name.
struct LookupRow {
  LONG position;
  std::string name;
};

class CLookupTable {
 public:
  explicit CLookupTable(const LookupTableInfo& info) : info_(info) {}
  virtual ~CLookupTable() = default;

  const LookupTableInfo& Info() const { return info_; }
  const LookupWords& Words() const { return info_.words; }
  // "CFormEdu::OnAdd(0)" and the like.
  std::string OperationName(const char* operation) const { return std::string(info_.formName) + "::" + operation; }

  // Whether the shared collection was created (the client creates it at start-up).
  virtual bool HasCollection() const = 0;
  // The shared collection; throws ComError (E_POINTER) before it was created.
  virtual ICollectionShape& Collection() = 0;
  // Reloads the collection from the database.
  virtual void Init() = 0;
  // Stores the record at the position (and its flagged synonyms).
  virtual void UpdateItem(LONG position) = 0;
  // Stores every flagged record.
  virtual void Update() = 0;
  // New objects; null when the class cannot be created (reported by the caller).
  virtual ComPtr<IRecordShape> CreateRecord() = 0;
  virtual ComPtr<IRecordShape> CreateSynonym() = 0;
  // The record's synonym list.
  virtual ComPtr<ICollectionShape> SynonymsOf(IRecordShape& record) = 0;
  // Fills what a new record needs beyond its name (education levels: the level).
  virtual void PrepareNewRecord(IRecordShape& /*record*/) {}

  // Puts the loaded records in the order the list shows them; the
  // collection's own order unless the table says otherwise.
  virtual void OrderRows(std::vector<LookupRow>& /*rows*/) {}

  void MarkChanged() const {
    if (info_.markChanged) info_.markChanged();
  }

 private:
  LookupTableInfo info_;
};
