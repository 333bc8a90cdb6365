#include "manager/controls/TextPages.h"

std::size_t CTextPages::CountForPage(std::size_t remaining, const Fits& fits) {
  if (remaining == 0) return 0;
  if (fits(remaining)) return remaining;
  std::size_t fitting = 0;          // the largest count known to fit
  std::size_t tooMany = remaining;  // the smallest count known not to fit
  while (tooMany - fitting > 1) {
    std::size_t middle = fitting + (tooMany - fitting) / 2;
    if (fits(middle))
      fitting = middle;
    else
      tooMany = middle;
  }
  return fitting > 0 ? fitting : 1;
}
