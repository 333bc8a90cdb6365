#pragma once
// CMasterImportDlg: the frame of the import wizard (project, source, resume
// files or ODBC source, run). It has no Finish step: it ends through Close or the close box,
// which stop a folder scan or an import instead of closing while one runs,
// and ask before dropping listed files no import has taken.

#include <QString>
#include <functional>
#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/WizardDialog.h"

class CDlgCondition;
class CRecordListCtrl;
class CWizFiles;
class CWizOdbc;
class CWizProject;
class CWizSource;
class QLabel;

class CMasterImportDlg : public CWizardDialog {
  Q_OBJECT

 public:
  static constexpr int kIdStopImport = 1112;
  static constexpr int kIdStatusLine = 1267;

  explicit CMasterImportDlg(QWidget* parent = nullptr);

  // The result form's Import: builds the wizard with its pages over the
  // result form's collection and list and runs it; `runEnded` follows each run.
  static void Run(ComPtr<ICandidates> candidates, CRecordListCtrl* resultList, const std::string& managerName,
                  QWidget* parent, const std::function<void()>& runEnded);

  void ShowStop(bool show);
  void ShowNext(bool show);
  // Stop Import on, and Close exactly when not.
  void EnableStop(bool enable);
  void EnableClose(bool enable);
  QLabel* StatusLine() const { return status_; }

  // What the run page takes from the other pages.
  LONG ProjectId() const;
  int SourceChoice() const;
  bool WordMode() const;
  CWizFiles& FilesPage() const;
  CWizOdbc& OdbcPage() const;
  CDlgCondition* RunPage() const;

  bool OnInitDialog() override;
  void OnCancel() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class Page>
  Page* PageOf() const;
  // The folder scan question; false when the close must stop here.
  bool StopScanFirst();

  QPushButton* stop_ = nullptr;
  QLabel* status_ = nullptr;
};
