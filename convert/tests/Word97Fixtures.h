#pragma once
// Word 97–2003 documents built byte by byte for the tests of the Word reader:
// the cases LibreOffice does not write (pieces out of the text's order,
// characters of every special meaning, damaged tables), and resume.doc with
// its file format number changed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace convert_test {

// One piece of text: Windows-1252 bytes (compressed) or UTF-16LE.
struct Word97Piece {
  std::string bytes;
  bool compressed = true;
};
Word97Piece Compressed(std::string_view windows1252);
Word97Piece Unicode(std::u16string_view utf16);

struct Word97Layout {
  std::uint16_t formatNumber = 0xC1;  // Word 97 and later
  std::uint16_t flags = 0x0200;       // the table stream is "1Table"
  // The body's length in characters; -1: all the pieces' characters.
  std::int64_t bodyLength = -1;
  // The length of the headers and footers, which follow the body (given as
  // one story).
  std::uint32_t headersLength = 0;
  // Changes the WordDocument and table streams before they are written.
  std::function<void(std::string& word, std::string& table)> tamper;
};

// A compound file with a WordDocument stream (its FIB, then the pieces'
// characters, the last piece first) and a table stream holding the piece
// table, nothing else.
std::string BuildWord97(const std::vector<Word97Piece>& pieces, const Word97Layout& layout = {});

// Offsets in the FIB and the table stream BuildWord97 writes.
inline constexpr std::size_t kFibFormatNumber = 2;
inline constexpr std::size_t kFibBodyLength = 62 + 2 + 3 * 4;
inline constexpr std::size_t kClxPieceCount = 1;  // the piece table's byte length, after its type byte
inline constexpr std::size_t kClxFirstCp = 5;     // the CPs follow it

// The bytes of a document with the file format number of its FIB (found
// by its signature at a sector's start) replaced.
std::string WithFormatNumber(std::string document, std::uint16_t formatNumber);

// The document written again with its WordDocument and table streams
// changed by `tamper` (and no other stream).
std::string WithStreamsChanged(const std::string& document,
                               const std::function<void(std::string& word, std::string& table)>& tamper);

// resume.doc as a pre-release of Word 97 numbered its format (0xC0): catdoc
// and antiword read it, our reader leaves it to them. The fake converters'
// tests use it to reach catdoc and antiword.
std::string ResumeOnlyCatdocReads();

}  // namespace convert_test
