#include "manager/shell/FieldBalloon.h"

#include <QToolTip>

void CFieldBalloon::ShowAtControl(QWidget* control, const QString& caption, const QString& text) {
  control_ = control;
  shown_ = caption + "\n" + text;
  // Plain text: the words are ours, and a tooltip of plain text cannot turn them into markup.
  const QString escaped = "<b>" + caption.toHtmlEscaped() + "</b><br>" + text.toHtmlEscaped();
  QToolTip::showText(control->mapToGlobal(QPoint(control->width() / 2, control->height())), escaped, control);
}

void CFieldBalloon::Hide() {
  if (shown_.isEmpty()) return;
  shown_.clear();
  QToolTip::hideText();
}
