#pragma once
// The stand-in for "Word.Application" in Word mode: LibreOffice headless.
//
// Start makes a private profile folder (mode 0700) for this instance, with
// macros off (MacroSecurityLevel 3, DisableMacrosExecution) and the
// start-up graphics self-test off, and converts a probe document to check
// that soffice works. Open loads a document: it copies it into a private
// folder as "document.<ext>" and has `soffice --convert-to html` turn it into
// HTML there (the page header and footer included), read as HtmlToText reads
// a page, under the time, output and memory limits, with an
// argument vector and in its own process group (one soffice process per
// document, no instance left running between documents). SaveAs writes that text to the
// output path, Close removes the document's folder, Quit removes the profile.

#include <memory>
#include <optional>
#include <string>

#include "common/PrivateFolder.h"
#include "convert/ConverterLimits.h"

namespace kvconvert {

// A document opened by WordApplication::Open: its text and its folder.
struct WordDocument {
  kvsys::PrivateFolder folder;
  std::string text;  // at most the limits' maxTextBytes
  bool cut = false;  // the text was longer and was cut
};

class WordApplication {
 public:
  enum class StartFailure {
    NotInstalled,  // no soffice on PATH
    NoProfile,     // the private profile could not be made
    DoesNotWork,   // soffice did not convert the probe document
  };
  enum class OpenFailure {
    NotAvailable,  // soffice could not be started any more
    CannotOpen,    // the document could not be read or converted, or holds no text
  };

  // A started instance, or nullptr with the failure and a reason.
  static std::unique_ptr<WordApplication> Start(const ConverterLimits& limits, StartFailure* failure, std::string* why);

  WordApplication(const WordApplication&) = delete;
  WordApplication& operator=(const WordApplication&) = delete;
  ~WordApplication();

  std::optional<WordDocument> Open(const std::string& path, OpenFailure* failure, std::string* why);
  // Writes the document's text (UTF-8) to outputPath, all or nothing.
  bool SaveAs(const WordDocument& document, const std::string& outputPath, std::string* why);
  // Removes the document's folder; false when something stayed.
  bool Close(WordDocument& document);
  // Removes the profile; false when something stayed. Later calls do nothing.
  bool Quit();

  // Limits for later documents.
  void SetLimits(const ConverterLimits& limits) { limits_ = limits; }
  // The profile folder; "" after Quit.
  std::string profileFolder() const { return profile_ ? profile_->path() : std::string(); }

 private:
  WordApplication(std::string program, kvsys::PrivateFolder profile, const ConverterLimits& limits);

  // Converts the file `name` inside `folder` to folder/out/<stem>.html; its
  // text, cut at maxTextBytes (*cut says whether it was), in *text.
  bool ConvertInFolder(const kvsys::PrivateFolder& folder, const std::string& name, std::string* text, bool* notStarted,
                       std::string* why, bool* cut = nullptr);

  std::string program_;
  std::optional<kvsys::PrivateFolder> profile_;
  std::string profileUrl_;
  ConverterLimits limits_;
};

}  // namespace kvconvert
