/*
 * Builds a one-class COM library whose object adds numbers and describes itself, and passes its
 * class map to the macro that supplies the exports.
 */
#include "TestComponent.h"

#include "com/LibraryExports.h"

namespace {

class CCalculator : public ComObjectRoot, public ICalculator, public SupportErrorInfoFor<ICalculator> {
 public:
  using Interfaces = InterfaceList<ICalculator, ISupportErrorInfo>;

  HRESULT Add(LONG a, LONG b, LONG* sum) override {
    // The error object carries source and text beside the HRESULT, so a caller can learn which
    // argument was wrong.
    if (!sum) return ReportError("TestComponent.Calculator.1", "sum is null", E_POINTER);
    *sum = a + b;
    return S_OK;
  }
  HRESULT Describe(Bstr* text) override {
    *text = Bstr("calculator");
    return S_OK;
  }
};

const ClassEntry kClassMap[] = {
    {CLSID_Calculator, "Calculator Class", "TestComponent.Calculator.1", "TestComponent.Calculator", "Apartment",
     &CreateComInstance<CCalculator>},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
