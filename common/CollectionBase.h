#pragma once
// CollectionBase<I>: the ordered list of records and the collection members
// for a collection class implementing interface I (derived from ICollectionShape).

#include <utility>
#include <vector>

#include "common/RecordShape.h"

template <class Interface>
class CollectionBase : public Interface {
 public:
  HRESULT Item(const Variant& index, Variant* item) override {
    if (!item) return E_POINTER;
    Variant position;
    if (FAILED(index.ChangeType(VT_I4, &position)) || !IsPosition(position.lVal())) return E_INVALIDARG;
    *item = Variant(items_[static_cast<std::size_t>(position.lVal())].Get());
    return S_OK;
  }
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT Add(IDispatch* record) override {
    if (!record) return E_POINTER;
    items_.emplace_back(record);
    return S_OK;
  }
  HRESULT Remove(LONG index) override {
    if (!IsPosition(index)) return E_FAIL;
    items_.erase(items_.begin() + index);
    return S_OK;
  }
  HRESULT Clear() override {
    items_.clear();
    return S_OK;
  }
  HRESULT Swap(LONG index, LONG index2) override {
    if (!IsPosition(index) || !IsPosition(index2)) return E_FAIL;
    std::swap(items_[static_cast<std::size_t>(index)], items_[static_cast<std::size_t>(index2)]);
    return S_OK;
  }
  HRESULT get__NewEnum(IUnknown** enumerator) override {
    if (!enumerator) return E_POINTER;
    std::vector<Variant> snapshot;
    snapshot.reserve(items_.size());
    for (const auto& record : items_) snapshot.emplace_back(record.Get());
    return MakeVariantEnumerator(std::move(snapshot)).CopyTo(enumerator);
  }

 protected:
  bool IsPosition(LONG index) const { return index >= 0 && static_cast<std::size_t>(index) < items_.size(); }
  LONG Size() const { return static_cast<LONG>(items_.size()); }

  // The record at a position asked for interface R; empty outside the list or
  // when the record does not have it.
  template <class R>
  ComPtr<R> RecordAt(LONG index) const {
    if (!IsPosition(index)) return nullptr;
    return QueryTo<R>(items_[static_cast<std::size_t>(index)].Get());
  }

  std::vector<ComPtr<IDispatch>> items_;
};
