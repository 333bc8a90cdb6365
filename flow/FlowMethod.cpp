/*
 * Turns the error object a failed child left on the thread into a text, or into a TextError that
 * also carries the kind of failure.
 */
#include "flow/FlowMethod.h"

namespace {

// The error object a child left for its interface `iid`, or nullptr.
ComPtr<IErrorInfo> ChildErrorInfo(IUnknown* child, const IID& iid) {
  if (!child) return nullptr;
  ComPtr<ISupportErrorInfo> support = QueryTo<ISupportErrorInfo>(child);
  if (!support || support->InterfaceSupportsErrorInfo(iid) != S_OK) return nullptr;
  ComPtr<IErrorInfo> info;
  // GetErrorInfo also clears the thread's error object, so a second call would find nothing.
  // RaiseChildFailure therefore fetches it once and takes both description and kind from it.
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK) return nullptr;
  return info;
}

std::string DescriptionOf(IErrorInfo* info) {
  if (!info) return {};
  Bstr description;
  info->GetDescription(&description);
  return CutToMessageSize(description.str());
}

}  // namespace

std::string GetComErrorDescription(IUnknown* child, const IID& iid) {
  return DescriptionOf(ChildErrorInfo(child, iid).Get());
}

void RaiseChildFailure(IUnknown* child, const IID& iid, const char* call) {
  ComPtr<IErrorInfo> info = ChildErrorInfo(child, iid);
  std::string description = DescriptionOf(info.Get());
  if (description.empty()) throw TextError(MessageText(Msg::NoErrorDescription, call));
  LONG kind = 0;
  // An error object without IErrorKind leaves the kind at 0.
  if (ComPtr<IErrorKind> named = info.As<IErrorKind>()) named->GetKind(&kind);
  throw TextError(description, kind);
}
