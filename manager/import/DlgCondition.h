#pragma once
// CDlgCondition: the last page of the import wizard. Showing it starts the
// import the source page chose; while the worker runs the page shows its
// step in the status line, a progress bar and the log, and the wizard offers
// only Stop Import. The candidates stored go into the result form's
// collection and result list, which the page is given. A run ends with the
// page idle again; Back leads to the list, and Next runs again into the same
// log.

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/WizardPage.h"

class CImportWorker;
class CHtmlRichEdit;
class CMasterImportDlg;
class CRecordListCtrl;
class QLabel;
class QProgressBar;
class QPushButton;

class CDlgCondition : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 206;

  CDlgCondition(QString caption, ComPtr<ICandidates> candidates, CRecordListCtrl* resultList, std::string managerName,
                QWidget* parent = nullptr);
  ~CDlgCondition() override;

  // What the result form does after each run (show itself, select the last row).
  void SetRunEnded(std::function<void()> runEnded) { runEnded_ = std::move(runEnded); }

  void OnSetActive() override;
  // After a file import, Back leads to the files page.
  int OnWizardBack() override;
  // Stop Import: the running worker ends before its next file, or asks
  // before its next row.
  void OnStop();
  void AddLog(const QString& text, bool highlight);

  // No worker runs.
  bool IsIdle() const { return idle_; }
  // A file import's loop ended normally at least once.
  bool IsCompleted() const { return completed_; }
  QString LogText() const;
  QString StatusText() const;

 signals:
  void RunEnded();

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CMasterImportDlg* Frame() const;
  void StartRun();
  void RunFileImport();
  void RunOdbcImport();
  // Shows the worker's progress, rows and failures, and starts it.
  void StartWorker(std::unique_ptr<CImportWorker> worker);
  void OnWorkerFinished();
  void OnQuestion(const QString& path, int* result);
  // The wait cursor over the whole program while a run works.
  void ShowWaitCursor(bool show);
  // Shows a box with the normal cursor.
  void WithoutWaitCursor(const std::function<void()>& showBox);
  void OnInterruptQuestion(bool* interrupt);

  QString caption_;
  ComPtr<ICandidates> candidates_;
  CRecordListCtrl* resultList_;
  std::string managerName_;
  std::function<void()> runEnded_;
  std::unique_ptr<CImportWorker> worker_;
  bool idle_ = true;
  bool completed_ = false;
  bool waitCursor_ = false;

  QLabel* title_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* stop_ = nullptr;
  QProgressBar* progress_ = nullptr;
  CHtmlRichEdit* log_ = nullptr;
};
