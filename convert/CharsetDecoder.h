#pragma once
// CharsetDecoder: turns a text in a named character set into UTF-8 piece by
// piece, so that a large document is never held decoded as a whole. A
// character cut at the end of one piece is completed with the next, so the
// pieces give the same UTF-8 as the whole text would.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kvconvert {

class CharsetDecoder {
 public:
  // The decoder for an HTML "charset" label (any case, blanks around it
  // ignored): UTF-8, Windows-1252 and its aliases (ISO-8859-1, US-ASCII, as
  // browsers take them) and UTF-16 here, other sets through the C library's
  // iconv. nullopt when the label names no known set.
  static std::optional<CharsetDecoder> ForLabel(std::string_view label);

  // Appends the UTF-8 of the next piece to `out`, up to its last whole
  // character; the rest waits for the next piece. `last` marks the final
  // piece, whose cut character becomes U+FFFD. A byte-order mark at the
  // start of UTF-8 or UTF-16 is dropped; a UTF-16 label other than
  // "utf-16be" reads big-endian only after a big-endian mark. Malformed
  // UTF-8 and unpaired surrogates become U+FFFD, as do bytes the set does not
  // define.
  void Decode(std::string_view piece, bool last, std::string& out);

 private:
  enum class Kind { Utf8, Windows1252, Utf16, Utf16BigEndian, Iconv };
  using IconvHandle = std::unique_ptr<void, int (*)(void*)>;

  CharsetDecoder(Kind kind, IconvHandle iconv) : kind_(kind), iconv_(std::move(iconv)) {}

  std::size_t MarkLength(std::string_view bytes);
  std::size_t WholeCharacters(std::string_view bytes) const;
  std::size_t DecodeWithIconv(std::string_view bytes, bool last, std::string& out);

  Kind kind_;
  IconvHandle iconv_;
  bool atStart_ = true;
  bool bigEndian_ = false;
  std::string input_;  // what is left of the previous piece, then the new one
};

}  // namespace kvconvert
