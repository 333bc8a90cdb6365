/*
 * Searches the top-level windows for Qt's private tooltip class, known by name only.
 */
#include "testing/gui/ShownToolTip.h"

#include <QApplication>
#include <QLabel>

QLabel* ShownToolTip() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->inherits("QTipLabel")) return qobject_cast<QLabel*>(window);
  return nullptr;
}
