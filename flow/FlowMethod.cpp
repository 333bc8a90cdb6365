#include "flow/FlowMethod.h"

std::string GetComErrorDescription(IUnknown* child, const IID& iid) {
  if (!child) return {};
  ComPtr<ISupportErrorInfo> support = QueryTo<ISupportErrorInfo>(child);
  if (!support || support->InterfaceSupportsErrorInfo(iid) != S_OK) return {};
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK || !info) return {};
  Bstr description;
  info->GetDescription(&description);
  return CutToMessageSize(description.str());
}

void RaiseChildFailure(IUnknown* child, const IID& iid, const char* call) {
  std::string description = GetComErrorDescription(child, iid);
  if (description.empty()) description = MessageText(Msg::NoErrorDescription, call);
  throw TextError(description);
}
