/*
 * Turns a menu request into a global screen point, which is what QMenu::exec expects, and runs the
 * menu there.
 */
#include "ui/ContextMenu.h"

#include <QMenu>
#include <QWidget>

void CContextMenu::Show(QWidget* window, QMenu& menu, const QPoint& cursor) {
  QPoint topLeft = window ? window->mapToGlobal(QPoint(0, 0)) : QPoint();
  menu.exec(Position(cursor, topLeft));
}

QPoint CContextMenu::Position(const QPoint& cursor, const QPoint& windowTopLeft) {
  return cursor == kNoCursor ? windowTopLeft + QPoint(5, 5) : cursor;
}
