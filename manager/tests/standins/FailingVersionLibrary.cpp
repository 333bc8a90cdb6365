// A library built only for the tests: it registers the mail library's
// version object, whose version call fails, so that the version list can be
// shown a library that is installed but cannot tell its version.

#include "com/LibraryExports.h"
#include "mail/KVmail.h"

namespace {

class CFailingVersionInfo : public ComObjectRoot, public IVersionInfo, public SupportErrorInfoFor<IVersionInfo> {
 public:
  using Interfaces = InterfaceList<IVersionInfo, ISupportErrorInfo>;

  HRESULT GetVersion(Bstr* /*version*/) override {
    return ReportError("KVmail.VersionInfo.1", "The version resource cannot be read.", E_FAIL);
  }
};

const ClassEntry kClassMap[] = {
    {CLSID_VersionInfoObj, "VersionInfo Class", "KVmail.VersionInfo.1", "KVmail.VersionInfo", "Apartment",
     &CreateComInstance<CFailingVersionInfo>},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
