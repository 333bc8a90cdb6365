#pragma once
// ChildRows: the children of one kind (employment periods, skills) that a
// candidate's save sends along in its own call, as rows of texts: "1" and
// the id of a child to delete, or "0" and the inputs of the child's save
// procedure after its owner's id, each as the text the engine would send it
// as. The call gets them as one two-dimensional text array and answers the
// ids it gave, by row.

#include <optional>
#include <string>
#include <vector>

#include "enginedb/NLEngineDb.h"

class ChildRows {
 public:
  void AddDeleted(LONG id);
  // `inputs`: the child's id, then its save procedure's parameters after the
  // owner's id; output entries are left out.
  void AddStored(IDbases& inputs);
  std::size_t Size() const { return rows_.size(); }

  // The rows as a PostgreSQL array literal ("{}" for none).
  std::string ArrayText() const;
  // Takes the call's answer for these rows: an integer array literal.
  void TakeIds(const Variant& answer);
  // The id the call gave the child of row `row`; -1 when it gave none.
  LONG IdAt(std::size_t row) const;

 private:
  using Row = std::vector<std::optional<std::string>>;
  std::vector<Row> rows_;
  std::vector<LONG> ids_;
};
