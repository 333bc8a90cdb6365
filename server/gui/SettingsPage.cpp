/*
 * Gives the settings pages their common parts: access to the engine's settings, named fields, a
 * warning box and the conversion between check boxes and stored int flags.
 */
#include "server/gui/SettingsPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>

#include "server/engine/EngineContext.h"
#include "ui/PlainText.h"

CSettingsPage::CSettingsPage(CEngineContext& engine, QWidget* parent) : QWidget(parent), engine_(engine) {}

// A page without an override accepts any input and leaves `field` unset.
QString CSettingsPage::Check(QWidget**) { return QString(); }

const CServerSettings& CSettingsPage::Settings() const { return engine_.Settings(); }

// The page is the parent, so it deletes the box.
QCheckBox* CSettingsPage::NewCheckBox(const QString& text, const char* name) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLineEdit* CSettingsPage::NewLineEdit(const char* name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

void CSettingsPage::Warn(const QString& text) {
  ShowPlainBox(this, QMessageBox::Warning, QStringLiteral("KVServer"), text);
}

int CheckedValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Any non-zero value ticks the box, but CheckedValue returns only 0 or 1, so a stored 2 comes back
// as 1.
void SetChecked(QCheckBox* box, int value) { box->setChecked(value != 0); }
