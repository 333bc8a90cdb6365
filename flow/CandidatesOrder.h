#pragma once
// ICandidatesOrder: the candidate collection's second interface, beside
// ICandidates. It sorts the records of a criteria search, whose rows are
// read a page at a time, by a column of the result list in the database, so
// that the list need not read every row to sort them.

#include <vector>

#include "com/Com.h"

struct ICandidatesOrder : IUnknown {
  static constexpr IID iid = GUID::From("{29BD3840-F83E-4CA8-BB3C-75CDE3F860E4}");
  using Base = IUnknown;

  // The result list's columns, in its order.
  enum Column : LONG {
    kName = 0,  // the name, or the sender without one
    kDate,      // received
    kLocation,
    kEducation,
    kJobTitle,
    kExperience,
    kStatus,
    kRecruiter,
    kManager,
    kColumnCount
  };

  // `positions`: the positions of records in the order the list shows them.
  // On S_OK, `order` holds the order the list shows them in when sorted by
  // the column as CRecordListCtrl sorts its own texts (numbers and dates by
  // value, other texts without regard to case, empty cells last, equal cells
  // in their present order): element i is the index in
  // `positions` of the record that goes to place i. From then on the
  // collection reads its rows in pages of that order. S_FALSE, with `order`
  // empty, when the collection holds every record already (the list sorts
  // them itself); E_INVALIDARG for a column out of range or a position that
  // is none.
  virtual HRESULT OrderBy(LONG column, VARIANT_BOOL ascending, const std::vector<LONG>& positions,
                          std::vector<LONG>* order) = 0;

 protected:
  ~ICandidatesOrder() = default;
};
