#pragma once
// Saving a project's child lists (mailboxes, user links, industry links) on
// the project's own connection, so that a project and its children are stored
// in one transaction. The changes a save makes to the objects in memory go
// through the ChangeSink: applied only once the transaction committed.

#include "enginedb/NLEngineDb.h"
#include "flow/ChildSave.h"

// Implemented by the project's child collections. SaveWith raises its
// failures (TextError or ComError); `project` is the stored project's id.
struct IProjectChildSave : IUnknown {
  static constexpr IID iid = GUID::From("{386889DA-BD26-4525-A5C5-CDC72BD1F0EF}");
  using Base = IUnknown;
  virtual void SaveWith(IBase* base, LONG project, ChangeSink& changes) = 0;

 protected:
  ~IProjectChildSave() = default;
};
