#include "ui/LinkButton.h"

#include "ui/PlainText.h"

CLinkButton::CLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet("QPushButton { border: none; color: palette(link); text-align: left; padding: 0px; }");
}

void CLinkButton::Setup() {
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setToolTip(PlainToolTip(text()));
  setFixedSize(sizeHint());
}
