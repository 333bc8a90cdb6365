/*
 * Lets the user choose between files and an ODBC source and steers the wizard accordingly. The
 * stored choice is loaded into the controls when the page is built, read back by ReadControls, and
 * saved when the page is left. OnWizardNext turns it into the page to show.
 */
#include "manager/import/WizSource.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/WizardDialog.h"
#include "manager/import/WizOdbc.h"
#include "ui/XPGroupBox.h"

CWizSource::CWizSource(QString caption, QWidget* parent) : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("WizSource"));
}

bool CWizSource::OnInitDialog() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kSelectImportSource)), this);
  title->setObjectName(QStringLiteral("title"));
  auto* group = new CXPGroupBox(QStringLiteral("Importing Data into the Hirobe from:"), this);
  files_ = new QRadioButton(QStringLiteral("Microsoft Word, Pdf, Plain Text, HTML files"), group);
  files_->setObjectName(QStringLiteral("1098"));
  odbc_ = new QRadioButton(QStringLiteral("ODBC Source"), group);
  odbc_->setObjectName(QStringLiteral("1099"));
  word_ = new QCheckBox(QString::fromStdString(LoadResString(str::kUseLibreOffice)), group);
  word_->setObjectName(QStringLiteral("1271"));
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(files_);
  inner->addWidget(word_);
  inner->addWidget(odbc_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(group);
  layout->addStretch(1);
  CWizardPage::OnInitDialog();
  ApplyGroupBoxStyle(*group);

  CRegistrySettings options(settings::kKeyOptions);
  // Any stored value other than kOdbc counts as files, so an unknown number still leaves one
  // button checked.
  choice_ = options.GetDword(settings::kSourceImport) == kOdbc ? kOdbc : kFiles;
  useWord_ = options.GetDword(settings::kUseMsWordForConversion) != 0;
  (choice_ == kOdbc ? odbc_ : files_)->setChecked(true);
  word_->setChecked(useWord_);
  // Set by hand because clicked is emitted for user clicks, not for setChecked; the two
  // connections below handle later changes.
  word_->setEnabled(choice_ == kFiles);
  connect(files_, &QRadioButton::clicked, word_, [this] { word_->setEnabled(true); });
  connect(odbc_, &QRadioButton::clicked, word_, [this] { word_->setEnabled(false); });
  return true;
}

void CWizSource::OnSetActive() {
  Wizard()->SetTitle(caption_);
  // The ODBC page renames this button to Run Import, so coming back from there has to restore the
  // text.
  Wizard()->SetNextText(QString::fromStdString(LoadResString(str::kNext)));
  Wizard()->EnableNext(true);
}

void CWizSource::ReadControls() {
  choice_ = odbc_->isChecked() ? kOdbc : kFiles;
  // A disabled check box keeps its mark, so choosing ODBC does not lose the conversion setting.
  useWord_ = word_->isChecked();
}

// Saves on leaving and never refuses, so the choice is kept even if the import is not run.
bool CWizSource::OnKillActive() {
  ReadControls();
  CRegistrySettings options(settings::kKeyOptions);
  options.SetDword(static_cast<DWORD>(choice_), settings::kSourceImport);
  options.SetDword(useWord_ ? 1 : 0, settings::kUseMsWordForConversion);
  return true;
}

int CWizSource::OnWizardNext() {
  // Reads the buttons again, so the answer does not depend on OnKillActive having run first.
  ReadControls();
  // The files page follows in list order; the ODBC page is reached by its id.
  return choice_ == kOdbc ? CWizOdbc::kPageId : 0;
}

void CWizSource::keyPressEvent(QKeyEvent* event) {
  // Swallows Enter and Escape so that neither can press a default button or close a parent dialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
