#pragma once
// LookupRecord<Derived, I, SynonymList, kErrorInfo>: a record of a reference
// table that owns its synonym list (a SynonymList object) from its creation
// to its destruction. Derived names its ProgID (kProgId) for the failure of
// that creation and implements the interface's synonyms getter with
// GetSynonyms.

#include <string>
#include <string_view>

#include "common/MessageTable.h"
#include "flow/lookup/PlainRecord.h"

// The coclass of a ProgID: "NLFlow.CompanySynonyms.1" -> "CompanySynonymsObj".
inline std::string CoclassName(std::string_view progId) {
  std::string_view name = progId.substr(progId.find('.') + 1);
  return std::string(name.substr(0, name.rfind('.'))) + "Obj";
}

template <class Derived, class Interface, class SynonymList, bool kErrorInfo = true>
class LookupRecord : public PlainRecord<Interface, kErrorInfo> {
 public:
  using SynonymsInterface = typename SynonymList::Interface;

  // A record whose synonym list cannot be made is not made either.
  HRESULT FinalConstruct() {
    auto list = MakeComObject<SynonymList>();
    if (!list)
      return ReportError(Derived::kProgId, MessageText(Msg::CantCreateObject, CoclassName(SynonymList::kProgId)));
    synonyms_ = ComPtr<SynonymsInterface>(list.Get());
    return S_OK;
  }

  // The synonym list; null only after a country's list was replaced by an
  // object that is no synonym list.
  SynonymsInterface* Synonyms() const { return synonyms_.Get(); }

 protected:
  // The synonym list with a reference for the caller; no object when there is none.
  [[nodiscard]] HRESULT GetSynonyms(IDispatch** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return synonyms_.CopyTo(value);
  }

  ComPtr<SynonymsInterface> synonyms_;
};
