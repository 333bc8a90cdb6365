#pragma once
// The worker of the file import: copies every listed resume file that is a
// regular file into a private temporary folder (anything else is skipped and
// named in the log), converts it to text, parses it with the client's shared
// parser and stores it as a candidate of the chosen project in the result
// form's collection. The question for a document that is no resume goes to
// the GUI thread as a signal that blocks the worker until it is answered.
// Copying, converting and parsing run a few files ahead on a thread of their
// own (CFilePreparer) while the worker stores the files before them.
// Stop is read before each file, so that the file under way is finished; what
// would keep the run from ending soon (copying a large file, a store that
// waits in the database) is broken off instead.

#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/KVConvert.h"
#include "manager/import/FilePreparer.h"
#include "manager/import/ImportWorker.h"
#include "parsing/KVParsing.h"

struct FileImportJob {
  LONG projectId = -1;
  std::vector<std::string> files;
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
  // What a file that goes no further than its preparation leaves in the log.
  FileResult ReportUnprepared(const std::string& path, PreparedFile& file);
  // A file the converter failed on: logged once in the page, and with the
  // file's name in the daily log.
  void LogConversionFailure(const ComError& error, const std::string& failedProcess);
  // The question's answer for a document that is no resume: true to import it.
  bool ShouldImportNonResume(const std::string& path, bool& endRun);
  // On the preparer's thread.
  void FillFromParser(ICandidate& candidate, const ParsedResume& resume) const;
  // False when Stop broke the store off: the database kept nothing of it.
  bool StoreFile(ICandidate& candidate, const std::string& fileName);

  FileImportJob job_;
  std::atomic<bool> completed_{false};
  // When the store under way began (ms since the epoch; 0 when none runs).
  std::atomic<qint64> storeBegan_{0};
  static constexpr qint64 kStoreGraceMs = 500;
  QTimer* stopWatch_ = nullptr;  // on the window's thread, after Stop
  ComPtr<IConvert> converter_;
  IParsings* parser_ = nullptr;
  bool importNonResume_ = true;
  bool askNonResume_ = true;
  std::string currentFolder_;
};
