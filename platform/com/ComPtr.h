#pragma once
// ComPtr<T>: owns one reference to a COM interface.

#include <utility>

#include "com/Unknown.h"

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference on `pointer`.
  ComPtr(T* pointer) : pointer_(pointer) { AddRef(); }
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) { AddRef(); }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  template <class U>
  ComPtr(const ComPtr<U>& other) : pointer_(other.Get()) {
    AddRef();
  }
  ~ComPtr() { Reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Releases the held reference, if any.
  void Reset() {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }
  // For out parameters: releases the held reference first.
  T** ReleaseAndGetAddressOf() {
    Reset();
    return &pointer_;
  }
  T** GetAddressOf() { return &pointer_; }
  // Adopts a reference the caller already owns.
  void Attach(T* pointer) {
    Reset();
    pointer_ = pointer;
  }
  // Gives the reference up to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(pointer_, nullptr); }

  // Hands a new reference to an out parameter.
  template <class U>
  HRESULT CopyTo(U** out) const {
    if (!out) return E_POINTER;
    *out = pointer_;
    if (pointer_) pointer_->AddRef();
    return S_OK;
  }

  // QueryInterface for U.
  template <class U>
  HRESULT As(ComPtr<U>* out) const {
    if (!pointer_) return E_POINTER;
    return pointer_->QueryInterface(U::iid, reinterpret_cast<void**>(out->ReleaseAndGetAddressOf()));
  }
  template <class U>
  ComPtr<U> As() const {
    ComPtr<U> result;
    if (pointer_) As(&result);
    return result;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.pointer_ == nullptr; }

 private:
  void AddRef() {
    if (pointer_) pointer_->AddRef();
  }
  T* pointer_ = nullptr;
};

// QueryInterface on any interface pointer; an empty ComPtr when it is not answered.
template <class U, class T>
ComPtr<U> QueryTo(T* pointer) {
  ComPtr<U> result;
  if (pointer) pointer->QueryInterface(U::iid, reinterpret_cast<void**>(result.GetAddressOf()));
  return result;
}
