#pragma once
// CReparsingSettings: the "Reparsing" page: whether the engine reparses the
// stored resumes, and after a change of which reference tables.

#include <array>

#include "server/gui/SettingsPage.h"

class CReparsingSettings : public CSettingsPage {
  Q_OBJECT

 public:
  CReparsingSettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("Reparsing"); }
  void Load() override;
  void Store() override;

 private:
  struct TableBox;
  static const std::array<TableBox, 8> kTables;

  void UpdateEnabled();

  QCheckBox* enabled_;
  std::array<QCheckBox*, 8> tables_{};
};
