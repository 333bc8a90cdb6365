#pragma once
// Helpers for the UTF-8 texts the parser reports.

#include <string>
#include <vector>

namespace result_text {

// The first `limit` characters (code points) of a UTF-8 text.
std::string CutCharacters(const std::string& text, std::size_t limit);
// The same, cut in place.
std::string CutCharacters(std::string&& text, std::size_t limit);
// Names sorted case-insensitively and joined by ", ".
std::string JoinSorted(std::vector<std::string> names);

}  // namespace result_text
