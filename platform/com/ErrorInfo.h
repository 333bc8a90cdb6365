#pragma once
// Per-thread error information: the text a failing method leaves for its
// caller, with the source that reported it.

#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Guid.h"
#include "com/Types.h"

// Replaces this thread's error object (nullptr clears it). `reserved` must be 0.
KVCOM_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Takes this thread's error object and clears the slot; S_FALSE and nullptr
// when there is none.
KVCOM_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// A new error object holding a source, a description and the kind of failure
// (IErrorKind; 0 when it is of no particular kind).
KVCOM_API ComPtr<IErrorInfo> CreateErrorInfo(std::string_view source, std::string_view description,
                                             const GUID& interfaceId = GUID_NULL, LONG kind = 0);

// Sets this thread's error object and returns `hr`, for
// `return ReportError("NLEngineDb.Base.1", text);`.
KVCOM_API HRESULT ReportError(std::string_view source, std::string_view description, HRESULT hr = E_FAIL,
                              const GUID& interfaceId = GUID_NULL, LONG kind = 0);
