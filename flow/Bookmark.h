#pragma once
// CBookmark (BookmarkObj): a candidate that a user marked.

#include "flow/CandidateInterfaces.h"

class CBookmark : public ComObjectRoot, public IBookmark, public SupportErrorInfoFor<IBookmark> {
 public:
  using Interfaces = InterfaceList<IBookmark, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, UserId, userId_)
  KV_IMPLEMENT_PROPERTY(LONG, CandidateId, candidateId_)

 private:
  LONG userId_ = 0;
  LONG candidateId_ = 0;
};
