#pragma once
// Our own reader of the text of RTF documents, in process: what a reader
// sees of the document, as HtmlToText gives it of a page.
//
// Paragraphs (\par), line breaks (\line), section, page and column breaks
// end lines; \tab is a tab. A table is read cell by cell as TableText.h lays
// its rows out, a nested table inside its cell. Characters come from the
// code page of the font in use (its \fcharset) or of the document
// (\ansicpg), from \'hh escapes and from \uN, whose \ucN fallback characters
// are passed over. What is no text is passed over as well: the font, colour
// and style tables, the document's information, pictures and \bin data,
// field instructions (their results are read), and every destination marked
// \*. Headers, footers and footnotes are read where they stand (a section's
// headers before its body, where a resume's contact data often is), hidden
// text as any other.
//
// One pass over the bytes, whatever they hold: groups nested deeper than a
// few hundred share the state of the deepest one kept, a number has at most
// ten digits that count, an escape cut by the end of the document is dropped,
// a group left open ends with it and the text after the document's last
// brace is not read.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvconvert {

// The text of an RTF document in UTF-8, not yet through CleanText. Reads no
// further once the text is longer than `stopAfterBytes`: a longer text then
// ends a little past that length.
std::string RtfToText(std::string_view document, std::size_t stopAfterBytes = std::string::npos);

}  // namespace kvconvert
