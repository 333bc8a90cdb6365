#pragma once
// CNLDbaseVersionInfo (NLDbaseVersionInfoObj): the library's version and the
// schema version the database reports.

#include "flow/CandidateInterfaces.h"
#include "flow/FillBase.h"

class CNLDbaseVersionInfo : public ComObjectRoot,
                            public INLDbaseVersionInfo,
                            public SupportErrorInfoFor<INLDbaseVersionInfo> {
 public:
  using Interfaces = InterfaceList<INLDbaseVersionInfo, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.NLDbaseVersionInfo.1";

  HRESULT GetVersion(Bstr* pVersion) override;
  HRESULT GetDatabaseVersion(Bstr* pVal) override;

 private:
  CFillBase fill_;
};
