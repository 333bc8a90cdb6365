#pragma once
// CFilePreparer: the part of the file import that needs no database. On a
// thread of its own it takes the listed files in list order and, for each,
// copies it into the run's work folder, converts the copy to text, reads the
// text and the document into a new candidate and parses the text; it runs a
// few files ahead of the import, which stores them one by one in the same
// order meanwhile. Nothing it does is seen by the user: every outcome,
// failures included, is handed out with its file and reported by the import
// when that file's turn comes, so the log, the questions and the stored rows
// follow the list as if each file were handled from start to end in turn.
// The preparer uses the converter and the parser alone while it runs.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "com/ComError.h"
#include "convert/KVConvert.h"
#include "flow/NLFlow.h"
#include "manager/import/SourceFileCopy.h"
#include "parsedresume/ParsedResume.h"
#include "parsing/KVParsing.h"

struct PreparedFile {
  enum class Outcome {
    Ready,              // candidate (filled), resume and isResume are set
    WordProcessorOnly,  // a format only the word processor converts
    NotRegular,         // kind says what the name is
    CopyFailed,         // copy names the copy that could not be made
    CopyStopped,        // Stop broke the copy off
    ConversionFailed,   // conversionError says why
    TextUnreadable,     // textError says why; the converter was made anew
    Failed,             // failure ends the run
  };
  Outcome outcome = Outcome::Failed;
  SourceKind kind = SourceKind::Regular;
  std::string copy;
  // "Failed m_IConvert->Process with <path> file, <time>", the path shown
  // as the log shows it.
  std::string failedProcess;
  std::optional<ComError> conversionError;
  std::string textError;
  // What the converter said of a text it cut ("" when it cut nothing).
  std::string textCut;
  ComPtr<ICandidate> candidate;
  ParsedResume resume;
  bool isResume = false;
  // What ended the run: thrown by the preparation (Failed) or by making the
  // converter anew after TextUnreadable.
  std::exception_ptr failure;
};

struct PreparationJob {
  std::vector<std::string> files;
  // The files a folder scan found, read from its folder down (CSourceFileCopy).
  ScannedFiles scanned;
  std::string workFolder;
  bool wordMode = false;
  LONG projectId = -1;
  IParsings* parser = nullptr;
  // The run's converter; made anew (without a word to the user) after a
  // text that cannot be read. Throws TextError or ComError.
  std::function<ComPtr<IConvert>()> makeConverter;
  // Asked before each piece of a copy.
  std::function<bool()> stopped;
  // Fills a parsed document's candidate from the parser's results, as it is
  // stored should it be imported.
  std::function<void(ICandidate&, const ParsedResume&)> fill;
};

class CFilePreparer {
 public:
  // How many files the preparation runs ahead of the one taken last.
  static constexpr std::size_t kAhead = 4;

  // Starts preparing the job's files with `converter`, which the preparer
  // uses (and may replace) until it ends.
  CFilePreparer(PreparationJob job, ComPtr<IConvert>& converter);
  // Ends the preparation (see End).
  ~CFilePreparer();
  CFilePreparer(const CFilePreparer&) = delete;
  CFilePreparer& operator=(const CFilePreparer&) = delete;

  // Waits for the next file in list order and hands it out. Not to be called
  // after the last file, nor after a Failed one.
  PreparedFile Take();
  // Stops preparing after the file under way, waits for the thread and
  // drops (and deletes) whatever was prepared and not taken.
  void End();

 private:
  void Run();
  void PrepareAll();
  PreparedFile Prepare(std::size_t index);
  // Converts the copy and reads its text; false (with the outcome set) when
  // the file goes no further.
  bool Convert(const std::string& copy, PreparedFile& file, std::string& text);
  void Parse(const std::string& copy, const std::string& fileName, const std::string& text, PreparedFile& file);
  // Waits for room ahead; false when the preparation is to end.
  bool WaitForRoom();
  void Hand(PreparedFile file);

  PreparationJob job_;
  ComPtr<IConvert>& converter_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<PreparedFile> ready_;
  bool ending_ = false;
  bool finished_ = false;
  std::thread thread_;
};
