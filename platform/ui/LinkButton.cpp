#include "ui/LinkButton.h"

#include "ui/PlainText.h"

CLinkButton::CLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  // A link that cannot be followed is drawn grey, as other disabled texts are.
  setStyleSheet(
      "QPushButton { border: none; color: palette(link); text-align: left; padding: 0px; }"
      "QPushButton:disabled { color: palette(mid); }");
}

void CLinkButton::Setup() {
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setToolTip(PlainToolTip(text()));
  setFixedSize(sizeHint());
}
