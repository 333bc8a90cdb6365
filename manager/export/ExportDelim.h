#pragma once
// CExportDelim: the export wizard's second page: the separator (";", "&",
// "|", "$" or the user's own, "Other") and a sample of the first rows as the
// file will hold them. The choice comes from the options and goes back there
// when the wizard closes (SaveSettings), if the page was shown.

#include <QString>
#include <string>

#include "manager/controls/WizardPage.h"

class CRecordListCtrl;
class QButtonGroup;
class QLineEdit;

class CExportDelim : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 293;

  explicit CExportDelim(QString caption, QWidget* parent = nullptr);

  // The separator of the choice shown (the Other text for Other).
  std::string GetSeparator();
  // Why the choice shown cannot be used; empty when it can. Gives the Other
  // box the focus when it is the reason.
  std::string SeparatorProblem();
  // Rebuilds the sample from the fields page's checked fields and the
  // wizard's candidates.
  void RefreshList();
  // Stores the choice in the options when the page was shown.
  void SaveSettings();

  int Index() const { return index_; }
  CRecordListCtrl& Sample() const { return *sample_; }
  QLineEdit& OtherEdit() const { return *other_; }
  bool WasShown() const { return shown_; }

  void OnSetActive() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Controls to members.
  void ReadControls();

  QString caption_;
  int index_ = -1;
  QString otherText_;
  bool shown_ = false;
  QButtonGroup* choices_ = nullptr;
  QLineEdit* other_ = nullptr;
  CRecordListCtrl* sample_ = nullptr;
};
