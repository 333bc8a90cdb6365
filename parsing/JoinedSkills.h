#pragma once
// The names a reader reads in a list of skills beside those written out: two
// joined by "and" or "&" that share a word ("Account & territory
// management" stands for "Account management" too, "Legal research and
// writing" for "Legal writing"), and names in the plural ("Pre-trip
// inspections") in the singular.

#include <string>
#include <string_view>

namespace joined_skills {

// The phrases that the names of `text` (as written) stand for beside those
// written out, one a line; empty when it holds none.
std::string SpelledOut(std::string_view text);

}  // namespace joined_skills
