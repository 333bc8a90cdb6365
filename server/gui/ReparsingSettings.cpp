/*
 * Shows one switch for reparsing and a group of boxes, one per reference table, all driven by the
 * table kTables. The constructor, Load and Store walk kTables and tables_ by the same index, so
 * entry i describes box i. Load and Store reach the settings through the accessors in each entry,
 * and the main switch enables or disables the whole group.
 */
#include "server/gui/ReparsingSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "server/engine/EngineContext.h"

// One table box: its text, its name and the store's accessors of its flag.
struct CReparsingSettings::TableBox {
  const char* text;
  const char* name;
  // Pointers to members, called on the settings object as (settings.*get)(), let one loop serve
  // all tables.
  int (CServerSettings::*get)() const;
  void (CServerSettings::*set)(int) const;
};

// A further table needs the 8 raised for both arrays in the header. An array longer than its
// entries would be filled up with null accessors, which Load and Store would then call.
const std::array<CReparsingSettings::TableBox, 8> CReparsingSettings::kTables{{
    {"Master Skills table", "reparseSkills", &CServerSettings::GetReparsingBySkills,
     &CServerSettings::SetReparsingBySkills},
    {"Education table", "reparseEducation", &CServerSettings::GetReparsingByEducation,
     &CServerSettings::SetReparsingByEducation},
    {"Education Subjects table", "reparseSubjects", &CServerSettings::GetReparsingBySubject,
     &CServerSettings::SetReparsingBySubject},
    {"Companies table", "reparseCompanies", &CServerSettings::GetReparsingByCompany,
     &CServerSettings::SetReparsingByCompany},
    {"First names table", "reparseNames", &CServerSettings::GetReparsingByNames, &CServerSettings::SetReparsingByNames},
    {"States table", "reparseStates", &CServerSettings::GetReparsingByStates, &CServerSettings::SetReparsingByStates},
    {"Titles/positions table", "reparseTitles", &CServerSettings::GetReparsingByTitle,
     &CServerSettings::SetReparsingByTitle},
    {"Countries table", "reparseCountries", &CServerSettings::GetReparsingByCountry,
     &CServerSettings::SetReparsingByCountry},
}};

CReparsingSettings::CReparsingSettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent), enabled_(NewCheckBox(QStringLiteral("Enable Reparsing"), "reparsingEnabled")) {
  auto* group = new QGroupBox(QStringLiteral("Start reparsing when changed"), this);
  auto* groupLayout = new QVBoxLayout(group);
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    tables_[i] = NewCheckBox(QString::fromLatin1(kTables[i].text), kTables[i].name);
    groupLayout->addWidget(tables_[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabled_);
  layout->addWidget(group);
  layout->addStretch();
  connect(enabled_, &QCheckBox::toggled, this, &CReparsingSettings::UpdateEnabled);
}

void CReparsingSettings::Load() {
  const CServerSettings& settings = Settings();
  SetChecked(enabled_, settings.GetReparsingEnabled());
  for (std::size_t i = 0; i < kTables.size(); ++i) SetChecked(tables_[i], (settings.*kTables[i].get)());
  // setChecked emits toggled only when the state changes, so a box that already has the stored
  // state would leave the group's enabled state unset without this call.
  UpdateEnabled();
}

void CReparsingSettings::UpdateEnabled() {
  // Disabling a box leaves its check mark alone, so the choice of tables survives switching
  // reparsing off and on.
  for (QCheckBox* box : tables_) box->setEnabled(enabled_->isChecked());
}

void CReparsingSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetReparsingEnabled(CheckedValue(enabled_));
  // Disabled boxes are stored too, which keeps the choice of tables while reparsing is off.
  for (std::size_t i = 0; i < kTables.size(); ++i) (settings.*kTables[i].set)(CheckedValue(tables_[i]));
}
