#pragma once
// CCandidateStatuss (CandidateStatussObj): the list of candidate statuses,
// saved one entry at a time, and the per-status count report.

#include "common/CollectionBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/FillBase.h"
#include "flow/Type.h"

class CCandidateStatuss : public ComObjectRoot,
                          public CollectionBase<ICandidateStatuss>,
                          public SupportErrorInfoFor<ICandidateStatuss> {
 public:
  using Interfaces = InterfaceList<ICandidateStatuss, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.CandidateStatuss.1";

  HRESULT Init() override;
  HRESULT UpdateItem(LONG i) override;
  HRESULT ReportStatus(LONG lUserId, DATE dFrom, DATE dTo, LONG bAny) override;

 private:
  IType type_;
  CFillBase fill_;
};
