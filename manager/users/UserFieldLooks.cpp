/*
 * Makes labels and edits for the users pages without a parent, so each belongs to nobody until the
 * caller puts it into a layout.
 */
#include "manager/users/UserFieldLooks.h"

#include <QLabel>
#include <QLineEdit>

QLineEdit* MakeEdit(const char* name, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // setMaxLength(0) would let nothing be typed, so 0 must skip the call.
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

QLabel* MakeRequiredLabel(const std::string& text, const char* name) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  MakeBold(*label);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(41, 100, 190));
  label->setPalette(palette);
  return label;
}

void MakeBold(QLabel& label) {
  QFont font = label.font();
  font.setBold(true);
  label.setFont(font);
}
