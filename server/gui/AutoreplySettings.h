#pragma once
// CAutoreplySettings: the "Auto Reply" page: whether new candidates get an
// automatic reply, its subject and its text ("Responce.dat"). A text that
// cannot be written is reported, and the engine keeps the text it uses.

#include "server/gui/SettingsPage.h"

class QPlainTextEdit;

class CAutoreplySettings : public CSettingsPage {
  Q_OBJECT

 public:
  CAutoreplySettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("Auto Reply"); }
  void Load() override;
  void Store() override;

 private:
  void UpdateEnabled();

  QCheckBox* enabled_;
  QLineEdit* subject_;
  QPlainTextEdit* body_;
};
