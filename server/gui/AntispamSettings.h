#pragma once
// CAntispamSettings: the "Antispam Filter" page: keyword matching and the
// sender blacklist, the editors of their list files, and what becomes of a
// blacklisted message. A list edited here is used by the engine's next
// message, whether the sheet is then closed with OK or cancelled.

#include "server/gui/SettingsPage.h"

class CFilterList;
class QRadioButton;

class CAntispamSettings : public CSettingsPage {
  Q_OBJECT

 public:
  CAntispamSettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("Antispam Filter"); }
  void Load() override;
  void Store() override;

 private:
  // Opens the list editor on a file; when it reports a change, the list the
  // engine uses is read again from that file.
  void EditList(const QString& title, const QString& description, const char* fileName, CFilterList& list);

  QCheckBox* keywords_;
  QCheckBox* senders_;
  QRadioButton* deleteSpam_;
  QRadioButton* copySpam_;
};
