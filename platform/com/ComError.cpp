/*
 * Builds exceptions from failed HRESULTs and the error object left on the thread, and names codes
 * for messages. ThrowIfFailed passes success codes through, S_FALSE included, and throws a
 * ComError for the rest.
 */
#include "com/ComError.h"

#include <cstdio>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"

// Construct this right after the failing call, because a later call on the thread may replace the
// error object.
ComError::ComError(HRESULT hr) : hr_(hr) {
  ComPtr<IErrorInfo> info;
  // Compared with S_OK exactly, because GetErrorInfo returns S_FALSE, a success code, when there
  // is no error object.
  if (GetErrorInfo(0, info.GetAddressOf()) == S_OK && info) {
    Bstr text;
    if (SUCCEEDED(info->GetSource(&text))) source_ = text.str();
    if (SUCCEEDED(info->GetDescription(&text))) description_ = text.str();
    if (ComPtr<IErrorKind> kind = info.As<IErrorKind>()) kind->GetKind(&kind_);
  }
  what_ = ErrorMessage();
}

// what_ is declared after hr_ and description_, so both are ready when ErrorMessage runs in the
// initializer list.
ComError::ComError(HRESULT hr, std::string source, std::string description, LONG kind)
    : hr_(hr), source_(std::move(source)), description_(std::move(description)), what_(ErrorMessage()), kind_(kind) {}

// Being defined out of line, the destructors anchor each class's vtable and type information in
// this library, which lets other libraries catch these exceptions by type.
ComError::~ComError() = default;
TextError::~TextError() = default;

std::string ComError::ErrorMessage() const {
  if (!description_.empty()) return description_;
  return "Error " + HresultName(hr_);
}

HRESULT ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) throw ComError(hr);
  return hr;
}

std::string HresultName(HRESULT hr) {
  struct Known {
    HRESULT hr;
    const char* name;
  };
  static const Known kNames[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},
      {E_ABORT, "E_ABORT"},
      {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
      {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
      {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
  };
  for (const auto& known : kNames)
    if (known.hr == hr) return known.name;
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}
