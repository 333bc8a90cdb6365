#pragma once
// GroupedRows: reads rows that come grouped by their parent's "id", one row
// per child (a synonym of an entry, a location of a state). A row whose id
// differs from the row before starts a parent; every row adds a child, except
// a starting row whose child id is not above 0 (a parent without children).
// Rows of one parent that are not adjacent start a second parent.

#include <functional>

#include "flow/Type.h"

class GroupedRows {
 public:
  using StartParent = std::function<void(ado::IRecordset* row, LONG id)>;
  using AddChild = std::function<void(ado::IRecordset* row, LONG childId, LONG position)>;

  // `childIdColumn` names the column of the child's id ("id_syn", "id_loc").
  GroupedRows(IType& type, const char* childIdColumn, StartParent startParent, AddChild addChild)
      : type_(type),
        childIdColumn_(childIdColumn),
        startParent_(std::move(startParent)),
        addChild_(std::move(addChild)) {}

  // Reads one row; the position given to a child counts from 0 per parent.
  void Read(ado::IRecordset* row);

 private:
  IType& type_;
  const char* childIdColumn_;
  StartParent startParent_;
  AddChild addChild_;
  LONG previous_ = -1;  // ids are above 0, so the first row always starts a parent
  LONG children_ = 0;
};
