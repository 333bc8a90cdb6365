/*
 * Prepares listed files on several threads and hands them out in list order. Each thread loops
 * through Claim, Prepare and Hand: it takes the next index, copies, converts and parses that file,
 * and puts the result in ready_ under its index, where Take waits for it. mutex_ guards ready_,
 * the counters and the end flags, and changed_ is signalled after each change that a waiting
 * thread may depend on. Failures travel inside the PreparedFile, so they surface only when their
 * file's turn comes.
 */
#include "manager/import/FilePreparer.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <stdexcept>

#include "com/OleDate.h"
#include "manager/controls/ClientFiles.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/ImportRules.h"
#include "manager/import/ImportWorker.h"
#include "manager/import/StatedDate.h"

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

Variant BytesOf(const std::string& bytes) {
  Variant value;
  MakeByteArrayVariant(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &value);
  return value;
}

// The copy and its text file go once the preparation of their file is over.
struct WorkFiles {
  // Both are removed on every way out of Prepare, exceptions included; removing a file that was
  // never made does nothing.
  std::string copy, text;
  ~WorkFiles() {
    QFile::remove(Qs(copy));
    QFile::remove(Qs(text));
  }
};

}  // namespace

CFilePreparer::CFilePreparer(PreparationJob job, ComPtr<IConvert>& converter)
    : job_(std::move(job)), converter_(converter) {
  const unsigned threads = ThreadsFor(job_);
  // With 3 threads the window is 12: while taken_ is 5, indexes up to 16 may be claimed.
  window_ = threads * kAhead;
  // Sized before any thread starts, because each thread keeps a reference to its element and a
  // later resize could move it.
  ownConverters_.resize(threads - 1);
  try {
    for (unsigned i = 0; i < threads; ++i) {
      ComPtr<IConvert>& its = i == 0 ? converter_ : ownConverters_[i - 1];
      {
        std::lock_guard lock(mutex_);
        // Counted before the thread exists, so that Take cannot see zero running while one is
        // starting, nor the thread's own decrement come first.
        ++running_;
      }
      try {
        threads_.emplace_back([this, &its, own = i != 0] { Run(its, own); });
      } catch (...) {
        std::lock_guard lock(mutex_);
        --running_;
        throw;
      }
    }
  } catch (...) {
    // The destructor does not run when a constructor throws, so the threads already started are
    // joined here; destroying a joinable std::thread would terminate the program.
    End();
    throw;
  }
}

CFilePreparer::~CFilePreparer() { End(); }

unsigned CFilePreparer::ThreadsFor(const PreparationJob& job) {
  if (job.wordMode) return 1;
  // hardware_concurrency may return 0 when the core count is unknown; the clamp below raises that
  // to one thread.
  const unsigned asked = job.threads != 0 ? job.threads : std::thread::hardware_concurrency();
  const std::size_t most = std::min<std::size_t>(job.files.size(), kMostThreads);
  // The inner max keeps the upper bound from falling below the lower one for an empty list. On 8
  // cores, 3 files get 3 threads; on 32 cores, 100 files get 16.
  return static_cast<unsigned>(std::clamp<std::size_t>(asked, 1, std::max<std::size_t>(most, 1)));
}

// May be called more than once: threads already joined are passed over. ready_ is cleared without
// the lock because no thread is left by then.
void CFilePreparer::End() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
  ready_.clear();
}

PreparedFile CFilePreparer::Take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_.count(taken_) != 0 || running_ == 0; });
  // The preparation ends early only after a Failed file, which ends the run.
  const auto next = ready_.find(taken_);
  if (next == ready_.end()) throw std::logic_error("no prepared file is left");
  PreparedFile file = std::move(next->second);
  ready_.erase(next);
  ++taken_;
  lock.unlock();
  // Raising taken_ moves the window on by one, which may let a thread waiting in Claim go ahead.
  changed_.notify_all();
  return file;
}

void CFilePreparer::Run(ComPtr<IConvert>& converter, bool own) {
  // The thread's own COM error objects carry the failures' texts.
  const bool com = SUCCEEDED(CoInitialize());
  if (own) {
    try {
      converter = job_.makeConverter();
    } catch (...) {
      // The other threads prepare the files this one would have.
      converter = nullptr;
    }
  }
  if (converter) PrepareFiles(converter);
  // The converter is let go before CoUninitialize, while COM is still up on this thread. The run's
  // own converter stays open for its owner.
  if (own && converter) {
    converter->Close();
    converter = nullptr;
  }
  if (com) CoUninitialize();
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  changed_.notify_all();
}

void CFilePreparer::PrepareFiles(ComPtr<IConvert>& converter) {
  while (const std::optional<std::size_t> index = Claim()) {
    PreparedFile file;
    try {
      file = Prepare(*index, converter);
    } catch (...) {
      // Drops whatever was half filled; a fresh PreparedFile already has the outcome Failed.
      file = PreparedFile{};
      file.failure = std::current_exception();
    }
    // A TextUnreadable file also ends the loop when no new converter could be made, since this
    // thread then has none to go on with.
    const bool last = file.outcome == PreparedFile::Outcome::Failed || file.failure;
    Hand(*index, std::move(file));
    if (last) return;
  }
}

std::optional<std::size_t> CFilePreparer::Claim() {
  std::unique_lock lock(mutex_);
  const std::size_t count = job_.files.size();
  changed_.wait(lock, [&] { return ending_ || failed_ || next_ >= count || next_ < taken_ + window_; });
  if (ending_ || failed_ || next_ >= count) return std::nullopt;
  // Indexes go out without gaps, so when file 7 fails, files 0 to 6 are already claimed and still
  // reach Take before it.
  return next_++;
}

void CFilePreparer::Hand(std::size_t index, PreparedFile file) {
  {
    std::lock_guard lock(mutex_);
    // Set under the same lock that publishes the file, so no thread can claim another once the
    // failure is visible.
    if (file.outcome == PreparedFile::Outcome::Failed || file.failure) failed_ = true;
    ready_.emplace(index, std::move(file));
  }
  changed_.notify_all();
}

PreparedFile CFilePreparer::Prepare(std::size_t index, ComPtr<IConvert>& converter) {
  using Outcome = PreparedFile::Outcome;
  const std::string& path = job_.files[index];
  PreparedFile file;
  if (!job_.wordMode && CImportRules::NeedsWordProcessor(path)) {
    file.outcome = Outcome::WordProcessorOnly;
    return file;
  }
  const std::string fileName = CImportRules::FileNameOf(path);
  // A unique name per file: two files of one name from two folders never meet.
  const WorkFiles work{job_.workFolder + "/" + std::to_string(index) + "-" + fileName,
                       job_.workFolder + "/" + std::to_string(index) + "-" + fileName + ".txt"};
  file.failedProcess = "Failed m_IConvert->Process with " + CImportRules::Shown(path) + " file, " + GetNowText();
  const auto scanned = job_.scanned.find(path);
  const SourceCopy source = scanned == job_.scanned.end()
                                ? CSourceFileCopy::Copy(path, work.copy, job_.stopped)
                                : CSourceFileCopy::Copy(path, scanned->second, work.copy, job_.stopped);
  switch (source.result) {
    case SourceCopy::Result::Copied:
      break;
    case SourceCopy::Result::NotRegular:
      file.outcome = Outcome::NotRegular;
      file.kind = source.kind;
      return file;
    case SourceCopy::Result::Stopped:
      file.outcome = Outcome::CopyStopped;
      return file;
    case SourceCopy::Result::Failed:
      file.outcome = Outcome::CopyFailed;
      file.copy = work.copy;
      return file;
  }
  std::string text;
  if (!Convert(converter, work.copy, file, text)) return file;
  Parse(work.copy, fileName, text, file);
  // The resume was received when its file was last written, or earlier when
  // its text says so: a stored candidate of a newer resume is not replaced by it.
  const std::optional<DATE> written =
      source.modified != 0 ? std::optional<DATE>(DateFromTimeT(source.modified)) : std::nullopt;
  if (std::optional<DATE> date = CStatedDate::DocumentDate(text, written, DateNow()))
    ThrowIfFailed(file.candidate->put_ReceiveDate(*date));
  file.outcome = Outcome::Ready;
  return file;
}

bool CFilePreparer::Convert(ComPtr<IConvert>& converter, const std::string& copy, PreparedFile& file,
                            std::string& text) {
  try {
    const HRESULT converted = converter->Process(Bstr(copy));
    ThrowIfFailed(converted);
    // S_FALSE is a success code, so it passes ThrowIfFailed: the shortened text is still used, and
    // the note goes along with it.
    if (converted == S_FALSE) file.textCut = ComError(converted).Description();
  } catch (const ComError& error) {
    file.outcome = PreparedFile::Outcome::ConversionFailed;
    file.conversionError = error;
    return false;
  }
  try {
    text = ReadWholeFileW(copy + ".txt");
  } catch (const TextError& error) {
    file.outcome = PreparedFile::Outcome::TextUnreadable;
    file.textError = error.what();
    // The next file is converted by a converter made anew.
    try {
      if (converter) converter->Close();
      // Cleared first, so that a failed makeConverter leaves no closed converter behind.
      converter = nullptr;
      converter = job_.makeConverter();
    } catch (...) {
      file.failure = std::current_exception();
    }
    return false;
  }
  QFile::remove(Qs(copy + ".txt"));
  return true;
}

void CFilePreparer::Parse(const std::string& copy, const std::string& fileName, const std::string& text,
                          PreparedFile& file) {
  file.candidate = CImportWorker::CreateCandidate();
  ICandidate& c = *file.candidate.Get();
  auto body = ChildObjectOf<ICandidateFile>(c, &ICandidate::get_CandidateFile);
  ThrowIfFailed(body->put_FileName(Bstr(fileName)));
  ThrowIfFailed(body->put_FileBody(BytesOf(ReadWholeFileW(copy))));
  c.put_NeedBlob(1);
  ThrowIfFailed(c.put_Id(-1));
  ThrowIfFailed(c.put_ProjectID(job_.projectId));
  ThrowIfFailed(c.put_ResumeText(Bstr(text)));
  ThrowIfFailed(c.put_AttachText(Bstr("-")));
  ThrowIfFailed(c.put_AverageJobTenure(0));
  {
    // The parser holds the resume it parses until the next.
    std::lock_guard lock(parsing_);
    IParsings& parser = *job_.parser;
    // The parser is given a month counted from zero: December goes in as 11.
    if (std::optional<DateParts> today = DateToParts(DateNow()))
      ThrowIfFailed(parser.setCurrentDate(static_cast<SHORT>(today->month - 1), static_cast<SHORT>(today->year)));
    ThrowIfFailed(parser.loadResume(Bstr(text)));
    LONG isResume = 0;
    ThrowIfFailed(parser.isResume(&isResume));
    file.isResume = isResume != 0;
    file.resume = ParsedResume::ReadFrom(parser);
  }
  // Runs outside the lock, working from the results already read, so other threads can parse
  // meanwhile.
  if (job_.fill) job_.fill(c, file.resume);
}
