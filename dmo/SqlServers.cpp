/*
 * Fills the collection with one CSqlServer per name that CKnownServers lists, and turns exceptions
 * into a reported E_FAIL.
 */
#include "dmo/SqlServers.h"

#include "common/MessageTable.h"
#include "dmo/KnownServers.h"
#include "dmo/SqlServer.h"

HRESULT CSqlServers::Init() {
  Clear();
  try {
    std::string failures;
    for (const std::string& name : CKnownServers::FromEnvironment().List(&failures)) {
      auto server = MakeComObject<CSqlServer>();
      if (!server) throw std::bad_alloc();
      server->put_Name(Bstr(name));
      Add(server.Get());
    }
    // Checked after the loop, so the servers that were found stay in the list beside the E_FAIL.
    return failures.empty() ? S_OK : ReportError(kProgId, failures, E_FAIL);
  } catch (...) {
    return ReportError(kProgId, MessageText(Msg::UnexpectedError, "CSqlServers::Init()"), E_FAIL);
  }
}

HRESULT CSqlServers::Test(int* value) {
  if (!value) return E_POINTER;
  *value = 5;
  return S_OK;
}
