#pragma once
// What a label's style word asks of its text: the font's weight and
// decorations and where the text sits in the label's rectangle.
//
//   0x001 black weight (900, else normal 400)   0x020 centred horizontally
//   0x002 italic                                0x080 right-aligned (without 0x020)
//   0x004 underline                             0x100 top; else 0x400 centres
//   0x008 strike-out                                  vertically, or the text sits
//   0x010 antialiased                                 at the bottom
// The other bits (the default word 0x240 carries 0x040 and 0x200) change nothing.

#include <Qt>

struct LabelStyle {
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool antialiased = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;

  static LabelStyle FromBits(int bits);
};
