/*
 * Asks for one name, with the caller choosing the caption, the starting text and the length limit.
 * OnOK trims the edit's text into text_ and accepts the dialog if anything is left. GetText
 * returns text_ and not the edit's content, so before OK it gives the starting text unchanged.
 */
#include "manager/lookup/DlgOne.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DialogLooks.h"
#include "ui/Label.h"
#include "ui/XPGroupBox.h"

namespace {

constexpr int kBoldBottomLeft = 0x241;
const QColor kRequiredBlue(41, 100, 190);

// This overloads the shared function of the same name: a string literal as second argument picks
// this one, a QWidget pointer the other. A plain nullptr would be ambiguous.
CLabel* MakeRequiredLabel(const std::string& text, const char* name) {
  auto* label = new CLabel(QString::fromStdString(text));
  label->setObjectName(name);
  label->SetFontStyle(kBoldBottomLeft);
  label->SetTextColor(kRequiredBlue);
  return label;
}

}  // namespace

CDlgOne::CDlgOne(const std::string& caption, const std::string& text, QWidget* owner, int maxLength)
    : QDialog(owner), edit_(new QLineEdit), text_(text) {
  setObjectName("DlgOne");
  setWindowTitle(QString::fromStdString(caption));
  edit_->setObjectName("name");
  // The limit cuts the text shown in the edit, while text_ holds the full starting text until OK.
  edit_->setMaxLength(maxLength);
  edit_->setText(QString::fromStdString(text));

  auto* group = new CXPGroupBox;
  ApplyGroupBoxStyle(*group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kName)), "nameLabel"), 0, 0);
  grid->addWidget(edit_, 0, 1);
  grid->setColumnStretch(1, 1);

  QDialogButtonBox* buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), "requiredNote"));
  layout->addWidget(buttons);
  setMinimumWidth(380);
}

CDlgOne::~CDlgOne() { balloon_.Hide(); }

void CDlgOne::OnOK() {
  // text_ is overwritten before the test, so after a refused OK it is empty. Read GetText once the
  // dialog is accepted.
  text_ = TrimString(edit_->text().toStdString());
  if (text_.empty()) {
    balloon_.ShowRequired(edit_, LoadResString(str::kName));
    edit_->setFocus();
    return;
  }
  accept();
}
