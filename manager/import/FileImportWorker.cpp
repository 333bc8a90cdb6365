/*
 * Imports a list of files into a candidate collection on a worker thread. Import takes the
 * prepared files in list order, and ImportFile reports, skips or stores each one. Stores overlap
 * on several lanes, each with its own thread and collection, while storing_ queues them together
 * with lines that must wait their turn. Results are taken only from the front of that queue, so
 * the log follows the list whichever store ends first. A stop or the user's answer comes back as
 * EndRun, a failure as an exception, and AbandonStores waits for the lanes before anything they
 * use is dropped.
 */
#include "manager/import/FileImportWorker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/ImportAnswers.h"
#include "manager/import/ImportRules.h"
#include "manager/import/ImportTexts.h"
#include "manager/import/SourceFileCopy.h"
#include "parsedresume/ParsedResume.h"
#include "text/Ascii.h"

namespace {

constexpr const char* kConverterWait = "converter initialization ... please wait ....";
constexpr const char* kConverterPointer = "m_IConvert.CreateInstance()";
constexpr const char* kFunction = "CDlgCondition::StartImport()";

QString Qs(const std::string& text) { return QString::fromStdString(text); }

std::string TimeText() { return FormatEnglishDate(DateNow(), "%B %d, %Y %H:%M:%S"); }

// The log line of a file that Stop broke off.
std::string StoppedText(const std::string& fileName) { return fileName + " - not stored (import stopped)"; }

}  // namespace

// The base class is built first, so job.candidates is read before the job is moved into job_.
CFileImportWorker::CFileImportWorker(FileImportJob job, QObject* parent)
    : CImportWorker(job.candidates, parent), job_(std::move(job)) {}

// run() uses this object's members, and destroying a QThread that still runs ends the program.
CFileImportWorker::~CFileImportWorker() { wait(); }

void CFileImportWorker::run() {
  RunWithCom(
      kFunction, [this] { Import(); },
      [this] {
        // The lanes come first: if Import was left by an exception, their jobs may still be
        // running and refer to entries of storing_.
        AbandonStores();
        CloseConverter();
        emit ProgressShown(false);
        emit StatusChanged(QString());
      });
}

void CFileImportWorker::OnComError(const ComError& error) {
  Log(FormatComErrorText(error.Error(), CImportRules::Shown(error.Source()), CImportRules::Shown(error.Description())));
  CImportWorker::OnComError(error);
}

void CFileImportWorker::OnTextError(const TextError& error) {
  LogError(CImportRules::Shown(error.what()));
  emit ErrorShown(QString::fromUtf8(error.what()));
}

void CFileImportWorker::OnUnexpectedError() {
  const std::string text = MessageText(Msg::UnexpectedError, kFunction);
  LogError(text);
  emit ErrorShown(Qs(text));
}

void CFileImportWorker::BreakOff() {
  if (stopWatch_) return;
  // A store that still waits on the database two seconds after Stop (or
  // after it began, when it began later) is broken off; one about to end
  // ends first.
  const qint64 stoppedAt = QDateTime::currentMSecsSinceEpoch();
  // The timer lives in the thread this object belongs to, not in the one that executes run(), so
  // it ticks while run() is blocked waiting for a store.
  stopWatch_ = new QTimer(this);
  stopWatch_->setInterval(100);
  connect(stopWatch_, &QTimer::timeout, this, [this, stoppedAt] {
    for (StoreLane& lane : lanes_) {
      // Zero means the lane stores nothing. If Stop came at 10,000 ms, a store begun at 9,000 is
      // cancelled from 12,000 on, and one begun at 11,000 from 13,000 on.
      const qint64 began = lane.began.load();
      if (began != 0 && QDateTime::currentMSecsSinceEpoch() - std::max(began, stoppedAt) >= kStoreGraceMs)
        lane.calls->Cancel();
    }
  });
  connect(this, &QThread::finished, stopWatch_, &QTimer::stop);
  stopWatch_->start();
}

// Sets up converter, parser and work folder, then passes the files one at a time to ImportFile
// until the list ends, Stop is requested or a file answers EndRun.
void CFileImportWorker::Import() {
  StartCounting();
  Log(TimeText() + " - " + std::string(kStartImportFiles), true);
  CreateConverter();
  const std::string converterLine =
      job_.wordMode ? "Using LibreOffice (MS Word mode) for conversion" : "Using TextExtractor for conversion";
  Log(converterLine, true);
  if (g_pLogFile) g_pLogFile->WriteMessage(converterLine);
  LogSkipped();
  // The shared parser stays ours, with current tables, until the run ends.
  CParserLease parser = LeaseSharedParser();
  parser_ = parser.Get();
  emit ProgressShown(true);
  // Converted copies and their texts live in a private folder of their own,
  // never beside the user's files.
  QTemporaryDir work(Qs(GetTempFolder()) + "import-XXXXXX");
  if (!work.isValid()) throw TextError("Can't create folder: " + GetTempFolder(), 0);
  {
    PreparationJob preparation;
    preparation.files = job_.files;
    preparation.scanned = job_.scanned;
    preparation.workFolder = work.path().toStdString();
    preparation.wordMode = job_.wordMode;
    preparation.projectId = job_.projectId;
    preparation.parser = parser_;
    preparation.makeConverter = [this] { return NewConverter(); };
    preparation.stopped = [this] { return StopRequested(); };
    preparation.fill = [this](ICandidate& c, const ParsedResume& resume) { FillFromParser(c, resume); };
    // Ended (files prepared ahead dropped) before the work folder goes.
    CFilePreparer preparer(std::move(preparation), converter_);
    bool ended = false;
    for (std::size_t i = 0; i < job_.files.size() && !ended; ++i) {
      if (StopRequested()) break;
      ended = ImportFile(i, preparer) == FileResult::EndRun;
    }
    // Reached however the loop ended: stores already begun are still awaited and told, so the
    // counts below include them.
    FinishStores();
  }
  // The lease ends with this method, and parser_ must not outlast it.
  parser_ = nullptr;
  LogCounts();
  // A run ended by Stop or by the user's answer gets here too; an exception skips this line.
  completed_ = true;
}

void CFileImportWorker::CreateConverter() {
  CloseConverter();
  emit StatusChanged(kConverterWait);
  converter_ = NewConverter();
}

// Returns an initialized converter or throws, so callers need no null check. The run's own
// converter and those the preparer asks for are both made here.
ComPtr<IConvert> CFileImportWorker::NewConverter() const {
  ComPtr<IConvert> converter;
  if (FAILED(CreateInstance(CLSID_ConvertObj, &converter)) || !converter)
    throw TextError(MessageText(Msg::FailedFunction, kConverterPointer), 0);
  ThrowIfFailed(converter->put_MSWordMode(job_.wordMode ? 1 : 0));
  ThrowIfFailed(converter->Init());
  return converter;
}

void CFileImportWorker::CloseConverter() {
  // Closing quits a word processor the converter started; a failure to quit
  // changes nothing for the import.
  if (converter_) converter_->Close();
  converter_ = nullptr;
}

void CFileImportWorker::LogSkipped() {
  for (const SkippedFile& file : job_.skipped) {
    LogFolderOf(file.path);
    Log(CImportRules::Shown(CImportRules::FileNameOf(file.path)) + " - skipped (" + file.reason + ")");
  }
}

// Writes the folder line only when the folder differs from the last one told. Skipped and imported
// files share currentFolder_, so a change between the two lists is told as well.
void CFileImportWorker::LogFolderOf(const std::string& path) {
  const std::string folder = CImportRules::FolderOf(path);
  if (CImportRules::SameFolder(folder, currentFolder_)) return;
  currentFolder_ = folder;
  Log("Current folder: " + CImportRules::Shown(folder));
}

CFileImportWorker::FileResult CFileImportWorker::ImportFile(std::size_t index, CFilePreparer& preparer) {
  const std::string& path = job_.files[index];
  if (g_pLogFile) g_pLogFile->WriteMessage("Start work with " + CImportRules::Shown(path) + " file, " + GetNowText());
  if (!CImportRules::SameFolder(CImportRules::FolderOf(path), currentFolder_)) {
    // The stores of the former folder must be told first, or their lines would appear under the
    // new folder's heading.
    if (FinishStores() == FileResult::EndRun) return FileResult::EndRun;
    LogFolderOf(path);
  }
  emit Stepped();
  emit StatusChanged(Qs(CImportRules::ProcessText(static_cast<int>(index) + 1, static_cast<int>(job_.files.size()))));

  // Take() gets no index: files are matched by order alone, so each call of ImportFile that goes
  // on must take exactly one.
  PreparedFile file = preparer.Take();
  const std::string fileName = CImportRules::Shown(CImportRules::FileNameOf(path));
  // A plain skip needs no wait for the running stores; its line is queued behind them. If a
  // failure came with it, ReportUnprepared handles both.
  if (std::optional<std::string> skipped = SkippedLine(fileName, file); skipped && !file.failure)
    return TellInTurn(*skipped);
  // What is told of this file comes after what is told of the stores before it.
  const bool toldNow = file.outcome != PreparedFile::Outcome::Ready || !file.textCut.empty();
  if (toldNow && FinishStores() == FileResult::EndRun) return FileResult::EndRun;
  if (file.outcome != PreparedFile::Outcome::Ready) return ReportUnprepared(path, file);
  if (!file.textCut.empty()) {
    const std::string cut = fileName + " - " + CImportRules::Shown(file.textCut);
    Log(cut);
    if (g_pLogFile) g_pLogFile->WriteMessage(cut);
  }
  if (!file.isResume) {
    // endRun must be checked before import, whose value means nothing when the user ends the run.
    bool endRun = false;
    const bool import = ShouldImportNonResume(path, endRun);
    if (endRun) return FileResult::EndRun;
    if (!import) return TellInTurn(fileName + " - skipped");
  }
  // With 5 as the next index and two stores running, the candidate gets item 7. Queued lines
  // without a lane are not counted.
  ICandidate& candidate = *file.candidate.Get();
  // The stores running take their places in the collection first.
  candidate.put_Item(NextItemIndex() + static_cast<LONG>(RunningStoreCount()));
  return BeginStore(candidate, fileName);
}

// Logs what became of a file that can't be stored. If a failure was recorded as well, it is
// rethrown after the file's own lines, so the log names the file before the run ends.
CFileImportWorker::FileResult CFileImportWorker::ReportUnprepared(const std::string& path, PreparedFile& file) {
  using Outcome = PreparedFile::Outcome;
  const std::string fileName = CImportRules::Shown(CImportRules::FileNameOf(path));
  switch (file.outcome) {
    case Outcome::Ready:
      break;
    case Outcome::WordProcessorOnly:
    case Outcome::NotRegular:
      Log(*SkippedLine(fileName, file));
      break;
    case Outcome::CopyStopped:
      Log(StoppedText(fileName));
      return FileResult::EndRun;
    case Outcome::CopyFailed:
      Log("Error for copy file: " + CImportRules::Shown(file.copy));
      LogError(file.failedProcess);
      break;
    case Outcome::ConversionFailed:
      LogConversionFailure(*file.conversionError, file.failedProcess);
      break;
    case Outcome::TextUnreadable:
      LogError(CImportRules::Shown(file.textError));
      emit ErrorShown(QString::fromUtf8(file.textError.c_str()));
      // The preparer made the converter anew before the next file.
      emit StatusChanged(kConverterWait);
      break;
    case Outcome::Failed:
      // Failed has no line of its own; without an exception to rethrow, the file would vanish
      // silently.
      if (!file.failure) throw std::logic_error("no prepared file");
      break;
  }
  if (file.failure) std::rethrow_exception(file.failure);
  return FileResult::Next;
}

// Gives a line only for the outcomes that one line fully explains. ReportUnprepared dereferences
// the result for the same two outcomes, so both switches must change together.
std::optional<std::string> CFileImportWorker::SkippedLine(const std::string& fileName, const PreparedFile& file) {
  switch (file.outcome) {
    case PreparedFile::Outcome::WordProcessorOnly:
      return fileName + " - skipped (" + CImportRules::WordProcessorOnlyText() + ")";
    case PreparedFile::Outcome::NotRegular:
      return fileName + " - skipped (" + CSourceFileCopy::KindName(file.kind) + ")";
    default:
      return std::nullopt;
  }
}

// Logs the line at once when nothing is pending; otherwise queues it as an entry without a lane.
// If file A is still storing and B is skipped, B's line appears after A's result.
CFileImportWorker::FileResult CFileImportWorker::TellInTurn(std::string line) {
  if (storing_.empty()) {
    Log(line);
    return FileResult::Next;
  }
  storing_.emplace_back().toldLine = std::move(line);
  return ReportEndedStores();
}

void CFileImportWorker::LogConversionFailure(const ComError& error, const std::string& failedProcess) {
  // The converter's own text, when it gave one, tells the user what failed;
  // the daily log names the file as well.
  if (error.Description().empty()) {
    LogError(failedProcess);
    return;
  }
  LogError(CImportRules::Shown(error.Description()));
  if (g_pLogFile) g_pLogFile->WriteError(failedProcess);
}

// Asks the user on the GUI thread and waits for the answer. After an answer that stops the asking,
// importNonResume_ keeps that choice for the rest of the run.
bool CFileImportWorker::ShouldImportNonResume(const std::string& path, bool& endRun) {
  if (!askNonResume_) return importNonResume_;
  int result = CImportAnswers::kNo;
  emit AskNotResume(Qs(path), &result);
  switch (CImportAnswers::FromResult(result)) {
    case ImportAnswer::ImportThisFile:
      importNonResume_ = true;
      break;
    case ImportAnswer::ImportAndStopAsking:
      importNonResume_ = true;
      askNonResume_ = false;
      break;
    case ImportAnswer::SkipThisFile:
      importNonResume_ = false;
      break;
    case ImportAnswer::SkipAndStopAsking:
      importNonResume_ = false;
      askNonResume_ = false;
      break;
    case ImportAnswer::EndImport:
      endRun = true;
      break;
  }
  return importNonResume_;
}

void CFileImportWorker::FillFromParser(ICandidate& c, const ParsedResume& resume) const {
  ThrowIfFailed(c.put_ManagerName(Bstr(job_.managerName)));
  c.put_DelEmployments(1);
  CImportWorker::FillFromParser(c, resume, CImportRules::SalaryOf(resume.rate.str()));
}

// Waits until a lane is free and no running store has the same address, then starts the store on
// the next lane and returns without waiting for it.
CFileImportWorker::FileResult CFileImportWorker::BeginStore(ICandidate& candidate, const std::string& fileName) {
  // A candidate is found again by its address: the stores of one address
  // keep the list's order.
  const std::string email = TextOf(candidate, &ICandidate::get_Email);
  const auto mustWait = [&] {
    if (RunningStoreCount() == lanes_.size()) return true;
    // Candidates without an address match nothing, so they wait only for a free lane.
    return !email.empty() && std::any_of(storing_.begin(), storing_.end(), [&](const RunningStore& store) {
      return store.lane && text::MayEqualIgnoringCase(store.email, email);
    });
  };
  // Only the front can be ended, so when the third store has the same address, the two before it
  // are ended too.
  while (!storing_.empty() && mustWait())
    if (EndOldestStore() == FileResult::EndRun) return FileResult::EndRun;
  // Stores end oldest first and fewer than the lanes run now, so the lanes
  // taken in turn are always free.
  StoreLane& lane = lanes_[storesBegun_++ % lanes_.size()];
  // Each lane makes its collection at its first store and uses it again for later ones.
  if (!lane.candidates && (FAILED(CreateInstance(CLSID_CandidatesObj, &lane.candidates)) || !lane.candidates))
    throw TextError(MessageText(Msg::FailedFunction, "m_pICandidates.CreateInstance()"), 0);
  // Adding at the back or removing at the front leaves references to the other entries valid, so
  // the lane can keep this one while the queue moves.
  RunningStore& store = storing_.emplace_back();
  store.lane = &lane;
  // The store holds its own reference, because the PreparedFile that held the candidate ends with
  // ImportFile.
  store.candidate = ComPtr<ICandidate>(&candidate);
  store.fileName = fileName;
  store.email = email;
  // Set before Begin: a quick store might already have put 0 back, and writing the time afterwards
  // would make an idle lane look busy to BreakOff.
  lane.began = QDateTime::currentMSecsSinceEpoch();
  lane.worker.Begin([this, &store] { RunStore(store); });
  return ReportEndedStores();
}

// Runs on the lane's thread. Exceptions must not leave it, so they are kept in the store and
// rethrown by ReportStore on the run's thread.
void CFileImportWorker::RunStore(RunningStore& store) {
  StoreLane& lane = *store.lane;
  CallCancel::Scope calls(lane.calls);
  try {
    ICandidates& candidates = *lane.candidates.Get();
    ThrowIfFailed(candidates.Add(store.candidate.Get()));
    const HRESULT saved = candidates.UpdateItem(0);
    // Cleared before the result is checked, so that after a failed save too the next candidate is
    // again item 0.
    candidates.Clear();
    ThrowIfFailed(saved);
  } catch (...) {
    store.failure = std::current_exception();
  }
  lane.began = 0;
}

// Tells what is finished at the front and stops at the first busy store, without waiting for it.
// Later stores that have already ended stay queued until then.
CFileImportWorker::FileResult CFileImportWorker::ReportEndedStores() {
  while (!storing_.empty() && !(storing_.front().lane && storing_.front().lane->worker.Busy()))
    if (EndOldestStore() == FileResult::EndRun) return FileResult::EndRun;
  return FileResult::Next;
}

// Unlike the other loops, this one goes on after EndRun, so the remaining stores are told as well.
CFileImportWorker::FileResult CFileImportWorker::FinishStores() {
  FileResult result = FileResult::Next;
  while (!storing_.empty())
    if (EndOldestStore() == FileResult::EndRun) result = FileResult::EndRun;
  return result;
}

// Waits for the front entry, reports it and removes it. If reporting throws, the rest of the queue
// is awaited and reported before that first failure goes on.
CFileImportWorker::FileResult CFileImportWorker::EndOldestStore() {
  RunningStore& store = storing_.front();
  if (store.lane) store.lane->worker.Wait();
  try {
    // The entry is removed only after the report, since store refers to it.
    const FileResult result = ReportStore(store);
    storing_.pop_front();
    return result;
  } catch (...) {
    storing_.pop_front();
    const std::exception_ptr failure = std::current_exception();
    // What the stores still running kept is told before the failure.
    while (!storing_.empty()) {
      RunningStore& later = storing_.front();
      if (later.lane) later.lane->worker.Wait();
      try {
        ReportStore(later);
      } catch (...) {
        // The run ends with the first failure.
      }
      storing_.pop_front();
    }
    std::rethrow_exception(failure);
  }
}

std::size_t CFileImportWorker::RunningStoreCount() const {
  return static_cast<std::size_t>(
      std::count_if(storing_.begin(), storing_.end(), [](const RunningStore& store) { return store.lane; }));
}

CFileImportWorker::FileResult CFileImportWorker::ReportStore(RunningStore& store) {
  if (!store.lane) {
    Log(store.toldLine);
    return FileResult::Next;
  }
  ICandidate& c = *store.candidate.Get();
  if (store.failure) {
    TakeUnsaved(c);
    try {
      std::rethrow_exception(store.failure);
    } catch (const ComError&) {
      // A COM error on a cancelled lane is the expected result of breaking the store off, so it
      // ends the run as a stop; other errors go up as failures.
      if (!store.lane->calls->IsCancelled()) throw;
      Log(StoppedText(store.fileName));
      return FileResult::EndRun;
    }
  }
  // 0 means an existing candidate was updated, and a positive value other than kStoredIsNewer that
  // one was added; the remaining values get no line here.
  const SHORT operation = TakeSaved(c, store.fileName);
  if (operation == 0)
    Log(UpdatedText(c, "this file (File: " + store.fileName + ")"));
  else if (operation > 0 && operation != kStoredIsNewer)
    Log(store.fileName + " - added (" + GetNowText() + ")");
  return FileResult::Next;
}

// Drops what is left without telling it. After a normal end the queue is already empty, and only
// the lanes' collections are released.
void CFileImportWorker::AbandonStores() {
  for (StoreLane& lane : lanes_) lane.worker.Wait();
  storing_.clear();
  for (StoreLane& lane : lanes_) lane.candidates = nullptr;
}
