/*
 * Implements a COM enumerator over a list of Variants fixed at creation. MakeVariantEnumerator
 * moves the list into a shared constant vector, and each enumerator, clones included, walks it
 * with its own position.
 */
#include "com/EnumVariant.h"

#include <memory>

#include "com/ComObject.h"

namespace {

class CEnumVariant : public ComObjectRoot, public IEnumVARIANT {
 public:
  using Interfaces = InterfaceList<IEnumVARIANT>;

  explicit CEnumVariant(std::shared_ptr<const std::vector<Variant>> values, std::size_t position = 0)
      : values_(std::move(values)), position_(position) {}

  HRESULT Next(ULONG count, Variant* values, ULONG* fetched) override {
    if (!values && count > 0) return E_POINTER;
    ULONG copied = 0;
    while (copied < count && position_ < values_->size()) values[copied++] = (*values_)[position_++];
    if (fetched) *fetched = copied;
    // With two values left, Next(3) copies both and returns S_FALSE, so a caller must still use
    // what was fetched.
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    std::size_t left = values_->size() - position_;
    // Clamped so that position_ does not pass the end, which keeps the subtraction above from
    // wrapping.
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumVARIANT** copy) override {
    if (!copy) return E_POINTER;
    ComPtr<IEnumVARIANT> clone(MakeComObject<CEnumVariant>(values_, position_));
    // CopyTo adds the caller's reference; the local pointer drops its own on return.
    return clone.CopyTo(copy);
  }

 private:
  std::shared_ptr<const std::vector<Variant>> values_;  // clones share the snapshot
  std::size_t position_;
};

}  // namespace

ComPtr<IEnumVARIANT> MakeVariantEnumerator(std::vector<Variant> values) {
  auto snapshot = std::make_shared<const std::vector<Variant>>(std::move(values));
  return ComPtr<IEnumVARIANT>(MakeComObject<CEnumVariant>(std::move(snapshot)));
}
