#pragma once
// Character sets and the clean-up every converter's text goes through before
// it is written: the output of the library is always UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace kvconvert {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// Windows-1252 (a superset of ISO-8859-1 in the printable range) to UTF-8.
// The five bytes the code page leaves undefined become U+0081 … U+009D, as
// the WHATWG encoding standard maps them.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate or a lone last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// UTF-8 with every malformed byte replaced by U+FFFD.
std::string RepairUtf8(std::string_view bytes);

// The three above, appending to `out`: for a text decoded piece by piece.
void AppendWindows1252AsUtf8(std::string_view bytes, std::string& out);
void AppendUtf16AsUtf8(std::string_view bytes, bool bigEndian, std::string& out);
void AppendRepairedUtf8(std::string_view bytes, std::string& out);

// The text of a plain-text file: UTF-8 (with or without its byte-order
// mark), UTF-16 with a byte-order mark, otherwise Windows-1252. The file is
// decoded a piece at a time and no further once the text is longer than
// `stopAfterBytes`: a longer text then ends a little past that length.
std::string DecodePlainText(std::string_view bytes, std::size_t stopAfterBytes = std::string::npos);

// Cuts a UTF-8 text to at most `maxBytes` bytes, before the first character
// that would not fit whole. True when the text was longer.
bool CutUtf8(std::string& text, std::size_t maxBytes);

// The bytes in the character set a document names (an HTML "charset" label,
// any case) as UTF-8. UTF-8, Windows-1252 and its aliases (ISO-8859-1,
// US-ASCII, as browsers take them) and UTF-16 are decoded here, other sets by
// the C library's iconv. nullopt when the label names no known set.
std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view label);

// The final form of every converter's text: UTF-8 without byte-order mark,
// lines ended by "\n", no control characters but tabs, no-break spaces as
// spaces, no trailing blanks, no blank lines at the start and at most one
// between two lines of text, one "\n" at the end.
std::string CleanText(std::string_view text);

// True when the text holds anything but white space.
bool HasVisibleText(std::string_view text);

}  // namespace kvconvert
