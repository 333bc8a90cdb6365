#include "convert/Word97Text.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "convert/TableText.h"

namespace kvconvert {
namespace {

// What makes a document one this reader does not take; the caller hands it
// to catdoc with this reason.
struct NotMine {
  std::string reason;
};

// ---- The compound file -----------------------------------------------------

// libgsf tells of each damage it meets on standard error; the answer says
// whether the document was read.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void QuietCompoundFiles() {
  static const bool once = [] {
    // Its compound files warn in GLib's domain of no name.
    for (const char* domain : {static_cast<const char*>(nullptr), "libgsf", "libgsf:msole"})
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL), Quiet, nullptr);
    return true;
  }();
  (void)once;
}

struct GObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A stream of the compound file, whole. A stream longer than the document
// holds sectors more than once (a chain that loops): refused.
std::optional<std::string> ReadStream(GsfInfile* file, const char* name, std::size_t documentBytes) {
  GObjectPtr<GsfInput> stream(gsf_infile_child_by_name(file, name));
  if (!stream) return std::nullopt;
  const gsf_off_t size = gsf_input_size(stream.get());
  if (size < 0 || static_cast<std::uint64_t>(size) > documentBytes) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0 &&
      !gsf_input_read(stream.get(), static_cast<std::size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
    return std::nullopt;
  return bytes;
}

// ---- Little-endian fields, bounded by their stream ---------------------------

struct Bytes {
  std::string_view data;

  bool Has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= data.size() && length <= data.size() - offset;
  }
  std::uint32_t U8(std::size_t at) const { return static_cast<unsigned char>(data[at]); }
  std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
};

// ---- The file information block ---------------------------------------------

constexpr std::uint32_t kWordIdent = 0xA5EC;
// Word 97 and every later version write this file format number; Word 6 and
// 95 wrote lower ones, in a layout of their own.
constexpr std::uint32_t kWord97Format = 0xC1;
constexpr std::uint32_t kEncrypted = 0x0100;
constexpr std::uint32_t kTableStreamOne = 0x0200;
constexpr std::uint32_t kObfuscated = 0x8000;

// The text of the document is in these parts, one after another in character
// positions: the body, footnotes, headers and footers, macro text, comments,
// endnotes, text boxes and the text boxes of headers.
enum Story { kBody, kFootnotes, kHeaders, kMacros, kComments, kEndnotes, kTextBoxes, kHeaderTextBoxes, kStories };

struct Fib {
  bool tableStreamOne = false;
  std::uint32_t storyLength[kStories] = {};
  std::uint32_t clxOffset = 0, clxLength = 0;
  std::uint32_t headersOffset = 0, headersLength = 0;
  std::uint32_t paragraphBinsOffset = 0, paragraphBinsLength = 0;
};

// Index of each (offset, length) pair in the FIB's table of them.
constexpr std::size_t kHeadersPair = 11;
constexpr std::size_t kParagraphBinsPair = 13;
constexpr std::size_t kClxPair = 33;

std::optional<Fib> ReadFib(Bytes word, NotMine* why) {
  if (!word.Has(0, 34) || word.U16(0) != kWordIdent) {
    why->reason = "no Word document header";
    return std::nullopt;
  }
  if (word.U16(2) < kWord97Format) {
    why->reason = "a Word 6/95 or older document";
    return std::nullopt;
  }
  const std::uint32_t flags = word.U16(0x0A);
  if (flags & (kEncrypted | kObfuscated)) {
    why->reason = "an encrypted document";
    return std::nullopt;
  }
  Fib fib;
  fib.tableStreamOne = flags & kTableStreamOne;
  std::size_t at = 32;
  const std::size_t shorts = word.U16(at);
  at += 2 + shorts * 2;
  if (!word.Has(at, 2)) return std::nullopt;
  const std::size_t longs = word.U16(at);
  at += 2;
  // ccpText is the fourth long; the seven story lengths follow it.
  if (longs < 3 + kStories || !word.Has(at, longs * 4 + 2)) {
    why->reason = "a file information block too short";
    return std::nullopt;
  }
  for (int story = 0; story < kStories; ++story) fib.storyLength[story] = word.U32(at + (3 + story) * 4);
  at += longs * 4;
  const std::size_t pairs = word.U16(at);
  at += 2;
  if (pairs <= kClxPair || !word.Has(at, pairs * 8)) {
    why->reason = "a file information block too short";
    return std::nullopt;
  }
  auto pair = [&](std::size_t index, std::uint32_t& offset, std::uint32_t& length) {
    offset = word.U32(at + index * 8);
    length = word.U32(at + index * 8 + 4);
  };
  pair(kClxPair, fib.clxOffset, fib.clxLength);
  pair(kHeadersPair, fib.headersOffset, fib.headersLength);
  pair(kParagraphBinsPair, fib.paragraphBinsOffset, fib.paragraphBinsLength);
  return fib;
}

// ---- The piece table -----------------------------------------------------------

struct TextPiece {
  std::uint32_t firstCp = 0, endCp = 0;
  std::uint32_t offset = 0;  // of its first character in the WordDocument stream
  bool compressed = false;   // one byte a character (Windows-1252), else UTF-16LE
};

constexpr std::uint8_t kPropertyRun = 1;
constexpr std::uint8_t kPieceTable = 2;
constexpr std::uint32_t kCompressedBit = 0x40000000;

std::optional<std::vector<TextPiece>> ReadPieces(Bytes table, const Fib& fib, Bytes word, NotMine* why) {
  why->reason = "no piece table it can read";
  if (!table.Has(fib.clxOffset, fib.clxLength)) return std::nullopt;
  Bytes clx{table.data.substr(fib.clxOffset, fib.clxLength)};
  std::size_t at = 0;
  // Property runs of the pieces come first; their properties do not change
  // the text.
  while (clx.Has(at, 3) && clx.U8(at) == kPropertyRun) at += 3 + clx.U16(at + 1);
  if (!clx.Has(at, 5) || clx.U8(at) != kPieceTable) return std::nullopt;
  const std::uint32_t length = clx.U32(at + 1);
  at += 5;
  if (!clx.Has(at, length) || length < 4 || (length - 4) % 12 != 0) return std::nullopt;
  const std::size_t count = (length - 4) / 12;
  std::vector<TextPiece> pieces;
  pieces.reserve(count);
  const std::size_t descriptors = at + (count + 1) * 4;
  for (std::size_t index = 0; index < count; ++index) {
    TextPiece piece;
    piece.firstCp = clx.U32(at + index * 4);
    piece.endCp = clx.U32(at + (index + 1) * 4);
    const std::uint32_t fc = clx.U32(descriptors + index * 8 + 2);
    piece.compressed = fc & kCompressedBit;
    piece.offset = piece.compressed ? (fc & ~kCompressedBit) / 2 : fc;
    const std::uint64_t characters = std::uint64_t{piece.endCp} - piece.firstCp;
    if (piece.endCp < piece.firstCp || (index > 0 && piece.firstCp != pieces.back().endCp) ||
        !word.Has(piece.offset, characters * (piece.compressed ? 1 : 2)))
      return std::nullopt;
    pieces.push_back(piece);
  }
  return pieces;
}

// ---- Paragraph properties: where a table row ends -------------------------------

constexpr std::size_t kFkpBytes = 512;
constexpr std::uint32_t kSprmRowEnd = 0x2417;

// The size of a property's operand after its two-byte code; 0 when the rest
// does not hold it.
std::size_t OperandSize(Bytes grpprl, std::size_t at) {
  const std::uint32_t sprm = grpprl.U16(at);
  switch (sprm >> 13) {
    case 0:
    case 1:
      return 1;
    case 2:
    case 4:
    case 5:
      return 2;
    case 3:
      return 4;
    case 7:
      return 3;
    default:
      if (!grpprl.Has(at + 2, 2)) return 0;
      // Table definitions give their length in two bytes, the others in one.
      if (sprm == 0xD608 || sprm == 0xD606) return 2 + grpprl.U16(at + 2);
      return 1 + grpprl.U8(at + 2);
  }
}

bool SaysRowEnd(Bytes grpprl) {
  for (std::size_t at = 0; grpprl.Has(at, 2);) {
    const std::uint32_t sprm = grpprl.U16(at);
    const std::size_t size = OperandSize(grpprl, at);
    if (size == 0 || !grpprl.Has(at + 2, size)) return false;
    if (sprm == kSprmRowEnd) return grpprl.U8(at + 2) != 0;
    at += 2 + size;
  }
  return false;
}

// Whether the paragraph mark at `fc` (a byte offset in the WordDocument
// stream) ends a table row, by the paragraph properties of the formatted
// disk pages the bin table names.
class RowEnds {
 public:
  RowEnds(Bytes table, const Fib& fib, Bytes word) : word_(word) {
    if (table.Has(fib.paragraphBinsOffset, fib.paragraphBinsLength) && fib.paragraphBinsLength >= 4 &&
        (fib.paragraphBinsLength - 4) % 8 == 0)
      bins_ = Bytes{table.data.substr(fib.paragraphBinsOffset, fib.paragraphBinsLength)};
  }

  bool At(std::uint32_t fc) const {
    const std::size_t count = bins_.data.size() < 4 ? 0 : (bins_.data.size() - 4) / 8;
    std::size_t low = 0, high = count;
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (bins_.U32(middle * 4) <= fc)
        low = middle + 1;
      else
        high = middle;
    }
    if (low == 0 || fc >= bins_.U32(count * 4)) return false;
    const std::uint64_t page = (bins_.U32((count + 1) * 4 + (low - 1) * 4) & 0x3FFFFF) * std::uint64_t{kFkpBytes};
    if (!word_.Has(page, kFkpBytes)) return false;
    return InPage(Bytes{word_.data.substr(page, kFkpBytes)}, fc);
  }

 private:
  static bool InPage(Bytes fkp, std::uint32_t fc) {
    const std::size_t runs = fkp.U8(kFkpBytes - 1);
    if ((runs + 1) * 4 + runs * 13 > kFkpBytes - 1) return false;
    for (std::size_t run = 0; run < runs; ++run) {
      if (fc < fkp.U32(run * 4) || fc >= fkp.U32((run + 1) * 4)) continue;
      const std::size_t papx = fkp.U8((runs + 1) * 4 + run * 13) * 2;
      if (papx == 0 || !fkp.Has(papx, 1)) return false;
      std::size_t size = fkp.U8(papx) * 2;
      std::size_t start = papx + 1;
      if (size == 0) {
        if (!fkp.Has(papx + 1, 1)) return false;
        size = fkp.U8(papx + 1) * 2;
        start = papx + 2;
      } else {
        size -= 1;
      }
      // The style's number (two bytes) comes before the properties.
      if (size < 2 || !fkp.Has(start, size)) return false;
      return SaysRowEnd(Bytes{fkp.data.substr(start + 2, size - 2)});
    }
    return false;
  }

  Bytes word_;
  Bytes bins_;
};

// ---- Characters to text ---------------------------------------------------------

// Windows-1252 at 0x80–0x9F; the code page's holes stay as they are.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Word's characters of special meaning in the text.
constexpr char32_t kCellMark = 0x07;
constexpr char32_t kLineBreak = 0x0B;
constexpr char32_t kPageBreak = 0x0C;
constexpr char32_t kParagraphMark = 0x0D;
constexpr char32_t kFieldBegin = 0x13;
constexpr char32_t kFieldSeparator = 0x14;
constexpr char32_t kFieldEnd = 0x15;
constexpr char32_t kNonBreakingHyphen = 0x1E;
constexpr char32_t kOptionalHyphen = 0x1F;

// Writes the text of character ranges, as one text: fields open in one range
// stay open in the next, as Word keeps them.
class TextWriter {
 public:
  TextWriter(Bytes word, const std::vector<TextPiece>& pieces, const RowEnds& rowEnds, std::size_t maxBytes)
      : word_(word), pieces_(pieces), rowEnds_(rowEnds), maxBytes_(maxBytes) {}

  // Writes the characters [first, end); false once the text is full.
  bool Write(std::uint32_t first, std::uint32_t end) {
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), first,
                                  [](std::uint32_t cp, const TextPiece& p) { return cp < p.endCp; });
    for (std::uint32_t cp = first; cp < end && piece != pieces_.end(); ++piece) {
      if (piece->firstCp > cp) cp = piece->firstCp;
      const std::uint32_t stop = std::min(end, piece->endCp);
      for (; cp < stop; ++cp) {
        const std::uint32_t index = cp - piece->firstCp;
        if (!Put(CharacterAt(*piece, index), piece->offset + index * (piece->compressed ? 1 : 2))) return false;
      }
    }
    return true;
  }

  // Ends a story: a field left open ends with it, a surrogate waiting for
  // its pair is no character.
  bool Finish() {
    depth_ = hiddenFrom_ = 0;
    if (!highSurrogate_) return true;
    highSurrogate_ = 0;
    return Emit(0xFFFD);
  }

  // Ends the line the text ends in, if any; false once the text is full.
  bool EndLine() { return text_.empty() || text_.back() == '\n' || Emit('\n'); }

  std::string& text() { return text_; }
  bool full() const { return full_; }

 private:
  char16_t CharacterAt(const TextPiece& piece, std::uint32_t index) const {
    if (piece.compressed) {
      const unsigned char byte = static_cast<unsigned char>(word_.data[piece.offset + index]);
      return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
    }
    return static_cast<char16_t>(word_.U16(piece.offset + std::size_t{index} * 2));
  }

  bool Put(char16_t unit, std::uint32_t fc) {
    if (highSurrogate_) {
      const char16_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (unit >= 0xDC00 && unit < 0xE000) return Shown(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), fc);
      if (!Shown(0xFFFD, fc)) return false;
    }
    if (unit >= 0xD800 && unit < 0xDC00) {
      highSurrogate_ = unit;
      return true;
    }
    if (unit >= 0xDC00 && unit < 0xE000) return Shown(0xFFFD, fc);
    return Shown(unit, fc);
  }

  // A field shows its result, not its code: what stands between its begin
  // and its separator is hidden, in nested fields as well.
  bool Shown(char32_t c, std::uint32_t fc) {
    switch (c) {
      case kFieldBegin:
        ++depth_;
        if (hiddenFrom_ == 0) hiddenFrom_ = depth_;
        return true;
      case kFieldSeparator:
        if (depth_ > 0 && hiddenFrom_ == depth_) hiddenFrom_ = 0;
        return true;
      case kFieldEnd:
        if (depth_ == 0) return true;
        if (hiddenFrom_ == depth_) hiddenFrom_ = 0;
        --depth_;
        return true;
      default:
        return hiddenFrom_ != 0 || Character(c, fc);
    }
  }

  bool Character(char32_t c, std::uint32_t fc) {
    switch (c) {
      case kParagraphMark:
      case kLineBreak:
        // Empty paragraphs and lines are dropped, as catdoc drops them.
        return text_.empty() || text_.back() == '\n' || Emit('\n');
      case kPageBreak:
        return Emit('\f');
      case '\t':
        return Emit('\t');
      case kNonBreakingHyphen:
        return Emit('-');
      case kCellMark:
        if (!rowEnds_.At(fc)) return Emit(static_cast<unsigned char>(kCellEnd));
        // The row's end takes the place of its last cell's end.
        if (!text_.empty() && text_.back() == kCellEnd) text_.pop_back();
        return Emit(static_cast<unsigned char>(kRowEnd));
      case kOptionalHyphen:
        return true;
      default:
        // Pictures, objects, note and comment references and Word's other
        // marks below the space hold no text.
        return c < 0x20 || Emit(c);
    }
  }

  bool Emit(char32_t c) {
    const std::size_t before = text_.size();
    AppendUtf8(c, text_);
    if (text_.size() <= maxBytes_) return true;
    text_.resize(before);
    full_ = true;
    return false;
  }

  Bytes word_;
  const std::vector<TextPiece>& pieces_;
  const RowEnds& rowEnds_;
  std::size_t maxBytes_;
  std::string text_;
  char16_t highSurrogate_ = 0;
  std::uint32_t depth_ = 0;       // fields open
  std::uint32_t hiddenFrom_ = 0;  // the depth of the field whose code is being read, 0 if none
  bool full_ = false;
};

// ---- Headers and footers -----------------------------------------------------------

// The stories of the headers' part: six of the notes' separators, then six
// headers and footers of each section.
constexpr std::size_t kSeparatorStories = 6;

struct CpRange {
  std::uint32_t first, end;
};

std::vector<CpRange> HeaderStories(Bytes table, const Fib& fib, std::uint32_t headersFirst) {
  std::vector<CpRange> stories;
  const std::uint32_t headersLength = fib.storyLength[kHeaders];
  if (!table.Has(fib.headersOffset, fib.headersLength) || fib.headersLength < 8) {
    if (headersLength > 0) stories.push_back({headersFirst, headersFirst + headersLength});
    return stories;
  }
  const std::size_t count = fib.headersLength / 4;
  for (std::size_t index = kSeparatorStories; index + 1 < count; ++index) {
    const std::uint32_t first = table.U32(fib.headersOffset + index * 4);
    const std::uint32_t end = table.U32(fib.headersOffset + (index + 1) * 4);
    if (first >= end || end > headersLength) continue;
    stories.push_back({headersFirst + first, headersFirst + end});
  }
  return stories;
}

bool HasVisible(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// Each header and footer once, in the order of the sections: the same header
// on every page, or in every section, is the same text.
bool WriteHeaders(TextWriter& writer, const std::vector<CpRange>& stories) {
  std::unordered_set<std::string> written;
  for (const CpRange& story : stories) {
    const std::size_t start = writer.text().size();
    bool room = writer.Write(story.first, story.end) && writer.Finish();
    std::string text = writer.text().substr(start);
    if (!HasVisible(text) || written.contains(text)) {
      writer.text().resize(start);
    } else {
      room = room && writer.EndLine();
      written.insert(std::move(text));
    }
    if (!room) return false;
  }
  return true;
}

}  // namespace

Word97Reading ReadWord97Text(std::string_view document, std::size_t maxTextBytes) {
  QuietCompoundFiles();
  Word97Reading reading;
  GError* error = nullptr;
  GObjectPtr<GsfInput> input(
      gsf_input_memory_new(reinterpret_cast<const guint8*>(document.data()), document.size(), FALSE));
  GObjectPtr<GsfInfile> file(input ? gsf_infile_msole_new(input.get(), &error) : nullptr);
  if (error) g_error_free(error);
  if (!file) {
    reading.text = "not a compound file it can read";
    return reading;
  }
  std::optional<std::string> wordStream = ReadStream(file.get(), "WordDocument", document.size());
  if (!wordStream) {
    reading.text = "no WordDocument stream it can read";
    return reading;
  }
  const Bytes word{*wordStream};
  NotMine why;
  std::optional<Fib> fib = ReadFib(word, &why);
  if (!fib) {
    reading.text = why.reason.empty() ? "no file information block it can read" : why.reason;
    return reading;
  }
  std::optional<std::string> tableStream =
      ReadStream(file.get(), fib->tableStreamOne ? "1Table" : "0Table", document.size());
  if (!tableStream) {
    reading.text = "no table stream it can read";
    return reading;
  }
  const Bytes table{*tableStream};
  std::optional<std::vector<TextPiece>> pieces = ReadPieces(table, *fib, word, &why);
  if (!pieces) {
    reading.text = why.reason;
    return reading;
  }

  std::uint32_t storyFirst[kStories + 1] = {};
  for (int story = 0; story < kStories; ++story) {
    const std::uint64_t end = std::uint64_t{storyFirst[story]} + fib->storyLength[story];
    if (end > UINT32_MAX) {
      reading.text = "story lengths out of range";
      return reading;
    }
    storyFirst[story + 1] = static_cast<std::uint32_t>(end);
  }
  if (pieces->empty() || pieces->back().endCp < storyFirst[kStories]) {
    reading.text = "a piece table shorter than its text";
    return reading;
  }

  const RowEnds rowEnds(table, *fib, word);
  TextWriter writer(word, *pieces, rowEnds, maxTextBytes);
  bool room = WriteHeaders(writer, HeaderStories(table, *fib, storyFirst[kHeaders]));
  for (int story = kBody; room && story < kStories; ++story)
    if (story != kHeaders) room = writer.Write(storyFirst[story], storyFirst[story + 1]) && writer.Finish();
  reading.mine = true;
  reading.cut = writer.full();
  reading.text = std::move(writer.text());
  return reading;
}

}  // namespace kvconvert
