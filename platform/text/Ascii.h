#pragma once
// ASCII case folding, for names whose letters are ASCII by definition (file
// extensions, protocol keywords, host names); other bytes stay as they are.

#include <string>
#include <string_view>

namespace text {

inline std::string LowerAscii(std::string_view value) {
  std::string lower(value);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace text
