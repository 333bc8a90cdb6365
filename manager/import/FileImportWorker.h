#pragma once
// The worker of the file import: converts every listed resume file to text
// in a private temporary folder, parses it with the client's shared parser and
// stores it as a candidate of the chosen project in the result form's
// collection. It never touches a widget: its log lines, status texts,
// progress, the rows for the result list and the question for a document
// that is no resume go to the GUI thread through signals (the question and
// the error box block the worker until they are answered). Stop is a flag
// read before each file.

#include <QString>
#include <QThread>
#include <atomic>
#include <string>
#include <vector>

#include "convert/KVConvert.h"
#include "flow/NLFlow.h"
#include "manager/shell/RecordListRows.h"
#include "parsing/KVParsing.h"

struct FileImportJob {
  LONG projectId = -1;
  std::vector<std::string> files;
  std::string managerName;
  bool wordMode = false;
  ComPtr<ICandidates> candidates;
};

class CFileImportWorker : public QThread {
  Q_OBJECT

 public:
  explicit CFileImportWorker(FileImportJob job, QObject* parent = nullptr);
  ~CFileImportWorker() override;

  // Ends the run before the next file.
  void Stop() { stopRequested_ = true; }
  // True when the file loop ended normally (all files, a stop or Stop Import).
  bool Completed() const { return completed_; }
  int Added() const { return added_; }
  int NotStored() const { return notStored_; }

 signals:
  void Logged(const QString& text, bool highlight);
  void StatusChanged(const QString& text);
  void ProgressShown(bool shown);
  void Stepped();
  // A candidate the database stored as new: its row for the result list.
  void CandidateAdded(const RowTextDateText7& row);
  // A document that is no resume: *result := the question dialog's result.
  void AskNotResume(const QString& path, int* result);
  // A failure text for the error dialog; the worker waits until it is closed.
  void ErrorShown(const QString& text);
  void ComFailed(HRESULT code, const QString& source, const QString& description);

 protected:
  void run() override;

 private:
  enum class FileResult { Next, EndRun };

  void Import();
  void CreateConverter();
  void CloseConverter();
  FileResult ImportFile(std::size_t index, const QString& workFolder);
  // The question's answer for a document that is no resume: true to import it.
  bool ShouldImportNonResume(const std::string& path, bool& endRun);
  ComPtr<ICandidate> NewCandidate(const std::string& copy, const std::string& fileName, const std::string& text);
  void FillFromParser(ICandidate& candidate);
  void Store(ICandidate& candidate, const std::string& fileName);
  void Log(const std::string& text, bool highlight = false);
  void LogError(const std::string& text);

  FileImportJob job_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> completed_{false};
  ComPtr<IConvert> converter_;
  IParsings* parser_ = nullptr;
  LONG itemIndex_ = 0;
  bool importNonResume_ = true;
  bool askNonResume_ = true;
  int added_ = 0;
  int notStored_ = 0;
  std::string currentFolder_;
};

Q_DECLARE_METATYPE(RowTextDateText7)
