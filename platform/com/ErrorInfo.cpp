/*
 * Keeps one error object per thread. A failing method packs its source, text, interface and kind
 * into an object, puts it in the thread's slot and returns its HRESULT; the caller, on the same
 * thread, then takes the object out. Storing replaces what was there and taking empties the slot,
 * so each error is read once.
 */
#include "com/ErrorInfo.h"

#include "com/Bstr.h"
#include "com/ComObject.h"

namespace {

class CErrorInfo : public ComObjectRoot, public IErrorInfo, public IErrorKind {
 public:
  using Interfaces = InterfaceList<IErrorInfo, IErrorKind>;

  CErrorInfo(std::string_view source, std::string_view description, const GUID& interfaceId, LONG kind)
      : source_(source), description_(description), interfaceId_(interfaceId), kind_(kind) {}

  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_POINTER;
    *guid = interfaceId_;
    return S_OK;
  }
  HRESULT GetSource(Bstr* source) override {
    if (!source) return E_POINTER;
    *source = Bstr(source_);
    return S_OK;
  }
  HRESULT GetDescription(Bstr* description) override {
    if (!description) return E_POINTER;
    *description = Bstr(description_);
    return S_OK;
  }
  HRESULT GetKind(LONG* kind) override {
    if (!kind) return E_POINTER;
    *kind = kind_;
    return S_OK;
  }

 private:
  std::string source_;
  std::string description_;
  GUID interfaceId_;
  LONG kind_;
};

thread_local ComPtr<IErrorInfo> t_errorInfo;

}  // namespace

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  t_errorInfo = info;
  return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info) {
  if (reserved != 0) return E_INVALIDARG;
  // Tested before the slot is touched, so a call with a null pointer leaves the stored error in
  // place.
  if (!info) return E_POINTER;
  *info = t_errorInfo.Detach();
  // S_FALSE passes SUCCEEDED, so a caller must test the pointer before using it.
  return *info ? S_OK : S_FALSE;
}

ComPtr<IErrorInfo> CreateErrorInfo(std::string_view source, std::string_view description, const GUID& interfaceId,
                                   LONG kind) {
  return ComPtr<IErrorInfo>(MakeComObject<CErrorInfo>(source, description, interfaceId, kind));
}

HRESULT ReportError(std::string_view source, std::string_view description, HRESULT hr, const GUID& interfaceId,
                    LONG kind) {
  // The temporary ComPtr ends with this statement, so the slot must hold its own reference by
  // then.
  SetErrorInfo(0, CreateErrorInfo(source, description, interfaceId, kind).Get());
  return hr;
}
