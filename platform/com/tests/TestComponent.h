#pragma once
// A small library built only for the tests: one class with one interface.

#include "com/Com.h"

struct ICalculator : IDispatch {
  static constexpr IID iid = GUID::From("{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10}");
  using Base = IDispatch;
  virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
  virtual HRESULT Describe(Bstr* text) = 0;

 protected:
  ~ICalculator() = default;
};

constexpr CLSID CLSID_Calculator = GUID::From("{0B7C1E3D-8A55-4C7A-B2E9-6D4F1A2C3B40}");
