#pragma once
// The COM boundary of the library's methods: a failure thrown inside becomes
// E_FAIL with its text in the thread's error object, the class's ProgID as
// its source. Nothing is thrown to the caller.

#include <new>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "common/MessageTable.h"

namespace kvmail {

// Runs `body`; S_OK when it returns, E_FAIL with the failure text when it throws.
template <class Body>
HRESULT GuardMethod(const char* progId, const char* method, Body&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (const TextError& error) {
    return ReportError(progId, error.what(), E_FAIL, GUID_NULL, error.Kind());
  } catch (const std::bad_alloc&) {
    return ReportError(progId, MessageText(Msg::MemoryAllocation));
  } catch (...) {
    try {
      return ReportError(progId, MessageText(Msg::UnexpectedError, method));
    } catch (...) {
      return E_FAIL;
    }
  }
}

}  // namespace kvmail
