#pragma once
// CContextMenu: shows a popup menu where the user asked for it: at the mouse
// cursor, or, for a request from the keyboard (no cursor position), just
// inside the window's top-left corner.

#include <QPoint>

class QMenu;
class QWidget;

class CContextMenu {
 public:
  // The cursor position a keyboard request reports.
  static constexpr QPoint kNoCursor{-1, -1};

  // Runs the menu for the window until the user chooses or dismisses it;
  // the chosen action triggers as usual.
  static void Show(QWidget* window, QMenu& menu, const QPoint& cursor);
  // Where the menu opens: the cursor, or the window's client top-left corner
  // (global) moved by (5, 5) when the cursor reads (-1, -1).
  static QPoint Position(const QPoint& cursor, const QPoint& windowTopLeft);
};
