#pragma once
// CLastModi (LastModiObj): the date of the last change of a watched table.

#include "flow/CandidateInterfaces.h"
#include "flow/FillBase.h"

class CLastModi : public ComObjectRoot, public ILastModi, public SupportErrorInfoFor<ILastModi> {
 public:
  using Interfaces = InterfaceList<ILastModi, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.LastModi.1";
  static constexpr unsigned int kTableCount = 15;

  // Table numbers 0 to 14; 15 and above are refused.
  HRESULT GetLastModi(unsigned int uiTable, LONG lProject, DATE* pDate) override;

 private:
  CFillBase fill_;
};
