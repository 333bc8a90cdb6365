#pragma once
// CFilePreparer: the part of the file import that needs no database. On a
// few threads of its own it takes the listed files in list order and, for
// each, copies it into the run's work folder, converts the copy to text,
// reads the text and the document into a new candidate and parses the text;
// it runs a few files per thread ahead of the import, which takes them in
// list order and stores them meanwhile. Nothing it does is seen by the user:
// every outcome, failures included, is handed out with its file and reported
// by the import when that file's turn comes, so the log, the questions and
// the stored rows follow the list as if each file were handled from start to
// end in turn, whichever thread finished it first.
//
// Each thread converts with a converter of its own (a converter runs one call
// at a time): the first with the run's converter, the others with converters
// made as the job makes them; a thread whose converter cannot be made takes
// no file. The parser keeps the resume it parses, so one parse runs at a time.
// The preparer uses the converters and the parser alone while it runs.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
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
  // How many threads prepare: 0 for one per core. One in word mode, where a
  // converter runs a word processor.
  unsigned threads = 0;
  // A converter of the run's mode, for a thread's own and for one made anew
  // (without a word to the user) after a text that cannot be read. Throws
  // TextError or ComError.
  std::function<ComPtr<IConvert>()> makeConverter;
  // Asked before each piece of a copy, from every thread.
  std::function<bool()> stopped;
  // Fills a parsed document's candidate from the parser's results, as it is
  // stored should it be imported. Called from every thread.
  std::function<void(ICandidate&, const ParsedResume&)> fill;
};

class CFilePreparer {
 public:
  // How many files each thread may have prepared, or under way, ahead of the
  // one taken last.
  static constexpr std::size_t kAhead = 4;
  // The most threads a preparation runs, whatever the cores.
  static constexpr unsigned kMostThreads = 16;

  // Starts preparing the job's files, the first thread with `converter`,
  // which the preparer uses (and may replace) until it ends. Throws
  // std::system_error when no thread can be made.
  CFilePreparer(PreparationJob job, ComPtr<IConvert>& converter);
  // Ends the preparation (see End).
  ~CFilePreparer();
  CFilePreparer(const CFilePreparer&) = delete;
  CFilePreparer& operator=(const CFilePreparer&) = delete;

  // The threads a job runs on: as it asks, else one per core; never more
  // than its files, than kMostThreads, or than one in word mode.
  static unsigned ThreadsFor(const PreparationJob& job);

  // Waits for the next file in list order and hands it out. Not to be called
  // after the last file, nor after a Failed one.
  PreparedFile Take();
  // Stops preparing after the files under way, waits for the threads and
  // drops (and deletes) whatever was prepared and not taken.
  void End();

 private:
  // One thread's loop; `own` when the thread makes its converter first and
  // closes it at the end.
  void Run(ComPtr<IConvert>& converter, bool own);
  void PrepareFiles(ComPtr<IConvert>& converter);
  // The next file to prepare, once there is room ahead; none when the
  // preparation is to end.
  std::optional<std::size_t> Claim();
  void Hand(std::size_t index, PreparedFile file);
  PreparedFile Prepare(std::size_t index, ComPtr<IConvert>& converter);
  // Converts the copy and reads its text; false (with the outcome set) when
  // the file goes no further.
  bool Convert(ComPtr<IConvert>& converter, const std::string& copy, PreparedFile& file, std::string& text);
  void Parse(const std::string& copy, const std::string& fileName, const std::string& text, PreparedFile& file);

  PreparationJob job_;
  ComPtr<IConvert>& converter_;
  // The other threads' converters, one each.
  std::vector<ComPtr<IConvert>> ownConverters_;
  std::size_t window_ = kAhead;
  std::mutex parsing_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Prepared and not taken yet, by list position.
  std::map<std::size_t, PreparedFile> ready_;
  std::size_t next_ = 0;   // the next file to claim
  std::size_t taken_ = 0;  // the next file to hand out
  bool ending_ = false;
  // After a file whose failure ends the run, no later one is begun.
  bool failed_ = false;
  unsigned running_ = 0;
  std::vector<std::thread> threads_;
};
