#pragma once
// The objects of the libraries the engine works with are made here; one that
// cannot be made is reported with the failure text of the place that asked.

#include <string_view>

#include "com/Com.h"
#include "server/engine/EngineTexts.h"

namespace engine {

// Throws TextError ("<prefix>Failed function <pointerName>. Reinstall application").
template <class T>
ComPtr<T> CreateObject(REFCLSID clsid, std::string_view prefix, const char* pointerName) {
  ComPtr<T> object;
  if (FAILED(CreateInstance(clsid, &object)) || !object) throw TextError(CreateFailedText(prefix, pointerName));
  return object;
}

}  // namespace engine
