/*
 * Builds a fixed stack of widgets in the constructor: a critical icon beside the header, a line,
 * the error text and a Close button. The dialog keeps its own copy of the text for GetText, apart
 * from the one the edit shows. The button closes it through accept.
 */
#include "manager/controls/ErrorMessageDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"

CErrorMessageDlg::CErrorMessageDlg(const std::string& text, QWidget* parent) : QDialog(parent), text_(text) {
  setWindowTitle("Hirobe Error Message");
  setObjectName("ErrorMessageDlg");

  auto* picture = new QLabel;
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  auto* header = new QLabel;
  header->setObjectName("header");
  SetTitleLabel(*header, "Manager has encountered an error.");
  auto* band = new QHBoxLayout;
  band->addWidget(picture);
  band->addWidget(header, 1);

  auto* separator = new QFrame;
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);

  // A plain text edit shows markup in the error literally, and read-only still lets the user
  // select and copy it.
  auto* edit = new QPlainTextEdit(QString::fromStdString(text));
  edit->setObjectName("text");
  edit->setReadOnly(true);

  auto* buttons = new QDialogButtonBox;
  auto* close = buttons->addButton("Close", QDialogButtonBox::AcceptRole);
  close->setObjectName("close");
  close->setToolTip("Close");
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(band);
  layout->addWidget(separator);
  layout->addWidget(edit, 1);
  layout->addWidget(buttons);
  resize(420, 270);
}
