#pragma once
// Named character references of HTML.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kvconvert {

// The code point of "&name;" (case matters: "Eacute" is not "eacute"), or
// nullopt for a name HTML does not define.
std::optional<char32_t> NamedEntity(std::string_view name);

// The length of the longest name NamedEntity knows.
std::size_t LongestEntityName();

}  // namespace kvconvert
