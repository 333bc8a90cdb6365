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

// Whether the database's case-blind comparison (citext) could find the two
// texts equal: ASCII texts equal but for case; a text with any other byte is
// taken as possibly equal to anything, as its case folding is the database's.
inline bool MayEqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto ascii = [](std::string_view text) {
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  };
  if (!ascii(a) || !ascii(b)) return true;
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

}  // namespace text
