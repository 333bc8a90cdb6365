#pragma once
// The places of a text where a word search can find an occurrence: the first
// byte of each run of letters and digits, and every other byte but blanks.
// Found once for a text that several phrase indexes search, they hold for
// the text lower-cased or not (case changes no byte's kind) and, kept up by
// Blanked, for the text after parts of it became blanks.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "parsing/AnsiText.h"

class WordStarts {
 public:
  // Whether each byte is a letter or digit, as the word tests see it.
  static constexpr std::array<bool, 256> kWordBytes = [] {
    std::array<bool, 256> table{};
    for (unsigned b = 0; b < table.size(); ++b)
      table[b] = ansi::detail::LetterByte(static_cast<unsigned char>(b)) ||
                 ansi::detail::DigitByte(static_cast<unsigned char>(b));
    return table;
  }();

  // Which of the eight bytes at `eight` are letters or digits, as the bits
  // of one byte, the first byte's lowest.
  static unsigned WordByteBits(const char* eight);

  WordStarts() = default;
  explicit WordStarts(std::string_view text) { Assign(text); }
  // The starts of `text`, in place of these and in the room they took.
  void Assign(std::string_view text);
  // The starts of `whole`'s text from `begin` to `end`, counted from `begin`,
  // in place of these and in the room they took: those of that part alone
  // when the byte before `begin` is no letter or digit.
  void Assign(const WordStarts& whole, std::size_t begin, std::size_t end);

  // Ascending.
  const std::vector<std::uint32_t>& Positions() const { return positions_; }
  // After `text[pos, pos + length)` became blanks: the rest of a word they
  // cut in two is a word of its own.
  void Blanked(std::string_view text, std::size_t pos, std::size_t length);

 private:
  std::vector<std::uint32_t> positions_;
};

inline unsigned WordStarts::WordByteBits(const char* eight) {
  std::uint64_t block = 0;
  std::memcpy(&block, eight, sizeof block);
  if ((block & ansi::eight::kTopBits) == 0) {
    return ansi::eight::GatherTopBits(ansi::eight::Digits(block) | ansi::eight::Letters(block));
  }
  unsigned word = 0;
  for (unsigned b = 0; b < 8; ++b) word |= unsigned{kWordBytes[static_cast<unsigned char>(eight[b])]} << b;
  return word;
}
