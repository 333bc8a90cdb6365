/*
 * Edits the log, error report and converter settings, and deletes old logs on demand. Load copies
 * the settings into the widgets, Check refuses a day count that is no integer, and Store writes
 * the values back. keepDays_ holds the last good count, which stands in when the field cannot be
 * parsed. The clean-up button acts at once with the count in the field and stores no setting.
 */
#include "server/gui/CommonSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

#include "common/DeleteOldFiles.h"
#include "server/engine/EngineContext.h"
#include "server/gui/SettingsChecks.h"

CCommonSettings::CCommonSettings(CEngineContext& engine, std::string logInUse, QWidget* parent)
    : CSettingsPage(engine, parent),
      logInUse_(std::move(logInUse)),
      logEnabled_(NewCheckBox(QStringLiteral("Enable log files"), "logEnabled")),
      keepDaysEdit_(NewLineEdit("keepLogFiles")),
      errorReporting_(NewCheckBox(QStringLiteral("Send an error report via e-mail"), "errorReporting")),
      reportTo_(NewLineEdit("errorReportTo")),
      reportSubject_(NewLineEdit("errorReportSubject")),
      useWord_(NewCheckBox(QStringLiteral("Use LibreOffice for conversion"), "useMSWord")) {
  auto* clean = new QPushButton(QStringLiteral("Clean old log files"), this);
  clean->setObjectName(QStringLiteral("cleanLogFiles"));
  keepDaysEdit_->setMaximumWidth(60);

  auto* logs = new QGroupBox(this);
  auto* days = new QHBoxLayout;
  days->addWidget(new QLabel(QStringLiteral("Delete files older than"), logs));
  days->addWidget(keepDaysEdit_);
  days->addWidget(new QLabel(QStringLiteral("days"), logs));
  days->addStretch();
  days->addWidget(clean);
  // A layout set on a group box makes the box the parent of the widgets in it, so those created on
  // the page move into their box.
  auto* logLayout = new QVBoxLayout(logs);
  logLayout->addWidget(logEnabled_);
  logLayout->addLayout(days);

  auto* report = new QGroupBox(this);
  auto* reportForm = new QFormLayout;
  reportForm->addRow(QStringLiteral("E-mail address:"), reportTo_);
  reportForm->addRow(QStringLiteral("Message subject:"), reportSubject_);
  auto* reportLayout = new QVBoxLayout(report);
  reportLayout->addWidget(errorReporting_);
  reportLayout->addLayout(reportForm);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(logs);
  layout->addWidget(report);
  layout->addWidget(useWord_);
  layout->addStretch();

  connect(logEnabled_, &QCheckBox::toggled, this, &CCommonSettings::UpdateEnabled);
  connect(errorReporting_, &QCheckBox::toggled, this, &CCommonSettings::UpdateEnabled);
  connect(clean, &QPushButton::clicked, this, &CCommonSettings::OnCleanOldLogFiles);
}

void CCommonSettings::Load() {
  const CServerSettings& settings = Settings();
  SetChecked(logEnabled_, settings.GetLogEnabled());
  keepDays_ = settings.GetKeepLogFiles();
  keepDaysEdit_->setText(QString::number(keepDays_));
  SetChecked(errorReporting_, settings.GetErrorReportingEnabled());
  reportTo_->setText(QString::fromStdString(settings.GetSendErrorReportTo()));
  reportSubject_->setText(QString::fromStdString(settings.GetEmailErrorReportSubject()));
  SetChecked(useWord_, settings.GetUseMSWord());
  // Sets the fields' state even when neither box changed and so sent no signal.
  UpdateEnabled();
}

// Disabled fields keep their text, and Check and Store still read them, so a bad day count is
// refused even while logging is off.
void CCommonSettings::UpdateEnabled() {
  keepDaysEdit_->setEnabled(logEnabled_->isChecked());
  reportTo_->setEnabled(errorReporting_->isChecked());
  reportSubject_->setEnabled(errorReporting_->isChecked());
}

QString CCommonSettings::Check(QWidget** field) {
  // The field pointer is set only on failure, to the widget at fault; an empty result means the
  // page can be stored.
  if (CSettingsChecks::ParseInteger(keepDaysEdit_->text())) return QString();
  *field = keepDaysEdit_;
  return CSettingsChecks::IntegerMessage();
}

void CCommonSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetLogEnabled(CheckedValue(logEnabled_));
  settings.SetErrorReportingEnabled(CheckedValue(errorReporting_));
  settings.SetSendErrorReportTo(reportTo_->text().toStdString());
  // Falls back to the count loaded or last taken by the clean-up: with 30 loaded and "abc" in the
  // field, 30 is written.
  settings.SetKeepLogFiles(CSettingsChecks::ParseInteger(keepDaysEdit_->text()).value_or(keepDays_));
  settings.SetEmailErrorReportSubject(reportSubject_->text().toStdString());
  settings.SetUseMSWord(CheckedValue(useWord_));
}

// The day count is taken from the field (an invalid one is refused and the
// last good one used) but not stored. Ages count to the second, so 0 days
// spares only the log in use and logs written this very second.
void CCommonSettings::OnCleanOldLogFiles() {
  // A valid count also becomes Store's fallback. With 30 kept, a field of "7" cleans with 7 and
  // keeps 7; "x" warns and still cleans with 30.
  if (std::optional<int> days = CSettingsChecks::ParseInteger(keepDaysEdit_->text()))
    keepDays_ = *days;
  else
    Warn(CSettingsChecks::IntegerMessage());
  DeleteOldFiles(Engine().Folders().logs, "*.log", logInUse_, keepDays_, std::time(nullptr),
                 LastWriteRounding::kSecond);
}
