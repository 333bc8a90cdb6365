/*
 * Shows the common options as a settings page and writes them back on request. The constructor
 * builds the fields and fills them through SetValues; Apply collects them with Values, has
 * CCommonOptions check them, and stores them only if nothing is refused. Refuse reports a bad
 * value and leads the user to its field, for Apply and the log cleaning alike. The password button
 * depends on a function supplied from outside.
 */
#include "manager/shell/PageCommon.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/DeleteOldFiles.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/shell/SecurityDlg.h"
#include "ui/Label.h"
#include "ui/PlainText.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

namespace {

QString Text(int id) { return QString::fromStdString(LoadResString(id)); }

// The fields take more than their ranges so that a wrong value can be typed
// and refused with its message rather than silently clipped.
constexpr int kFieldLimit = 99999999;

}  // namespace

CPageCommon::CPageCommon(QWidget* parent)
    : QWidget(parent),
      searchByDefault_(NewCheck("Search screen by default", "searchByDefault")),
      confirmDelete_(NewCheck("Display delete confirmation dialog", "confirmDelete")),
      autoClean_(NewCheck("Automatically clean old log files", "autoClean")),
      internalMessages_(NewCheck("Display internal messages", "internalMessages")),
      useWord_(NewCheck(Text(str::kUseLibreOffice), "useWord")),
      keepDays_(NewIntField("keepDays")),
      maxSalary_(NewIntField("salaryMax")),
      stepSalary_(NewIntField("salaryStep")),
      maxYears_(NewYearField("yearsMax")),
      stepYears_(NewYearField("yearsStep")) {
  // The fields above are made without a parent; they get one when their layouts are installed on
  // this page or on its group boxes. From then on Qt deletes them with the page.
  setObjectName("PageCommon");
  auto* header = new CLabel(Text(str::kCommonSettings));
  header->SetFontStyle(0x241);

  auto* log = new CXPGroupBox("Log file");
  ApplyGroupBoxStyle(*log);
  auto* clean = new CTipButton("Clean old log files");
  clean->setObjectName("cleanLog");
  connect(clean, &QPushButton::clicked, this, &CPageCommon::OnCleanLog);
  auto* keep = new QHBoxLayout;
  keep->addWidget(new QLabel("Delete files older than"));
  keep->addWidget(keepDays_);
  keep->addWidget(new QLabel("days"));
  keep->addStretch();
  auto* logLayout = new QVBoxLayout(log);
  logLayout->setContentsMargins(10, 22, 10, 10);
  logLayout->addWidget(autoClean_);
  logLayout->addLayout(keep);
  logLayout->addWidget(clean, 0, Qt::AlignLeft);

  auto* filters = new CXPGroupBox(Text(str::kSetOfFilters));
  ApplyGroupBoxStyle(*filters);
  auto* ranges = new QGridLayout(filters);
  ranges->setContentsMargins(10, 22, 10, 10);
  ranges->addWidget(new QLabel("Years Step:"), 0, 0);
  ranges->addWidget(stepYears_, 0, 1);
  ranges->addWidget(new QLabel("Years Max:"), 0, 2);
  ranges->addWidget(maxYears_, 0, 3);
  ranges->addWidget(new QLabel("Salary Step:"), 1, 0);
  ranges->addWidget(stepSalary_, 1, 1);
  ranges->addWidget(new QLabel("Salary Max:"), 1, 2);
  ranges->addWidget(maxSalary_, 1, 3);

  auto* password = new CTipButton("Change login password");
  password->setObjectName("changePassword");
  // Stays disabled until SetPasswordChanger supplies something to call.
  password->setEnabled(false);
  passwordButton_ = password;
  connect(password, &QPushButton::clicked, this, &CPageCommon::OnChangePassword);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(searchByDefault_);
  layout->addWidget(confirmDelete_);
  layout->addWidget(internalMessages_);
  layout->addWidget(useWord_);
  layout->addWidget(log);
  layout->addWidget(filters);
  layout->addWidget(password, 0, Qt::AlignLeft);
  layout->addStretch();
  // Runs last, when all the fields exist, so the page opens with the stored options.
  SetValues(CCommonOptions::Load());
}

// The object name is more than a label: Refuse looks the field up by it, so it has to equal the
// name in OptionRefusal::field. Renaming a field on one side only would lose the jump to it.
QSpinBox* CPageCommon::NewIntField(const char* name) {
  auto* field = new QSpinBox;
  field->setObjectName(name);
  field->setRange(0, kFieldLimit);
  field->setMinimumWidth(90);
  return field;
}

QDoubleSpinBox* CPageCommon::NewYearField(const char* name) {
  auto* field = new QDoubleSpinBox;
  field->setObjectName(name);
  // The box rounds to two decimals, so a stored 2.346 is shown as 2.35, and Values then returns
  // 2.35.
  field->setDecimals(2);
  field->setRange(0, 1000);
  field->setSingleStep(0.5);
  field->setMinimumWidth(90);
  return field;
}

QCheckBox* CPageCommon::NewCheck(const QString& text, const char* name) {
  auto* check = new QCheckBox(text);
  check->setObjectName(name);
  return check;
}

// Reads what is on the screen now, whether applied or not. Check boxes come back as exactly 1 or
// 0, so a stored 5 that SetValues showed as checked is returned as 1.
CommonOptionValues CPageCommon::Values() const {
  CommonOptionValues values;
  values.searchFormByDefault = searchByDefault_->isChecked() ? 1 : 0;
  values.confirmRemove = confirmDelete_->isChecked() ? 1 : 0;
  values.autoCleanLog = autoClean_->isChecked() ? 1 : 0;
  values.displayInternalMsg = internalMessages_->isChecked() ? 1 : 0;
  values.useWord = useWord_->isChecked() ? 1 : 0;
  values.keepLogDays = keepDays_->value();
  values.maxSalary = maxSalary_->value();
  values.stepSalary = stepSalary_->value();
  values.maxYears = maxYears_->value();
  values.stepYears = stepYears_->value();
  return values;
}

// The reverse of Values. A spin box pulls a number outside its range to the nearest limit: a
// stored -5 for the days appears as 0, and the next successful Apply stores that 0.
void CPageCommon::SetValues(const CommonOptionValues& values) {
  searchByDefault_->setChecked(values.searchFormByDefault != 0);
  confirmDelete_->setChecked(values.confirmRemove != 0);
  autoClean_->setChecked(values.autoCleanLog != 0);
  internalMessages_->setChecked(values.displayInternalMsg != 0);
  useWord_->setChecked(values.useWord != 0);
  keepDays_->setValue(values.keepLogDays);
  maxSalary_->setValue(values.maxSalary);
  stepSalary_->setValue(values.stepSalary);
  maxYears_->setValue(values.maxYears);
  stepYears_->setValue(values.stepYears);
}

// All or nothing: the whole set is checked before any of it is stored. After a refusal the stored
// options and applied_ are as they were, and false tells the caller that the values were not
// taken.
bool CPageCommon::Apply() {
  const CommonOptionValues values = Values();
  if (auto refusal = CCommonOptions::Check(values)) {
    Refuse(*refusal);
    return false;
  }
  CCommonOptions::Store(values);
  // Set only after a store, and not cleared by a later refusal, because the earlier values remain
  // stored.
  applied_ = true;
  return true;
}

// The message comes first and the focus afterwards, so that the user is back in the field once the
// box is closed. A field name that matches no child still gets its message, only without the jump.
void CPageCommon::Refuse(const OptionRefusal& refusal) {
  ShowPlainBox(this, QMessageBox::Warning, window()->windowTitle(), QString::fromStdString(refusal.message));
  // findChild searches all levels, which is needed because most of the number fields' widgets sit
  // inside group boxes.
  if (auto* field = findChild<QWidget*>(QString::fromStdString(refusal.field))) {
    field->setFocus();
    // QAbstractSpinBox is the common base of the whole-number and the year fields, so one cast
    // serves both. With the text selected, typing replaces the refused value.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
  }
}

void CPageCommon::SetPasswordChanger(PasswordChanger change) {
  changePassword_ = std::move(change);
  // Tests the member, since the parameter has been moved from. Passing an empty function disables
  // the button again.
  passwordButton_->setEnabled(static_cast<bool>(changePassword_));
}

void CPageCommon::OnChangePassword() {
  if (!changePassword_) return;
  // The dialog is given the function itself, so this page never handles a password.
  CSecurityDlg dialog(changePassword_, this);
  dialog.exec();
}

void CPageCommon::OnCleanLog() {
  // The days shown now, not those of the last Apply.
  const int days = keepDays_->value();
  // The number on the screen may not have been through Apply, so it is checked here before files
  // are deleted by it.
  if (auto refusal = CCommonOptions::CheckKeepDays(days)) {
    Refuse(*refusal);
    return;
  }
  // The folder to clean is derived from the open log's path; without a log there is nothing to go
  // by.
  if (!g_pLogFile) return;
  const std::string current = g_pLogFile->GetFilePath();
  if (current.empty()) return;
  // Cuts the file name off: "/data/logs/today.log" becomes "/data/logs".
  const std::string folder = current.substr(0, current.find_last_of('/'));
  DeleteOldFiles(folder, "*.log", current, days);
}
