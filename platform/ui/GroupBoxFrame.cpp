/*
 * Computes the rectangles for two group box looks from plain geometry, with no painting.
 */
#include "ui/GroupBoxFrame.h"

GroupBoxFrame GroupBoxFrame::Frame(const QRect& box, const QSize& caption) {
  GroupBoxFrame frame;
  // With top 10 and a caption 16 high the line starts at 18, the caption's middle.
  frame.frame = QRect(QPoint(box.left(), box.top() + caption.height() / 2), box.bottomRight());
  frame.caption = QRect(box.left() + 10, box.top(), caption.width(), caption.height());
  return frame;
}

GroupBoxFrame GroupBoxFrame::Window(const QRect& box, const QSize& caption) {
  GroupBoxFrame frame;
  frame.frame = box;
  // Likewise 10 + 16 + 4 = 30.
  frame.client = QRect(QPoint(box.left(), box.top() + caption.height() + 4), box.bottomRight());
  frame.caption = QRect(box.left() + 2, box.top() + 2, caption.width(), caption.height());
  return frame;
}
