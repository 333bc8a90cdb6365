#pragma once
// Bstr: the automation string. UTF-8 text that keeps "null" (no string at all)
// apart from the empty text, as the system's interfaces do.

#include <cstddef>
#include <string>
#include <string_view>

#include "com/Export.h"

class KVCOM_API Bstr {
 public:
  Bstr() = default;  // null
  Bstr(const char* text) : text_(text ? text : ""), null_(text == nullptr) {}
  Bstr(std::string_view text) : text_(text), null_(false) {}
  Bstr(std::string text) : text_(std::move(text)), null_(false) {}
  Bstr(const Bstr&) = default;
  Bstr(Bstr&&) noexcept = default;
  Bstr& operator=(const Bstr&) = default;
  Bstr& operator=(Bstr&&) noexcept = default;

  static Bstr Null() { return Bstr(); }

  bool IsNull() const { return null_; }
  // True for null and for the empty text.
  bool IsEmpty() const { return text_.empty(); }

  // The text; "" for null.
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  // Like a BSTR pointer: nullptr for null.
  const char* ptr() const { return null_ ? nullptr : text_.c_str(); }
  operator std::string_view() const { return text_; }

  // Bytes of UTF-8.
  std::size_t size() const { return text_.size(); }
  // Length as the automation string counts it: UTF-16 code units.
  std::size_t Length() const;
  // The text up to its first zero character (null stays null).
  Bstr UpToFirstZero() const;

  void Clear() { *this = Bstr(); }
  // The text moved out, without a copy ("" for null); leaves this null.
  std::string Take() {
    std::string text = std::move(text_);
    Clear();
    return text;
  }

  friend bool operator==(const Bstr& a, const Bstr& b) { return a.null_ == b.null_ && a.text_ == b.text_; }
  friend bool operator==(const Bstr& a, std::string_view b) { return !a.null_ && a.text_ == b; }

 private:
  std::string text_;
  bool null_ = true;
};

// Number of UTF-16 code units of a UTF-8 text (an invalid byte counts as one).
KVCOM_API std::size_t Utf16Length(std::string_view utf8);
// UTF-8 <-> UTF-16; invalid input becomes U+FFFD.
KVCOM_API std::u16string Utf8ToUtf16(std::string_view utf8);
KVCOM_API std::string Utf16ToUtf8(std::u16string_view utf16);
// Number of Unicode code points of a UTF-8 text.
KVCOM_API std::size_t CodePointCount(std::string_view utf8);
