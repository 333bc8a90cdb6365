#pragma once
// Where a drawn group box puts its frame and its caption, from the box's
// rectangle (already shrunk by a pixel on every side) and the caption's size.
//   Frame look: the frame starts half a caption's height down; the caption
//   box sits 10 pixels in, on the frame's top line.
//   Window look: a title strip (caption height + 4) over the client part,
//   the caption box 2 pixels in from the top-left corner.

#include <QRect>
#include <QSize>

struct GroupBoxFrame {
  QRect frame;    // the rounded outline (frame look) or the whole box (window look)
  QRect client;   // window look: the part under the title strip; empty otherwise
  QRect caption;  // empty for an empty caption

  static GroupBoxFrame Frame(const QRect& box, const QSize& caption);
  static GroupBoxFrame Window(const QRect& box, const QSize& caption);
};
