#pragma once
// Exceptions of the COM runtime.
//
// ComError is what callers raise when a COM method fails ("smart pointers
// that raise an exception on failure"): the HRESULT together with the error
// object the method left. TextError carries a failure text raised inside a
// library, formatted from the message table.

#include <stdexcept>
#include <string>

#include "com/Export.h"
#include "com/Types.h"

class KVCOM_API ComError : public std::exception {
 public:
  // Takes this thread's error object, if any.
  explicit ComError(HRESULT hr);
  ComError(HRESULT hr, std::string source, std::string description, LONG kind = 0);
  ~ComError() override;

  HRESULT Error() const { return hr_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  // The kind of failure the error object named (IErrorKind), 0 when none.
  LONG Kind() const { return kind_; }
  // The description, or a text naming the code when there is none.
  std::string ErrorMessage() const;
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  HRESULT hr_;
  std::string source_;
  std::string description_;
  std::string what_;
  LONG kind_ = 0;
};

class KVCOM_API TextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // A failure of a kind the library's callers branch on (see IErrorKind).
  TextError(const std::string& text, LONG kind) : std::runtime_error(text), kind_(kind) {}
  ~TextError() override;

  LONG Kind() const { return kind_; }

 private:
  LONG kind_ = 0;
};

// Throws ComError when `hr` is a failure; returns `hr` otherwise.
KVCOM_API HRESULT ThrowIfFailed(HRESULT hr);

// A short name for well-known codes ("E_FAIL"), or the code in hexadecimal.
KVCOM_API std::string HresultName(HRESULT hr);
