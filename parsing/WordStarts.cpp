#include "parsing/WordStarts.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// A text's starts are found eight bytes at a time while they are plain
// ASCII: each byte's kind as the top bit of its byte, gathered as the bits
// of one byte.
using ansi::eight::GatherTopBits;
using ansi::eight::kOnes;
using ansi::eight::kTopBits;

// The top bit of each byte (all below 0x80) that is a letter or digit.
constexpr std::uint64_t WordBits(std::uint64_t block) {
  return ansi::eight::Digits(block) | ansi::eight::Letters(block);
}

// The top bit of each byte that is no blank.
constexpr std::uint64_t NonBlankBits(std::uint64_t block) {
  std::uint64_t blanks = block ^ (kOnes * ' ');
  constexpr std::uint64_t kLowBits = ~kTopBits;
  return (((blanks & kLowBits) + kLowBits) | blanks) & kTopBits;
}

// The bit tests agree with the table on every ASCII byte.
constexpr bool BitsMatchTable() {
  for (unsigned b = 0; b < 0x80; ++b) {
    std::uint64_t block = kOnes * b;
    if ((WordBits(block) != 0) != WordStarts::kWordBytes[b] || (NonBlankBits(block) != 0) != (b != ' ')) return false;
    if ((WordBits(block) != 0 && WordBits(block) != kTopBits) || GatherTopBits(WordBits(block)) % 0xFFU != 0)
      return false;
  }
  return true;
}
static_assert(BitsMatchTable());

}  // namespace

void WordStarts::Assign(std::string_view text) {
  positions_.clear();
  // Room for a start per byte, made at once.
  positions_.reserve(text.size());
  unsigned previousWord = 0;  // whether the byte before is a letter or digit
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t block = 0;
    std::memcpy(&block, text.data() + i, sizeof block);
    unsigned word = 0;
    unsigned nonBlank = 0;
    if (block & kTopBits) {
      for (unsigned b = 0; b < 8; ++b) {
        auto byte = static_cast<unsigned char>(text[i + b]);
        word |= unsigned{kWordBytes[byte]} << b;
        nonBlank |= unsigned{byte != ' '} << b;
      }
    } else {
      word = GatherTopBits(WordBits(block));
      nonBlank = GatherTopBits(NonBlankBits(block));
    }
    for (unsigned starts = nonBlank & ~(word & (word << 1 | previousWord)); starts != 0; starts &= starts - 1)
      positions_.push_back(static_cast<std::uint32_t>(i + static_cast<unsigned>(std::countr_zero(starts))));
    previousWord = word >> 7;
  }
  for (; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    unsigned word = kWordBytes[byte];
    if (byte != ' ' && !(word && previousWord)) positions_.push_back(static_cast<std::uint32_t>(i));
    previousWord = word;
  }
}

void WordStarts::Assign(const WordStarts& whole, std::size_t begin, std::size_t end) {
  auto first = std::lower_bound(whole.positions_.begin(), whole.positions_.end(), begin);
  auto last = std::lower_bound(first, whole.positions_.end(), end);
  positions_.resize(static_cast<std::size_t>(last - first));
  std::transform(first, last, positions_.begin(),
                 [begin](std::uint32_t pos) { return static_cast<std::uint32_t>(pos - begin); });
}

void WordStarts::Blanked(std::string_view text, std::size_t pos, std::size_t length) {
  std::size_t end = pos + length;
  if (length == 0 || end >= text.size() || !kWordBytes[static_cast<unsigned char>(text[end])]) return;
  auto at = std::lower_bound(positions_.begin(), positions_.end(), end);
  if (at == positions_.end() || *at != end) positions_.insert(at, static_cast<std::uint32_t>(end));
}
