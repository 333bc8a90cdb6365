#pragma once
// CTextExtractor (TextExtractorObj): the stand-in for the text extraction
// component. It picks a converter by the document's extension, checked
// against its content:
//
//   .doc  our own Word 97–2003 reader in the helper process below; catdoc,
//         then antiword when catdoc gives no text, for what it does not take
//   .rtf  our own RTF reader                              (RTF)
//   .pdf  Poppler, in a helper process kept for many documents (PdfTextHelper)
//   .htm, .html  our own HTML-to-text                     (HTML)
//   .txt  a copy: UTF-8 checked, UTF-16 by its mark, Windows-1252 otherwise
//
// A file whose content is another kind this list knows (an RTF or HTML page
// saved under .doc, as word processors do) goes to that kind's converter; an
// empty file, binary data or a kind no converter reads fails. External
// converters run with argument vectors in a private folder on a copy of the
// document named "document.<kind>", so nothing of the caller's file name ever
// reaches them, under the time, output and memory limits; the PDF helper
// gets the document's bytes alone, under the same limits. The text is
// written as UTF-8 to the output path through a temporary file and a rename.

#include <string>

#include "convert/ConverterLimits.h"
#include "convert/KVConvert.h"
#include "convert/PdfTextHelper.h"

namespace kvconvert {

// The text of a document, through the converters above, already cleaned
// (CleanText), never empty and at most limits.maxTextBytes long; or the
// reason it has none. PDF and Word documents go to `pdf`.
struct Extraction {
  bool succeeded = false;
  bool cut = false;  // the text was longer and was cut at maxTextBytes
  std::string text;
  std::string failure;
};
Extraction ExtractDocumentText(const std::string& inputPath, const ConverterLimits& limits, PdfTextHelper& pdf);

}  // namespace kvconvert

class CTextExtractor : public ComObjectRoot, public ITextExtractorObj, public SupportErrorInfoFor<ITextExtractorObj> {
 public:
  using Interfaces = InterfaceList<ITextExtractorObj, ISupportErrorInfo>;

  static constexpr const char* kProgId = "KVConvert.TextExtractor";

  // E_INVALIDARG for an empty path; E_FAIL with the reason in the error
  // object when the document has no text or the output cannot be written;
  // S_FALSE, saying so in the error object, when the text was cut.
  HRESULT ExtractText(const Bstr& strInFile, const Bstr& strOutFile) override;

  void SetLimits(const kvconvert::ConverterLimits& limits) { limits_ = limits; }

  // The document text helper of this object, started by its first PDF or
  // Word document and ended with it.
  const kvconvert::PdfTextHelper& pdfTextHelper() const { return pdf_; }

 private:
  kvconvert::ConverterLimits limits_;
  kvconvert::PdfTextHelper pdf_;
};
