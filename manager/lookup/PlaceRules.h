#pragma once
// The plain texts and checks of the states and locations, industries and
// candidate statuses forms.

#include <string>

#include "com/Types.h"

class CPlaceRules {
 public:
  // The locations list's heading, "Locations (<state> State)", kept within
  // kCaptionLimit bytes by shortening the name (whole characters).
  static constexpr std::size_t kCaptionLimit = 255;
  static std::string LocationsCaption(const std::string& stateName);
  // The "Active" column of an industry: "Yes" for a non-zero status.
  static std::string ActiveText(LONG status);
  // "Candidate Status : Add" / "Candidate Status : Edit".
  static std::string StatusCaption(bool adding);
  // The name of the first required field of a state that is blank once the
  // blanks around it are cut ("Full Name", then "Short Name"); empty when
  // both are given.
  static std::string MissingStateField(const std::string& fullName, const std::string& shortName);
  // The width of a list's last column: what is left of `room`, less the
  // room of the vertical scroll bar when the list shows one.
  static int LastColumnWidth(int room, bool scrollBar);
};
