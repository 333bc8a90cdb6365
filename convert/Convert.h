#pragma once
// CConvert (ConvertObj): writes the plain text of one document into the
// document's path + ".txt", through the word processor in Word mode (every
// file but a PDF) or through the text extraction component otherwise.
//
// Word mode runs LibreOffice headless (WordApplication). A Word-mode failure
// is reported by the Process call that met it (E_FAIL with its failure text),
// the document is closed, and nothing is kept against later calls: the next
// document converts normally and Close reports only a failure of its own.
// A text longer than the limits allow is cut, and Process says so with S_FALSE.
// ProcessWithin (IConvertWithin) is Process with a time for the whole call,
// each converter given what is left of it.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "convert/ConverterLimits.h"
#include "convert/KVConvert.h"
#include "convert/TextExtractor.h"
#include "convert/WordApplication.h"

class CConvert : public ComObjectRoot, public IConvert, public IConvertWithin, public SupportErrorInfoFor<IConvert> {
 public:
  using Interfaces = InterfaceList<IConvert, IConvertWithin, ISupportErrorInfo>;

  static constexpr const char* kProgId = "KVConvert.Convert.1";

  // Releasing the object closes Word and then releases the text extractor.
  void FinalRelease();

  HRESULT Close() override;
  HRESULT Init() override;
  HRESULT Process(const Bstr& bstrFile) override;
  HRESULT ProcessWithin(const Bstr& bstrFile, LONG milliseconds) override;
  HRESULT get_MSWordMode(LONG* mode) override;
  HRESULT put_MSWordMode(LONG mode) override;

  // The limits the converters of this object run under (30 s and 32 MiB of
  // output by default); tests shorten them. Applies to later Init and Process calls.
  void SetLimits(const kvconvert::ConverterLimits& limits);
  // The running word processor's profile folder, "" when none runs.
  std::string WordProfileFolder() const;

 private:
  // Process under the given limits; the caller holds the lock.
  HRESULT ProcessUnder(const Bstr& bstrFile, const kvconvert::ConverterLimits& limits);
  // Hands the limits to the converters that exist.
  void GiveLimits(const kvconvert::ConverterLimits& limits);
  HRESULT ProcessWithWord(const std::string& input, const std::string& output);
  HRESULT ProcessWithExtractor(const std::string& input, const std::string& output,
                               const kvconvert::ConverterLimits& limits);
  // S_FALSE, saying in the error object that the text was cut.
  HRESULT TextCut() const;
  // Quits Word if it runs; the failure text when quitting failed.
  std::optional<std::string> QuitWord();

  mutable std::mutex mutex_;  // one call at a time, as the single-threaded apartment gave
  LONG wordMode_ = 0;
  std::unique_ptr<kvconvert::WordApplication> word_;
  ComPtr<ComObject<CTextExtractor>> extractor_;  // created by the first Process that needs it
  kvconvert::ConverterLimits limits_;
};
