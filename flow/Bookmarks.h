#pragma once
// CBookmarks (BookmarksObj): a user's bookmarks. Loading them is not offered
// by the database; Init succeeds and changes nothing.

#include "flow/CandidateInterfaces.h"

class CBookmarks : public ComObjectRoot, public IBookmarks, public SupportErrorInfoFor<IBookmarks> {
 public:
  using Interfaces = InterfaceList<IBookmarks, ISupportErrorInfo>;

  HRESULT Init(LONG) override { return S_OK; }
};
