#include "convert/TextExtractor.h"

#include "common/PrivateFolder.h"
#include "common/ProgramRunner.h"
#include "convert/ConvertTexts.h"
#include "convert/DocumentFile.h"
#include "convert/HtmlToText.h"
#include "convert/ProgramMemoryBudget.h"
#include "convert/RtfToText.h"
#include "convert/TableText.h"
#include "convert/TextEncoding.h"
#include "text/Ascii.h"

namespace kvconvert {
namespace {

enum class Converter { None, Word97, Rtf, Pdf, Html, PlainText };

Converter ByExtension(const std::string& extension) {
  std::string lower = text::LowerAscii(extension);
  if (lower == ".doc" || lower == ".dot") return Converter::Word97;
  if (lower == ".rtf") return Converter::Rtf;
  if (lower == ".pdf") return Converter::Pdf;
  if (lower == ".htm" || lower == ".html") return Converter::Html;
  if (lower == ".txt" || lower == ".text") return Converter::PlainText;
  return Converter::None;
}

Converter ByContent(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Word97:
      return Converter::Word97;
    case DocumentKind::Rtf:
      return Converter::Rtf;
    case DocumentKind::Pdf:
      return Converter::Pdf;
    case DocumentKind::Html:
      return Converter::Html;
    case DocumentKind::Text:
      return Converter::PlainText;
    default:
      return Converter::None;
  }
}

bool Accepts(Converter converter, DocumentKind kind) {
  switch (converter) {
    case Converter::Word97:
      return kind == DocumentKind::Word97;
    case Converter::Rtf:
      return kind == DocumentKind::Rtf;
    case Converter::Pdf:
      return kind == DocumentKind::Pdf;
    case Converter::Html:
    case Converter::PlainText:
      return kind == DocumentKind::Html || kind == DocumentKind::Text;
    case Converter::None:
      return false;
  }
  return false;
}

// Runs one converter on the document copied into a private folder; its
// standard output is the result.
struct ConverterRun {
  bool succeeded = false;
  std::string output;
  std::string failure;
};

// A file the converter reads beside the document (its settings).
struct CompanionFile {
  std::string name;
  std::string_view content;
};

// The share of the process's converter memory that a program run under
// these limits holds while it runs; none when the conversion's time ran out
// while it waited.
ProgramMemoryBudget::Share MemoryFor(const ConverterLimits& limits) {
  return ProgramMemoryBudget::OfProcess().Take(limits.program.maxAddressSpaceBytes, limits.deadline);
}

// The document text helper's answer, within the process's converter memory.
PdfText HelperText(PdfTextHelper& helper, std::string_view bytes, const ConverterLimits& limits, pdf_text::Kind kind) {
  const ProgramMemoryBudget::Share memory = MemoryFor(limits);
  if (!memory) {
    PdfText late;
    late.failure = "kvpdftext: not started, the conversion's time is up";
    return late;
  }
  return helper.Extract(bytes, limits.ProgramNow(), kind);
}

ConverterRun RunConverter(std::vector<std::string> arguments, const std::string& documentName, std::string_view bytes,
                          const ConverterLimits& limits, const std::vector<CompanionFile>& companions = {}) {
  ConverterRun run;
  if (limits.TimeIsUp()) {
    run.failure = arguments.front() + ": not started, the conversion's time is up";
    return run;
  }
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvconvert-");
  if (!folder) {
    run.failure = "cannot make a private folder in " + kvsys::TemporaryRoot();
    return run;
  }
  std::string why;
  if (!WriteNewFile(folder->Join(documentName), bytes, &why)) {
    run.failure = "cannot copy the document: " + why;
    return run;
  }
  for (const CompanionFile& companion : companions) {
    if (!WriteNewFile(folder->Join(companion.name), companion.content, &why)) {
      run.failure = "cannot write " + companion.name + ": " + why;
      return run;
    }
  }
  const std::string program = arguments.front();
  const ProgramMemoryBudget::Share memory = MemoryFor(limits);
  if (!memory) {
    run.failure = program + ": not started, the conversion's time is up";
    return run;
  }
  kvsys::RunResult result = kvsys::RunProgram({std::move(arguments), folder->path(), {}}, limits.ProgramNow());
  if (!result.Succeeded()) {
    run.failure = result.Describe(program);
    return run;
  }
  if (!HasVisibleText(result.output)) {
    run.failure = program + ": no text";
    return run;
  }
  run.succeeded = true;
  run.output = std::move(result.output);
  return run;
}

// catdoc reads a table cell by cell, each cell's text whole (antiword prints
// the cells of a row side by side between borders, interleaving the lines of
// a two-column layout). In the output format "marked", which these files in
// its home (the private folder) set up, catdoc writes the ends of cells and
// rows as the characters it holds them as, the marks TextWithTableRows reads,
// where its plain text writes a tab and a line feed; like the plain text, it
// drops soft hyphens.
const std::vector<CompanionFile>& CatdocTableMarks() {
  static const std::vector<CompanionFile> files = {
      {".catdocrc", "map_path = .\n"},
      {"marked.specchars", "00AD \"\"\n"},
      {"marked.replchars", ""},
  };
  return files;
}

ConverterRun RunCatdocThenAntiword(std::string_view bytes, const ConverterLimits& limits) {
  ConverterRun catdoc = RunConverter({"catdoc", "-f", "marked", "-d", "utf-8", "-w", "document.doc"}, "document.doc",
                                     bytes, limits, CatdocTableMarks());
  if (catdoc.succeeded) {
    catdoc.output = TextWithTableRows(catdoc.output);
    return catdoc;
  }
  // antiword reads some files catdoc refuses (and the other way round).
  ConverterRun antiword =
      RunConverter({"antiword", "-m", "UTF-8.txt", "-w", "0", "document.doc"}, "document.doc", bytes, limits);
  if (antiword.succeeded) return antiword;
  antiword.failure = catdoc.failure + "; " + antiword.failure;
  return antiword;
}

// What the document text helper answered, as a converter's run: a text
// without a visible character is no text.
ConverterRun HelperRun(PdfText text) {
  ConverterRun run;
  if (!text.succeeded) {
    run.failure = std::move(text.failure);
  } else if (!HasVisibleText(text.text)) {
    run.failure = "kvpdftext: no text";
  } else {
    run.succeeded = true;
    run.output = std::move(text.text);
  }
  return run;
}

// Our own reader in the helper gives the text catdoc gives, marks of table
// rows and cells included; a document it does not take goes to catdoc and
// antiword, as every .doc did before it.
ConverterRun ConvertWord97(std::string_view bytes, const ConverterLimits& limits, PdfTextHelper& helper) {
  PdfText text = HelperText(helper, bytes, limits, pdf_text::Kind::Word97);
  if (text.notMine) {
    ConverterRun fallback = RunCatdocThenAntiword(bytes, limits);
    if (!fallback.succeeded) fallback.failure = text.failure + "; " + fallback.failure;
    return fallback;
  }
  ConverterRun run = HelperRun(std::move(text));
  if (run.succeeded) run.output = TextWithTableRows(run.output);
  return run;
}

// Our own reader of RTF text, in process.
ConverterRun ConvertRtf(std::string_view bytes, const ConverterLimits& limits) {
  ConverterRun run;
  run.output = RtfToText(bytes, limits.maxTextBytes);
  run.succeeded = true;
  return run;
}

ConverterRun ConvertPdf(std::string_view bytes, const ConverterLimits& limits, PdfTextHelper& pdf) {
  return HelperRun(HelperText(pdf, bytes, limits, pdf_text::Kind::Pdf));
}

}  // namespace

Extraction ExtractDocumentText(const std::string& inputPath, const ConverterLimits& limits, PdfTextHelper& pdf) {
  Extraction extraction;
  std::string why;
  std::optional<std::string> bytes = ReadRegularFile(inputPath, limits.maxDocumentBytes, &why);
  if (!bytes) {
    extraction.failure = "cannot read " + inputPath + ": " + why;
    return extraction;
  }
  const DocumentKind kind = SniffDocument(*bytes);
  Converter converter = ByExtension(ExtensionOf(inputPath));
  if (!Accepts(converter, kind)) converter = ByContent(kind);

  ConverterRun run;
  switch (converter) {
    case Converter::Word97:
      run = ConvertWord97(*bytes, limits, pdf);
      break;
    case Converter::Rtf:
      run = ConvertRtf(*bytes, limits);
      break;
    case Converter::Pdf:
      run = ConvertPdf(*bytes, limits, pdf);
      break;
    case Converter::Html:
      run.output = HtmlToText(*bytes, kHtmlPieceBytes, limits.maxTextBytes);
      run.succeeded = true;
      break;
    case Converter::PlainText:
      run.output = DecodePlainText(*bytes, limits.maxTextBytes);
      run.succeeded = true;
      break;
    case Converter::None:
      run.failure = std::string(KindName(kind)) + ", which no converter reads";
      break;
  }
  if (!run.succeeded) {
    extraction.failure = inputPath + ": " + run.failure;
    return extraction;
  }
  // Cut before the clean-up, which may lengthen malformed text, and after it.
  extraction.cut = CutUtf8(run.output, limits.maxTextBytes);
  extraction.text = CleanText(run.output);
  extraction.cut = CutUtf8(extraction.text, limits.maxTextBytes) || extraction.cut;
  if (!HasVisibleText(extraction.text)) {
    extraction.text.clear();
    extraction.failure = inputPath + ": the document holds no text";
    return extraction;
  }
  extraction.succeeded = true;
  return extraction;
}

}  // namespace kvconvert

HRESULT CTextExtractor::ExtractText(const Bstr& strInFile, const Bstr& strOutFile) {
  try {
    if (strInFile.IsEmpty() || strOutFile.IsEmpty())
      return ReportError(kProgId, "ExtractText needs an input and an output file", E_INVALIDARG,
                         ITextExtractorObj::iid);
    kvconvert::Extraction extraction = kvconvert::ExtractDocumentText(strInFile.str(), limits_, pdf_);
    if (!extraction.succeeded) return ReportError(kProgId, extraction.failure, E_FAIL, ITextExtractorObj::iid);
    std::string why;
    if (!kvconvert::ReplaceFile(strOutFile.str(), extraction.text, &why))
      return ReportError(kProgId, strOutFile.str() + ": " + why, E_FAIL, ITextExtractorObj::iid);
    if (extraction.cut)
      return ReportError(kProgId, convert_text::TextCut(limits_.maxTextBytes), S_FALSE, ITextExtractorObj::iid);
    return S_OK;
  } catch (const std::exception& error) {
    return ReportError(kProgId, std::string("Unexpected error in ExtractText: ") + error.what(), E_FAIL,
                       ITextExtractorObj::iid);
  }
}
