#pragma once
// CWizSource: the import wizard's second page, where the resumes come from:
// document files, or one text column of an ODBC data source. The choice and
// the word processor switch are stored each time the page is left.

#include <QString>

#include "manager/controls/WizardPage.h"

class QCheckBox;
class QRadioButton;

class CWizSource : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 239;
  static constexpr int kFiles = 0;
  static constexpr int kOdbc = 1;

  explicit CWizSource(QString caption, QWidget* parent = nullptr);

  // kFiles or kOdbc; -1 until the page was first shown.
  int Choice() const { return choice_; }
  bool UseWord() const { return useWord_; }

  void OnSetActive() override;
  bool OnKillActive() override;
  int OnWizardNext() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadControls();

  QString caption_;
  int choice_ = -1;
  bool useWord_ = false;
  QRadioButton* files_ = nullptr;
  QRadioButton* odbc_ = nullptr;
  QCheckBox* word_ = nullptr;
};
