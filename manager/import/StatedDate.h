#pragma once
// CStatedDate: the date a document says it was written. A letter's head
// holds it on a line of its own ("March 3, 2019"); a resume labels it near
// its start or end ("Last updated: 2019-03-03", "Revised March 2019"). The
// import takes it as the document's date, so that an old resume kept in a
// newly written file (a copy, a database export) is known as old.

#include <optional>
#include <string_view>

#include "com/Types.h"

class CStatedDate {
 public:
  // The date the text states, at midnight; nullopt when it states none, or
  // a date after `now`. A month without a day stands for its last day, so
  // that a resume written that month is never taken as older than one
  // received in it. Numeric dates are read month first (03/04/2019 is
  // March 4).
  static std::optional<DATE> Of(std::string_view text, DATE now);
  // The date of a document: the earlier of the date its text states and the
  // time its file was last written (no text is written after its file);
  // nullopt when neither is known.
  static std::optional<DATE> DocumentDate(std::string_view text, std::optional<DATE> written, DATE now);
};
