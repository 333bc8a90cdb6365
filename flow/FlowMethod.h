#pragma once
// How a data object's method reports a failure: a COM error of a lower object
// becomes "Source = …. Description = …", a raised text is passed on, anything
// else becomes "Unexpected error in function Class::Method()"; the text goes
// to the thread's error object with the class's ProgID as source.

#include <string>

#include "com/Com.h"
#include "com/ComObject.h"
#include "common/MessageTable.h"

template <class Body>
HRESULT RunFlowMethod(const char* progId, const char* method, Body&& body, HRESULT failure = E_FAIL) {
  try {
    body();
    return S_OK;
  } catch (const ComError& error) {
    return ReportError(
        progId, CutToMessageSize("Source = " + error.Source() + ". Description = " + error.Description()), failure);
  } catch (const TextError& error) {
    return ReportError(progId, CutToMessageSize(error.what()), failure);
  } catch (...) {
    return ReportError(progId, MessageText(Msg::UnexpectedError, method), failure);
  }
}

// The error description a child object left for its interface `iid`; empty
// when it supports no error information or left none.
std::string GetComErrorDescription(IUnknown* child, const IID& iid);

// Raises a child's failure: its own description, or "Error in method %s.
// Can't read error description" with `call`.
[[noreturn]] void RaiseChildFailure(IUnknown* child, const IID& iid, const char* call);

// A new object made inside the library; raises "Memory allocation failure"
// when there is no memory for it.
template <class T>
ComPtr<ComObject<T>> NewObject() {
  auto object = MakeComObject<T>();
  if (!object) throw TextError(MessageText(Msg::MemoryAllocation));
  return object;
}

// Throws ComError for a failure code, with the thread's error object.
inline void Check(HRESULT hr) { ThrowIfFailed(hr); }
