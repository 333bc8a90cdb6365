#pragma once
// CWizFiles: the import wizard's resume files page. The recruiter picks the
// formats to import, adds files one by one or by scanning a folder (and its
// subfolders when "Include Subfolders" is on), removes or previews listed
// files, and presses "Run Import". A path is listed once. The switches and
// the last folder are stored when the page is taken down.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "manager/controls/WizardPage.h"
#include "manager/import/ImportRules.h"
#include "manager/import/SourceFileCopy.h"

class CFolderScanWorker;
class CRecordListCtrl;
class QCheckBox;
class QToolBar;

class CWizFiles : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 236;

  explicit CWizFiles(QString caption, QWidget* parent = nullptr);
  ~CWizFiles() override;

  // Lists one file unless that very path is listed already.
  void AddFile(const QString& path);
  // The same for each path, in turn; the last one listed is selected, and
  // Run Import follows the list.
  void AddFiles(const QStringList& paths);
  // The same for the files a folder scan found, noting where and what each was.
  void AddScannedFiles(const QStringList& paths, const ScannedFiles& scanned);
  // The listed paths, in list order.
  std::vector<std::string> Files() const;
  // The listed files that a folder scan found.
  ScannedFiles Scanned() const;
  // What the last folder scan passed over though its name asked for it,
  // once each, in the order met: the run names them in its log.
  const std::vector<SkippedFile>& Skipped() const { return skipped_; }
  int FileCount() const;
  CRecordListCtrl& List() const { return *list_; }
  ImportFormats Formats() const;

  // The commands of the tool bar and the list's menu.
  void OnAddFile();
  void OnAddFolder();
  void OnRemove();
  void OnPreviewFile();
  // Scans the folder as Add Folder does after the chooser, waiting for the scan.
  void ScanFolder(const QString& folder);

  bool IsScanning() const { return scan_ != nullptr; }
  void RequestScanStop();

  void OnSetActive() override;
  // Run Import leads to the run page, past any page of another source.
  int OnWizardNext() override;
  void OnDestroyPage() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyRunImportRule();
  void NoteSkipped(const QString& path, const QString& reason);
  QString NothingToImportText() const;
  void ShowMenu(const QPoint& position);

  QString caption_;
  QString lastBrowseFolder_;
  CRecordListCtrl* list_ = nullptr;
  QCheckBox* word_ = nullptr;
  QCheckBox* pdf_ = nullptr;
  QCheckBox* text_ = nullptr;
  QCheckBox* html_ = nullptr;
  QToolBar* tools_ = nullptr;
  CFolderScanWorker* scan_ = nullptr;
  // The listed paths, so that a path is found in the list at once however long it is.
  std::unordered_set<std::string> listed_;
  // Every path listed so far; a row's item data is its place here, its text
  // the path as shown (control characters escaped).
  std::vector<std::string> paths_;
  ScannedFiles scanned_;
  std::vector<SkippedFile> skipped_;
  std::unordered_set<std::string> skippedPaths_;
};
