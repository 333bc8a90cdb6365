#pragma once
// The object base: a class lists the interfaces it answers and gets its
// reference count and QueryInterface from ComObject<T>.
//
//   class CThing : public ComObjectRoot, public IThing, public ISupportErrorInfo {
//    public:
//     using Interfaces = InterfaceList<IThing, ISupportErrorInfo>;
//     ...
//   };
//   auto thing = MakeComObject<CThing>();   // ComPtr<ComObject<CThing>>
//
// QueryInterface answers the IID of each listed interface and of each of its
// parents (IDispatch, IUnknown); IUnknown always gives the first interface's
// pointer, so object identity holds.

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"
#include "com/Unknown.h"

template <class... I>
struct InterfaceList {};

// Objects alive and server locks of the library that compiles this header
// (each deliverable is built with hidden visibility, so each has its own).
inline std::atomic<long> g_moduleObjectCount{0};
inline std::atomic<long> g_moduleLockCount{0};

// Default lifecycle hooks; a class may hide them with its own.
class ComObjectRoot {
 public:
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
};

namespace com_detail {

template <class I>
constexpr bool Answers(REFIID riid) {
  if (riid == I::iid) return true;
  if constexpr (std::is_void_v<typename I::Base>)
    return false;
  else
    return Answers<typename I::Base>(riid);
}

template <class T, class First, class... Rest>
void* Find(T* object, REFIID riid) {
  if (Answers<First>(riid)) return static_cast<First*>(object);
  if constexpr (sizeof...(Rest) > 0)
    return Find<T, Rest...>(object, riid);
  else
    return nullptr;
}

template <class T, class List>
struct Table;
template <class T, class First, class... Rest>
struct Table<T, InterfaceList<First, Rest...>> {
  static void* Query(T* object, REFIID riid) {
    if (riid == IUnknown::iid) return static_cast<IUnknown*>(static_cast<First*>(object));
    return Find<T, First, Rest...>(object, riid);
  }
  static IUnknown* Identity(T* object) { return static_cast<IUnknown*>(static_cast<First*>(object)); }
};

}  // namespace com_detail

template <class T>
class ComObject final : public T {
 public:
  template <class... Args>
  explicit ComObject(Args&&... args) : T(std::forward<Args>(args)...) {
    ++g_moduleObjectCount;
  }
  ~ComObject() { --g_moduleObjectCount; }

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = com_detail::Table<T, typename T::Interfaces>::Query(this, riid);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) {
      this->FinalRelease();
      delete this;
    }
    return left;
  }

  IUnknown* Identity() { return com_detail::Table<T, typename T::Interfaces>::Identity(this); }

 private:
  std::atomic<ULONG> references_{0};
};

// Creates an object and runs its FinalConstruct; an empty pointer when that fails.
template <class T, class... Args>
ComPtr<ComObject<T>> MakeComObject(Args&&... args) {
  auto* object = new (std::nothrow) ComObject<T>(std::forward<Args>(args)...);
  if (!object) return nullptr;
  ComPtr<ComObject<T>> holder(object);
  if (FAILED(object->FinalConstruct())) return nullptr;
  return holder;
}

// Creates an object and asks it for `riid`, as a class factory does.
template <class T>
HRESULT CreateComInstance(REFIID riid, void** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  auto* object = new (std::nothrow) ComObject<T>();
  if (!object) return E_OUTOFMEMORY;
  ComPtr<IUnknown> holder(object->Identity());
  HRESULT hr = object->FinalConstruct();
  if (FAILED(hr)) return hr;
  return holder->QueryInterface(riid, result);
}

// ISupportErrorInfo that answers yes for the listed interfaces only.
template <class... I>
class SupportErrorInfoFor : public ISupportErrorInfo {
 public:
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return ((riid == I::iid) || ...) ? S_OK : S_FALSE; }
};
