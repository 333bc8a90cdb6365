#pragma once
// SynonymCollection<Derived, I, R>: the synonym list (interface I, records R)
// of one entry of a reference table. It is filled by its table's load or by
// the caller, and saves its flagged synonyms under the entry's id.
//
// Derived names, besides what FlowCollection asks for, kUpdateMethod (the
// name its failure texts give Update) and kProcedures (the delete and
// insert-or-update procedures).

#include "flow/lookup/FlowCollection.h"

template <class Derived, class ListInterface, class SynonymInterface>
class SynonymCollection : public FlowCollection<Derived, ListInterface> {
 public:
  using Interface = ListInterface;

  // Saves every synonym with New, Edit or Del set under the entry lParent,
  // which becomes its SubId: Del deletes it; New or Edit inserts or changes
  // it, which needs a stored entry (lParent above 0).
  HRESULT Update(LONG lParent) override {
    return this->template SaveChildren<SynonymInterface>(
        Derived::kUpdateMethod, lParent, "lParent", Derived::kProcedures,
        [&](IDbases* in, SynonymInterface& synonym) {
          this->fill_.AddLongValue(in, lParent, "lParent", CFillBase::kInput);
          this->fill_.AddBSTRValue(in, StoredName(synonym), "Name", CFillBase::kInput);
        },
        [&](SynonymInterface& synonym) { synonym.put_SubId(lParent); });
  }
};
