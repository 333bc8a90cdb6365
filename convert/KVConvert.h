#pragma once
// The document conversion library KVConvert: its interfaces and class
// identifiers. Callers create the classes through the COM runtime; they never
// link the library.

#include "com/Com.h"

// Writes the plain text of one document into the document's path + ".txt".
struct IConvert : IDispatch {
  static constexpr IID iid = GUID::From("{1F2610AF-D300-11DA-AE00-9EB34906BA61}");
  using Base = IDispatch;
  // Quits the word processor that Init started. E_FAIL with a text when quitting failed.
  virtual HRESULT Close() = 0;
  // In Word mode starts the word processor; otherwise does nothing.
  virtual HRESULT Init() = 0;
  // Converts bstrFile into bstrFile + ".txt" (UTF-8). E_FAIL with a text when
  // it cannot. S_FALSE, with a text saying so in the error object, when the
  // document's text was longer than a resume's can be and was cut.
  virtual HRESULT Process(const Bstr& bstrFile) = 0;
  // Non-zero: every file but a PDF goes through the word processor.
  virtual HRESULT get_MSWordMode(LONG* mode) = 0;
  virtual HRESULT put_MSWordMode(LONG mode) = 0;

 protected:
  ~IConvert() = default;
};

// ConvertObj's own interface for callers that bound a conversion's time:
// Process, ending within `milliseconds` whatever the converters' own time
// limits; a converter still running then is stopped, and one not begun yet
// is not started.
struct IConvertWithin : IUnknown {
  static constexpr IID iid = GUID::From("{6C1B4E0A-5F27-4D8B-9A53-2E7D0C41B9F6}");
  using Base = IUnknown;
  virtual HRESULT ProcessWithin(const Bstr& bstrFile, LONG milliseconds) = 0;

 protected:
  ~IConvertWithin() = default;
};

struct IConvertGetVersion : IDispatch {
  static constexpr IID iid = GUID::From("{1F2610AD-D300-11DA-AE00-9EB34906BA61}");
  using Base = IDispatch;
  virtual HRESULT GetVersion(Bstr* pVErsion) = 0;

 protected:
  ~IConvertGetVersion() = default;
};

// The text extraction component's interface. Its stand-in is a class of this
// library, created by ConvertObj itself (it is not registered).
struct ITextExtractorObj : IDispatch {
  static constexpr IID iid = GUID::From("{E207549A-CCB2-4BF9-997F-D14A66E7796A}");
  using Base = IDispatch;
  // Writes the plain text (UTF-8) of strInFile into strOutFile; a failing
  // HRESULT with an error object saying why when it cannot; S_FALSE when the
  // text was cut, as IConvert::Process says.
  virtual HRESULT ExtractText(const Bstr& strInFile, const Bstr& strOutFile) = 0;

 protected:
  ~ITextExtractorObj() = default;
};

inline constexpr CLSID CLSID_ConvertObj = GUID::From("{1F2610B0-D300-11DA-AE00-9EB34906BA61}");
inline constexpr CLSID CLSID_ConvertGetVersionObj = GUID::From("{1F2610AE-D300-11DA-AE00-9EB34906BA61}");
inline constexpr CLSID CLSID_TextExtractorObj = GUID::From("{AD68B775-1078-4A1E-973C-A185F18CB1DE}");
inline constexpr GUID LIBID_KVConvert = GUID::From("{1F2610A1-D300-11DA-AE00-9EB34906BA61}");
