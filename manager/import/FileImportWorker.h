#pragma once
// The worker of the file import: copies every listed resume file that is a
// regular file into a private temporary folder (anything else is skipped and
// named in the log), converts it to text, parses it with the client's shared
// parser and stores it as a candidate of the chosen project in the result
// form's collection. The question for a document that is no resume goes to
// the GUI thread as a signal that blocks the worker until it is answered.
// Copying, converting and parsing run a few files ahead on threads of their
// own (CFilePreparer) while the worker stores the files before them; a few
// stores run at once, each on a store worker with a database session of its
// own, and every line of the log, row and count follows the list's order.
// Stop is read before each file, so that the files under way are finished;
// what would keep the run from ending soon (copying a large file, a store
// that waits in the database) is broken off instead.

#include <QString>
#include <QTimer>
#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/CallCancel.h"
#include "common/StoreWorker.h"
#include "convert/KVConvert.h"
#include "manager/import/FilePreparer.h"
#include "manager/import/ImportWorker.h"
#include "parsing/KVParsing.h"

struct FileImportJob {
  LONG projectId = -1;
  std::vector<std::string> files;
  // The files a folder scan found, read from its folder down (CSourceFileCopy).
  ScannedFiles scanned;
  // What the last folder scan passed over, named in the log before the files.
  std::vector<SkippedFile> skipped;
  std::string managerName;
  bool wordMode = false;
  ComPtr<ICandidates> candidates;
};

class CFileImportWorker : public CImportWorker {
  Q_OBJECT

 public:
  explicit CFileImportWorker(FileImportJob job, QObject* parent = nullptr);
  ~CFileImportWorker() override;

  // True when the file loop ended normally (all files, a stop or Stop Import).
  bool Completed() const { return completed_; }

 signals:
  // A document that is no resume: *result := the question dialog's result.
  void AskNotResume(const QString& path, int* result);

 protected:
  void run() override;
  // A store that waits on the database is broken off soon after a stop.
  void BreakOff() override;
  // A failure is logged in the page; a COM error is shown as the window
  // shows it, any other failure in the error dialog, which the run waits for.
  void OnComError(const ComError& error) override;
  void OnTextError(const TextError& error) override;
  void OnUnexpectedError() override;

 private:
  enum class FileResult { Next, EndRun };

  void Import();
  void CreateConverter();
  // A converter of the run's mode, not yet used.
  ComPtr<IConvert> NewConverter() const;
  void CloseConverter();
  // Files are prepared ahead by `preparer` and handled here in list order.
  FileResult ImportFile(std::size_t index, CFilePreparer& preparer);
  void LogSkipped();
  // "Current folder: …" when the path lies in another folder than the last one named.
  void LogFolderOf(const std::string& path);
  // What a file that goes no further than its preparation leaves in the log.
  FileResult ReportUnprepared(const std::string& path, PreparedFile& file);
  // A file the converter failed on: logged once in the page, and with the
  // file's name in the daily log.
  void LogConversionFailure(const ComError& error, const std::string& failedProcess);
  // The question's answer for a document that is no resume: true to import it.
  bool ShouldImportNonResume(const std::string& path, bool& endRun);
  // On the preparer's thread.
  void FillFromParser(ICandidate& candidate, const ParsedResume& resume) const;
  // A store worker with its own collection, and so its own database session.
  struct StoreLane {
    CStoreWorker worker;
    ComPtr<ICandidates> candidates;
    const std::shared_ptr<CallCancel> calls = std::make_shared<CallCancel>();
    // When its store began (ms since the epoch; 0 when none runs).
    std::atomic<qint64> began{0};
  };
  // A store running, or (without a lane) the line of a file stored not, to
  // be told after the stores before it.
  struct RunningStore {
    StoreLane* lane = nullptr;
    std::string toldLine;
    ComPtr<ICandidate> candidate;
    std::string fileName;
    std::string email;
    std::exception_ptr failure;
  };

  // The line told of a file skipped for its kind; none for any other.
  static std::optional<std::string> SkippedLine(const std::string& fileName, const PreparedFile& file);
  // Tells the line once the stores begun before have been told, without
  // waiting for them now.
  FileResult TellInTurn(std::string line);
  std::size_t RunningStoreCount() const;
  // Begins the file's store on the next lane, once the stores it must follow
  // have ended (every lane busy, or one of the same address). EndRun when a
  // store that ended was broken off.
  FileResult BeginStore(ICandidate& candidate, const std::string& fileName);
  // On the lane's thread.
  void RunStore(RunningStore& store);
  // Reports the stores that have ended, oldest first, up to one still running.
  FileResult ReportEndedStores();
  // Waits for every store running and reports them (before any other line).
  FileResult FinishStores();
  // Waits for the oldest store running and reports it. When it failed, the
  // others are waited for and the ones stored reported before the failure is
  // thrown again.
  FileResult EndOldestStore();
  // The store's lines, row and count. EndRun when Stop broke it off: the
  // database kept nothing of it.
  FileResult ReportStore(RunningStore& store);
  // Waits for the stores still running, drops them unreported and lets the
  // lanes' collections go.
  void AbandonStores();

  FileImportJob job_;
  std::atomic<bool> completed_{false};
  // A store the machine's load slows takes more than half a second.
  static constexpr qint64 kStoreGraceMs = 2000;
  // Six stores at once: with three, the stores of the realistic folder
  // were still the run's pace (file_import_bench).
  std::array<StoreLane, 6> lanes_;
  // The stores running, in list order.
  std::deque<RunningStore> storing_;
  std::size_t storesBegun_ = 0;
  QTimer* stopWatch_ = nullptr;  // on the window's thread, after Stop
  ComPtr<IConvert> converter_;
  IParsings* parser_ = nullptr;
  bool importNonResume_ = true;
  bool askNonResume_ = true;
  std::string currentFolder_;
};
