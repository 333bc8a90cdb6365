#include "manager/import/FilePreparer.h"

#include <QFile>
#include <QString>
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
  std::string copy, text;
  ~WorkFiles() {
    QFile::remove(Qs(copy));
    QFile::remove(Qs(text));
  }
};

}  // namespace

CFilePreparer::CFilePreparer(PreparationJob job, ComPtr<IConvert>& converter)
    : job_(std::move(job)), converter_(converter), thread_([this] { Run(); }) {}

CFilePreparer::~CFilePreparer() { End(); }

void CFilePreparer::End() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  ready_.clear();
}

PreparedFile CFilePreparer::Take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
  // The preparation ends early only after a Failed file, which ends the run.
  if (ready_.empty()) throw std::logic_error("no prepared file is left");
  PreparedFile file = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return file;
}

void CFilePreparer::Run() {
  // The thread's own COM error objects carry the failures' texts.
  const bool com = SUCCEEDED(CoInitialize());
  PrepareAll();
  if (com) CoUninitialize();
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

void CFilePreparer::PrepareAll() {
  for (std::size_t i = 0; i < job_.files.size(); ++i) {
    if (!WaitForRoom()) return;
    PreparedFile file;
    try {
      file = Prepare(i);
    } catch (...) {
      file = PreparedFile{};
      file.failure = std::current_exception();
    }
    const bool last = file.outcome == PreparedFile::Outcome::Failed || file.failure;
    Hand(std::move(file));
    if (last) return;
  }
}

bool CFilePreparer::WaitForRoom() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ending_ || ready_.size() < kAhead; });
  return !ending_;
}

void CFilePreparer::Hand(PreparedFile file) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(file));
  }
  changed_.notify_all();
}

PreparedFile CFilePreparer::Prepare(std::size_t index) {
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
  if (!Convert(work.copy, file, text)) return file;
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

bool CFilePreparer::Convert(const std::string& copy, PreparedFile& file, std::string& text) {
  try {
    const HRESULT converted = converter_->Process(Bstr(copy));
    ThrowIfFailed(converted);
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
      if (converter_) converter_->Close();
      converter_ = nullptr;
      converter_ = job_.makeConverter();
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
  IParsings& parser = *job_.parser;
  file.candidate = CImportWorker::CreateCandidate();
  ICandidate& c = *file.candidate.Get();
  auto body = ChildObjectOf<ICandidateFile>(c, &ICandidate::get_CandidateFile);
  ThrowIfFailed(body->put_FileName(Bstr(fileName)));
  ThrowIfFailed(body->put_FileBody(BytesOf(ReadWholeFileW(copy))));
  c.put_NeedBlob(1);
  if (std::optional<DateParts> today = DateToParts(DateNow()))
    ThrowIfFailed(parser.setCurrentDate(static_cast<SHORT>(today->month - 1), static_cast<SHORT>(today->year)));
  ThrowIfFailed(c.put_Id(-1));
  ThrowIfFailed(c.put_ProjectID(job_.projectId));
  ThrowIfFailed(c.put_ResumeText(Bstr(text)));
  ThrowIfFailed(c.put_AttachText(Bstr("-")));
  ThrowIfFailed(c.put_AverageJobTenure(0));
  ThrowIfFailed(parser.loadResume(Bstr(text)));
  LONG isResume = 0;
  ThrowIfFailed(parser.isResume(&isResume));
  file.isResume = isResume != 0;
  file.resume = ParsedResume::ReadFrom(parser);
  if (job_.fill) job_.fill(c, file.resume);
}
