#pragma once
// The engine objects of one database method of a data object: one BaseObj,
// and so one connection, for every procedure the method runs; its own input
// and output lists for each call. Failures are raised as texts (TextError) or
// COM errors (ComError) for the method's RunFlowMethod to report.

#include <functional>

#include "enginedb/NLEngineDb.h"

// The rows a procedure returned. The recordset is closed when the reader ends.
class RowReader {
 public:
  explicit RowReader(ComPtr<ado::IRecordset> rows) : rows_(std::move(rows)) {}
  RowReader(RowReader&&) = default;
  ~RowReader();

  explicit operator bool() const { return static_cast<bool>(rows_); }
  ado::IRecordset* get() const { return rows_.Get(); }
  // Whether the reader stands on a row; an empty reader, or one whose end
  // cannot be read, has none.
  bool HasRow() const;

  // Calls `read` for every row with the row's position, counted from 0.
  void ForEach(const std::function<void(ado::IRecordset*, LONG)>& read);

  // For readers of many rows: the position of the field `name` (any letter
  // case), found once, or -1 for an empty reader; throws the text of a field
  // that cannot be read when the rows have no such field.
  LONG FieldIndex(const char* name) const;
  // The current row's field at `index` as a 32-bit integer; 0 for NULL.
  // Throws when the field cannot be read as one.
  LONG LongAt(LONG index) const;

 private:
  ComPtr<ado::IRecordset> rows_;
};

class DbMethod {
 public:
  // Creates the BaseObj; `sourceFile` and `line` name the reporting code in
  // the failure text.
  DbMethod(const char* sourceFile, int line);
  // Works on a connection another method already holds (a parent's save).
  explicit DbMethod(IBase* existing) : base_(existing) {}
  // Rolls back a transaction that was not committed.
  ~DbMethod();
  DbMethod(const DbMethod&) = delete;
  DbMethod& operator=(const DbMethod&) = delete;

  static ComPtr<IDbases> NewInput();
  static ComPtr<IDbases> NewOutput();

  void Run(const char* procedure, IDbases* in = nullptr, IDbases* out = nullptr);
  // Runs a procedure that returns rows; the reader is empty when none came back.
  RowReader Rows(const char* procedure, IDbases* in = nullptr);

  // All the procedures run between these are kept together or not at all.
  void BeginTransaction();
  void Commit();

  IBase* Base() const { return base_.Get(); }

 private:
  ComPtr<IBase> base_;
  bool inTransaction_ = false;
};

// Creates a BaseObj through the registry, as every database method does.
ComPtr<IBase> CreateBase(const char* sourceFile, int line);
