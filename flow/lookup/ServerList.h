#pragma once
// ServerList<Derived, I>: a read-only list that the resume parser loads:
// one record per row, main entries (SubId 0) and synonyms (SubId = the Id of
// their main entry) side by side, in the order of the rows.

#include "flow/lookup/FlowCollection.h"

template <class Derived, class Interface>
class ServerList : public FlowCollection<Derived, Interface> {
 protected:
  // Replaces the content with one Record per row of `procedure`: Item, Id
  // ("id"), SubId ("SubId") and Name ("Name"), and what `readOwn` reads.
  template <class Record>
  [[nodiscard]] HRESULT LoadLines(const char* method, const char* procedure,
                                  const std::function<void(ado::IRecordset*, Record&)>& readOwn = {}) {
    return this->LoadRows(method, procedure, {}, [&](ado::IRecordset* row, LONG position) {
      auto record = NewObject<Record>();
      record->put_Item(position);
      record->put_Id(this->LongColumn("id", row));
      record->put_SubId(this->LongColumn("SubId", row));
      if (readOwn) readOwn(row, *record.Get());
      record->put_Name(this->TextColumn("Name", row));
      this->Add(record.Get());
    });
  }
};
