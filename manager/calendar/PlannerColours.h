#pragma once
// The planner's background colours as the options record keeps them: a
// Windows colour value (0x00BBGGRR), or the "default" mark 0xFF000000.

#include <QColor>
#include <array>

class CPlannerColours {
 public:
  static constexpr int kDefault = static_cast<int>(0xFF000000u);
  // The colours the options offer, in list order; the first is the default.
  static constexpr std::array<int, 13> kBackground = {kDefault,   0x00D5FFFF, 0x00FFFFFF, 0x00BCECD5, 0x00E6D8CF,
                                                      0x00D6CBE3, 0x00D1D6C1, 0x00AED0FA, 0x00C9C8EF, 0x00CBD8D0,
                                                      0x00ECECA8, 0x00ECD5DD, 0x00E6E6E6};

  // The default mark (and any value with high bits) gives an invalid colour.
  static QColor ToColor(int value);
  // An invalid colour gives the default mark.
  static int FromColor(const QColor& colour);
};
