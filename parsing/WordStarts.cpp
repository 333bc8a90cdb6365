#include "parsing/WordStarts.h"

#include <algorithm>

namespace {

// Lower-casing keeps each byte's kind, so the starts of a text are those of
// its lower-cased copy.
constexpr bool CaseKeepsKinds() {
  for (unsigned b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    unsigned char lower = ansi::detail::LowerByte(byte);
    if (WordStarts::kWordBytes[byte] != WordStarts::kWordBytes[lower] || (byte == ' ') != (lower == ' ')) return false;
  }
  return true;
}
static_assert(CaseKeepsKinds());

}  // namespace

WordStarts::WordStarts(std::string_view text) {
  positions_.reserve(text.size() / 4);
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = begin + text.size();
  for (const unsigned char* at = begin; at < end;) {
    if (*at != ' ') positions_.push_back(static_cast<std::uint32_t>(at - begin));
    at = kWordBytes[*at] ? WordEnd(at + 1, end) : at + 1;
  }
}

WordStarts::WordStarts(const WordStarts& whole, std::size_t begin, std::size_t end) {
  auto first = std::lower_bound(whole.positions_.begin(), whole.positions_.end(), begin);
  auto last = std::lower_bound(first, whole.positions_.end(), end);
  positions_.resize(static_cast<std::size_t>(last - first));
  std::transform(first, last, positions_.begin(),
                 [begin](std::uint32_t pos) { return static_cast<std::uint32_t>(pos - begin); });
}

// The end of the run of letters and digits at `at`, four bytes a step while
// four are left.
const unsigned char* WordStarts::WordEnd(const unsigned char* at, const unsigned char* end) {
  while (end - at >= 4 && kWordBytes[at[0]] && kWordBytes[at[1]] && kWordBytes[at[2]] && kWordBytes[at[3]]) at += 4;
  while (at < end && kWordBytes[*at]) ++at;
  return at;
}

void WordStarts::Blanked(std::string_view text, std::size_t pos, std::size_t length) {
  std::size_t end = pos + length;
  if (length == 0 || end >= text.size() || !kWordBytes[static_cast<unsigned char>(text[end])]) return;
  auto at = std::lower_bound(positions_.begin(), positions_.end(), end);
  if (at == positions_.end() || *at != end) positions_.insert(at, static_cast<std::uint32_t>(end));
}
