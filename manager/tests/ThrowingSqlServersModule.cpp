// A stand-in for TQdmo's server list whose listing fails with an exception
// that is neither a COM error nor a raised text, the system's last error
// number set to EIO (5) first. TQdmo itself never lets such a failure out;
// the logon dialog's last resort is tested with this one.

#include <cerrno>
#include <stdexcept>

#include "com/LibraryExports.h"
#include "dmo/SqlServers.h"

namespace {

class CThrowingSqlServers : public CSqlServers {
 public:
  HRESULT Init() override {
    errno = EIO;
    throw std::runtime_error("the server listing broke down");
  }
};

const ClassEntry kClassMap[] = {
    {CLSID_SqlServersObj, "SqlServers Class", "TQdmo.SqlServers.1", "TQdmo.SqlServers", "Apartment",
     &CreateComInstance<CThrowingSqlServers>},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
