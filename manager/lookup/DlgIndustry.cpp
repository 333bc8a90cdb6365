/*
 * Edits an industry's name and its parsing switch, both preset by the constructor. OK runs OnOK,
 * which reads the controls through GetValues and closes the dialog only if the trimmed name is not
 * empty. The caller then uses GetValues too, which reads the controls and not a stored copy, so
 * the dialog object must still exist.
 */
#include "manager/lookup/DlgIndustry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DialogLooks.h"
#include "ui/XPGroupBox.h"

CDlgIndustry::CDlgIndustry(const std::string& caption, const std::string& name, bool active, QWidget* owner)
    : QDialog(owner), name_(new QLineEdit), active_(new QCheckBox(tr("Current Industry takes part in parsing"))) {
  setObjectName("DlgIndustry");
  setWindowTitle(QString::fromStdString(caption));
  name_->setObjectName("name");
  name_->setMaxLength(kNameLimit);
  name_->setText(QString::fromStdString(name));
  active_->setObjectName("active");
  active_->setChecked(active);

  // Controls made without a parent get one when the group's and the dialog's layouts take them.
  auto* group = new CXPGroupBox;
  ApplyGroupBoxStyle(*group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kName)), group), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(active_, 1, 1);
  grid->setColumnStretch(1, 1);

  QDialogButtonBox* buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), this));
  layout->addWidget(buttons);
  setMinimumWidth(400);
}

CDlgIndustry::~CDlgIndustry() { balloon_.Hide(); }

void CDlgIndustry::GetValues(std::string& name, bool& active) const {
  name = TrimString(name_->text().toStdString());
  active = active_->isChecked();
}

void CDlgIndustry::OnOK() {
  std::string name;
  bool active = false;
  GetValues(name, active);
  // The check box needs no test, since both of its states are valid.
  if (name.empty()) {
    balloon_.ShowRequired(name_, LoadResString(str::kName));
    name_->setFocus();
    return;
  }
  // The field keeps the trimmed name: " Retail " becomes "Retail".
  name_->setText(QString::fromStdString(name));
  accept();
}
