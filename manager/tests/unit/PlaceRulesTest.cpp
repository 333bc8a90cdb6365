/*
 * Checks the small text and width rules behind the place, industry and status forms. They are
 * static functions that depend on their arguments alone, so each test feeds them a list of inputs
 * and compares the results, with no window or database needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "manager/lookup/PlaceRules.h"

namespace {

TEST(PlaceRulesTest, LocationsCaptionKeepsWithinTheLimitInWholeCharacters) {
  struct Case {
    std::string name;
    std::string caption;
  };
  // "Locations (" and " State)" take 18 of the 255 bytes: 237 are left for the name.
  const std::string u = "\xC3\xBC";  // a two-byte character
  std::string u118;
  for (int i = 0; i < 118; ++i) u118 += u;
  std::string u200;
  // These 400 bytes are far over the 237 that fit. 118 whole characters take 236 bytes, so the
  // caption ends at 254, one byte under the limit.
  for (int i = 0; i < 200; ++i) u200 += u;
  const Case cases[] = {
      {"Texas", "Locations (Texas State)"},
      {"", "Locations ( State)"},
      {std::string(237, 'a'), "Locations (" + std::string(237, 'a') + " State)"},
      {std::string(300, 'a'), "Locations (" + std::string(237, 'a') + " State)"},
      // 237 bytes would cut the 119th character in half: it goes whole.
      {u200, "Locations (" + u118 + " State)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    EXPECT_EQ(CPlaceRules::LocationsCaption(c.name), c.caption);
    EXPECT_LE(CPlaceRules::LocationsCaption(c.name).size(), CPlaceRules::kCaptionLimit);
  }
}

TEST(PlaceRulesTest, AStateNeedsBothNamesOnceTheBlanksAreCut) {
  struct Case {
    const char* fullName;
    const char* shortName;
    const char* missing;
  };
  // The full name is looked at first: with both missing, as in the tab row, only \"Full Name\" is
  // reported. An empty answer means nothing is missing.
  const Case cases[] = {
      {"Texas", "TX", ""},     {" Texas ", " T", ""},       {"", "TX", "Full Name"},       {"   ", "TX", "Full Name"},
      {"\t", "", "Full Name"}, {"Texas", "", "Short Name"}, {"Texas", "  ", "Short Name"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPlaceRules::MissingStateField(c.fullName, c.shortName), c.missing)
        << "'" << c.fullName << "' '" << c.shortName << "'";
}

TEST(PlaceRulesTest, WordsOfTheIndustriesAndStatusesForms) {
  EXPECT_EQ(CPlaceRules::ActiveText(1), "Yes");
  // Zero alone means No; a negative value counts as active too.
  EXPECT_EQ(CPlaceRules::ActiveText(-1), "Yes");
  EXPECT_EQ(CPlaceRules::ActiveText(0), "No");
  EXPECT_EQ(CPlaceRules::StatusCaption(true), "Candidate Status : Add");
  EXPECT_EQ(CPlaceRules::StatusCaption(false), "Candidate Status : Edit");
}

TEST(PlaceRulesTest, TheLastColumnLeavesRoomForTheScrollBar) {
  // Of a width of 200, 20 are held back when the flag is true and 4 when it is false.
  EXPECT_EQ(CPlaceRules::LastColumnWidth(200, true), 180);
  EXPECT_EQ(CPlaceRules::LastColumnWidth(200, false), 196);
}

}  // namespace
