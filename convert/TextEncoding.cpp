/*
 * Turns bytes in several character sets into UTF-8 and brings a converter's text to its final
 * form. The appending functions do the decoding, and their counterparts that return a string
 * reserve room and call them. Plain text and named character sets go through a CharsetDecoder
 * instead, the first in pieces, the second in one call. CleanText repairs its input before looking
 * at characters, so its later decoding needs no error path. Nothing here keeps state between
 * calls.
 */
#include "convert/TextEncoding.h"

#include <algorithm>

#include "convert/CharsetDecoder.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

constexpr std::string_view kUtf8Bom("\xEF\xBB\xBF", 3);
// A plain text is decoded this many bytes at a time.
constexpr std::size_t kDecodedPieceBytes = 64 * 1024;

// Windows-1252 0x80 … 0x9F; the rest of the upper half is ISO-8859-1.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The number of ASCII bytes from `pos` on.
std::size_t AsciiRun(std::string_view bytes, std::size_t pos) {
  // Zero when the byte at `pos` is not ASCII, which AppendRepairedUtf8 takes as its sign to decode
  // a character. `pos` must not lie past the end.
  const auto high = std::find_if(bytes.begin() + pos, bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return static_cast<std::size_t>(high - (bytes.begin() + pos));
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!text::DecodeUtf8(bytes, pos)) return false;
  }
  return true;
}

void AppendWindows1252AsUtf8(std::string_view bytes, std::string& out) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t ascii = AsciiRun(bytes, pos);
    out.append(bytes.substr(pos, ascii));
    pos += ascii;
    // The ASCII run may have reached the end, and the read below would then go past it.
    if (pos == bytes.size()) break;
    auto byte = static_cast<unsigned char>(bytes[pos++]);
    // Byte 0x80 takes entry 0 of the table, U+20AC; byte 0xE9 is above the table and becomes
    // U+00E9 directly.
    text::AppendUtf8(out, byte < 0xA0 ? char32_t{kWindows1252High[byte - 0x80]} : char32_t{byte});
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size() + bytes.size() / 8);
  AppendWindows1252AsUtf8(bytes, result);
  return result;
}

// Each call stands alone: a caller that splits a text must not cut inside a unit or a surrogate
// pair, or both halves become U+FFFD.
void AppendUtf16AsUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
  auto unitAt = [&](std::size_t i) -> char32_t {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    char32_t unit = unitAt(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
      char32_t low = unitAt(i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        i += 2;
        // For the units D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A second unit that is
        // no low surrogate is not consumed, so the next round reads it as a character of its own.
        text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = text::kReplacementCharacter;
    text::AppendUtf8(out, unit);
  }
  if (i < bytes.size()) text::AppendUtf8(out, text::kReplacementCharacter);
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string result;
  result.reserve(bytes.size());
  AppendUtf16AsUtf8(bytes, bigEndian, result);
  return result;
}

void AppendRepairedUtf8(std::string_view bytes, std::string& out) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t start = pos;
    if (const std::size_t ascii = AsciiRun(bytes, pos)) {
      out.append(bytes.substr(pos, ascii));
      pos += ascii;
    } else if (text::DecodeUtf8(bytes, pos)) {
      out.append(bytes.substr(start, pos - start));
    } else {
      // One malformed byte grows to the three bytes of U+FFFD, so the output can be longer than
      // the input.
      text::AppendUtf8(out, text::kReplacementCharacter);
      ++pos;
    }
  }
}

std::string RepairUtf8(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size());
  AppendRepairedUtf8(bytes, result);
  return result;
}

std::string DecodePlainText(std::string_view bytes, std::size_t stopAfterBytes) {
  std::string_view label = "windows-1252";
  // The marks are tested before validity, so a file with a UTF-8 mark stays UTF-8 even if some
  // later bytes are malformed.
  if (bytes.substr(0, 3) == kUtf8Bom)
    label = "utf-8";
  else if (bytes.substr(0, 2) == "\xFF\xFE")
    label = "utf-16le";
  else if (bytes.substr(0, 2) == "\xFE\xFF")
    label = "utf-16be";
  else if (IsUtf8(bytes))
    label = "utf-8";
  // Dereferenced unchecked: each label chosen above must be one that ForLabel knows.
  CharsetDecoder decoder = *CharsetDecoder::ForLabel(label);
  std::string text;
  for (std::size_t at = 0; at < bytes.size() && text.size() <= stopAfterBytes;) {
    const std::string_view piece = bytes.substr(at, kDecodedPieceBytes);
    at += piece.size();
    // Only the last piece is flagged as the end, since a piece may stop in the middle of a
    // character.
    decoder.Decode(piece, at == bytes.size(), text);
  }
  return text;
}

bool CutUtf8(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return false;
  // text[cut] is the first byte to go; while it is a continuation byte, the cut moves back. "aé"
  // is three bytes: with a limit of 2 the cut moves to 1 and leaves "a".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return true;
}

std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view label) {
  std::optional<CharsetDecoder> decoder = CharsetDecoder::ForLabel(label);
  if (!decoder) return std::nullopt;
  std::string text;
  decoder->Decode(bytes, true, text);
  return text;
}

std::string CleanText(std::string_view input) {
  std::string text = RepairUtf8(input.substr(0, 3) == kUtf8Bom ? input.substr(3) : input);
  std::string result;
  result.reserve(text.size() + 1);
  std::string line;
  int blankLines = 0;
  bool anyLine = false;
  // Blank lines are only counted here and written as one when a line with text follows, so those
  // at the start and end vanish: "a\n\n\nb" gives "a\n\nb\n".
  auto endLine = [&]() {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) {
      ++blankLines;
    } else {
      if (anyLine && blankLines > 0) result += '\n';
      result += line;
      result += '\n';
      anyLine = true;
      blankLines = 0;
    }
    line.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      ++pos;
      if (byte == '\r') {
        if (pos < text.size() && text[pos] == '\n') ++pos;
        endLine();
      } else if (byte == '\n' || byte == '\f' || byte == '\v') {
        endLine();
      } else if (byte == '\t' || byte >= 0x20) {
        if (byte != 0x7F) line += static_cast<char>(byte);
      }
      continue;
    }
    std::size_t start = pos;
    char32_t code = *text::DecodeUtf8(text, pos);  // RepairUtf8 left only well-formed UTF-8
    if (code >= 0x80 && code <= 0x9F) continue;    // C1 controls
    if (code == 0xFEFF || code == 0x200B) continue;
    if (code == 0x00A0) {
      // Made a plain space before the line ends, so that trailing ones are trimmed and a line of
      // nothing else counts as blank.
      line += ' ';
      continue;
    }
    if (code == 0x2028 || code == 0x2029) {
      endLine();
      continue;
    }
    line.append(text, start, pos - start);
  }
  // Writes a last line that had no line break; after a final break the line is empty and nothing
  // is added.
  endLine();
  return result;
}

bool HasVisibleText(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return true;
  return false;
}

}  // namespace kvconvert
