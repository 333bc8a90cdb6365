/*
 * Moves the automatic reply's switch, subject and text between the settings and three widgets.
 * Load fills the widgets, and Store writes them back, handing the text to the engine only after it
 * was saved. Subject and text can be edited only while the box is ticked.
 */
#include "server/gui/AutoreplySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "server/engine/EngineContext.h"
#include "server/gui/SettingsChecks.h"

CAutoreplySettings::CAutoreplySettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent),
      enabled_(NewCheckBox(QStringLiteral("Enable automatic reply"), "autoReplyEnabled")),
      subject_(NewLineEdit("autoReplySubject")),
      body_(new QPlainTextEdit(this)) {
  body_->setObjectName(QStringLiteral("autoReplyText"));
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* subject = new QFormLayout;
  subject->addRow(QStringLiteral("Subject:"), subject_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabled_);
  layout->addLayout(subject);
  layout->addWidget(body_, 1);
  connect(enabled_, &QCheckBox::toggled, this, &CAutoreplySettings::UpdateEnabled);
}

void CAutoreplySettings::Load() {
  const CServerSettings& settings = Settings();
  SetChecked(enabled_, settings.GetAutoReplyEnabled());
  subject_->setText(QString::fromStdString(settings.GetAutoReplySubject()));
  body_->setPlainText(QString::fromStdString(settings.GetAutoReplyText()));
  // Needed although the box's signal is connected: toggled fires only on a change, so a loaded
  // value equal to the box's present state would leave the fields as they were.
  UpdateEnabled();
}

void CAutoreplySettings::UpdateEnabled() {
  subject_->setEnabled(enabled_->isChecked());
  body_->setEnabled(enabled_->isChecked());
}

void CAutoreplySettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetAutoReplyEnabled(CheckedValue(enabled_));
  settings.SetAutoReplySubject(subject_->text().toStdString());
  const std::string text = body_->toPlainText().toStdString();
  // The switch and the subject are already stored here. The early return keeps the engine from
  // using a text that was not saved.
  if (settings.SetAutoReplyText(text) != 0) {
    Warn(CSettingsChecks::WriteFailureMessage(
        QString::fromStdString(settings.GetProgramFolder() + '/' + CServerSettings::kReplyFile)));
    return;
  }
  Engine().SetReplyText(text);
}
