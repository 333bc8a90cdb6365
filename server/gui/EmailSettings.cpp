/*
 * Edits what a mail session does with messages and how many minutes lie between sessions. Load
 * brings the stored interval into range before showing it, while Check tests what the user typed.
 * Store converts the text without testing it again, so Check has to pass first. The arrow keys use
 * the same range rule as Load.
 */
#include "server/gui/EmailSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "server/engine/EngineContext.h"
#include "server/gui/SettingsChecks.h"

namespace {

// The interval field: digits only; the arrow keys step it inside the
// accepted range. Any digits may be typed, so that the check on leaving the
// page refuses a value out of range with its message.
class IntervalEdit : public QLineEdit {
 public:
  explicit IntervalEdit(QWidget* parent) : QLineEdit(parent) {
    // No sign or letter can be typed, but an empty field is possible, so the user can clear it
    // before typing a new number.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    setMaximumWidth(70);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    // An empty field counts as 0 here, since toInt gives 0 for text it cannot convert. With "15"
    // in the field, Up gives 16 and Down gives 14.
    const int minutes = CServerSettings::ServerTimeoutInRange(text().toInt() + step);
    setText(QString::number(minutes));
  }
};

}  // namespace

CEmailSettings::CEmailSettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent),
      deleteProjected_(NewCheckBox(QStringLiteral("Delete projected e-mails"), "deleteProjected")),
      deleteNonProjected_(NewCheckBox(QStringLiteral("Delete non-projected e-mails"), "deleteNonProjected")),
      deleteCorrupted_(NewCheckBox(QStringLiteral("Delete corrupted e-mails"), "deleteCorrupted")),
      copyToInbox_(NewCheckBox(QStringLiteral("Copy non-projected e-mails to Inbox"), "copyNonProjected")),
      interval_(new IntervalEdit(this)) {
  interval_->setObjectName(QStringLiteral("serverTimeout"));
  auto* confirmation = new QGroupBox(QStringLiteral("Confirmation"), this);
  auto* boxes = new QVBoxLayout(confirmation);
  boxes->addWidget(deleteProjected_);
  boxes->addWidget(deleteNonProjected_);
  boxes->addWidget(deleteCorrupted_);
  boxes->addWidget(copyToInbox_);
  auto* every = new QHBoxLayout;
  every->addWidget(new QLabel(QStringLiteral("Check for new e-mails every"), this));
  every->addWidget(interval_);
  every->addWidget(new QLabel(QStringLiteral("min"), this));
  every->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(confirmation);
  layout->addLayout(every);
  layout->addStretch();
}

void CEmailSettings::Load() {
  const CServerSettings& settings = Settings();
  SetChecked(deleteProjected_, settings.GetDeleteProjectEmails());
  SetChecked(deleteNonProjected_, settings.GetDeleteNonProjectEmails());
  SetChecked(deleteCorrupted_, settings.GetDeleteCorruptedEmails());
  SetChecked(copyToInbox_, settings.GetWriteNonProjectEmailsToInbox());
  // A stored value out of range is corrected only in the field; the setting itself changes when
  // Store runs.
  interval_->setText(QString::number(CServerSettings::ServerTimeoutInRange(settings.GetServerTimeout())));
}

QString CEmailSettings::Check(QWidget** field) {
  // No value here means that the interval is accepted; the field pointer is then left untouched.
  std::optional<QString> error = CSettingsChecks::ServerTimeoutError(interval_->text());
  if (!error) return QString();
  *field = interval_;
  return *error;
}

void CEmailSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetDeleteProjectEmails(CheckedValue(deleteProjected_));
  settings.SetDeleteNonProjectEmails(CheckedValue(deleteNonProjected_));
  settings.SetDeleteCorruptedEmails(CheckedValue(deleteCorrupted_));
  settings.SetWriteNonProjectEmailsToInbox(CheckedValue(copyToInbox_));
  // For text that is no number toInt gives 0, which lies outside the accepted range and would be
  // stored if Check had not come first.
  settings.SetServerTimeout(interval_->text().trimmed().toInt());
}
