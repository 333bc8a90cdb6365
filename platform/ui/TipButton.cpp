/*
 * Keeps the button's tooltip in step with its tip, or with its caption while the tip is empty, by
 * setting it again at every paint.
 */
#include "ui/TipButton.h"

#include "ui/PlainText.h"

CTipButton::CTipButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(PlainToolTip(text));
}

void CTipButton::SetTooltip(const QString& tip) {
  tip_ = tip;
  setToolTip(PlainToolTip(tip_.isEmpty() ? text() : tip_));
}

void CTipButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // The caption may have changed since the last paint.
  setToolTip(PlainToolTip(tip_.isEmpty() ? text() : tip_));
}
