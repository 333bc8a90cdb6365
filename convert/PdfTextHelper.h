#pragma once
// PdfTextHelper: the text of PDF documents, read by Poppler, and of Word
// 97–2003 documents, read by our own reader (Word97Text), in kvpdftext, a
// process of our own that one helper object starts at its first document and
// keeps for the next ones, so that a folder or a mailbox of documents costs
// one process start, not one a document. A document from outside is hostile
// input to a parser: it is parsed there, never in the programs, under the
// converters' limits. The helper's address space is limited when it starts;
// each document has the time limit, and a helper that passes it is killed
// with its whole process group. A helper that dies, or answers what the
// channel does not allow, fails that document with the reason and is
// replaced for the next one; one that ended between documents (its starting
// thread ended) is replaced without failing anything; one that swelled on a
// document is stopped after it, and the next one starts anew. It ends with
// its object.

#include <sys/types.h>

#include <mutex>
#include <string>
#include <string_view>

#include "common/ProgramRunner.h"
#include "convert/PdfTextProtocol.h"

namespace kvconvert {

// The text of one PDF (UTF-8, each line ended by a line feed, no page
// breaks) or Word document (as Word97Text gives it), or the reason there is
// none.
struct PdfText {
  bool succeeded = false;
  bool notMine = false;  // a Word document the reader does not take (the reason is the failure)
  std::string text;
  std::string failure;
};

class PdfTextHelper {
 public:
  // `program`: the helper's path, or a name looked up on PATH.
  explicit PdfTextHelper(std::string program = DefaultProgram());
  PdfTextHelper(const PdfTextHelper&) = delete;
  PdfTextHelper& operator=(const PdfTextHelper&) = delete;
  ~PdfTextHelper();

  // The document's text within the limits. A PDF whose text is longer than
  // limits.maxOutputBytes fails, as a converter that wrote that much did; a
  // Word document's text is cut there.
  PdfText Extract(std::string_view document, const kvsys::ProgramLimits& limits,
                  pdf_text::Kind kind = pdf_text::Kind::Pdf);

  // The running helper's process id, -1 when none runs.
  pid_t pid() const;
  // How many helpers this object has started.
  int starts() const;

  // kvpdftext beside the running program or this library (a build tree or an
  // installed prefix), else the name, looked up on PATH.
  static std::string DefaultProgram();

 private:
  struct Exchange;

  bool Start(const kvsys::ProgramLimits& limits, std::string* failure);
  // Ends the helper; its wait status.
  int Stop();
  bool HasEnded() const;
  PdfText Run(std::string_view document, const kvsys::ProgramLimits& limits, pdf_text::Kind kind);
  // The failure of a helper that ended (or was stopped) during a document.
  std::string Ended(kvsys::RunOutcome outcome, const std::string& errors, const kvsys::ProgramLimits& limits,
                    std::chrono::milliseconds elapsed);

  mutable std::mutex mutex_;
  std::string program_;
  kvsys::ServingProgram running_;
  std::size_t runningAddressSpace_ = 0;
  std::size_t runningFileSize_ = 0;
  int starts_ = 0;
};

}  // namespace kvconvert
