#pragma once
// CIndustryTable: one of the tables kept by industry (companies, titles,
// master skills) as the companies form edits it: a collection of the form's
// own, loaded for one industry at a time, with the words and the change
// flag of its page. CTypedIndustryTable gives the typed calls.

#include <string>

#include "com/ComPtr.h"
#include "common/RecordShape.h"

struct IndustryTableInfo {
  int page;                     // the main window's page that shows the table
  int pageCommand;              // the Pages menu command of that page
  int kindWord;                 // string id: "Company", "Title", "Master Skill"
  const char* itemsHeading;     // "Companies for %s Industry"
  const char* collectionClass;  // "CompanysObj", named when it cannot be made
  const char* recordClass;      // "CompanyObj"
  const char* synonymClass;     // "CompanySynonymObj"
  void (*markChanged)();        // raises the table's client-wide change flag
};

class CIndustryTable {
 public:
  explicit CIndustryTable(const IndustryTableInfo& info) : info_(info) {}
  virtual ~CIndustryTable() = default;

  const IndustryTableInfo& Info() const { return info_; }
  void MarkChanged() const { info_.markChanged(); }

  // Makes the collection; false when its class cannot be created.
  virtual bool Create() = 0;
  virtual bool HasCollection() const = 0;
  // The collection; throws ComError (E_POINTER) when it was not made.
  virtual ICollectionShape& Collection() = 0;
  // Reloads the collection with the records of the industry.
  virtual void Init(LONG industry) = 0;
  // Stores the record at the position and its flagged synonyms.
  virtual void Store(LONG position) = 0;
  // A new record of the industry (a master skill in no group); null when
  // the class cannot be created.
  virtual ComPtr<IRecordShape> CreateRecord(LONG industry) = 0;
  virtual ComPtr<IRecordShape> CreateSynonym() = 0;
  virtual ComPtr<ICollectionShape> SynonymsOf(IRecordShape& record) = 0;

 private:
  IndustryTableInfo info_;
};
