#pragma once
// Reading and writing the properties of the project pages' records; a
// failing call raises ComError, which the page operations report.

#include <string>

#include "com/Bstr.h"
#include "com/ComError.h"

template <class R, class I>
std::string TextOf(R& record, HRESULT (I::*getter)(Bstr*)) {
  Bstr value;
  ThrowIfFailed((record.*getter)(&value));
  return value.str();
}

template <class T, class R, class I>
T ValueOf(R& record, HRESULT (I::*getter)(T*)) {
  T value{};
  ThrowIfFailed((record.*getter)(&value));
  return value;
}

template <class R, class I>
void SetText(R& record, HRESULT (I::*setter)(const Bstr&), const std::string& text) {
  ThrowIfFailed((record.*setter)(Bstr(text)));
}

template <class T, class R, class I, class V>
void SetValue(R& record, HRESULT (I::*setter)(T), V value) {
  ThrowIfFailed((record.*setter)(static_cast<T>(value)));
}
