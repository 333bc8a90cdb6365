#pragma once
// Where the postal address begins on a line of a resume's head: a house
// number with a street word ("4100 Elvis Presley Blvd"), or a city with its
// state ("Memphis, TN 38116", "Honolulu, HI", "Austin, Texas 78701"). The
// words from there on are no person's name, however many of them are first
// names ("Elvis", "Hi").

#include <cstddef>
#include <string_view>
#include <vector>

#include "parsing/ReferenceTables.h"

namespace address_line {

inline constexpr std::size_t npos = std::string_view::npos;

// Offset in `line` (a line as written, words split by blanks) of the
// address's first word; npos when the line holds none. A state is known by
// its code written in capitals after a comma or before a ZIP code, or by its
// full name before a ZIP code; the city before it is at most two words after
// the last comma.
std::size_t Start(std::string_view line, const std::vector<StateEntry>& states);

// Whether the two letters at `pos` of `text` (as written) are the code of a
// state in an address: in capitals, after a comma that follows the city
// ("Portland, OR") or before a ZIP code ("PA 19103").
bool IsStateCodeAt(std::string_view text, std::size_t pos, const std::vector<StateEntry>& states);

// The state of a line that is a place and nothing else: a city of at most
// two words, then after a comma the state's full name or its code in
// capitals, then perhaps the country ("Seattle, Washington, United States",
// "Austin, TX"); nullptr for any other line.
const StateEntry* StateOfPlace(std::string_view line, const std::vector<StateEntry>& states);

}  // namespace address_line
