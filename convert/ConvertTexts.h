#pragma once
// The failure texts ConvertObj returns; callers and logs match on them.

#include <string>
#include <string_view>

namespace convert_text {

// Init
inline constexpr std::string_view kCreateWordFailed =
    "Create instance of Word.Application failed in module: CConvert::Process()";
inline constexpr std::string_view kDocumentsFailed = "pDispApp->Invoke failed in module: CConvert::Process()";
inline constexpr std::string_view kInitUnexpected = "Unexpected error in module: CConvert::Init()";

// Process
inline constexpr std::string_view kWordNotStarted = "Error of init word application";
inline constexpr std::string_view kNoTextExtractor = "FAILED CreateInstance for TextExtractorObj";
inline constexpr std::string_view kTextExtractorFailed = "FAILED TextExtractor method";
inline constexpr std::string_view kProcessUnexpected = "Unexpected error in module: CConvert::Process()";

inline std::string CantOpenFile(std::string_view input) {
  return "Can't Open file " + std::string(input) + " in module: CConvert::Process()";
}
inline std::string OpenFileFailed(std::string_view input) {
  return "pDispDocs->Invoke (Open file) failed for file: " + std::string(input) + " in module: CConvert::Process()";
}
inline std::string SaveAsFailed(std::string_view output) {
  return "pDispActiveDoc->Invoke (SaveAs file) failed for file: " + std::string(output) +
         " in module: CConvert::Process()";
}
inline std::string CloseFileFailed(std::string_view output) {
  return "pDispActiveDoc->Invoke (Close file) failed for file: " + std::string(output) +
         " in module: CConvert::Process()";
}

// Close
inline constexpr std::string_view kQuitFailed = "pDispApp->Invoke (Quit) failed in module: CConvert::Process()";
inline constexpr std::string_view kCloseUnexpected = "Unexpected error in module: CConvert::Close()";

}  // namespace convert_text
