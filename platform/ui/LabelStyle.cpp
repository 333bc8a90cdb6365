/*
 * Decodes a style word by testing its bits; where alignment bits compete, the first one tested
 * wins.
 */
#include "ui/LabelStyle.h"

namespace {

Qt::Alignment Horizontal(int bits) {
  if (bits & 0x020) return Qt::AlignHCenter;
  if (bits & 0x080) return Qt::AlignRight;
  return Qt::AlignLeft;
}

Qt::Alignment Vertical(int bits) {
  if (bits & 0x100) return Qt::AlignTop;
  if (bits & 0x400) return Qt::AlignVCenter;
  return Qt::AlignBottom;
}

}  // namespace

// 0x421, for example, gives weight 900 and text centred both ways, from 0x001, 0x020 and 0x400.
LabelStyle LabelStyle::FromBits(int bits) {
  LabelStyle style;
  style.weight = (bits & 0x001) ? 900 : 400;
  style.italic = bits & 0x002;
  style.underline = bits & 0x004;
  style.strikeOut = bits & 0x008;
  style.antialiased = bits & 0x010;
  style.alignment = Horizontal(bits) | Vertical(bits);
  return style;
}
