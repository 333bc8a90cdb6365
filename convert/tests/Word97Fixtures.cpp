/*
 * Builds Word 97 documents in memory as strings, and changes existing ones. BuildWord97 lays out a
 * FIB, the characters and a piece table as two byte strings, lets the layout's tamper function
 * change them, and has CompoundFile wrap them as named streams through libgsf. WithStreamsChanged
 * first goes the other way: it reads the two streams out, changes them and wraps them again.
 * WithFormatNumber patches two bytes of the finished file instead and leaves its container alone.
 */
#include "Word97Fixtures.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <stdexcept>

#include "TestSupport.h"

namespace convert_test {
namespace {

// Little-endian whatever the host's byte order. The two bytes must already exist, as nothing here
// grows the string.
void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

void Append32(std::string& bytes, std::uint32_t value) {
  bytes.append(4, '\0');
  Put32(bytes, bytes.size() - 4, value);
}

// The FIB of Word 97: 32 bytes, 14 shorts, 22 longs (the story lengths from
// the fourth), 93 (offset, length) pairs (the piece table's the 34th).
constexpr std::size_t kShorts = 14, kLongs = 22, kPairs = 93;
// Each array follows its own 16-bit count: the shorts' count is at 32 and the longs' at 62, so the
// longs start at 64 and the pairs at 64 + 88 + 2 = 154.
constexpr std::size_t kLongsAt = 32 + 2 + kShorts * 2 + 2;
constexpr std::size_t kPairsAt = kLongsAt + kLongs * 4 + 2;
constexpr std::size_t kClxPair = 33;
// Past the end of the pairs, 154 + 93 * 8 = 898, so the characters never overlap the FIB.
constexpr std::size_t kTextAt = 1024;

std::string Fib(const Word97Layout& layout, std::uint32_t bodyLength, std::uint32_t clxLength) {
  std::string fib(kTextAt, '\0');
  Put16(fib, 0, 0xA5EC);
  Put16(fib, kFibFormatNumber, layout.formatNumber);
  Put16(fib, 0x0A, layout.flags);
  Put16(fib, 32, kShorts);
  Put16(fib, kLongsAt - 2, kLongs);
  Put32(fib, kFibBodyLength, bodyLength);
  Put32(fib, kFibBodyLength + 8, layout.headersLength);
  Put16(fib, kPairsAt - 2, kPairs);
  // The pair at 154 + 33 * 8 = 418. The offset is 0 because the table stream holds nothing before
  // the piece table.
  Put32(fib, kPairsAt + kClxPair * 8, 0);
  Put32(fib, kPairsAt + kClxPair * 8 + 4, clxLength);
  return fib;
}

void WriteStream(GsfOutfile* file, const char* name, const std::string& bytes) {
  GsfOutput* stream = gsf_outfile_new_child(file, name, FALSE);
  gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
  gsf_output_close(stream);
  g_object_unref(stream);
}

std::string ReadStream(GsfInfile* file, const char* name) {
  GsfInput* stream = gsf_infile_child_by_name(file, name);
  if (!stream) throw std::runtime_error(std::string("no stream ") + name);
  std::string bytes(static_cast<std::size_t>(gsf_input_size(stream)), '\0');
  gsf_input_read(stream, bytes.size(), reinterpret_cast<guint8*>(bytes.data()));
  g_object_unref(stream);
  return bytes;
}

std::string CompoundFile(const std::string& word, const char* tableName, const std::string& table) {
  gsf_init();
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* file = gsf_outfile_msole_new(memory);
  WriteStream(file, "WordDocument", word);
  WriteStream(file, tableName, table);
  // Closing completes the compound file in memory, so the bytes are fetched only afterwards, and
  // copied before the last unref frees them.
  gsf_output_close(GSF_OUTPUT(file));
  g_object_unref(file);
  const auto* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  std::string document(reinterpret_cast<const char*>(data), static_cast<std::size_t>(gsf_output_size(memory)));
  g_object_unref(memory);
  return document;
}

}  // namespace

Word97Piece Compressed(std::string_view windows1252) { return {std::string(windows1252), true}; }

Word97Piece Unicode(std::u16string_view utf16) {
  Word97Piece piece{std::string(), false};
  for (char16_t unit : utf16) {
    piece.bytes += static_cast<char>(unit & 0xFF);
    piece.bytes += static_cast<char>(unit >> 8);
  }
  return piece;
}

std::string BuildWord97(const std::vector<Word97Piece>& pieces, const Word97Layout& layout) {
  // The characters, the last piece first: the piece table, not the order in
  // the stream, gives the text's order.
  std::vector<std::uint32_t> offsets(pieces.size());
  std::string characters;
  for (std::size_t index = pieces.size(); index-- > 0;) {
    offsets[index] = static_cast<std::uint32_t>(kTextAt + characters.size());
    characters += pieces[index].bytes;
  }
  // The type byte 2, then the table's length, then one more character position than there are
  // pieces, then 8 bytes for each piece. Pieces of 5 and 4 characters give positions 0, 5 and 9,
  // and a length of 12 + 16 = 28.
  std::string clx(1, '\x02');
  std::string table;
  Append32(table, 0);
  std::uint32_t cp = 0;
  for (const Word97Piece& piece : pieces) {
    cp += static_cast<std::uint32_t>(piece.compressed ? piece.bytes.size() : piece.bytes.size() / 2);
    Append32(table, cp);
  }
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    table.append(2, '\0');
    // A compressed piece's offset is stored doubled with bit 30 set: 1028 becomes 2056 |
    // 0x40000000.
    Append32(table, pieces[index].compressed ? offsets[index] * 2 | 0x40000000u : offsets[index]);
    table.append(2, '\0');
  }
  Append32(clx, static_cast<std::uint32_t>(table.size()));
  clx += table;

  const std::uint32_t bodyLength =
      layout.bodyLength < 0 ? cp - layout.headersLength : static_cast<std::uint32_t>(layout.bodyLength);
  std::string word = Fib(layout, bodyLength, static_cast<std::uint32_t>(clx.size())) + characters;
  if (layout.tamper) layout.tamper(word, clx);

  return CompoundFile(word, layout.flags & 0x0200 ? "1Table" : "0Table", clx);
}

std::string WithStreamsChanged(const std::string& document,
                               const std::function<void(std::string& word, std::string& table)>& tamper) {
  gsf_init();
  // With FALSE libgsf neither copies nor frees the bytes, so the document must outlive the input.
  GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(document.data()), document.size(), FALSE);
  GsfInfile* file = gsf_infile_msole_new(input, nullptr);
  if (!file) throw std::runtime_error("not a compound file");
  std::string word = ReadStream(file, "WordDocument");
  // Chosen before tamper runs, so damage to the flag leaves the stream under its old name.
  const char* tableName = word.size() > 0x0B && (word[0x0B] & 0x02) ? "1Table" : "0Table";
  std::string table = ReadStream(file, tableName);
  g_object_unref(file);
  g_object_unref(input);
  tamper(word, table);
  return CompoundFile(word, tableName, table);
}

std::string WithFormatNumber(std::string document, std::uint16_t formatNumber) {
  // The compound file's header fills the first 512 bytes, so the search starts at the sector after
  // it.
  for (std::size_t at = 512; at + 4 <= document.size(); at += 512) {
    if (document.compare(at, 2, "\xEC\xA5") != 0) continue;
    Put16(document, at + kFibFormatNumber, formatNumber);
    return document;
  }
  throw std::runtime_error("no Word FIB at a sector's start");
}

std::string ResumeOnlyCatdocReads() { return WithFormatNumber(ReadFile(DataPath("resume.doc")), 0xC0); }

}  // namespace convert_test
