#pragma once
// The worker of the file import: converts every listed resume file to text
// in a private temporary folder, parses it with the client's shared parser and
// stores it as a candidate of the chosen project in the result form's
// collection. The question for a document that is no resume goes to the GUI
// thread as a signal that blocks the worker until it is answered. Stop is
// read before each file.

#include <QString>
#include <atomic>
#include <string>
#include <vector>

#include "convert/KVConvert.h"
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
  void StoreFile(ICandidate& candidate, const std::string& fileName);

  FileImportJob job_;
  std::atomic<bool> completed_{false};
  ComPtr<IConvert> converter_;
  IParsings* parser_ = nullptr;
  bool importNonResume_ = true;
  bool askNonResume_ = true;
  std::string currentFolder_;
};
