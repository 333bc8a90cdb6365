/*
 * Builds the widgets that several dialogs share: a header strip, a label style and a row of OK and
 * Cancel buttons. Each function returns a new widget for the caller to place in its own layout,
 * and the button row leaves closing on OK to the caller's callback.
 */
#include "manager/lookup/DialogLooks.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

#include "manager/controls/ClientHelpers.h"
#include "ui/TipButton.h"

QWidget* MakeDialogHeader(QWidget* parent, const QString& picture, const std::string& title) {
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("header"));
  header->setAttribute(Qt::WA_StyledBackground);
  // The #header selector keeps the white background on the strip itself, so the rule does not
  // reach the labels inside it.
  header->setStyleSheet(QStringLiteral("#header { background: white; }"));
  auto* image = new QLabel(header);
  image->setPixmap(QIcon(picture).pixmap(32, 32));
  auto* label = new QLabel(header);
  label->setObjectName(QStringLiteral("title"));
  SetTitleLabel(*label, title);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 10, 12, 10);
  row->addWidget(image);
  row->addWidget(label, 1);
  return header;
}

QLabel* MakeRequiredLabel(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setStyleSheet(QStringLiteral("color: rgb(41,100,190); font-weight: bold"));
  return label;
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const std::function<void()>& onOk) {
  auto* ok = new CTipButton(QObject::tr("OK"));
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel = new CTipButton(QObject::tr("Cancel"));
  cancel->setObjectName(QStringLiteral("cancel"));
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  // OK just runs the callback, so the dialog stays open unless the callback calls accept.
  QObject::connect(ok, &QPushButton::clicked, &dialog, onOk);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}
