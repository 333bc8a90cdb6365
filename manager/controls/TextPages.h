#pragma once
// How many characters of a text go on one printed page: the largest count
// whose drawn height stays below the page's, and at least one, found by
// halving between a count that fits and one that does not.

#include <cstddef>
#include <functional>

class CTextPages {
 public:
  // fits(n): whether the next n characters, drawn with word breaks into the
  // page width, stay below the page height.
  using Fits = std::function<bool(std::size_t)>;

  static std::size_t CountForPage(std::size_t remaining, const Fits& fits);
};
