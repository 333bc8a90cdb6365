#pragma once
// How a data object's method reports a failure: a COM error of a lower object
// becomes "Source = …. Description = …", a raised text is passed on, anything
// else becomes "Unexpected error in function Class::Method()"; the text goes
// to the thread's error object with the class's ProgID as source, keeping the
// kind of failure the lower object named (a statement's time-out, …).

#include <string>
#include <utility>

#include "com/Com.h"
#include "com/ComObject.h"
#include "common/MessageTable.h"

// How a method names itself when it fails in a way it did not foresee:
// "Unexpected error in function <name>." for most, "Unknown error in module
// <name>" for the few that say so.
class FlowMethodName {
 public:
  FlowMethodName(const char* name) : name_(name) {}  // implicit: most methods give their name alone
  static FlowMethodName Module(const char* name) { return FlowMethodName(name, true); }

  std::string UnforeseenFailure() const {
    return module_ ? std::string("Unknown error in module ") + name_ : MessageText(Msg::UnexpectedError, name_);
  }

 private:
  FlowMethodName(const char* name, bool module) : name_(name), module_(module) {}
  const char* name_;
  bool module_ = false;
};

// Reports a raised text with `textFailure`, a COM error or anything else with
// `failure`.
template <class Body>
[[nodiscard]] HRESULT RunFlowMethod(const char* progId, const FlowMethodName& method, Body&& body, HRESULT failure,
                                    HRESULT textFailure) {
  try {
    body();
    return S_OK;
  } catch (const ComError& error) {
    return ReportError(progId,
                       CutToMessageSize("Source = " + error.Source() + ". Description = " + error.Description()),
                       failure, GUID_NULL, error.Kind());
  } catch (const TextError& error) {
    return ReportError(progId, CutToMessageSize(error.what()), textFailure, GUID_NULL, error.Kind());
  } catch (...) {
    return ReportError(progId, method.UnforeseenFailure(), failure);
  }
}

template <class Body>
[[nodiscard]] HRESULT RunFlowMethod(const char* progId, const FlowMethodName& method, Body&& body,
                                    HRESULT failure = E_FAIL) {
  return RunFlowMethod(progId, method, std::forward<Body>(body), failure, failure);
}

// The error description a child object left for its interface `iid`; empty
// when it supports no error information or left none.
[[nodiscard]] std::string GetComErrorDescription(IUnknown* child, const IID& iid);

// Raises a child's failure: its own description and kind, or "Error in
// method %s. Can't read error description" with `call`.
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
