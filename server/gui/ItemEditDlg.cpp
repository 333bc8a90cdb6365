/*
 * Lets the user edit one line of text and puts it into text_ only when the dialog is accepted with
 * a text that is not empty; Cancel leaves text_ as it was.
 */
#include "server/gui/ItemEditDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

#include "server/gui/DialogHeader.h"

CItemEditDlg::CItemEditDlg(const QString& label, QString& text, QWidget* parent)
    : QDialog(parent), text_(text), edit_(new QLineEdit(text, this)) {
  setObjectName(QStringLiteral("ItemEditDlg"));
  setWindowTitle(QStringLiteral("Hirobe Setup"));
  edit_->setObjectName(QStringLiteral("itemText"));
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CItemEditDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CItemEditDlg::reject);

  auto* layout = new QVBoxLayout(this);
  // No margin at the top and sides, so that the white header reaches the window's edges; the body
  // layout brings its own.
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(new CDialogHeader(label, QString(), this));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 6, 12, 0);
  body->addWidget(edit_);
  body->addWidget(line);
  body->addWidget(buttons);
  layout->addLayout(body);
  setMinimumWidth(320);
  edit_->setFocus();
}

void CItemEditDlg::accept() {
  const QString typed = edit_->text();
  // Returning without calling the base class keeps the dialog open on an empty text; a text of
  // blanks is accepted.
  if (typed.isEmpty()) return;
  text_ = typed;
  QDialog::accept();
}
