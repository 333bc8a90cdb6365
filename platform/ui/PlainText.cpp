#include "ui/PlainText.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

QLabel* MakePlain(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  return label;
}

QString PlainToolTip(const QString& text) {
  // A tooltip has no text format of its own: Qt guesses, so a guess of rich
  // text must get text it renders as the original.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

QMessageBox::StandardButton ShowPlainBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // The buttons in the order of their codes, as the static functions add them.
  for (uint code = QMessageBox::FirstButton; code <= QMessageBox::LastButton; code <<= 1) {
    if (!(buttons & code)) continue;
    const auto standard = static_cast<QMessageBox::StandardButton>(code);
    QPushButton* button = box.addButton(standard);
    if (box.defaultButton()) continue;
    if (defaultButton == QMessageBox::NoButton ? box.buttonRole(button) == QMessageBox::AcceptRole
                                               : standard == defaultButton)
      box.setDefaultButton(button);
  }
  if (box.exec() == -1) return QMessageBox::Cancel;
  return box.standardButton(box.clickedButton());
}
