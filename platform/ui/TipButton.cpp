#include "ui/TipButton.h"

CTipButton::CTipButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(text);
}

void CTipButton::SetTooltip(const QString& tip) {
  tip_ = tip;
  setToolTip(tip_.isEmpty() ? text() : tip_);
}

void CTipButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // The caption may have changed since the last paint.
  setToolTip(tip_.isEmpty() ? text() : tip_);
}
