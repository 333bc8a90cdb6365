#pragma once
// CIndustryLink (IndustryLinkObj): a project's link to an industry (Name:
// the industry's name).

#include "common/RecordBase.h"
#include "flow/ProjectInterfaces.h"

class CIndustryLink : public ComObjectRoot,
                      public RecordBase<IIndustryLink>,
                      public SupportErrorInfoFor<IIndustryLink> {
 public:
  using Interfaces = InterfaceList<IIndustryLink, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)

 private:
  LONG industryId_ = 0;
};
