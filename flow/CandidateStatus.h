#pragma once
// CCandidateStatus (CandidateStatusObj): one named candidate status, and the
// number of candidates a report counted for it.

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"

class CCandidateStatus : public ComObjectRoot,
                         public RecordBase<ICandidateStatus>,
                         public SupportErrorInfoFor<ICandidateStatus> {
 public:
  using Interfaces = InterfaceList<ICandidateStatus, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, NumberCount, numberCount_)

 private:
  LONG numberCount_ = 0;
};
