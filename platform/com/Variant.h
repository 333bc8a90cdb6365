#pragma once
// Variant: the automation value. Copies are deep (texts and byte arrays are
// copied, objects gain a reference), as VariantCopy does.

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Decimal.h"
#include "com/Export.h"
#include "com/Types.h"

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
};

// A SAFEARRAY of bytes, the only array the system passes.
constexpr VARTYPE VT_BYTE_ARRAY = VT_ARRAY | VT_UI1;

class KVCOM_API Variant {
 public:
  Variant() = default;  // VT_EMPTY
  Variant(std::int16_t value) : vt_(VT_I2), integer_(value) {}
  Variant(std::int32_t value) : vt_(VT_I4), integer_(value) {}
  // VT_BOOL, VARIANT_TRUE (-1) or VARIANT_FALSE (0). Only a bool itself is
  // taken: a pointer or a number never turns into one on the way.
  template <std::same_as<bool> Bool>
  Variant(Bool value) : vt_(VT_BOOL), integer_(value ? VARIANT_TRUE : VARIANT_FALSE) {}
  Variant(double value) : vt_(VT_R8), real_(value) {}
  Variant(const Bstr& text) : vt_(VT_BSTR), text_(text) {}
  Variant(const char* text) : vt_(VT_BSTR), text_(text) {}
  Variant(std::string_view text) : vt_(VT_BSTR), text_(text) {}
  Variant(const std::string& text) : vt_(VT_BSTR), text_(std::string_view(text)) {}
  Variant(const Decimal& value) : vt_(VT_DECIMAL), decimal_(value) {}
  Variant(IDispatch* object);  // VT_DISPATCH, takes a reference

  static Variant Null();
  static Variant FromBool(bool value);
  static Variant FromDate(DATE value);
  static Variant FromError(SCODE code);
  static Variant FromByte(std::uint8_t value);
  static Variant FromInt64(std::int64_t value);  // VT_I8
  static Variant FromUnknown(IUnknown* object);
  static Variant FromBytes(std::span<const std::uint8_t> bytes);
  static Variant FromBytes(std::vector<std::uint8_t>&& bytes);
  // Any integer type with a given VT_ code (VT_I1 .. VT_UINT).
  static Variant FromInteger(VARTYPE vt, std::int64_t value);

  VARTYPE vt() const { return vt_; }
  bool IsEmpty() const { return vt_ == VT_EMPTY; }
  bool IsNull() const { return vt_ == VT_NULL; }

  // Typed reads. Each gives the held value when vt() is its type, else the
  // type's zero; use ChangeType to convert.
  std::int16_t iVal() const { return vt_ == VT_I2 ? static_cast<std::int16_t>(integer_) : 0; }
  std::int32_t lVal() const { return vt_ == VT_I4 ? static_cast<std::int32_t>(integer_) : 0; }
  double dblVal() const { return vt_ == VT_R8 || vt_ == VT_R4 || vt_ == VT_CY ? real_ : 0.0; }
  DATE date() const { return vt_ == VT_DATE ? real_ : 0.0; }
  VARIANT_BOOL boolVal() const { return vt_ == VT_BOOL ? static_cast<VARIANT_BOOL>(integer_) : VARIANT_FALSE; }
  SCODE scode() const { return vt_ == VT_ERROR ? static_cast<SCODE>(integer_) : 0; }
  std::uint8_t bVal() const { return vt_ == VT_UI1 ? static_cast<std::uint8_t>(integer_) : 0; }
  // The integer of any integer type (I1 .. UINT, BOOL, ERROR).
  std::int64_t integer() const { return integer_; }
  const Bstr& bstrVal() const { return text_; }
  const Decimal& decVal() const { return decimal_; }
  IDispatch* pdispVal() const;
  IUnknown* punkVal() const { return vt_ == VT_UNKNOWN || vt_ == VT_DISPATCH ? object_.Get() : nullptr; }
  // The bytes of a VT_ARRAY|VT_UI1 value (empty otherwise).
  const std::vector<std::uint8_t>& bytes() const;

  // VariantChangeType: converts to `target` into `out` (which may be this
  // object's own copy). Fails with DISP_E_TYPEMISMATCH when no conversion
  // exists or a text is not a number or date, DISP_E_OVERFLOW when the value
  // does not fit, DISP_E_BADVARTYPE for an unknown target.
  HRESULT ChangeType(VARTYPE target, Variant* out) const;

  void Clear() { *this = Variant(); }

  // Same type and same value (objects by identity).
  friend KVCOM_API bool operator==(const Variant& a, const Variant& b);

 private:
  VARTYPE vt_ = VT_EMPTY;
  std::int64_t integer_ = 0;  // I1 .. UINT, I8, UI8 (as bits), BOOL, ERROR
  double real_ = 0.0;         // R4, R8, DATE, CY (as a double)
  Bstr text_;
  Decimal decimal_;
  // Shared by the copies of a value and never changed: a file's bytes of up
  // to 100 MiB pass through several copies on their way to the database.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  ComPtr<IUnknown> object_;  // DISPATCH, UNKNOWN
};

// Text of a value as the automation conversion to VT_BSTR gives it; "" when
// it has none.
KVCOM_API std::string VariantToText(const Variant& value);
