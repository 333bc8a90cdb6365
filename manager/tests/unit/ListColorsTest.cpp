/*
 * Checks the text and background colours of alternating list rows. Four colour values pass through
 * WithFallback, which replaces a pair of equal text and background by its defaults, and TextOf and
 * BackOf then pick by row number. FromOptions applies the same fallback to values read from the
 * registry.
 */
#include <gtest/gtest.h>

#include "manager/controls/ListColors.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

namespace {

constexpr const char* kOptionsKey = "Software\\Zelt Software\\Manager\\Options";

// Both texts come first, then both backgrounds, which is the argument order of WithFallback; the
// braced values below rely on it.
struct Stored {
  DWORD oddText, evenText, oddBack, evenBack;
};

void ExpectColors(const ListColors& colors, const Stored& expected, const char* label) {
  EXPECT_EQ(colors.oddText, expected.oddText) << label;
  EXPECT_EQ(colors.evenText, expected.evenText) << label;
  EXPECT_EQ(colors.oddBack, expected.oddBack) << label;
  EXPECT_EQ(colors.evenBack, expected.evenBack) << label;
}

// odd 0x2580 on 0xCEF9F4, even 0 on 0xDEE0E0.
constexpr Stored kDefaults{0x002580, 0x000000, 0xCEF9F4, 0xDEE0E0};

TEST(ListColorsTest, EqualTextAndBackFallBackPairByPair) {
  struct Case {
    Stored stored;
    Stored expected;
    const char* label;
  } cases[] = {
      {{0, 0, 0, 0}, kDefaults, "nothing stored"},
      {{0xFF, 0x00FF00, 0xFFFFFF, 0x333333}, {0xFF, 0x00FF00, 0xFFFFFF, 0x333333}, "four readable colours kept"},
      {{0x123456, 0x00FF00, 0x123456, 0x333333}, {0x002580, 0x00FF00, 0xCEF9F4, 0x333333}, "odd pair equal"},
      {{0xFF, 0x777777, 0xFFFFFF, 0x777777}, {0xFF, 0x000000, 0xFFFFFF, 0xDEE0E0}, "even pair equal"},
      {{0xAA, 0xBB, 0xBB, 0xAA}, {0xAA, 0xBB, 0xBB, 0xAA}, "crossed equal colours are no pair"},
  };
  for (const auto& c : cases)
    ExpectColors(ListColors::WithFallback(c.stored.oddText, c.stored.evenText, c.stored.oddBack, c.stored.evenBack),
                 c.expected, c.label);
}

TEST(ListColorsTest, FirstRowTakesTheOddColours) {
  // Rows count from 0, so row 0, the first, is odd and takes text 1 on background 3.
  const ListColors colors{1, 2, 3, 4};
  struct Case {
    int row;
    DWORD text, back;
  } cases[] = {{0, 1, 3}, {1, 2, 4}, {2, 1, 3}, {99999, 2, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(colors.TextOf(c.row), c.text) << c.row;
    EXPECT_EQ(colors.BackOf(c.row), c.back) << c.row;
  }
}

TEST(ListColorsTest, ColorRefsAreBlueGreenRed) {
  // Red is the low byte: 0x002580 splits into 0x80, 0x25 and 0, that is 128, 37 and 0.
  EXPECT_EQ(ColorFromRef(0x002580), QColor(128, 37, 0));
  EXPECT_EQ(ColorFromRef(0xCEF9F4), QColor(244, 249, 206));
  EXPECT_EQ(ColorFromRef(0x0000FF), QColor(255, 0, 0));
}

TEST(ListColorsTest, OptionsAreReadWithTheFallback) {
  RegistryScope registry;
  ExpectColors(ListColors::FromOptions(), kDefaults, "empty registry");

  auto options = registry::Key::Create(registry::Root::CurrentUser, kOptionsKey);
  options.SetDword("Color odd text", 0x0000FF);
  options.SetDword("Color odd back", 0xFFFFFF);
  options.SetDword("Color even text", 0x00FF00);
  // Even text now equals even background, so that pair falls back while the stored odd pair stays.
  options.SetDword("Color even back", 0x00FF00);
  ExpectColors(ListColors::FromOptions(), {0x0000FF, 0x000000, 0xFFFFFF, 0xDEE0E0}, "even pair equal");
}

}  // namespace
