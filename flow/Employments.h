#pragma once
// CEmployments (EmploymentsObj): a candidate's employment periods, loaded and
// saved by the candidate's id.

#include "flow/CandidateChildList.h"
#include "flow/Employment.h"

class CEmployments : public ComObjectRoot, public CandidateChildList<IEmployments, IEmployment, CEmployment> {
 public:
  using Interfaces = InterfaceList<IEmployments, IChildSave, IChildBatch, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Employments.1";

  CEmployments();
};
