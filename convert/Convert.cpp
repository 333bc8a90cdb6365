/*
 * Converts one document to a text file beside it, choosing between Word and the text extractor on
 * each call. Init starts Word when the mode asks for it, Process and ProcessWithin both run
 * through ProcessUnder, and Close or the final release quits Word. The public methods that touch
 * shared state take the mutex, and the private helpers expect it to be held. Exceptions from
 * starting, converting and closing become failure texts.
 */
#include "convert/Convert.h"

#include <algorithm>
#include <chrono>

#include "convert/ConvertTexts.h"
#include "convert/DocumentFile.h"
#include "text/Ascii.h"

namespace {

HRESULT Fail(std::string_view text) { return ReportError(CConvert::kProgId, text, E_FAIL); }

}  // namespace

// Reading limits_ also suits ProcessWithin, whose own copy differs only in the deadline.
HRESULT CConvert::TextCut() const { return ReportError(kProgId, convert_text::TextCut(limits_.maxTextBytes), S_FALSE); }

void CConvert::FinalRelease() {
  std::lock_guard lock(mutex_);
  QuitWord();
  extractor_.Reset();
}

void CConvert::SetLimits(const kvconvert::ConverterLimits& limits) {
  std::lock_guard lock(mutex_);
  limits_ = limits;
  // Converters already running get the limits now; those made later start with the stored ones.
  GiveLimits(limits);
}

std::string CConvert::WordProfileFolder() const {
  std::lock_guard lock(mutex_);
  return word_ ? word_->profileFolder() : std::string();
}

HRESULT CConvert::get_MSWordMode(LONG* mode) {
  if (!mode) return E_POINTER;
  std::lock_guard lock(mutex_);
  *mode = wordMode_;
  return S_OK;
}

HRESULT CConvert::put_MSWordMode(LONG mode) {
  // Neither starts nor quits Word. After switching the mode on, Init must run before Process can
  // use it.
  std::lock_guard lock(mutex_);
  wordMode_ = mode;
  return S_OK;
}

HRESULT CConvert::Init() {
  std::lock_guard lock(mutex_);
  try {
    if (!wordMode_) return S_OK;
    // Already running: the instance Init started before serves on.
    if (word_) return S_OK;
    kvconvert::WordApplication::StartFailure failure;
    std::string why;
    // A null result means failure, and only then is the failure kind read.
    word_ = kvconvert::WordApplication::Start(limits_, &failure, &why);
    if (word_) return S_OK;
    if (failure == kvconvert::WordApplication::StartFailure::DoesNotWork) return Fail(convert_text::kDocumentsFailed);
    return Fail(convert_text::kCreateWordFailed);
  } catch (...) {
    word_.reset();
    return Fail(convert_text::kInitUnexpected);
  }
}

HRESULT CConvert::Process(const Bstr& bstrFile) {
  // The mutex is not recursive, so nothing called from here may lock it again.
  std::lock_guard lock(mutex_);
  return ProcessUnder(bstrFile, limits_);
}

HRESULT CConvert::ProcessWithin(const Bstr& bstrFile, LONG milliseconds) {
  std::lock_guard lock(mutex_);
  // A copy, so the deadline does not enter the object's own limits.
  kvconvert::ConverterLimits limits = limits_;
  // A negative time counts as zero, which puts the deadline at this moment.
  limits.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<LONG>(milliseconds, 0));
  return ProcessUnder(bstrFile, limits);
}

HRESULT CConvert::ProcessUnder(const Bstr& bstrFile, const kvconvert::ConverterLimits& limits) {
  // The converters take this call's limits, and the object's again after it.
  GiveLimits(limits);
  HRESULT result = S_OK;
  try {
    const std::string input = bstrFile.str();
    const std::string output = input + ".txt";
    // The extension keeps its dot and its case, hence the lowering: "CV.PDF" goes to the extractor
    // even in Word mode, "cv.pdf.doc" to Word.
    const bool toWord = wordMode_ && text::LowerAscii(kvconvert::ExtensionOf(input)) != ".pdf";
    result = toWord ? ProcessWithWord(input, output) : ProcessWithExtractor(input, output, limits);
  } catch (...) {
    result = Fail(convert_text::kProcessUnexpected);
  }
  // Placed after the catch, so a failed call does not leave its deadline with the converters
  // either.
  GiveLimits(limits_);
  return result;
}

void CConvert::GiveLimits(const kvconvert::ConverterLimits& limits) {
  if (extractor_) extractor_->SetLimits(limits);
  if (word_) word_->SetLimits(limits);
}

HRESULT CConvert::ProcessWithWord(const std::string& input, const std::string& output) {
  if (!word_) return Fail(convert_text::kWordNotStarted);
  using OpenFailure = kvconvert::WordApplication::OpenFailure;
  OpenFailure openFailure;
  std::string why;
  std::optional<kvconvert::WordDocument> document = word_->Open(input, &openFailure, &why);
  if (!document) {
    // Open tells a file that is not available from one it failed to open, and each has its own
    // text.
    return Fail(openFailure == OpenFailure::NotAvailable ? convert_text::CantOpenFile(input)
                                                         : convert_text::OpenFileFailed(input));
  }
  std::string failure;
  if (!word_->SaveAs(*document, output, &why)) failure = convert_text::SaveAsFailed(output);
  // The document is closed whatever SaveAs did.
  if (!word_->Close(*document) && failure.empty()) failure = convert_text::CloseFileFailed(output);
  if (!failure.empty()) return Fail(failure);
  return document->cut ? TextCut() : S_OK;
}

HRESULT CConvert::ProcessWithExtractor(const std::string& input, const std::string& output,
                                       const kvconvert::ConverterLimits& limits) {
  if (!extractor_) {
    extractor_ = MakeComObject<CTextExtractor>();
    if (!extractor_) return Fail(convert_text::kNoTextExtractor);
    // GiveLimits ran before this extractor existed, so the call's limits must be handed over here.
    extractor_->SetLimits(limits);
  }
  const HRESULT extracted = extractor_->ExtractText(Bstr(input), Bstr(output));
  if (FAILED(extracted)) return Fail(convert_text::kTextExtractorFailed);
  // S_FALSE is a success code that FAILED lets through; here it stands for a cut text.
  return extracted == S_FALSE ? TextCut() : S_OK;
}

// Having no Word to quit counts as success, so closing twice does no harm.
std::optional<std::string> CConvert::QuitWord() {
  if (!word_) return std::nullopt;
  bool quit = word_->Quit();
  // Dropped even when quitting failed, so a later Init starts a new instance.
  word_.reset();
  if (!quit) return std::string(convert_text::kQuitFailed);
  return std::nullopt;
}

HRESULT CConvert::Close() {
  std::lock_guard lock(mutex_);
  try {
    std::optional<std::string> failure = QuitWord();
    return failure ? Fail(*failure) : S_OK;
  } catch (...) {
    word_.reset();
    return Fail(convert_text::kCloseUnexpected);
  }
}
