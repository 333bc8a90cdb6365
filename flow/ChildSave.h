#pragma once
// Saving a record's children on the record's own connection, so that a
// candidate and its file, employments and skills are stored in one
// transaction. The changes a save makes to the objects in memory (new ids,
// cleared flags) go through a ChangeSink: applied at once for a save that
// stands by itself, or only after the transaction committed, so that a
// rolled-back save leaves the objects as they were.

#include <functional>
#include <vector>

#include "enginedb/NLEngineDb.h"

struct CandidateBatch;

class ChangeSink {
 public:
  enum class Mode { Immediate, AfterCommit };
  explicit ChangeSink(Mode mode) : mode_(mode) {}

  void Apply(std::function<void()> change) {
    if (mode_ == Mode::Immediate)
      change();
    else
      pending_.push_back(std::move(change));
  }
  // Applies the changes held back for the commit.
  void Committed() {
    for (auto& change : pending_) change();
    pending_.clear();
  }

 private:
  Mode mode_;
  std::vector<std::function<void()>> pending_;
};

// What a child is saved under.
enum class ChildOwner { Candidate, Inbox };

// Implemented by the child collections and the file object of this library.
// SaveWith raises its failures (TextError or ComError).
struct IChildSave : IUnknown {
  static constexpr IID iid = GUID::From("{0AF5A1A7-01C6-5AA7-AF7D-CA2F812FC7C7}");
  using Base = IUnknown;
  virtual void SaveWith(IBase* base, ChildOwner owner, LONG ownerId, ChangeSink& changes) = 0;

 protected:
  ~IChildSave() = default;
};

// Implemented by the candidate's file, periods and skills: their part of a
// candidate's save in one call (the file also of an inbox entry's). AddTo
// adds what SaveWith would store to the call; Stored makes the changes
// SaveWith makes, once the call stored them under `ownerId`.
struct IChildBatch : IUnknown {
  static constexpr IID iid = GUID::From("{EF8DD9C2-E433-4D5C-85DF-7F03DB38CFA9}");
  using Base = IUnknown;
  virtual void AddTo(CandidateBatch& batch) = 0;
  virtual void Stored(const CandidateBatch& batch, ChildOwner owner, LONG ownerId, ChangeSink& changes) = 0;

 protected:
  ~IChildBatch() = default;
};
