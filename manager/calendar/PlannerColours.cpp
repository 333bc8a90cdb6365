/*
 * Converts between stored colour numbers and QColor, with an invalid QColor standing for the
 * default mark.
 */
#include "manager/calendar/PlannerColours.h"

QColor CPlannerColours::ToColor(int value) {
  const auto bits = static_cast<unsigned>(value);
  if (bits & 0xFF000000u) return {};
  // Red is the lowest byte: 0x00D5FFFF gives red 255, green 255, blue 213.
  return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

int CPlannerColours::FromColor(const QColor& colour) {
  if (!colour.isValid()) return kDefault;
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
