#pragma once
// Our own HTML-to-text converter for .htm and .html documents.
//
// The text is what a reader sees: block elements (paragraphs, headings, list
// items, table rows, divisions …) start and end lines, <br> breaks a line,
// tables are read cell by cell (TableText.h: the one-line cells of a row on
// its line, separated by tabs), an image (<img>, <svg>) or an empty <i> (an
// icon) stands between the texts around it as a blank, runs of white space
// become one space except inside <pre>, character references (named,
// decimal, hexadecimal) are decoded, and the content of <script>, <style>,
// <title>, <template> and Word's <xml> islands is dropped, as are comments.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvconvert {

// The character set the document declares: "utf-8" or "utf-16le"/"utf-16be"
// for a byte-order mark, else the label of the first <meta charset="…"> or
// <meta http-equiv="Content-Type" content="…; charset=…"> in its first 8 KiB
// (lower case); "" when it declares none.
std::string DeclaredCharset(std::string_view document);

// The text of an HTML document given as its raw bytes, in UTF-8, not yet
// through CleanText. The bytes are read in the declared character set;
// without a declaration (or with one this system does not know) as UTF-8 when
// they are well-formed UTF-8, else as Windows-1252, as browsers read such
// pages. The document is decoded and read piece by piece, keeping only what
// the text needs, so memory grows with the text, not with the markup.
std::string HtmlToText(std::string_view document);
// The same, decoding `pieceBytes` of the document at a time (64 KiB above).
std::string HtmlToText(std::string_view document, std::size_t pieceBytes);
// The same, reading no further once the text is longer than
// `stopAfterBytes`: a longer text then ends a little past that length.
std::string HtmlToText(std::string_view document, std::size_t pieceBytes, std::size_t stopAfterBytes);

// The piece size of HtmlToText(document).
constexpr std::size_t kHtmlPieceBytes = 64 * 1024;

}  // namespace kvconvert
