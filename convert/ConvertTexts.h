/*
 * Supplies the messages of the converter object, grouped by the call that reports them. Fixed ones
 * are constants, while those with a path or a size are built by small functions that return a new
 * string. The messages about a file go through AboutFile, which gives them a common ending.
 */
#pragma once
// The failure texts ConvertObj returns; callers and logs match on them.

#include <string>
#include <string_view>

namespace convert_text {

// Init
inline constexpr std::string_view kCreateWordFailed =
    "Create instance of Word.Application failed in module: CConvert::Process()";
// Init returns this text although it names Process; the wording is what callers compare.
inline constexpr std::string_view kDocumentsFailed = "pDispApp->Invoke failed in module: CConvert::Process()";
inline constexpr std::string_view kInitUnexpected = "Unexpected error in module: CConvert::Init()";

// Process
inline constexpr std::string_view kWordNotStarted = "Error of init word application";
inline constexpr std::string_view kNoTextExtractor = "FAILED CreateInstance for TextExtractorObj";
inline constexpr std::string_view kTextExtractorFailed = "FAILED TextExtractor method";
inline constexpr std::string_view kProcessUnexpected = "Unexpected error in module: CConvert::Process()";

// A text about one file, met while processing a document.
inline std::string AboutFile(std::string_view head, std::string_view file) {
  // Nothing is put between the parts, so the head must end with its own blank: "Can't Open file "
  // and "/a/b.doc" give "Can't Open file /a/b.doc in module: CConvert::Process()".
  return std::string(head) + std::string(file) + " in module: CConvert::Process()";
}
inline std::string CantOpenFile(std::string_view input) { return AboutFile("Can't Open file ", input); }
inline std::string OpenFileFailed(std::string_view input) {
  return AboutFile("pDispDocs->Invoke (Open file) failed for file: ", input);
}
// Names the output path, unlike the two open failures, which name the input.
inline std::string SaveAsFailed(std::string_view output) {
  return AboutFile("pDispActiveDoc->Invoke (SaveAs file) failed for file: ", output);
}
inline std::string CloseFileFailed(std::string_view output) {
  return AboutFile("pDispActiveDoc->Invoke (Close file) failed for file: ", output);
}

// A conversion whose text was cut at `maxBytes`.
inline std::string TextCut(std::size_t maxBytes) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20;
  // Whole mebibytes are shortened: 4194304 gives "Text cut at 4 MiB", while 1000 gives "Text cut
  // at 1000 bytes".
  return "Text cut at " + (maxBytes % kMebibyte == 0 ? std::to_string(maxBytes / kMebibyte) + " MiB"
                                                     : std::to_string(maxBytes) + " bytes");
}

// Close
inline constexpr std::string_view kQuitFailed = "pDispApp->Invoke (Quit) failed in module: CConvert::Process()";
inline constexpr std::string_view kCloseUnexpected = "Unexpected error in module: CConvert::Close()";

}  // namespace convert_text
